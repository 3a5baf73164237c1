#pragma once

namespace cellforge::app {

// Whether the X11 display that DISPLAY names takes a connection.
bool x11DisplayAnswers();

} // namespace cellforge::app
