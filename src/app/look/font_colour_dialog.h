#pragma once

#include <QDialog>

#include <optional>

#include "app/look/window_font.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QStringListModel;

namespace cellforge::app {

// The font dialog on the screen: the faces that the system draws, with their
// styles and sizes, the effects with the text's colour among them, and a
// sample that shows the choice.
class FontColourDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FontColourDialog(const FontChoice& initial);

    FontChoice choice() const;

    // Offers `font`: its face, or the one that stands in for a missing face,
    // the style that the face has for it, its size and its effects.
    void setCurrentFont(const QFont& font);

    QListView* familyList() const { return families_; }
    QListView* styleList() const { return styles_; }
    QListView* sizeList() const { return sizes_; }
    QLineEdit* sizeField() const { return sizeField_; }
    QCheckBox* strikeOutBox() const { return strikeOut_; }
    QCheckBox* underlineBox() const { return underline_; }
    QComboBox* colourList() const { return colours_; }
    QLineEdit* sample() const { return sample_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColours(const QColor& initial);
    void buildLayout();
    // What follows a pick in a list: a face brings its styles, a style its
    // sizes; each ends in the sample.
    void familyChosen();
    void styleChosen();
    void sizeChosen();
    void sizeTyped(const QString& text);
    void showSample();
    // Shows `text` in the field above a list, selected while the list has
    // the focus where the style selects it.
    void showAbove(QLineEdit* field, const QString& text, const QWidget* list);
    bool selectsFieldOfFocusedList() const;

    QListView* families_;
    QListView* styles_;
    QListView* sizes_;
    QStringListModel* familyNames_;
    QStringListModel* styleNames_;
    QStringListModel* sizeNames_;
    QLineEdit* familyField_;
    QLineEdit* styleField_;
    QLineEdit* sizeField_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* colours_;
    QLineEdit* sample_;
    int pointSize_ = 0;
    // The style of a font being offered, sought in place of the one shown.
    std::optional<QString> offeredStyle_;
    // Set while a list is filled anew or set to match another, so that its
    // change is not taken for the user's pick.
    bool refilling_ = false;
};

} // namespace cellforge::app
