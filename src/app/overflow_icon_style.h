#pragma once

class QStyle;

namespace cellforge::app {

// The application's style, with the icon of a menu bar's overflow button made
// only when the button is drawn. Every menu bar builds that button, and the
// style reads its pictures through every image format plug-in, though the
// titles of the program's menu bars never overflow: the plug-ins would load at
// start-up for nothing.
QStyle* styleWithOverflowIconsOnDemand();

} // namespace cellforge::app
