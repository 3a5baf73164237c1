#pragma once

// Stands in for the font dialog while it lives: records the font it was
// offered at each opening and answers as told.

#include <QList>

#include <optional>

#include "app/look/font_chooser.h"

namespace cellforge::testing {

class FakeFontChooser final : public cellforge::app::FontChooser {
public:
    FakeFontChooser()
        : previous_(cellforge::app::setFontChooser(this)) {}
    ~FakeFontChooser() override { cellforge::app::setFontChooser(previous_); }
    FakeFontChooser(const FakeFontChooser&) = delete;
    FakeFontChooser& operator=(const FakeFontChooser&) = delete;

    // What the dialog answers; nothing: the user cancels.
    std::optional<cellforge::app::FontChoice> answer;
    // The font the dialog was offered, at each opening.
    QList<cellforge::app::FontChoice> offered;

    std::optional<cellforge::app::FontChoice>
    chooseFont(const cellforge::app::FontChoice& initial) override {
        offered << initial;
        return answer;
    }

private:
    cellforge::app::FontChooser* previous_;
};

} // namespace cellforge::testing
