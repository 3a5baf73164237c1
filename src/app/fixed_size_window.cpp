#include "app/fixed_size_window.h"

#include <QEvent>
#include <QWidget>

namespace cellforge::app {

FixedSizeMaximizable::FixedSizeMaximizable(QWidget* window, QSize restoredSize)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize) {
    window_->resize(restoredSize_);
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
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
            lift();
        else if (!(state & Qt::WindowMinimized))
            fix();
    }
    return QObject::eventFilter(watched, event);
}

void FixedSizeMaximizable::lift() {
    if (!fixed_)
        return;
    fixed_ = false;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(window_->width() + 1, window_->height());
}

void FixedSizeMaximizable::fix() {
    if (fixed_)
        return;
    fixed_ = true;
    window_->resize(restoredSize_.width() + 1, restoredSize_.height());
    window_->setFixedSize(restoredSize_);
}

} // namespace cellforge::app
