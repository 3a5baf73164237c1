#include "app/look/font_colour_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "app/clipboard/clipboard_input.h"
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

// The sizes a field takes, in points.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 512;

// What the sample shows of a face.
constexpr char kSampleText[] = "AaBbYyZz";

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

// The families that the system offers to applications, by name.
QStringList offeredFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families << family;
    return families;
}

// The sizes that a face lists; any face that scales offers the usual ones.
QStringList sizeNames(const QString& family, const QString& style) {
    QList<int> sizes = QFontDatabase::pointSizes(family, style);
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    QStringList names;
    for (int size : sizes)
        names << QString::number(size);
    return names;
}

QString currentText(const QListView* list) {
    return list->currentIndex().data().toString();
}

// Makes the row that reads `text` the list's current one; with none such,
// the list has no current row. False then.
bool selectText(QListView* list, const QString& text) {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       text, 1, Qt::MatchExactly);
    if (found.isEmpty()) {
        list->selectionModel()->clear();
        return false;
    }
    list->setCurrentIndex(found.first());
    return true;
}

// A list of names that the user picks from and types the start of one into;
// none can be edited.
QListView* pickList(QStringListModel* names, const QString& accessibleName, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setModel(names);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAccessibleName(accessibleName);
    return list;
}

// The read-only field above a list, which shows its pick and hands the focus
// to it.
QLineEdit* fieldAbove(QListView* list, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusProxy(list);
    return field;
}

// The caption over a column of the dialog, whose access key leads to `buddy`.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setIndent(2);
    return label;
}

QIcon swatch(const QColor& colour) {
    QPixmap swatch(16, 12);
    swatch.fill(colour);
    return QIcon(swatch);
}

} // namespace

FontColourDialog::FontColourDialog(const FontChoice& initial)
    : familyNames_(new QStringListModel(offeredFamilies(), this))
    , styleNames_(new QStringListModel(this))
    , sizeNames_(new QStringListModel(this)) {
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("Font"));
    setWindowModality(Qt::ApplicationModal);

    families_ = pickList(familyNames_, QStringLiteral("Font"), this);
    familyField_ = fieldAbove(families_, this);
    styles_ = pickList(styleNames_, QStringLiteral("Font style"), this);
    styleField_ = fieldAbove(styles_, this);
    sizes_ = pickList(sizeNames_, QStringLiteral("Size"), this);
    // The size field takes any size it is typed, the list offers the face's
    // own. Tab goes past the field to the list, Alt+S into it.
    sizeField_ = new QLineEdit(this);
    sizeField_->setFocusPolicy(Qt::ClickFocus);
    sizeField_->setValidator(new QIntValidator(kSmallestSize, kLargestSize, this));
    takeClipboardInput(sizeField_);
    strikeOut_ = new QCheckBox(QStringLiteral("Stri&keout"), this);
    underline_ = new QCheckBox(QStringLiteral("&Underline"), this);
    colours_ = new QComboBox(this);
    buildColours(initial.colour);
    buildLayout();

    const auto onPick = [this](QListView* list, void (FontColourDialog::*chosen)()) {
        connectGuarded(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this, chosen] {
                           if (!refilling_)
                               (this->*chosen)();
                       });
    };
    onPick(families_, &FontColourDialog::familyChosen);
    onPick(styles_, &FontColourDialog::styleChosen);
    onPick(sizes_, &FontColourDialog::sizeChosen);
    connectGuarded(sizeField_, &QLineEdit::textEdited, this,
                   [this] { sizeTyped(sizeField_->text()); });
    for (QCheckBox* effect : {strikeOut_, underline_})
        connectGuarded(effect, &QCheckBox::toggled, this, [this] { showSample(); });
    connectGuarded(colours_, &QComboBox::currentIndexChanged, this, [this] { showSample(); });

    for (QWidget* watched : std::initializer_list<QWidget*>{families_, styles_, sizes_, sizeField_})
        watched->installEventFilter(this);
    setCurrentFont(initial.font);
    families_->setFocus();
}

void FontColourDialog::buildColours(const QColor& initial) {
    colours_->setObjectName(QStringLiteral("ColourPart"));
    for (const NamedColour& colour : kColours)
        colours_->addItem(swatch(QColor(colour.rgb)), QString::fromLatin1(colour.name),
                          QColor(colour.rgb));
    // A start colour that is not on the list (the system's window-text colour)
    // is kept as its own entry.
    int current = colours_->findData(initial);
    if (current < 0) {
        colours_->addItem(swatch(initial), initial.name(), initial);
        current = colours_->count() - 1;
    }
    colours_->setCurrentIndex(current);
}

