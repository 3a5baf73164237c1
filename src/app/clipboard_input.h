#pragma once

#include <QClipboard>

class QLineEdit;

namespace cellforge::app {

class SectionEditor;

// Takes over every way in which a field or a section editor would read the
// clipboard through the toolkit: the paste keys (Ctrl+V, Shift+Insert, and
// Ctrl+Shift+Insert for the X11 selection), the X11 middle click, which pastes
// the selection at the pointer, and the context menu, which is built here with
// the items of the toolkit's own. Each of them pastes by the paste rule.
void takeClipboardInput(QLineEdit* field);
void takeClipboardInput(SectionEditor* editor);

// Pastes into the editor by the paste rule.
void pasteInto(SectionEditor& editor, QClipboard::Mode mode);

} // namespace cellforge::app
