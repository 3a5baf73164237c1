#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace cellforge::app {

// The control of one window that had the keyboard focus when the window was
// last active: the window switch gives the focus back to it, and the Edit
// menu acts on it. The menu bar's keyboard mode and the menus take the focus
// only for a while, so they are never remembered.
class FocusMemory final : public QObject {
    Q_OBJECT
public:
    // Parented to `window`; remembers from its construction on.
    explicit FocusMemory(QWidget* window);

    static FocusMemory& of(const QWidget* window);

    // The remembered control while it can still take the focus; else the
    // window's first control in focus order (one on a page that has since
    // been turned away cannot take it). Null for a window with no such control.
    QWidget* control() const;

    // Gives the focus back to control(): at once where the window is active,
    // else as the window's focus, which it takes when it is next activated.
    void restore() const;

private:
    // The rule of the application's input that notes where the focus goes.
    void note(QObject* watched, QEvent* event);
    QWidget* firstInFocusOrder() const;

    QWidget* window_;
    QPointer<QWidget> control_;
};

} // namespace cellforge::app
