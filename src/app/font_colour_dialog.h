#pragma once

#include <QDialog>

#include <optional>

#include "app/window_font.h"

class QComboBox;
class QFontDialog;
class QLineEdit;
class QListView;

namespace cellforge::app {

// The font dialog on the screen: Qt's font dialog, which lists the screen
// fonts and the effects, with a colour list among the effects.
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

} // namespace cellforge::app
