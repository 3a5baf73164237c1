#pragma once

namespace cellforge::app {

// What a screen reader is told has the focus: the control that has it, and no
// other. Qt tells it of three more (seen on Qt 6.4.2 and 6.8.2): the current
// page tab reports the focus whenever its tab is shown, wherever the focus is
// (QAccessibleTabButton::state()); and a widget whose focus goes on to another
// (QWidget::setFocusProxy) reports it with that one: the tab widget with its
// tab strip, an editor's viewport with the editor. While the tab strip has the
// focus, it and its current tab report it, as Qt's focus events name the strip
// when it takes the focus and the tab when the arrow keys change it.
//
// Installs accessible interfaces that report so; before any window is made,
// as Qt keeps the first interface it made for a widget. Once per program.
void reportOnlyTheFocusedControl();

} // namespace cellforge::app
