#pragma once

#include <optional>

#include "app/look/window_font.h"

namespace cellforge::app {

// The font dialog as the program asks it, centred on the screen and modal
// over every window of the program. On the screen it is the real one; a test
// puts a fake in its place.
class FontChooser {
public:
    virtual ~FontChooser() = default;

    // The font dialog offering `initial`; nothing when the user cancels.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
};

// The screen's font dialog, or the one a test put in its place.
FontChooser& fontChooser();

// Puts `replacement` in place of the screen's font dialog (null: the screen's
// own) and returns the replacement it took the place of, for putting back.
FontChooser* setFontChooser(FontChooser* replacement);

} // namespace cellforge::app
