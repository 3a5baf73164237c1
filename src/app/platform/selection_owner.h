#pragma once

#include <QString>

#include <chrono>

namespace cellforge::app {

// When the program stops waiting for the owner of the clipboard (or of the
// X11 selection).
using OwnerDeadline = std::chrono::steady_clock::time_point;

// What the owner said.
enum class OwnerAnswer {
    Text,     // it offers text, or handed it out
    NoText,   // there is no owner, or it has no text
    NoAnswer, // it had not answered when the deadline came
};

struct ClipboardRead {
    OwnerAnswer answer = OwnerAnswer::NoText;
    QString text; // for OwnerAnswer::Text
};

} // namespace cellforge::app
