#pragma once

#include <QString>

namespace cellforge::app {

// What the program tells the user through the desktop when something goes
// wrong: the error box and the beep. On the screen they are the real ones; a
// test puts a fake in their place.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The error box: the title, the text, the error icon and one OK button,
    // modal over every window of the program.
    virtual void showError(const QString& title, const QString& text) = 0;
    // A refusal that needs no words: a paste given up, Ok with a field empty.
    virtual void beep() = 0;
};

// The screen's prompts, or the ones a test put in their place.
Prompts& prompts();

// Puts `replacement` in place of the screen's prompts (null: the screen's
// own) and returns the replacement it took the place of, for putting back.
Prompts* setPrompts(Prompts* replacement);

} // namespace cellforge::app
