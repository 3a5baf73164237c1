#pragma once

#include <memory>

#include "app/platform/platform.h"

namespace cellforge::app {

// Wayland: the toolkit draws the title bars, and a window does not learn
// where it stands on the screen.
std::unique_ptr<Platform> makeWaylandPlatform();

} // namespace cellforge::app
