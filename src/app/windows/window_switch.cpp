#include "app/windows/window_switch.h"

#include <QWidget>

#include "app/geometry/window_geometry.h"
#include "app/input/focus_memory.h"

namespace cellforge::app {

void switchWindow(QWidget* from, QWidget* to) {
    WindowGeometry::of(from).hide();
    WindowGeometry::of(to).prepareShowing();
    FocusMemory::of(to).restore();
    // A window manager that does not focus newly mapped windows (jwm's
    // nofocus, any focus-stealing prevention) leaves the shown window inactive
    // unless it is asked to activate it (Qt 6.4.2 and 6.8.2).
    to->show();
    to->raise();
    to->activateWindow();
}

} // namespace cellforge::app
