#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace cellforge::app {

// Keeps a top-level window at one size while it is restored, so that its
// border cannot be dragged, and still lets it maximize. Window managers refuse
// to maximize a window whose minimum and maximum size are equal, and Qt's xcb
// backend sends new size hints only when the size changes: so the limits are
// lifted, with a one-pixel change, before the window maximizes, and fixed
// again, with a one-pixel change first, once it is restored.
//
// Parented to the window; create it in the window's constructor:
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
    bool askingAgain_ = false;
};

} // namespace cellforge::app
