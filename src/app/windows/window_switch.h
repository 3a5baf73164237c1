#pragma once

class QWidget;

namespace cellforge::app {

// The program's only navigation: hide `from`, then show `to`, which becomes
// the active window, in the state and at the place it had when hidden, with
// the focus on the control that had it when it was last active.
void switchWindow(QWidget* from, QWidget* to);

} // namespace cellforge::app
