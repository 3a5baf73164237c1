#pragma once

#include <QClipboard>

#include <optional>

#include "app/platform/selection_owner.h"

namespace cellforge::app {

// The owner of the X11 selection behind `mode` (CLIPBOARD or PRIMARY), asked
// through a connection of our own, so that no wait for it is the toolkit's:
// every round trip of one question (to the X server and to the owner) ends
// by the deadline. Nothing where this program owns the selection: the toolkit
// answers then, from memory. Where the X server takes no further connection
// (at its client limit), another owner counts as one that did not answer.

// Whether the owner lists, among its formats (TARGETS), text in a form that
// x11ReadText() reads.
std::optional<OwnerAnswer> x11OffersText(QClipboard::Mode mode, OwnerDeadline deadline);

// The owner's text as UTF-8, or else in the best of the other forms that it
// lists: Latin-1 (STRING), then TEXT in whichever of them the owner answers
// with; only 8-bit data of a text type is text, and text that is no valid
// UTF-8 goes to the next form. A text handed out in pieces (INCR) is read until its
// end, the deadline or `mostBytes`, past which it is given up whole.
std::optional<ClipboardRead> x11ReadText(QClipboard::Mode mode, OwnerDeadline deadline,
                                         qsizetype mostBytes);

} // namespace cellforge::app
