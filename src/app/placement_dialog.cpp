#include "app/placement_dialog.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cassert>
#include <limits>
#include <vector>

#include "app/Unit1.h"
#include "app/bell.h"
#include "app/guard.h"
#include "app/menu_shortcuts.h"
#include "app/png_resource.h"
#include "app/read_only_field.h"
#include "app/wait_cursor.h"
#include "app/window_font.h"
#include "app/window_placement.h"
#include "logic/generator.h"
#include "logic/map_square.h"

namespace cellforge::app {

namespace {

// Geometry of the client area below the menu bar, in pixels.
constexpr int kClientWidth = 297;
constexpr int kFirstRowY = 8;
constexpr int kRowStep = 24;
constexpr int kLabelX = 8;
constexpr int kFieldX = 168;
constexpr int kLabelWidth = kFieldX - 4 - kLabelX;
constexpr QSize kFieldSize{121, 20};
constexpr int kOkX = 72;
constexpr int kCancelX = 168;
constexpr QSize kButtonSize{75, 25};

// Top to bottom; the roles beyond a kind's field count are left out.
constexpr Role kScreenOrder[] = {
    Role::Player,      Role::TypeCode,      Role::Health,       Role::Direction, Role::Order,
    Role::SubPosition, Role::FirstPosition, Role::LastPosition, Role::Spacing,
};

// The label of each role, in the order of Role; null where the kind has no such field.
using RoleLabels = std::array<const char*, kRoleCount>;

// What sets each kind's dialog apart, in the order of Kind.
struct DialogDesign {
    const char* caption;
    QSize clientSize; // below the menu bar
    bool maximizable;
    const char* icon; // null for the application's icon
    RoleLabels labels;
};
const DialogDesign kDesigns[] = {
    {"Create buildings",
     {kClientWidth, 209},
     false,
     ":/cellforge/dialogs/buildings.png",
     {
         "Player(Multi1-Multi8):",
         "Building type:",
         "Building health(1-256):",
         "Position of first building on map:",
         "Position of last building on map:",
         "Space between buildings:",
         "Building direction:",
         nullptr,
         nullptr,
     }},
    {"Create Units",
     {kClientWidth, 233},
     false,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Unit type:",
         "Unit health(1-256):",
         "Position of first unit on map:",
         "Position of last unit on map:",
         "Space between units:",
         "Unit direction:",
         "Unit order:",
         nullptr,
     }},
    {"Create ships",
     {kClientWidth, 233},
     true,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Ship type:",
         "Ship health(1-256):",
         "Position of first ship on map:",
         "Position of last ship on map:",
         "Space between ships:",
         "Ship direction:",
         "Ship order:",
         nullptr,
     }},
    {"Create infantry",
     {kClientWidth, 257},
     false,
     nullptr,
     {
         "Player(Multi1-Multi8):",
         "Infantry type:",
         "Infantry health(1-256):",
         "Position of first infantry on map:",
         "Position of last infantry on map:",
         "Space between infantry:",
         "Infantry direction:",
         "Infantry order:",
         "Position in square",
     }},
};

const DialogDesign& designOf(Kind kind) {
    return kDesigns[static_cast<std::size_t>(kind)];
}

// The height of a dialog's menu bar: one row of titles in the system's font,
// alike in all four, so measured once on a bar of its own.
int menuBarHeight() {
    static const int height = [] {
        QMenuBar bar;
        keepSystemLook(&bar);
        bar.addMenu(QStringLiteral("&Player"));
        return bar.heightForWidth(kClientWidth);
    }();
    return height;
}

// What an empty field shows, so that a silent Ok tells why.
constexpr char kRequired[] = "required";

constexpr std::size_t indexOf(Role role) {
    return static_cast<std::size_t>(role);
}

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Every label of the four kinds.
QStringList allLabels() {
    QStringList texts;
    for (Kind kind : kAllKinds)
        for (const char* text : designOf(kind).labels)
            if (text)
                texts << QString::fromLatin1(text);
    return texts;
}

// The four dialogs are one design: their labels share one font, in which the
// longest label of any kind fits the room before the fields.
void fitToWidth(std::span<QLabel* const> labels, int width) {
    const QFont font = labelFont(allLabels(), width);
    for (QLabel* label : labels)
        if (label)
            label->setFont(font);
}

