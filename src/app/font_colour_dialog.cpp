#include "app/font_colour_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QVBoxLayout>

#include <cstdlib>
#include <limits>
#include <optional>

#include "app/guard.h"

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

// A family's upright style of normal weight: by the names families give it,
// else the upright style nearest normal weight, the shortest name first
// ("Book" before "Condensed").
QString regularStyle(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const char* name : {"Regular", "Book", "Normal", "Roman", "Medium"})
        if (styles.contains(QLatin1String(name)))
            return QLatin1String(name);
    QString regular = styles.value(0);
    int nearest = std::numeric_limits<int>::max();
    for (const QString& style : styles) {
        if (QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal)
            continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - QFont::Normal);
        if (distance < nearest || (distance == nearest && style.size() < regular.size())) {
            nearest = distance;
            regular = style;
        }
    }
    return regular;
}

// The style that a family shows for the style sought: the same, or its italic
// named oblique or the other way round; where the family has neither, its
// regular style rather than whichever its list names first.
QString styleFor(const QString& family, const QString& sought) {
    const QStringList styles = QFontDatabase::styles(family);
    QString twin = sought;
    if (twin.contains(QLatin1String("Italic")))
        twin.replace(QLatin1String("Italic"), QLatin1String("Oblique"));
    else
        twin.replace(QLatin1String("Oblique"), QLatin1String("Italic"));
    for (const QString& style : {sought, twin})
        if (styles.contains(style))
            return style;
    return regularStyle(family);
}

} // namespace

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
    sample_ = fontPart_->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    keepStyleAcrossFaces();
    setCurrentFont(initial.font);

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
    showColourInSample();
    connectGuarded(colourPart_, &QComboBox::currentIndexChanged, this,
                   [this] { showColourInSample(); });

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

void FontColourDialog::keepStyleAcrossFaces() {
    // Qt's part lists the face list, the style list and the size list, in this order.
    const QList<QListView*> lists = fontPart_->findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    if (lists.size() < 2)
        return;
    families_ = lists[0];
    styles_ = lists[1];
    // Qt fills the style list anew for every face and, where the face lacks
    // the style, selects the first in the list: the style is chosen here instead,
    // right after Qt's choice and before it is shown.
    connectGuarded(styles_->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        soughtStyle_ = offeredStyle_ ? *offeredStyle_ : styles_->currentIndex().data().toString();
        refilling_ = true;
    });
    connectGuarded(styles_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const QModelIndex current = styles_->currentIndex();
        if (!refilling_ || !current.isValid())
            return;
        refilling_ = false;
        const QString family = families_->currentIndex().data().toString();
        const QModelIndexList wanted =
            styles_->model()->match(styles_->model()->index(0, 0), Qt::DisplayRole,
                                    styleFor(family, soughtStyle_), 1, Qt::MatchExactly);
        if (!wanted.isEmpty() && wanted.first() != current)
            styles_->setCurrentIndex(wanted.first());
    });
}

void FontColourDialog::showColourInSample() {
    if (!sample_)
        return;
    QPalette colours = sample_->palette();
    colours.setColor(QPalette::Text, colourPart_->currentData().value<QColor>());
    sample_->setPalette(colours);
}

void FontColourDialog::setCurrentFont(const QFont& font) {
    // A face that is missing is offered as the one that stands in for it, not
    // as whatever face the list happens to fall back on.
    QFont offered = font;
    if (!isDrawableFace(offered.family()))
        offered.setFamily(QFontInfo(offered).family());
    offeredStyle_ = QFontDatabase::styleString(offered);
    fontPart_->setCurrentFont(offered);
    offeredStyle_.reset();
}

FontChoice FontColourDialog::choice() const {
    return {fontPart_->currentFont(), colourPart_->currentData().value<QColor>()};
}

} // namespace cellforge::app
