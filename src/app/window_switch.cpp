#include "app/window_switch.h"

#include <QWidget>

#include "app/focus_memory.h"
#include "app/window_geometry.h"

namespace cellforge::app {

void switchWindow(QWidget* from, QWidget* to) {
    WindowGeometry::of(from).hide();
    WindowGeometry::of(to).prepareShowing();
    FocusMemory::of(to).restore();
    // A window shown is on top and active: the window manager (jwm), the
    // Wayland compositor (weston) and Qt's offscreen platform make it so
    // (Qt 6.4.2 and 6.8.2).
    to->show();
}

} // namespace cellforge::app
