#include "app/fixed_size_window.h"

#include <QEvent>
#include <QWidget>

namespace cellforge::app {

FixedSizeMaximizable::FixedSizeMaximizable(QWidget* window, QSize restoredSize)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize) {
    fix();
    window_->installEventFilter(this);
}

void FixedSizeMaximizable::showMaximized() {
    lift();
    window_->showMaximized();
}

bool FixedSizeMaximizable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = window_->windowState();
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            if (isFixed()) {
                // The window manager turned the maximize down while the size was
                // fixed, and the one-pixel change takes Qt's maximized state back:
                // ask again once the limits are lifted.
                lift();
                QMetaObject::invokeMethod(
                    this, [this, state] { askAgain(state); }, Qt::QueuedConnection);
            }
        } else if (!(state & Qt::WindowMinimized) && !askingAgain_) {
            fix();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FixedSizeMaximizable::askAgain(Qt::WindowStates state) {
    if (window_->isMaximized() && window_->width() > restoredSize_.width() + 1)
        return;
    // Through the restored state, or Qt would take the request for the state it already has.
    askingAgain_ = true;
    window_->setWindowState(Qt::WindowNoState);
    askingAgain_ = false;
    window_->setWindowState(state);
}

bool FixedSizeMaximizable::isFixed() const {
    return window_->minimumSize() == restoredSize_ && window_->maximumSize() == restoredSize_;
}

void FixedSizeMaximizable::lift() {
    if (!isFixed())
        return;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(window_->width() + 1, window_->height());
}

void FixedSizeMaximizable::fix() {
    if (isFixed())
        return;
    window_->resize(restoredSize_.width() + 1, restoredSize_.height());
    window_->setFixedSize(restoredSize_);
}

} // namespace cellforge::app
