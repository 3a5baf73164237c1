#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace cellforge::app {

// Puts the window's frame, not its client area, at `framePlace`.
void placeFrameAt(QWidget* window, QPoint framePlace);

// Where the window's frame stands, its left and top edges kept on the screen,
// when it is centred on `area`.
QPoint centredFramePlace(const QWidget* window, const QRect& area);

// Centres the window's frame on the primary screen.
void centreOnScreen(QWidget* window);

} // namespace cellforge::app
