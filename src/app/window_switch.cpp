#include "app/window_switch.h"

#include <QWidget>

#include "app/focus_memory.h"
#include "app/window_geometry.h"

namespace cellforge::app {

void switchWindow(QWidget* from, QWidget* to) {
    WindowGeometry::of(from).hide();
    WindowGeometry::of(to).prepareShowing();
    FocusMemory::of(to).restore();
    to->show();
    to->raise();
    to->activateWindow();
}

} // namespace cellforge::app
