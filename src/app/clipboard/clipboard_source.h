#pragma once

#include <QClipboard>
#include <QString>

#include <chrono>

namespace cellforge::app {

// How long the program waits for the owner of the clipboard at most, for one
// action of the user; longer, and the owner is given up.
constexpr std::chrono::milliseconds kOwnerPatience{1000};

// When the program stops waiting for the owner.
using OwnerDeadline = std::chrono::steady_clock::time_point;

// What the owner of the clipboard (or of the X11 selection) said.
enum class OwnerAnswer {
    Text,     // it offers text, or handed it out
    NoText,   // there is no owner, or it has no text
    NoAnswer, // it had not answered when the deadline came
};

struct ClipboardRead {
    OwnerAnswer answer = OwnerAnswer::NoText;
    QString text; // for OwnerAnswer::Text
};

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
