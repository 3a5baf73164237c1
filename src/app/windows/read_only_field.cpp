#include "app/windows/read_only_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace cellforge::app {

namespace {

constexpr char kReadOnlyField[] = "cellforgeReadOnlyField";

// What a screen reader learns of a read-only field: its text, caret and
// selection, and that it can be read but not edited.
class ReadOnlyFieldAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyFieldAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return edit()->text();
        QString text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        // Measured from the caret, the one place a line edit tells.
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QString text = edit()->text();
        const int x = caret.left() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        const QRect rect(x, caret.top(), width, caret.height());
        return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* readOnlyFieldFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit") || !object->property(kReadOnlyField).toBool())
        return nullptr;
    return new ReadOnlyFieldAccessible(static_cast<QLineEdit*>(object));
}

} // namespace

void makeReadOnlyField(QLineEdit* edit) {
    static const bool installed = [] {
        QAccessible::installFactory(readOnlyFieldFactory);
        return true;
    }();
    (void)installed;
    edit->setProperty(kReadOnlyField, true);
    edit->setReadOnly(true);
    // Building the field may have made Qt's own interface for it already, and
    // QAccessible keeps an object's interface for the object's life, without
    // asking the factories again: deleted, the next look-up makes the
    // read-only one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(edit);
        made && !dynamic_cast<ReadOnlyFieldAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QPalette colours = edit->palette();
    colours.setBrush(QPalette::Base, colours.window());
    edit->setPalette(colours);
}

} // namespace cellforge::app
