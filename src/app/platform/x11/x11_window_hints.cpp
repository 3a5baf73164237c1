#include "app/platform/x11/x11_window_hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace cellforge::app {

namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool x11CanTellWindowManager() {
    return x11Connection() != nullptr;
}

void x11OfferNoResizing(QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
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

} // namespace cellforge::app
