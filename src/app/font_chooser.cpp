#include "app/font_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "app/window_switch.h"

namespace cellforge::app {

namespace {

// The sixteen colours that a font's colour list has always offered.
struct NamedColour {
    const char* name;
    QRgb rgb;
};
constexpr NamedColour kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0}, {"Red", 0xff0000},     {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},   {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff},  {"White", 0xffffff},
};

// The layout of the group in Qt's font dialog that holds strike-out and
// underline, where a font's colour belongs too; null if it has none.
QBoxLayout* effectsGroupLayout(const QFontDialog* dialog) {
    const QList<QCheckBox*> effects = dialog->findChildren<QCheckBox*>();
    if (effects.isEmpty())
        return nullptr;
    const auto* group = qobject_cast<QGroupBox*>(effects.first()->parentWidget());
    return group ? qobject_cast<QBoxLayout*>(group->layout()) : nullptr;
}

// Qt's Windows font database answers a face that it cannot draw (one it lacks,
// or an alias it found no styles for) with the first face it lists, which may
// be any font at all: under Wine without Windows' fonts a math font whose glyph
// boxes are four lines tall, so that line edits centre their text out of sight
// and labels come out thin and grey; and Qt's font dialog, opened on a face
// without styles, reads past its empty style list. There the first of a few
// sans-serif faces that it can draw takes the face's place, by name, so that
// the font dialog finds it in its list too.
QString drawableFace(const QString& face) {
#ifdef Q_OS_WIN
    const auto drawable = [](const QString& name) {
        return !QFontDatabase::styles(name).isEmpty();
    };
    if (drawable(face))
        return face;
    for (const char* standIn :
         {"Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans", "DejaVu Sans"})
        if (drawable(QString::fromLatin1(standIn)))
            return QString::fromLatin1(standIn);
#endif
    return face;
}

} // namespace

void standInForSystemFont() {
    QFont font = QGuiApplication::font();
    const QString face = drawableFace(font.family());
    if (face == font.family())
        return;
    font.setFamilies({face});
    QGuiApplication::setFont(font);
}

FontChoice startFont() {
    static const QString face = drawableFace(QStringLiteral("MS Sans Serif"));
    QFont font(face);
    font.setPointSize(8);
    return {font, QGuiApplication::palette().color(QPalette::WindowText)};
}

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

FontColourDialog::FontColourDialog(const FontChoice& initial) {
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("Font"));
    setWindowModality(Qt::ApplicationModal);

    // Qt's own dialog, embedded as a widget, lists the screen fonts and the
    // effects; the buttons are this dialog's.
    fontPart_ = new QFontDialog(this);
    fontPart_->setObjectName(QStringLiteral("FontPart"));
    fontPart_->setWindowFlags(Qt::Widget);
    fontPart_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    fontPart_->setCurrentFont(initial.font);

    colourPart_ = new QComboBox(this);
    colourPart_->setObjectName(QStringLiteral("ColourPart"));
    for (const NamedColour& colour : kColours) {
        QPixmap swatch(16, 12);
        swatch.fill(QColor(colour.rgb));
        colourPart_->addItem(QIcon(swatch), QString::fromLatin1(colour.name), QColor(colour.rgb));
    }
    // A start colour that is not on the list (the system's window-text colour) is kept as its own
    // entry.
    int current = colourPart_->findData(initial.colour);
    if (current < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(initial.colour);
        colourPart_->addItem(QIcon(swatch), initial.colour.name(), initial.colour);
        current = colourPart_->count() - 1;
    }
    colourPart_->setCurrentIndex(current);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Qt's part is a dialog of its own, which Escape, and Enter in its lists,
    // would close alone, leaving this one empty: they close this one.
    connect(fontPart_, &QDialog::finished, this, &QDialog::done);
    fontPart_->installEventFilter(this);
    fontPart_->setSizeGripEnabled(false);

    auto* colourLabel = new QLabel(QStringLiteral("C&olour:"), this);
    colourLabel->setBuddy(colourPart_);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colourPart_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontPart_);
    if (QBoxLayout* effects = effectsGroupLayout(fontPart_))
        effects->addLayout(colourRow);
    else
        layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

bool FontColourDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a field of Qt's part ends there, its own buttons being hidden.
    if (watched == fontPart_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

FontChoice FontColourDialog::choice() const {
    return {fontPart_->currentFont(), colourPart_->currentData().value<QColor>()};
}

std::optional<FontChoice> ScreenFontChooser::choose(const FontChoice& initial) {
    FontColourDialog dialog(initial);
    if (runModal(dialog, false) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

FontDialog::FontDialog(QObject* parent)
    : QObject(parent)
    , font_(startFont())
    , chooser_(std::make_unique<ScreenFontChooser>()) {
    setObjectName(QStringLiteral("FontDialog1"));
}

bool FontDialog::execute() {
    const std::optional<FontChoice> chosen = chooser_->choose(font_);
    if (!chosen)
        return false;
    font_ = keptChoice(*chosen);
    return true;
}

void FontDialog::setChooser(std::unique_ptr<FontChooser> chooser) {
    chooser_ = std::move(chooser);
}

} // namespace cellforge::app
