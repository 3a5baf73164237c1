#include "app/look/font_chooser.h"

#include <utility>

#include "app/look/font_colour_dialog.h"
#include "app/prompts/modal.h"

namespace cellforge::app {

namespace {

class ScreenFontChooser final : public FontChooser {
public:
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override {
        FontColourDialog dialog(initial);
        if (runModal(dialog, false) != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    }
};

FontChooser*& replacement() {
    static FontChooser* installed = nullptr;
    return installed;
}

} // namespace

FontChooser& fontChooser() {
    static ScreenFontChooser screen;
    return replacement() ? *replacement() : screen;
}

FontChooser* setFontChooser(FontChooser* newReplacement) {
    return std::exchange(replacement(), newReplacement);
}

} // namespace cellforge::app
