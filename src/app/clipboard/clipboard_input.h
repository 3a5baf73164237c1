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
// (QLineEdit and QPlainTextEdit read QClipboard, which under X11 waits 5 s for
// each request to an owner that does not answer: 10 to 30 s for one context
// menu or paste on Qt 6.4.2 and 6.8.2. Qt's own context menus ask it as they
// are built, so they cannot be used. On 6.4.2 a middle click in a
// QPlainTextEdit with no owner of the selection crashes.)
void takeClipboardInput(QLineEdit* field);
void takeClipboardInput(SectionEditor* editor);

// Pastes into the editor by the paste rule.
void pasteInto(SectionEditor& editor, QClipboard::Mode mode);

} // namespace cellforge::app
