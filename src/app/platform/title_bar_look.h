#pragma once

class QWidget;

namespace cellforge::app {

// Where Qt draws the title bar itself (Wayland), has the title bar drawn
// anew in a frame of its own each time `window` becomes active or inactive,
// so that it shows the window's activation. Call it once, in the window's
// constructor.
void keepTitleBarLookCurrent(QWidget* window);

} // namespace cellforge::app
