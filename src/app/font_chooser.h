#pragma once

#include <QDialog>
#include <QObject>

#include <memory>
#include <optional>

#include "app/window_font.h"

class QComboBox;
class QFontDialog;
class QLineEdit;
class QListView;

namespace cellforge::app {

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

    // Offers `font`, its style as the family has it. Use this, not
    // fontPart()->setCurrentFont(), which would lose the style asked for.
    void setCurrentFont(const QFont& font);

    QFontDialog* fontPart() const { return fontPart_; }
    QComboBox* colourPart() const { return colourPart_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepStyleAcrossFaces();
    void showColourInSample();

    QFontDialog* fontPart_;
    QComboBox* colourPart_;
    QLineEdit* sample_ = nullptr;
    QListView* families_ = nullptr;
    QListView* styles_ = nullptr;
    // The style asked for when the style list is filled anew: the one shown
    // before, or the one of a font being offered.
    QString soughtStyle_;
    std::optional<QString> offeredStyle_;
    bool refilling_ = false;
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
