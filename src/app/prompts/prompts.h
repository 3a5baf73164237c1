#pragma once

#include <QString>

#include <optional>

#include "app/look/window_font.h"

namespace cellforge::app {

// What the program asks of the user through the desktop: its modal boxes and
// its beep. On the screen they are the real ones; a test puts a fake in their
// place.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The error box: the title, the text, the error icon and one OK button,
    // modal over every window of the program.
    virtual void showError(const QString& title, const QString& text) = 0;
    // The font dialog, centred and modal; nothing when the user cancels.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
    virtual void beep() = 0;
};

// The screen's prompts, or the ones a test put in their place.
Prompts& prompts();

// Puts `replacement` in place of the screen's prompts (null: the screen's
// own) and returns the replacement it took the place of, for putting back.
Prompts* setPrompts(Prompts* replacement);

} // namespace cellforge::app
