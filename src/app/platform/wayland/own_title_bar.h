#pragma once

class QWidget;

namespace cellforge::app {

// The title bar that Qt draws on Wayland shows a minimize, a maximize and a
// close box on every window, whatever boxes the window has (Qt 6.4.2 and
// 6.8.2): a window that lacks one gets a title bar of the program's own in
// its place, with its icon, its caption and the boxes it has, drawn as Qt's
// is, which moves the window when dragged. Call it once, in the window's
// constructor, once its flags are set and before its layout is.
void giveOwnTitleBar(QWidget* window);

} // namespace cellforge::app
