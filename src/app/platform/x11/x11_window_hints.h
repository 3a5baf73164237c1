#pragma once

class QWidget;

namespace cellforge::app {

// Under X11 a window whose minimum and maximum size are equal cannot be
// maximized by the window manager. A window with a maximize box therefore
// keeps unlimited size hints there and says through its Motif hints that it
// offers no resizing.

// Whether the toolkit's connection to the X server is at hand to say so.
bool x11CanTellWindowManager();

// Replaces the Motif hints that Qt derives from the window flags (which always
// offer resizing) with the same hints less the resize handles and command.
// Call it once the native window exists and before it is mapped.
void x11OfferNoResizing(QWidget* window);

} // namespace cellforge::app
