#pragma once

#include <functional>

namespace cellforge::app {

// Sounds the desktop's beep. Tests put `hook` in its place.
void ringBell();
void setBellHook(std::function<void()> hook);

} // namespace cellforge::app
