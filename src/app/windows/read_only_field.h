#pragma once

class QLineEdit;

namespace cellforge::app {

// Makes `edit` a field that the user cannot type into and that says so: the
// read-only look (the window's colour where editable fields have the base
// colour), and to screen readers a read-only text that is not editable. Qt's
// own interface for line edits (QAccessibleLineEdit::state()) marks every line
// edit editable, a read-only one too: screen readers hear "editable" and
// "read only" at once (Qt 6.4.2 and 6.8.2).
void makeReadOnlyField(QLineEdit* edit);

} // namespace cellforge::app
