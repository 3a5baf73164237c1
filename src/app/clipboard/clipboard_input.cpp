#include "app/clipboard/clipboard_input.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTextDocument>

#include <functional>
#include <memory>

#include "app/clipboard/clipboard_paste.h"
#include "app/clipboard/clipboard_source.h"
#include "app/guard.h"

namespace cellforge::app {

namespace {

class FieldTarget final : public EditTarget {
public:
    explicit FieldTarget(QLineEdit* edit)
        : edit_(edit) {}

    bool readOnly() const override { return edit_->isReadOnly(); }
    bool hasSelection() const override { return edit_->hasSelectedText(); }
    bool isEmpty() const override { return edit_->text().isEmpty(); }
    bool undoAvailable() const override { return edit_->isUndoAvailable(); }
    bool redoAvailable() const override { return edit_->isRedoAvailable(); }
    void undo() override { edit_->undo(); }
    void redo() override { edit_->redo(); }
    void cut() override { edit_->cut(); }
    void copy() override { edit_->copy(); }
    void deleteSelection() override { edit_->del(); }
    void selectAll() override { edit_->selectAll(); }
    void placeCaretAt(QPoint point) override {
        edit_->setCursorPosition(edit_->cursorPositionAt(point));
    }
    void insert(const QString& text) override { edit_->insert(text); }

private:
    QLineEdit* edit_;
};

// Under X11, Ctrl+Shift+Insert pastes the selection, as in the toolkit's own
// editors; the other paste keys the clipboard.
QClipboard::Mode modeForPasteKey(const QKeyEvent& key) {
    const bool selectionKey =
        key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selectionKey && clipboardSource().supportsSelection() ? QClipboard::Selection
                                                                 : QClipboard::Clipboard;
}

// Qt makes a double click of a right click that comes within the double-click
// time at the place of the one before. Its press opens the menu at the
// pointer, and the double click then reaches the menu at its top left corner,
// which QMenu takes for a press outside it and closes at once (Qt 6.4.2 and
// 6.8.2, xcb): right-clicking again soon after a context menu closed showed
// nothing. A menu is chosen from by single clicks, so it takes no double
// click.
class TakesNoDoubleClick final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::MouseButtonDblClick;
    }
};

class ClipboardInput final : public QObject {
public:
    ClipboardInput(QWidget* owner, std::unique_ptr<EditTarget> target)
        : QObject(owner)
        , owner_(owner)
        , target_(std::move(target)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Paste))
                return false;
            if (!target_->readOnly())
                guarded([&] { pasteInto(*target_, modeForPasteKey(*key)); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !clipboardSource().supportsSelection())
                return false;
            // While another button is held, the user is selecting, not pasting.
            if (!target_->readOnly() && mouse->buttons() == Qt::NoButton)
                guarded([&] {
                    target_->placeCaretAt(mouse->position().toPoint());
                    pasteInto(*target_, QClipboard::Selection);
                });
            break;
        }
        case QEvent::ContextMenu:
            guarded([&] { showMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); });
            break;
        default:
            return false;
        }
        event->accept();
        return true;
    }

private:
    // The items of the toolkit's own menu for a line edit or a text edit.
    void showMenu(QPoint where) {
        auto* menu = new QMenu(owner_);
        menu->setObjectName(QStringLiteral("EditContextMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->installEventFilter(new TakesNoDoubleClick(menu));
        EditTarget& target = *target_;
        const bool editable = !target.readOnly();
        const auto add = [menu](const char* caption, QKeySequence::StandardKey key, bool enabled,
                                std::function<void()> handler) {
            QString text = QString::fromLatin1(caption);
            if (key != QKeySequence::UnknownKey)
                text += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
            QAction* action = menu->addAction(text);
            action->setEnabled(enabled);
            connectGuarded(action, &QAction::triggered, menu, std::move(handler));
        };
        if (editable) {
            add("&Undo", QKeySequence::Undo, target.undoAvailable(), [&target] { target.undo(); });
            add("&Redo", QKeySequence::Redo, target.redoAvailable(), [&target] { target.redo(); });
            menu->addSeparator();
            add("Cu&t", QKeySequence::Cut, target.hasSelection(), [&target] { target.cut(); });
        }
        add("&Copy", QKeySequence::Copy, target.hasSelection(), [&target] { target.copy(); });
        if (editable) {
            add("&Paste", QKeySequence::Paste, clipboardOffersText(),
                [&target] { pasteInto(target, QClipboard::Clipboard); });
            add("Delete", QKeySequence::UnknownKey, target.hasSelection(),
                [&target] { target.deleteSelection(); });
        }
        menu->addSeparator();
        add("Select All", QKeySequence::SelectAll, !target.isEmpty(),
            [&target] { target.selectAll(); });
        menu->popup(where);
    }

    QWidget* owner_;
    std::unique_ptr<EditTarget> target_;
};

} // namespace

void takeClipboardInput(QLineEdit* field) {
    field->installEventFilter(new ClipboardInput(field, std::make_unique<FieldTarget>(field)));
}

void takeClipboardInput(QAbstractScrollArea* editor, std::unique_ptr<EditTarget> target) {
    auto* input = new ClipboardInput(editor, std::move(target));
    // Keys and the keyboard's context menu come to the editor, the mouse to
    // its viewport.
    editor->installEventFilter(input);
    editor->viewport()->installEventFilter(input);
}

void pasteInto(EditTarget& target, QClipboard::Mode mode) {
    if (std::optional<QString> text = textToPaste(mode))
        target.insert(*text);
}

} // namespace cellforge::app
