#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace cellforge::app {

// The window manager's frame around a window: known once the window has been
// shown; until then another shown window's frame tells how wide frames are.
QMargins frameMargins(const QWidget* window);

// Puts the window's frame, not its client area, at `framePlace`.
void placeFrameAt(QWidget* window, QPoint framePlace);

// Where the window's frame stands, its left and top edges kept on the screen,
// when it is centred on `area`.
QPoint centredFramePlace(const QWidget* window, const QRect& area);

// Centres the window's frame on the primary screen.
void centreOnScreen(QWidget* window);

} // namespace cellforge::app
