#pragma once

class QWidget;

namespace cellforge::app {

// Has the title bar that Qt draws on Wayland drawn anew in a frame of its own
// each time `window` becomes active or inactive, so that it shows the
// window's activation. Call it once, in the window's constructor.
void keepTitleBarLookCurrent(QWidget* window);

} // namespace cellforge::app
