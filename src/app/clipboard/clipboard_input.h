#pragma once

#include <QClipboard>
#include <QPoint>
#include <QString>

#include <memory>

class QAbstractScrollArea;
class QLineEdit;

namespace cellforge::app {

// What the paste keys, the middle click and the context menu do with a field
// or an editor.
class EditTarget {
public:
    virtual ~EditTarget() = default;

    virtual bool readOnly() const = 0;
    virtual bool hasSelection() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool undoAvailable() const = 0;
    virtual bool redoAvailable() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void deleteSelection() = 0;
    virtual void selectAll() = 0;
    // Puts the caret at `point` of the widget that receives the mouse.
    virtual void placeCaretAt(QPoint point) = 0;
    // Replaces the selection by the text, as the toolkit's paste would.
    virtual void insert(const QString& text) = 0;
};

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
// For a multi-line editor, whose mouse comes to its viewport.
void takeClipboardInput(QAbstractScrollArea* editor, std::unique_ptr<EditTarget> target);

// Pastes into the target by the paste rule.
void pasteInto(EditTarget& target, QClipboard::Mode mode);

} // namespace cellforge::app
