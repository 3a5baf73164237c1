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
    NoAnswer, // it had not answered when the deadline came, or it ended first
    Unusable, // it handed out no text that the program takes: another type or
              // form of data, text that is not valid, or more than a paste takes
};

struct ClipboardRead {
    OwnerAnswer answer = OwnerAnswer::NoText;
    QString text; // for OwnerAnswer::Text
};

} // namespace cellforge::app
