#pragma once

#include <memory>

#include "app/platform/platform.h"

namespace cellforge::app {

// X11: the clipboard and the selection of another program are asked through a
// connection of the program's own, and the window manager is told which
// windows offer no resizing. Null where the program is built without X11.
std::unique_ptr<Platform> makeX11Platform();

} // namespace cellforge::app
