#include "app/fixed_size_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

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

} // namespace

FixedSizeMaximizable::FixedSizeMaximizable(QWidget* window, QSize restoredSize)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize)
    , heldByWindowManager_(canHoldSize(window)) {
    if (heldByWindowManager_)
        window_->resize(restoredSize_);
    else
        fix();
    window_->installEventFilter(this);
}

void FixedSizeMaximizable::showMaximized() {
    lift();
    window_->showMaximized();
}

bool FixedSizeMaximizable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    if (heldByWindowManager_) {
#ifdef CELLFORGE_HAVE_XCB
        // The native window exists now and is not yet mapped: the window
        // manager reads the hints as it takes the window on.
        if (event->type() == QEvent::Show)
            if (xcb_connection_t* connection = x11Connection())
                offerNoResizing(window_, connection);
#endif
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = window_->windowState();
        if (isFullSize(state)) {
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
