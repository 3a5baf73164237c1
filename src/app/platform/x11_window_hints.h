#pragma once

class QWidget;

namespace cellforge::app {

// Under X11 a window whose minimum and maximum size are equal cannot be
// maximized by the window manager. A window with a maximize box therefore
// keeps unlimited size hints there and says through its Motif hints that it
// offers no resizing.

// Whether the window manager can be told so for this window: an X11 window
// with a maximize box.
bool canOfferNoResizing(const QWidget* window);

// Replaces the Motif hints that Qt derives from the window flags (which always
// offer resizing) with the same hints less the resize handles and command.
// Call it once the native window exists and before it is mapped.
void offerNoResizing(QWidget* window);

} // namespace cellforge::app