// An empty field shows that it is required, and only then: screen readers
// take the hint for the field's description.
void showRequiredWhileEmpty(QLineEdit* edit) {
    const auto update = [edit] {
        edit->setPlaceholderText(edit->text().isEmpty() ? QString::fromLatin1(kRequired)
                                                        : QString());
    };
    update();
    connectGuarded(edit, &QLineEdit::textChanged, edit, update);
}

// A position field tells the map square of the position typed, in its
// tooltip and to screen readers.
void showMapSquare(QLineEdit* edit) {
    connectGuarded(edit, &QLineEdit::textChanged, edit, [edit] {
        const QString square =
            QString::fromStdString(describeMapSquare(edit->text().toStdString()));
        edit->setToolTip(square);
        edit->setAccessibleDescription(square);
    });
}

} // namespace

TPlacementDialog::TPlacementDialog(Kind kind, const Handlers& typeHandlers)
    : SecondaryWindow(designOf(kind).maximizable
                          ? Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          : Qt::WindowMinimizeButtonHint)
    , kind_(kind)
    , entryHandlers_(typeHandlers) {
    const DialogDesign& design = designOf(kind_);
    setWindowTitle(QString::fromLatin1(design.caption));
    if (design.icon)
        setWindowIcon(pngIcon(QString::fromLatin1(design.icon)));
    setFont(startFont().font);
    entryHandlers_[EntryAction::Player] = [this](QAction* item) { MULTI81Click(item); };
    entryHandlers_[EntryAction::Direction] = [this](QAction* item) { East1Click(item); };
    entryHandlers_[EntryAction::Order] = [this](QAction* item) { Harvest1Click(item); };

    // The window has its final size from the start, before its menu bar is
    // built: it fits the menu bar and the client area, and cannot be resized,
    // only maximized where allowed.
    new WindowPlacement(
        this, QSize(design.clientSize.width(), menuBarHeight() + design.clientSize.height()),
        WindowPlacement::FirstShowing::CentredOnScreen);
}

void TPlacementDialog::setVisible(bool visible) {
    if (visible)
        buildContents();
    SecondaryWindow::setVisible(visible);
}

void TPlacementDialog::buildContents() {
    if (built_)
        return;
    built_ = true;
    buildFrame();
    buildFields();
    buildButtons();
    buildMenus();
    buildTabOrder();
    // The first showing puts the focus here; later ones return it where it was.
    fields.part_[indexOf(Role::Player)]->setFocus();
    // Places the menu bar now, for those who read its geometry before the first showing.
    layout()->activate();
    assert(sizeHint() == size() && "the menu bar is as high as menuBarHeight() measured");
}

DialogLogic& TPlacementDialog::logic() {
    buildContents();
    return *logic_;
}

