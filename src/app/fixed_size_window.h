#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace cellforge::app {

// Keeps a top-level window at one size while it is restored, so that its
// border cannot be dragged, and still lets it maximize.
//
// Under X11 a window whose minimum and maximum size are equal cannot be
// maximized by the window manager, so a window that has a maximize box keeps
// unlimited size hints there and tells the window manager through its Motif
// hints that it offers no resizing: no resize handles, no resize command, but
// the maximize box works and restoring brings back the fixed size.
//
// Elsewhere, and for windows without a maximize box, the size is fixed with
// equal limits while restored; the limits are lifted, with a one-pixel change
// (Qt sends new size hints only when the size changes), before the window
// maximizes, and fixed again, with a one-pixel change first, once it is
// restored.
//
// Parented to the window; create it in the window's constructor, after its
// window flags are set:
//     fixedSize_ = new FixedSizeMaximizable(this, QSize(297, 233));
// and show the window maximized through showMaximized() below.
class FixedSizeMaximizable final : public QObject {
    Q_OBJECT
public:
    FixedSizeMaximizable(QWidget* window, QSize restoredSize);

    QSize restoredSize() const { return restoredSize_; }

    // Lifts the limits, then shows the window maximized.
    void showMaximized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAgain(Qt::WindowStates state);
    bool isFixed() const;
    void lift();
    void fix();

    QWidget* window_;
    QSize restoredSize_;
    // Whether the window manager keeps the size through the window's Motif hints.
    bool heldByWindowManager_;
    bool askingAgain_ = false;
};

} // namespace cellforge::app
