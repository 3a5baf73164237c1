#pragma once

#include <QObject>

#include "app/look/window_font.h"

namespace cellforge::app {

// The choice reduced to what the program keeps of it: face, size, bold when
// the weight is above normal, italic, underline, strike-out and colour.
FontChoice keptChoice(const FontChoice& chosen);

// The main window's font dialog as the program holds it: the font last
// confirmed, which the dialog offers the next time.
class FontSelection final : public QObject {
    Q_OBJECT
public:
    explicit FontSelection(QObject* parent);

    const FontChoice& font() const { return font_; }

    // Runs the font dialog on the kept font; true, and the new font kept, when
    // the user confirms.
    bool execute();

private:
    FontChoice font_;
};

} // namespace cellforge::app
