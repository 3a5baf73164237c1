#pragma once

#include <QColor>
#include <QPalette>

class QMenuBar;
class QWidget;

namespace cellforge::app {

// Draws `control`'s text, painted in `textRole`, in `colour`; the scroll
// buttons inside keep the system's colours for their arrows.
void colourText(QWidget* control, QPalette::ColorRole textRole, const QColor& colour);

// Menu bars are drawn in the system's font and colours whatever font their
// window has, as title bars are.
void keepSystemLook(QMenuBar* menuBar);

} // namespace cellforge::app
