#pragma once

class QDialog;

namespace cellforge::app {

// Runs one of the program's modal windows (the error box, the font chooser):
// centred over the program's window that is showing when `overShowingWindow`,
// else on the screen; every other window of the program is blocked while it
// runs, and afterwards the window that was showing is active again, so that
// its keys work on at once. Returns the dialog's result.
int runModal(QDialog& dialog, bool overShowingWindow);

} // namespace cellforge::app
