#pragma once

namespace cellforge::app {

// Creates the six windows in their fixed order into Form1 ... Form6, all
// hidden, then shows the main window maximized with the focus on its tab strip.
// Needs a QApplication; startUp() after tearDown() starts afresh.
void startUp();

// Destroys the six windows and clears the globals.
void tearDown();

// The whole program: application object, start-up, event loop, end. Returns
// the exit status.
int run(int argc, char** argv);

} // namespace cellforge::app
