#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>

#include "app/platform/selection_owner.h"
#include "logic/generator.h"

namespace cellforge::app {

// How long the program waits for the owner of the clipboard at most, for one
// action of the user; longer, and the owner is given up.
constexpr std::chrono::milliseconds kOwnerPatience{1000};

// The most that another program may hand over for one paste: as many bytes
// as one run of object lines may add characters, the most that the editors
// are made to take (a paste of that size takes the program to some 800 MB at
// its peak). A longer text is given up whole, with the desktop's beep.
inline constexpr qsizetype kMostPastedBytes = cellforge::kMaxRunCharacters;

// The system's clipboard and X11 selection as the paste rule asks them: each
// question waits for the owner no longer than the deadline. On the screen it
// is the real one; a test puts a fake in its place.
class ClipboardSource {
public:
    virtual ~ClipboardSource() = default;

    // Whether the system has a selection besides the clipboard, which the
    // middle click pastes (X11's PRIMARY).
    virtual bool supportsSelection() const = 0;

    // Whether the owner of `mode` offers plain text, by the formats it lists.
    virtual OwnerAnswer offersText(QClipboard::Mode mode, OwnerDeadline deadline) = 0;
    // The owner's plain text.
    virtual ClipboardRead readText(QClipboard::Mode mode, OwnerDeadline deadline) = 0;
};

// The system's clipboard, or the one a test put in its place.
ClipboardSource& clipboardSource();

// Puts `replacement` in place of the system's clipboard; null puts it back.
void setClipboardSource(ClipboardSource* replacement);

} // namespace cellforge::app
