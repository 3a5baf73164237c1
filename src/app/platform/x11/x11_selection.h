#pragma once

#include <QClipboard>

#include <optional>

#include "app/platform/selection_owner.h"

namespace cellforge::app {

// The owner of the X11 selection behind `mode` (CLIPBOARD or PRIMARY), asked
// through a connection of our own, so that no wait for it is the toolkit's.
// Nothing where no X11 display can be reached, or where this program owns the
// selection: the toolkit answers then, from memory.

// What the owner lists among its formats (TARGETS).
std::optional<OwnerAnswer> x11OffersText(QClipboard::Mode mode, OwnerDeadline deadline);

// The owner's text, as UTF8_STRING or else as STRING (Latin-1). A text that
// the owner hands out in pieces (INCR) keeps coming as long as each piece
// comes within a second of the one before.
std::optional<ClipboardRead> x11ReadText(QClipboard::Mode mode, OwnerDeadline deadline);

} // namespace cellforge::app
