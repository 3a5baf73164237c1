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
// The first paint hands nothing to the raster engine's thread pool, which
// would start seven threads for it: through no clip of the painter's own, or
// through a clip of several rectangles, as a tab widget's frame around its
// opaque page is, the engine draws a long line a pixel at a time and shares out
// every run of 96 pixels or more, and it shares out every fill of 96 rows or
// more. So scroll bars and the tab widget's frame are painted through a clip
// rectangle of their own, and a tall vertical scroll bar in bands of fewer
// rows; what they paint stays the same, pixel for pixel.
QStyle* applicationStyle();

} // namespace cellforge::app
