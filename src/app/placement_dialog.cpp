#include "app/placement_dialog.h"

#include <QAction>
#include <QApplication>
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
#include "app/error_box.h"
#include "app/fixed_size_window.h"
#include "app/window_font.h"
#include "app/window_switch.h"
#include "logic/generator.h"

namespace cellforge::app {

namespace {

// Geometry of the client area below the menu bar, in pixels.
constexpr int kClientWidth = 297;
constexpr int kFirstRowY = 8;
constexpr int kRowStep = 24;
constexpr int kBottomMargin = 8;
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

// The label of each role, by kind and in the order of Role.
using RoleLabels = std::array<const char*, kRoleCount>;
constexpr RoleLabels kBuildingLabels = {
    "Player(Multi1-Multi8):",
    "Building type:",
    "Building health(1-256):",
    "Position of first building on map:",
    "Position of last building on map:",
    "Space between buildings:",
    "Building direction:",
    nullptr,
    nullptr,
};
constexpr RoleLabels kUnitLabels = {
    "Player(Multi1-Multi8):",
    "Unit type:",
    "Unit health(1-256):",
    "Position of first unit on map:",
    "Position of last unit on map:",
    "Space between units:",
    "Unit direction:",
    "Unit order:",
    nullptr,
};
constexpr RoleLabels kShipLabels = {
    "Player(Multi1-Multi8):",
    "Ship type:",
    "Ship health(1-256):",
    "Position of first ship on map:",
    "Position of last ship on map:",
    "Space between ships:",
    "Ship direction:",
    "Ship order:",
    nullptr,
};
constexpr RoleLabels kInfantryLabels = {
    "Player(Multi1-Multi8):",
    "Infantry type:",
    "Infantry health(1-256):",
    "Position of first infantry on map:",
    "Position of last infantry on map:",
    "Space between infantry:",
    "Infantry direction:",
    "Infantry order:",
    "Position in square",
};

const RoleLabels& labelsOf(Kind kind) {
    switch (kind) {
    case Kind::Buildings:
        return kBuildingLabels;
    case Kind::Units:
        return kUnitLabels;
    case Kind::Ships:
        return kShipLabels;
    case Kind::Infantry:
        break;
    }
    return kInfantryLabels;
}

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
        for (const char* text : labelsOf(kind))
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

// Shows the wait cursor for as long as a run takes, also when it stops on an error.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

TPlacementDialog::TPlacementDialog(const DialogKind& design, const Handlers& typeHandlers)
    : QDialog(nullptr)
    , kind_(design.kind) {
    setWindowTitle(QString::fromLatin1(design.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (design.maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setFont(startFont().font);
    centreOnFirstShow(this);

    // The menu bar stands above the client area, which has the designed size;
    // the window fits both and cannot be resized, only maximized where allowed.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    client_ = new QWidget(this);
    const int rows = fieldCount(kind_);
    client_->setFixedSize(kClientWidth,
                          kFirstRowY + rows * kRowStep + kButtonSize.height() + kBottomMargin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);

    buildFields();
    buildButtons();

    Handlers handlers = typeHandlers;
    handlers[EntryAction::Player] = [this](QAction* item) { MULTI81Click(item); };
    handlers[EntryAction::Direction] = [this](QAction* item) { East1Click(item); };
    handlers[EntryAction::Order] = [this](QAction* item) { Harvest1Click(item); };
    buildMenus(handlers);

    buildTabOrder();
    // The first showing puts the focus here; later ones return it where it was.
    fields[indexOf(Role::Player)]->setFocus();
    // The final size is known before the first showing centres the window.
    layout->activate();
    new FixedSizeMaximizable(this, sizeHint());
}

void TPlacementDialog::buildFields() {
    const RoleLabels& texts = labelsOf(kind_);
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
        labels[i] = label;

        auto* edit = new QLineEdit(client_);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(QRect(QPoint(kFieldX, y), kFieldSize));
        edit->setMaxLength(std::numeric_limits<int>::max());
        label->setBuddy(edit);
        fields[i] = edit;
        adapters_[i] = std::make_unique<LineEditField>(edit);
        logicFields[i] = adapters_[i].get();
    }
    fitToWidth(labels, kLabelWidth);
    fields[indexOf(Role::Player)]->setReadOnly(true);
    logic_.emplace(kind_, logicFields);
}

void TPlacementDialog::buildTabOrder() {
    // Through the positions to the buttons before direction, order and
    // sub-position, although those stand higher on the screen.
    std::vector<QWidget*> order;
    for (Role role : {Role::Player, Role::TypeCode, Role::Health, Role::FirstPosition,
                      Role::LastPosition, Role::Spacing})
        order.push_back(fields[indexOf(role)]);
    order.push_back(Button1);
    order.push_back(Button2);
    for (Role role : {Role::Direction, Role::Order, Role::SubPosition})
        if (fields[indexOf(role)])
            order.push_back(fields[indexOf(role)]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TPlacementDialog::buildButtons() {
    const int y = kFirstRowY + fieldCount(kind_) * kRowStep;
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        int x;
        void (TPlacementDialog::*handler)();
    } buttons[] = {
        {&Button1, "Button1", "&Ok", kOkX, &TPlacementDialog::Button1Click},
        {&Button2, "Button2", "&Cancel", kCancelX, &TPlacementDialog::Button2Click},
    };
    for (const auto& design : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(design.caption), client_);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(QRect(QPoint(design.x, y), kButtonSize));
        connect(button, &QPushButton::clicked, this, [this, handler = design.handler] {
            guarded([this, handler] { (this->*handler)(); });
        });
        *design.button = button;
    }
    // Enter in any field presses Ok; Escape reaches reject(), which is Cancel.
    Button1->setDefault(true);
}

void TPlacementDialog::buildMenus(const Handlers& handlers) {
    for (const ChoiceMenu& choice : menuBar(kind_)) {
        QMenu* menu = MainMenu1->addMenu(fromLatin1(choice.caption));
        menu->setObjectName(fromLatin1(choice.name));
        addEntries(menu, choice.action, choice.entries, handlers);
        for (const EntryGroup& group : choice.groups) {
            QMenu* submenu = menu->addMenu(fromLatin1(group.caption));
            submenu->setObjectName(fromLatin1(group.name));
            addEntries(submenu, group.action, group.entries, handlers);
        }
    }
}

void TPlacementDialog::addEntries(QMenu* menu, EntryAction action,
                                  std::span<const CatalogueEntry> entries,
                                  const Handlers& handlers) {
    const auto found = handlers.find(action);
    assert(found != handlers.end() && "every choice menu has its handler");
    const EntryHandler handler = found->second;
    for (const CatalogueEntry& entry : entries) {
        auto* item = new QAction(fromLatin1(entry.caption), this);
        item->setObjectName(fromLatin1(entry.name));
        menu->addAction(item);
        choices_.insert(item, Choice{action, &entry});
        connect(item, &QAction::triggered, this,
                [item, handler] { guarded([item, &handler] { handler(item); }); });
    }
}

void TPlacementDialog::open() {
    logic_->applyOpeningValues();
    switchWindow(Form1, this);
}

void TPlacementDialog::entryChosen(QAction* item) {
    const auto found = choices_.constFind(item);
    if (found == choices_.constEnd())
        return;
    logic_->choose(found->action, *found->entry);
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
    if (!logic_->fillCheck())
        return;
    SectionEditor& target = Form1->editorFor(kind_);
    {
        const WaitCursor wait;
        SectionEditor::RunScope scope(target);
        cellforge::generate(logic_->request(), target);
    }
    switchWindow(this, Form1);
}

void TPlacementDialog::Button2Click() {
    switchWindow(this, Form1);
}

void TPlacementDialog::FormCloseQuery(bool& canClose) {
    switchWindow(this, Form1);
    canClose = false;
}

void TPlacementDialog::closeEvent(QCloseEvent* event) {
    answerCloseRequest(event, [this](bool& canClose) { FormCloseQuery(canClose); });
}

void TPlacementDialog::reject() {
    guarded([this] { Button2Click(); });
}

} // namespace cellforge::app
