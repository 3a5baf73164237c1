#pragma once

#include <QClipboard>
#include <QString>

#include <optional>

namespace cellforge::app {

// The one rule by which the program pastes, from the main window's Edit menu
// and its keys and from the editors' and fields' own keys, middle click and
// context menu:
// - the owner of the clipboard (or of the X11 selection) has kOwnerPatience
//   for each action of the user; every wait of one action (until the program
//   is back in its event loop) counts against the same deadline;
// - text that comes by then is pasted; an owner that has not answered by then
//   is given up, with the desktop's beep, and nothing changes; so is one that
//   hands out no text the program takes, or more than kMostPastedBytes;
// - Paste is offered unless the clipboard has no owner or the owner said it
//   has no text: an owner that did not tell may hand out text all the same.

// Whether Paste is offered for the clipboard. Asked of the owner once for
// each change of the clipboard.
bool clipboardOffersText();

// The text for a paste from `mode`; nothing when there is none, or when the
// owner was given up (after the beep).
std::optional<QString> textToPaste(QClipboard::Mode mode);

} // namespace cellforge::app
