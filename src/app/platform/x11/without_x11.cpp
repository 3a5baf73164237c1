// A build whose Qt has no xcb platform (Qt for Windows) never runs on X11.

#include "app/platform/x11/x11_display.h"
#include "app/platform/x11/x11_platform.h"

namespace cellforge::app {

std::unique_ptr<Platform> makeX11Platform() {
    return nullptr;
}

bool x11DisplayAnswers() {
    return true; // taken on trust: Qt finds out
}

} // namespace cellforge::app
