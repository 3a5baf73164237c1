#pragma once

namespace cellforge::app {

// Drops the keys, clicks, drops and close requests that reached the program
// while it was busy and have not been handled yet: what the user pressed during a long
// run was meant for a window that may be gone by the time the keys would act.
void discardPendingInput();

} // namespace cellforge::app
