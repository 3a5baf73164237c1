#include "app/platform/x11/x11_display.h"

#include <xcb/xcb.h>

namespace cellforge::app {

bool x11DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace cellforge::app
