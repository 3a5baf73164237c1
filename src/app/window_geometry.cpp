#include "app/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/frame_geometry.h"
#include "app/guard.h"
#include "app/window_part.h"
#include "app/x11_window_hints.h"

namespace cellforge::app {

namespace {

bool isFullSize(Qt::WindowStates state) {
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

WindowGeometry::WindowGeometry(QWidget* window, QSize restoredSize, FirstShowing firstShowing,
                               std::optional<QPoint> designedPlace)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize)
    , firstShowing_(firstShowing)
    , restoredPlace_(designedPlace)
    , heldByWindowManager_(canOfferNoResizing(window)) {
    if (heldByWindowManager_)
        window_->resize(restoredSize_);
    else
        fix();
    if (restoredPlace_)
        window_->move(*restoredPlace_);
    window_->installEventFilter(this);
}

WindowGeometry& WindowGeometry::of(const QWidget* window) {
    return windowPart<WindowGeometry>(window);
}

void WindowGeometry::showMaximized() {
    shownBefore_ = true;
    lift();
    window_->showMaximized();
}

void WindowGeometry::hide() {
    stateWhenHidden_ = window_->windowState() & ~Qt::WindowMinimized;
    window_->hide();
}

void WindowGeometry::prepareShowing() {
    if (!shownBefore_ && firstShowing_ == FirstShowing::CentredOnScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            restoredPlace_ = centredFramePlace(window_, screen->geometry());
            placeFrameAt(window_, *restoredPlace_);
        }
    }
    shownBefore_ = true;
    if (!isFullSize(stateWhenHidden_))
        return;
    // A window manager may drop the maximized state of a withdrawn window, and
    // knows no restored place for a window that it first sees maximized: so
    // the window comes back restored-sized at its restored place and maximizes
    // from there.
    if (window_->windowState() != stateWhenHidden_) {
        window_->setWindowState(Qt::WindowNoState);
        takeRestoredGeometry();
        lift();
        window_->setWindowState(stateWhenHidden_);
    } else if (heldByWindowManager_) {
        // Still maximized, but the window manager takes the size that it maps
        // the window in for the size to restore to.
        takeRestoredGeometry();
    }
}

void WindowGeometry::takeRestoredGeometry() {
    window_->resize(restoredSize_);
    if (restoredPlace_)
        placeFrameAt(window_, *restoredPlace_);
}

bool WindowGeometry::standsRestored() const {
    return window_->isVisible() && !isFullSize(window_->windowState()) &&
           !(window_->windowState() & Qt::WindowMinimized) && window_->size() == restoredSize_;
}

void WindowGeometry::trackRestoredPlace() {
    // Only a restored window at its own size stands at its restored place. A
    // window manager that maximizes may move the window first and tell the
    // state after, in the same batch of events: the place is taken once the
    // batch is through, if the window still stands restored then.
    if (!standsRestored())
        return;
    postGuarded(this, [this] {
        if (standsRestored())
            restoredPlace_ = window_->pos();
    });
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        trackRestoredPlace();
        if (undoMaximize_ && event->type() == QEvent::Resize &&
            isFullSize(window_->windowState()) && window_->width() > restoredSize_.width() + 1) {
            undoMaximize_ = false;
            postGuarded(this,
                        [this] { window_->windowHandle()->setWindowState(Qt::WindowNoState); });
        }
        break;
    case QEvent::Show:
        // The native window exists now and is not yet mapped: the window
        // manager reads the hints as it takes the window on.
        if (heldByWindowManager_)
            offerNoResizing(window_);
        followTitleBarOnWayland();
        break;
    case QEvent::WindowStateChange:
        if (heldByWindowManager_)
            break;
        if (const Qt::WindowStates state = window_->windowState(); isFullSize(state)) {
            if (isFixed()) {
                // The window manager turned the maximize down while the size
                // was fixed, and the one-pixel change takes Qt's maximized
                // state back: ask again once the limits are lifted.
                lift();
                postGuarded(this, [this, state] { askAgain(state); });
            }
        } else if (!(state & Qt::WindowMinimized) && !askingAgain_) {
            fix();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::followTitleBarOnWayland() {
    QWindow* native = window_->windowHandle();
    if (!native || native == followedNative_ ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    followedNative_ = native;
    // On Wayland Qt draws the title bar, with a maximize box on every window,
    // and the box asks the compositor before the window hears of it. So the
    // limits go at once: a compositor that maximizes anyway (weston) ends the
    // connection of a window that keeps its size. A window that has no
    // maximize box of its own is restored once it has taken the full size
    // (asked any sooner, the compositor takes it for a breach too). Where the
    // compositor turns the maximize down, the size is fixed again.
    connectGuarded(native, &QWindow::windowStateChanged, this, [this, native] {
        if (isFullSize(native->windowStates())) {
            lift();
            undoMaximize_ = !(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
        } else if (!isFullSize(window_->windowState()) && !askingAgain_) {
            fix();
        }
    });
}

void WindowGeometry::askAgain(Qt::WindowStates state) {
    if (window_->isMaximized() && window_->width() > restoredSize_.width() + 1)
        return;
    // Through the restored state, or Qt would take the request for the state it already has.
    askingAgain_ = true;
    window_->setWindowState(Qt::WindowNoState);
    askingAgain_ = false;
    window_->setWindowState(state);
}

bool WindowGeometry::isFixed() const {
    return window_->minimumSize() == restoredSize_ && window_->maximumSize() == restoredSize_;
}

// Qt sends the window manager new size hints only when the size changes: hence
// the one-pixel change on the way in and out of the fixed size.
void WindowGeometry::lift() {
    if (heldByWindowManager_ || !isFixed())
        return;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(window_->width() + 1, window_->height());
}

void WindowGeometry::fix() {
    if (isFixed())
        return;
    window_->resize(restoredSize_.width() + 1, restoredSize_.height());
    window_->setFixedSize(restoredSize_);
}

} // namespace cellforge::app
