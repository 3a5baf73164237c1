#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QObject>

#include <memory>
#include <optional>

class QComboBox;
class QFontDialog;

namespace cellforge::app {

// A font as the user chooses it: face, size, style and colour.
struct FontChoice {
    QFont font;
    QColor colour;
    bool operator==(const FontChoice& other) const {
        return font == other.font && colour == other.colour;
    }
};

// The start font of the main window and of its font dialog.
FontChoice startFont();

// Gives the application's own font a face that the system can draw where it
// has none (on Windows only: Wine without Windows' fonts); else changes nothing.
void standInForSystemFont();

// The choice reduced to what the program keeps of it: face, size, bold when
// the weight is above normal, italic, underline, strike-out and colour.
FontChoice keptChoice(const FontChoice& chosen);

// Asks the user for a font; nothing when they cancel. Tests put a fake in its place.
class FontChooser {
public:
    virtual ~FontChooser() = default;
    virtual std::optional<FontChoice> choose(const FontChoice& initial) = 0;
};

// The chooser on the screen: Qt's font dialog with a colour list below,
// centred and modal over every window of the program.
class ScreenFontChooser final : public FontChooser {
public:
    std::optional<FontChoice> choose(const FontChoice& initial) override;
};

// The dialog that ScreenFontChooser runs.
class FontColourDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FontColourDialog(const FontChoice& initial);

    FontChoice choice() const;

    QFontDialog* fontPart() const { return fontPart_; }
    QComboBox* colourPart() const { return colourPart_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFontDialog* fontPart_;
    QComboBox* colourPart_;
};

// The main window's font dialog: the font last confirmed, and the chooser
// that offers it.
class FontDialog final : public QObject {
    Q_OBJECT
public:
    explicit FontDialog(QObject* parent);

    const FontChoice& font() const { return font_; }

    // Offers the kept font; true and the new font when the user confirms.
    bool execute();

    void setChooser(std::unique_ptr<FontChooser> chooser);

private:
    FontChoice font_;
    std::unique_ptr<FontChooser> chooser_;
};

} // namespace cellforge::app
