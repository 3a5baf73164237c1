#pragma once

#include <memory>

#include "app/platform/platform.h"

namespace cellforge::app {

// Windows, and Wine: the theme's fonts name Windows' own faces, and the size
// of a face that stands in for a missing one follows from how it is drawn.
std::unique_ptr<Platform> makeWindowsPlatform();

} // namespace cellforge::app
