#pragma once

class QDialog;

namespace cellforge::app {

// Runs one of the program's modal windows (the error box, the font dialog) and
// returns its result. It stands centred over the window that is showing when
// `overShowingWindow`, else on the screen. Every other window of the program
// is blocked meanwhile.
int runModal(QDialog& dialog, bool overShowingWindow);

} // namespace cellforge::app
