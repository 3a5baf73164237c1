#pragma once

#include <functional>

class QCloseEvent;
class QDialog;
class QWidget;

namespace cellforge::app {

// Marks a window to be centred on the screen the first time it shows; later
// showings put it back where it was when it was hidden.
void centreOnFirstShow(QWidget* window);

// The program's only navigation: hide `from`, then show and activate `to`.
// Each window keeps its state, place and focus while hidden.
void switchWindow(QWidget* from, QWidget* to);

// Shows and activates a window by its placement rule.
void showWindow(QWidget* window);

// Puts a window's frame in the middle of the primary screen, its left and top
// edges kept on the screen when it is larger.
void centreOnScreen(QWidget* window);

// Runs a modal window of the program (the error box, the font chooser): centred
// over the program's window that is showing when `overShowingWindow`, else on
// the screen; afterwards that window is active again, so that the main menu's
// keys work on at once. Returns the dialog's result.
int runModal(QDialog& dialog, bool overShowingWindow);

// Answers a close request by the window's close query, run behind the
// catch-all: the close goes through only if the query leaves it allowed.
void answerCloseRequest(QCloseEvent* event, const std::function<void(bool& canClose)>& closeQuery);

} // namespace cellforge::app