void FontColourDialog::buildLayout() {
    // Face, style and size side by side over their lists, in the proportions
    // of the faces' names; below, the effects beside the sample; then the buttons.
    auto* grid = new QGridLayout(this);
    const int spacing = std::max(grid->horizontalSpacing(), 0);
    int margin = 0;
    grid->getContentsMargins(nullptr, nullptr, nullptr, &margin);
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(1, spacing);
    grid->setColumnMinimumWidth(3, spacing);
    grid->setRowMinimumHeight(3, margin);
    grid->setRowMinimumHeight(5, margin);
    const struct {
        const char* caption;
        QWidget* buddy;
        QLineEdit* field;
        QListView* list;
        int stretch;
    } columns[] = {
        {"&Font", families_, familyField_, families_, 38},
        {"Font st&yle", styles_, styleField_, styles_, 24},
        {"&Size", sizeField_, sizeField_, sizes_, 10},
    };
    int column = 0;
    for (const auto& part : columns) {
        grid->addWidget(caption(QString::fromLatin1(part.caption), part.buddy, this), 0, column);
        grid->addWidget(part.field, 1, column);
        grid->addWidget(part.list, 2, column);
        grid->setColumnStretch(column, part.stretch);
        column += 2;
    }

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(QStringLiteral("C&olour:"), effects);
    colourLabel->setBuddy(colours_);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours_, 1);
    effectsLayout->addLayout(colourRow);
    grid->addWidget(effects, 4, 0);

    // A screen reader names the sample after its group.
    auto* sampleGroup = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QHBoxLayout(sampleGroup);
    sample_ = new QLineEdit(QString::fromLatin1(kSampleText), sampleGroup);
    sample_->setAlignment(Qt::AlignCenter);
    takeClipboardInput(sample_);
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sampleLayout->addWidget(sample_);
    grid->addWidget(sampleGroup, 4, 2, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter in any list or field confirms, Escape cancels.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 6, 0, 1, 5);
}

bool FontColourDialog::eventFilter(QObject* watched, QEvent* event) {
    // The arrows and page keys in the size field step through the size list.
    if (watched == sizeField_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(sizes_, event);
            return true;
        default:
            break;
        }
    }
    // The field above a list shows which list has the focus, where the style does.
    if (event->type() == QEvent::FocusIn && selectsFieldOfFocusedList()) {
        if (watched == families_)
            familyField_->selectAll();
        else if (watched == styles_)
            styleField_->selectAll();
        else if (watched == sizes_)
            sizeField_->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

bool FontColourDialog::selectsFieldOfFocusedList() const {
    return style()->styleHint(QStyle::SH_FontDialog_SelectAssociatedText, nullptr, this);
}

void FontColourDialog::showAbove(QLineEdit* field, const QString& text, const QWidget* list) {
    field->setText(text);
    if (list->hasFocus() && selectsFieldOfFocusedList())
        field->selectAll();
}

void FontColourDialog::familyChosen() {
    const QString family = currentText(families_);
    showAbove(familyField_, family, families_);
    // The style shown until now, kept where the face has it.
    const QString sought = offeredStyle_.value_or(currentText(styles_));
    {
        const QScopedValueRollback refilling(refilling_, true);
        styleNames_->setStringList(QFontDatabase::styles(family));
        selectText(styles_, styleFor(family, sought));
    }
    styleChosen();
}

void FontColourDialog::styleChosen() {
    showAbove(styleField_, currentText(styles_), styles_);
    {
        const QScopedValueRollback refilling(refilling_, true);
        sizeNames_->setStringList(sizeNames(currentText(families_), currentText(styles_)));
        selectText(sizes_, QString::number(pointSize_));
    }
    showAbove(sizeField_, QString::number(pointSize_), sizes_);
    showSample();
}

void FontColourDialog::sizeChosen() {
    const QString size = currentText(sizes_);
    if (size.isEmpty())
        return;
    pointSize_ = size.toInt();
    showAbove(sizeField_, size, sizeField_);
    showSample();
}

void FontColourDialog::sizeTyped(const QString& text) {
    // Until the field holds a size, the last one stands.
    bool isNumber = false;
    const int typed = text.toInt(&isNumber);
    if (!isNumber || typed < kSmallestSize || typed > kLargestSize)
        return;
    pointSize_ = typed;
    {
        const QScopedValueRollback refilling(refilling_, true);
        selectText(sizes_, text);
    }
    showSample();
}

void FontColourDialog::showSample() {
    const FontChoice shown = choice();
    sample_->setFont(shown.font);
    QPalette colours = sample_->palette();
    colours.setColor(QPalette::Text, shown.colour);
    sample_->setPalette(colours);
}

void FontColourDialog::setCurrentFont(const QFont& font) {
    // A face that is missing is offered as the one that stands in for it, not
    // as whatever face the list happens to begin with.
    QString family = font.family();
    if (!isDrawableFace(family))
        family = QFontInfo(font).family();
    pointSize_ = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    {
        const QScopedValueRollback refilling(refilling_, true);
        strikeOut_->setChecked(font.strikeOut());
        underline_->setChecked(font.underline());
        if (!selectText(families_, family) && familyNames_->rowCount() > 0)
            families_->setCurrentIndex(familyNames_->index(0));
    }
    const QScopedValueRollback offered(offeredStyle_,
                                       std::optional(QFontDatabase::styleString(font)));
    familyChosen();
}

FontChoice FontColourDialog::choice() const {
    QFont font = QFontDatabase::font(currentText(families_), currentText(styles_), pointSize_);
    font.setStrikeOut(strikeOut_->isChecked());
    font.setUnderline(underline_->isChecked());
    return {font, colours_->currentData().value<QColor>()};
}

} // namespace cellforge::app
