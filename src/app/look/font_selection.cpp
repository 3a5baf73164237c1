#include "app/look/font_selection.h"

#include "app/look/font_chooser.h"

namespace cellforge::app {

FontChoice keptChoice(const FontChoice& chosen) {
    QFont font(chosen.font.family());
    if (chosen.font.pointSize() > 0)
        font.setPointSize(chosen.font.pointSize());
    else
        font.setPixelSize(chosen.font.pixelSize());
    font.setBold(chosen.font.weight() > QFont::Normal);
    font.setItalic(chosen.font.italic());
    font.setUnderline(chosen.font.underline());
    font.setStrikeOut(chosen.font.strikeOut());
    return {font, chosen.colour};
}

FontSelection::FontSelection(QObject* parent)
    : QObject(parent)
    , font_(startFont()) {
    setObjectName(QStringLiteral("FontDialog1"));
}

bool FontSelection::execute() {
    const std::optional<FontChoice> chosen = fontChooser().chooseFont(font_);
    if (!chosen)
        return false;
    font_ = keptChoice(*chosen);
    return true;
}

} // namespace cellforge::app
