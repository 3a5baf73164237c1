#pragma once

namespace cellforge::app {

// Whether the desktop that Qt will look for can be reached: the platform the
// user named in QT_QPA_PLATFORM is taken on trust; otherwise an X11 display
// (DISPLAY) or a Wayland display (WAYLAND_DISPLAY) must answer. Where none
// does, Qt ends the program with abort() (status 134) and advice to reinstall
// it (seen on Qt 6.4.2 and 6.8.2), which tells the user nothing of what is
// missing.
bool graphicalSessionFound();

} // namespace cellforge::app