void TPlacementDialog::buildFrame() {
    // The menu bar stands above the client area, which has the designed size.
    QMenuBar* menuBar = MainMenu1.part_ = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    keepSystemLook(menuBar);
    client_ = new QWidget(this);
    client_->setFixedSize(designOf(kind_).clientSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    openFirstMenuOnF10(this, menuBar);
}

void TPlacementDialog::buildFields() {
    const RoleLabels& texts = designOf(kind_).labels;
    auto& edits = fields.part_;
    auto& captions = labels.part_;
    DialogLogic::Fields logicFields{};
    int row = 0;
    for (Role role : kScreenOrder) {
        if (static_cast<int>(role) >= fieldCount(kind_))
            continue;
        const std::size_t i = indexOf(role);
        const int y = kFirstRowY + row * kRowStep;
        ++row;

        auto* label = new QLabel(QString::fromLatin1(texts[i]), client_);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(kLabelX, y, kLabelWidth, kFieldSize.height());
        captions[i] = label;

        auto* edit = new QLineEdit(client_);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(QRect(QPoint(kFieldX, y), kFieldSize));
        edit->setMaxLength(std::numeric_limits<int>::max());
        showRequiredWhileEmpty(edit);
        label->setBuddy(edit);
        edits[i] = edit;
        adapters_[i] = std::make_unique<LineEditField>(edit);
        logicFields[i] = adapters_[i].get();
    }
    fitToWidth(captions, kLabelWidth);
    makeReadOnlyField(edits[indexOf(Role::Player)]);
    for (Role role : {Role::FirstPosition, Role::LastPosition})
        showMapSquare(edits[indexOf(role)]);
    logic_.emplace(kind_, logicFields);
}

void TPlacementDialog::buildTabOrder() {
    // Through the positions to the buttons before direction, order and
    // sub-position, although those stand higher on the screen.
    const auto& edits = fields.part_;
    std::vector<QWidget*> order;
    for (Role role : {Role::Player, Role::TypeCode, Role::Health, Role::FirstPosition,
                      Role::LastPosition, Role::Spacing})
        order.push_back(edits[indexOf(role)]);
    order.push_back(Button1.part_);
    order.push_back(Button2.part_);
    for (Role role : {Role::Direction, Role::Order, Role::SubPosition})
        if (edits[indexOf(role)])
            order.push_back(edits[indexOf(role)]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TPlacementDialog::buildButtons() {
    const int y = kFirstRowY + fieldCount(kind_) * kRowStep;
    const struct {
        QPushButton*& button;
        const char* name;
        const char* caption;
        int x;
        void (TPlacementDialog::*handler)();
    } buttons[] = {
        {Button1.part_, "Button1", "&Ok", kOkX, &TPlacementDialog::Button1Click},
        {Button2.part_, "Button2", "&Cancel", kCancelX, &TPlacementDialog::Button2Click},
    };
    for (const auto& design : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(design.caption), client_);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(QRect(QPoint(design.x, y), kButtonSize));
        connectGuarded(button, &QPushButton::clicked, this,
                       [this, handler = design.handler] { (this->*handler)(); });
        design.button = button;
    }
    // Enter in any field presses Ok; Escape reaches reject(), which is Cancel.
    Button1.part_->setDefault(true);
}

void TPlacementDialog::buildMenus() {
    for (const ChoiceMenu& choice : menuBar(kind_)) {
        QMenu* menu = MainMenu1.part_->addMenu(fromLatin1(choice.caption));
        menu->setObjectName(fromLatin1(choice.name));
        addEntries(menu, choice.action, choice.entries);
        for (const EntryGroup& group : choice.groups) {
            QMenu* submenu = menu->addMenu(fromLatin1(group.caption));
            submenu->setObjectName(fromLatin1(group.name));
            addEntries(submenu, group.action, group.entries);
        }
    }
}

void TPlacementDialog::addEntries(QMenu* menu, EntryAction action,
                                  std::span<const CatalogueEntry> entries) {
    const auto found = entryHandlers_.find(action);
    assert(found != entryHandlers_.end() && "every choice menu has its handler");
    const EntryHandler handler = found->second;
    for (const CatalogueEntry& entry : entries) {
        auto* item = new QAction(fromLatin1(entry.caption), this);
        item->setObjectName(fromLatin1(entry.name));
        menu->addAction(item);
        choices_.insert(item, Choice{action, &entry});
        connectGuarded(item, &QAction::triggered, this, [item, handler] { handler(item); });
    }
}

void TPlacementDialog::open() {
    logic().applyOpeningValues();
    switchWindow(Form1, this);
}

void TPlacementDialog::entryChosen(QAction* item) {
    const auto found = choices_.constFind(item);
    if (found == choices_.constEnd())
        return;
    logic().choose(found->action, *found->entry);
}

void TPlacementDialog::MULTI81Click(QAction* item) {
    entryChosen(item);
}

void TPlacementDialog::East1Click(QAction* item) {
    entryChosen(item);
}

void TPlacementDialog::Harvest1Click(QAction* item) {
    entryChosen(item);
}

void TPlacementDialog::Button1Click() {
    if (!logic().fillCheck()) {
        ringBell();
        return;
    }
    SectionEditor& target = Form1->editorFor(kind_);
    {
        const WaitCursor wait;
        SectionEditor::RunScope scope(target);
        cellforge::generate(logic().request(), target);
    }
    switchBack();
}

void TPlacementDialog::Button2Click() {
    switchBack();
}

void TPlacementDialog::reject() {
    guarded([this] { Button2Click(); });
}

} // namespace cellforge::app
