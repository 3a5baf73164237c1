#pragma once

class QLineEdit;

namespace cellforge::app {

// Makes `edit` a field that the user cannot type into and that says so: the
// read-only look (the window's colour where editable fields have the base
// colour), and to screen readers a read-only text that is not editable (Qt
// announces every line edit as editable).
void makeReadOnlyField(QLineEdit* edit);

} // namespace cellforge::app
