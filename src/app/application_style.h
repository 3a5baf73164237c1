#pragma once

class QStyle;

namespace cellforge::app {

// The application's style: the one the user chose, drawn the same, with two
// savings at start-up.
//
// The icon of a menu bar's overflow button is made only when the button is
// drawn. Every menu bar builds that button, and the style reads its pictures
// through every image format plug-in, though the titles of the program's menu
// bars never overflow: the plug-ins would load for nothing.
//
// Scroll bars and the tab widget's frame are painted through a clip rectangle
// of their own. Through no clip of the painter's, or through a clip of several
// rectangles, as a tab widget's frame around its opaque page is, the raster
// engine draws a long line a pixel at a time and hands every run of 96 pixels
// or more to a pool of threads: seven of them would start for the first paint.
QStyle* applicationStyle();

} // namespace cellforge::app
