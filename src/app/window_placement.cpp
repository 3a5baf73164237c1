#include "app/window_placement.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cassert>

#include "app/frame_geometry.h"
#include "app/guard.h"

#ifdef CELLFORGE_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#endif

namespace cellforge::app {

namespace {

#ifdef CELLFORGE_HAVE_XCB

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Replaces the Motif hints that Qt derives from the window flags (which always
// offer resizing) with the same hints less the resize handles and command.
void offerNoResizing(QWidget* window, xcb_connection_t* connection) {
    constexpr char name[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof(name) - 1, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    enum : std::uint32_t {
        HintFunctions = 1,
        HintDecorations = 2,
        FunctionMove = 4,
        FunctionMinimize = 8,
        FunctionMaximize = 16,
        FunctionClose = 32,
        DecorBorder = 2,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimize = 32,
        DecorMaximize = 64,
    };
    const Qt::WindowFlags flags = window->windowFlags();
    std::uint32_t functions = FunctionMove;
    std::uint32_t decorations = DecorBorder | DecorTitle;
    if (flags & Qt::WindowSystemMenuHint)
        decorations |= DecorMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= FunctionMinimize;
        decorations |= DecorMinimize;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        functions |= FunctionMaximize;
        decorations |= DecorMaximize;
    }
    if (flags & Qt::WindowCloseButtonHint)
        functions |= FunctionClose;
    const std::array<std::uint32_t, 5> hints{HintFunctions | HintDecorations, functions,
                                             decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
}

#endif

// Whether the window manager can be told to offer no resizing for this window.
bool canHoldSize(const QWidget* window) {
#ifdef CELLFORGE_HAVE_XCB
    return (window->windowFlags() & Qt::WindowMaximizeButtonHint) && x11Connection();
#else
    (void)window;
    return false;
#endif
}

bool isFullSize(Qt::WindowStates state) {
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The focus moves that the user makes, by mouse, key or a label's access key,
// or that the program makes; not the toolkit's own on activation, after a
// popup or for the menu bar's keyboard mode, which may land elsewhere.
bool isUsersMove(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// Records, for every window that has a placement, the control the user moves into.
class UserControlRecorder final : public QObject {
public:
    static void ensureInstalled() {
        static QPointer<UserControlRecorder> recorder;
        if (!recorder)
            recorder = new UserControlRecorder;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (!isUsersMove(static_cast<QFocusEvent*>(event)->reason()) ||
            qobject_cast<QMenuBar*>(control) || qobject_cast<QMenu*>(control))
            return false;
        if (auto* placement = control->window()->findChild<WindowPlacement*>(
                QString(), Qt::FindDirectChildrenOnly))
            placement->recordUserControl(control);
        return false;
    }

private:
    UserControlRecorder()
        : QObject(qApp) {
        qApp->installEventFilter(this);
    }
};

} // namespace

WindowPlacement::WindowPlacement(QWidget* window, QSize restoredSize, FirstShowing firstShowing,
                                 std::optional<QPoint> designedPlace)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize)
    , firstShowing_(firstShowing)
    , restoredPlace_(designedPlace)
    , heldByWindowManager_(canHoldSize(window)) {
    UserControlRecorder::ensureInstalled();
    if (heldByWindowManager_)
        window_->resize(restoredSize_);
    else
        fix();
    if (restoredPlace_)
        window_->move(*restoredPlace_);
    window_->installEventFilter(this);
}

WindowPlacement& WindowPlacement::of(const QWidget* window) {
    auto* placement = window->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly);
    assert(placement && "every window of the program has its placement");
    return *placement;
}

void WindowPlacement::showMaximized() {
    shownBefore_ = true;
    lift();
    window_->showMaximized();
}

void WindowPlacement::hide() {
    stateWhenHidden_ = window_->windowState() & ~Qt::WindowMinimized;
    window_->hide();
}

void WindowPlacement::show() {
    if (!shownBefore_ && firstShowing_ == FirstShowing::CentredOnScreen) {
        if (!window_->testAttribute(Qt::WA_Resized))
            window_->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            restoredPlace_ = centredFramePlace(window_, screen->geometry());
            placeFrameAt(window_, *restoredPlace_);
        }
    }
    shownBefore_ = true;
    if (isFullSize(stateWhenHidden_)) {
        if (window_->windowState() != stateWhenHidden_) {
            // Dropped while withdrawn: back through the restored state.
            window_->setWindowState(Qt::WindowNoState);
            takeRestoredGeometry();
            lift();
            window_->setWindowState(stateWhenHidden_);
        } else if (heldByWindowManager_) {
            // Still maximized, but the window manager takes the size that it
            // maps the window in for the size to restore to.
            takeRestoredGeometry();
        }
    }
    if (QWidget* control = userControl())
        control->setFocus(Qt::ActiveWindowFocusReason);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void WindowPlacement::takeRestoredGeometry() {
    window_->resize(restoredSize_);
    if (restoredPlace_)
        placeFrameAt(window_, *restoredPlace_);
}

QWidget* WindowPlacement::userControl() const {
    // One that has since been hidden, say on a page no longer shown, cannot
    // take the focus back.
    if (userControl_ && userControl_->window() == window_ && userControl_->isVisibleTo(window_) &&
        userControl_->isEnabled())
        return userControl_;
    return window_->focusWidget();
}

void WindowPlacement::recordUserControl(QWidget* control) {
    userControl_ = control;
}

void WindowPlacement::trackRestoredPlace() {
    // Only a restored window at its own size stands at its restored place:
    // the window manager's moves while it maximizes may come before the state.
    if (window_->isVisible() && !isFullSize(window_->windowState()) &&
        !(window_->windowState() & Qt::WindowMinimized) && window_->size() == restoredSize_)
        restoredPlace_ = window_->pos();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        trackRestoredPlace();
        break;
    case QEvent::Show:
#ifdef CELLFORGE_HAVE_XCB
        // The native window exists now and is not yet mapped: the window
        // manager reads the hints as it takes the window on.
        if (heldByWindowManager_)
            if (xcb_connection_t* connection = x11Connection())
                offerNoResizing(window_, connection);
#endif
        followTitleBarOnWayland();
        break;
    case QEvent::WindowStateChange:
        if (heldByWindowManager_)
            break;
        if (const Qt::WindowStates state = window_->windowState(); isFullSize(state)) {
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
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::followTitleBarOnWayland() {
    QWindow* native = window_->windowHandle();
    if (!native || native == followedNative_ ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    followedNative_ = native;
    // Qt draws the title bar on Wayland, and its maximize box asks the
    // compositor before the window hears of it: the limits go at once, for a
    // compositor that maximizes anyway (weston) ends the connection of a
    // window that keeps its size. If the compositor turns the maximize down,
    // only the native window hears of it: the size is fixed again.
    connectGuarded(native, &QWindow::windowStateChanged, this, [this, native] {
        if (isFullSize(native->windowStates()))
            lift();
        else if (!isFullSize(window_->windowState()) && !askingAgain_)
            fix();
    });
}

void WindowPlacement::askAgain(Qt::WindowStates state) {
    if (window_->isMaximized() && window_->width() > restoredSize_.width() + 1)
        return;
    // Through the restored state, or Qt would take the request for the state it already has.
    askingAgain_ = true;
    window_->setWindowState(Qt::WindowNoState);
    askingAgain_ = false;
    window_->setWindowState(state);
}

bool WindowPlacement::isFixed() const {
    return window_->minimumSize() == restoredSize_ && window_->maximumSize() == restoredSize_;
}

void WindowPlacement::lift() {
    if (heldByWindowManager_ || !isFixed())
        return;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(window_->width() + 1, window_->height());
}

void WindowPlacement::fix() {
    if (isFixed())
        return;
    window_->resize(restoredSize_.width() + 1, restoredSize_.height());
    window_->setFixedSize(restoredSize_);
}

void switchWindow(QWidget* from, QWidget* to) {
    WindowPlacement::of(from).hide();
    WindowPlacement::of(to).show();
}

} // namespace cellforge::app
