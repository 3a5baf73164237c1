#include "app/windows/placement_dialog.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <QValidator>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/clipboard/clipboard_input.h"
#include "app/geometry/window_geometry.h"
#include "app/input/focus_memory.h"
#include "app/input/menu_bar.h"
#include "app/input/pending_input.h"
#include "app/look/wait_cursor.h"
#include "app/look/window_font.h"
#include "app/map_hint/map_hint.h"
#include "app/platform/platform.h"
#include "app/prompts/prompts.h"
#include "app/windows/Unit1.h"
#include "app/windows/hidden_in_field.h"
#include "app/windows/kind_design.h"
#include "app/windows/read_only_field.h"
#include "app/windows/window_switch.h"
#include "logic/errors.h"
#include "logic/generator.h"
#include "logic/kind_traits.h"

namespace cellforge::app {

namespace {

// Geometry of the client area below the menu bar, in pixels.
constexpr int kFirstRowY = 8;
constexpr int kRowStep = 24;
constexpr int kLabelX = 8;
constexpr int kFieldX = 168;
constexpr int kLabelWidth = kFieldX - 4 - kLabelX;
constexpr QSize kFieldSize{121, 20};
constexpr int kOkX = 72;
constexpr int kCancelX = 168;
constexpr QSize kButtonSize{75, 25};

// Top to bottom; the roles a kind lacks are left out.
constexpr Role kScreenOrder[] = {
    Role::Player,      Role::TypeCode,      Role::Health,       Role::Direction, Role::Order,
    Role::SubPosition, Role::FirstPosition, Role::LastPosition, Role::Spacing,
};

// Through the positions to the buttons before direction, order and
// sub-position, although those stand higher on the screen.
constexpr Role kTabOrderBeforeButtons[] = {Role::Player,        Role::TypeCode,     Role::Health,
                                           Role::FirstPosition, Role::LastPosition, Role::Spacing};
constexpr Role kTabOrderAfterButtons[] = {Role::Direction, Role::Order, Role::SubPosition};

// What an empty field shows, so that a silent Ok tells why.
constexpr char kRequired[] = "required";

// The most characters a field takes: object lines are short, and a line edit
// lays out its whole text at every paint.
constexpr int kFieldCharacters = 255;

// Refuses, whole, a change that would make a field's text longer than that:
// typed or pasted, the field keeps what it held.
class LengthLimit final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        return text.size() <= kFieldCharacters ? Acceptable : Invalid;
    }
};

// The desktop's beep for a refused change. A paste that the line edit had to
// cut is refused twice over (cut, then too long): one beep for it.
void beepWhenRefused(QLineEdit* edit) {
    auto beeped = std::make_shared<bool>(false);
    connectGuarded(edit, &QLineEdit::inputRejected, edit, [edit, beeped] {
        if (*beeped)
            return;
        *beeped = true;
        prompts().beep();
        postGuarded(edit, [beeped] { *beeped = false; });
    });
}

constexpr std::size_t indexOf(Role role) {
    return static_cast<std::size_t>(role);
}

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The four dialogs are one design: their labels share one font, in which the
// longest label of any kind fits the room before the fields.
QFont sharedLabelFont() {
    QStringList texts;
    for (Kind kind : kAllKinds)
        for (const char* text : kindDesign(kind).labels)
            if (text)
                texts << QString::fromLatin1(text);
    return labelFont(texts, kLabelWidth);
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

} // namespace

PlacementDialog::PlacementDialog(Kind kind)
    : SecondaryWindow(kindDesign(kind).maximizable
                          ? Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          : Qt::WindowMinimizeButtonHint)
    , kind_(kind) {
    const KindDesign& design = kindDesign(kind_);
    setWindowTitle(QString::fromLatin1(design.dialogCaption));
    if (design.icon)
        setWindowIcon(QIcon(QString::fromLatin1(design.icon)));
    setFont(startFont().font);
    platform().showOnlyItsOwnBoxes(this);
}

void PlacementDialog::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    SecondaryWindow::setVisible(visible);
}

void PlacementDialog::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    const KindDesign& design = kindDesign(kind_);
    // The menu bar stands above the client area, which has the designed size.
    MainMenu1 = new MenuBar(this);
    auto* client = new QWidget(this);
    client->setFixedSize(design.clientSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(client, 0, Qt::AlignLeft | Qt::AlignTop);

    buildFields(client);
    buildButtons(client);
    route(EntryAction::Player, &PlacementDialog::MULTI81Click);
    route(EntryAction::Direction, &PlacementDialog::East1Click);
    route(EntryAction::Order, &PlacementDialog::Harvest1Click);
    routeTypeMenu();
    buildMenus();
    buildTabOrder();

    // The window fits the menu bar and the client area, and cannot be
    // resized, only maximized where allowed.
    layout->activate();
    new WindowGeometry(this, sizeHint(), WindowGeometry::FirstShowing::CentredOnScreen);
}

void PlacementDialog::buildFields(QWidget* client) {
    const KindDesign& design = kindDesign(kind_);
    const QFont labelFont = sharedLabelFont();
    auto* lengthLimit = new LengthLimit(this);
    DialogLogic::Fields logicFields{};
    int row = 0;
    for (Role role : kScreenOrder) {
        const std::size_t i = indexOf(role);
        if (!design.labels[i])
            continue;
        const int y = kFirstRowY + row * kRowStep;
        ++row;

        auto* label = new QLabel(QString::fromLatin1(design.labels[i]), client);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(kLabelX, y, kLabelWidth, kFieldSize.height());
        labels_[i] = label;

        auto* edit = new QLineEdit(client);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(QRect(QPoint(kFieldX, y), kFieldSize));
        // One over the limit, so that a long paste is cut short before the
        // validator refuses it.
        edit->setMaxLength(kFieldCharacters + 1);
        edit->setValidator(lengthLimit);
        beepWhenRefused(edit);
        showRequiredWhileEmpty(edit);
        writeHiddenCharactersOut(edit);
        takeClipboardInput(edit);
        label->setBuddy(edit);
        fields_[i] = edit;
        adapters_[i] = std::make_unique<LineEditField>(edit);
        logicFields[i] = adapters_[i].get();
    }
    makeReadOnlyField(fields_[indexOf(Role::Player)]);
    logic_.emplace(kind_, logicFields);

    auto* hint = new MapHint(this, *logic_, [] {
        HeldSquaresCache::Sections sections{};
        for (std::size_t i = 0; i < sections.size(); ++i)
            sections[i] = &Form1->editorFor(kAllKinds[i]);
        return sections;
    });
    for (Role role : {Role::FirstPosition, Role::LastPosition, Role::Spacing})
        hint->serve(fields_[indexOf(role)], role);
    for (QLineEdit* edit : fields_)
        if (edit)
            connectGuarded(edit, &QLineEdit::textChanged, hint, [hint] { hint->fieldsChanged(); });
}

void PlacementDialog::buildButtons(QWidget* client) {
    const int y = kFirstRowY + std::ssize(kindTraits(kind_).roles) * kRowStep;
    const struct {
        QPushButton* PlacementDialog::*button;
        const char* name;
        const char* caption;
        int x;
        void (PlacementDialog::*handler)();
    } buttons[] = {
        {&PlacementDialog::Button1, "Button1", "&Ok", kOkX, &PlacementDialog::Button1Click},
        {&PlacementDialog::Button2, "Button2", "&Cancel", kCancelX, &PlacementDialog::Button2Click},
    };
    for (const auto& design : buttons) {
        auto* button = this->*design.button =
                           new QPushButton(QString::fromLatin1(design.caption), client);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(QRect(QPoint(design.x, y), kButtonSize));
        connectGuarded(button, &QPushButton::clicked, this,
                       [this, handler = design.handler] { (this->*handler)(); });
    }
    // Enter in any field presses Ok; Escape reaches reject(), which is Cancel.
    Button1->setDefault(true);
}

void PlacementDialog::buildMenus() {
    // Each item's connection holds its entry and hands it to the handler of
    // the item's group.
    const auto addEntries = [this](QMenu* menu, EntryAction action,
                                   std::span<const CatalogueEntry> entries) {
        const auto& handler = handlerFor(action);
        for (const CatalogueEntry& entry : entries) {
            auto* item = new QAction(fromLatin1(entry.caption), this);
            item->setObjectName(fromLatin1(entry.name));
            menu->addAction(item);
            connectGuarded(item, &QAction::triggered, this,
                           [handler, choice = Choice{action, &entry}] { handler(choice); });
        }
    };
    for (const ChoiceMenu& choice : menuBar(kind_)) {
        QMenu* menu = MainMenu1->addMenu(fromLatin1(choice.caption));
        menu->setObjectName(fromLatin1(choice.name));
        addEntries(menu, choice.action, choice.entries);
        for (const EntryGroup& group : choice.groups) {
            QMenu* submenu = menu->addMenu(fromLatin1(group.caption));
            submenu->setObjectName(fromLatin1(group.name));
            addEntries(submenu, group.action, group.entries);
        }
    }
}

void PlacementDialog::buildTabOrder() {
    std::vector<QWidget*> order;
    for (Role role : kTabOrderBeforeButtons)
        order.push_back(fields_[indexOf(role)]);
    order.push_back(Button1);
    order.push_back(Button2);
    for (Role role : kTabOrderAfterButtons)
        if (fields_[indexOf(role)])
            order.push_back(fields_[indexOf(role)]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

const PlacementDialog::ChoiceHandler& PlacementDialog::handlerFor(EntryAction action) const {
    const auto handler = handlers_.find(action);
    if (handler == handlers_.end())
        throw std::logic_error("a choice menu of a placement dialog has no handler");
    return handler->second;
}

MenuBar* PlacementDialog::mainMenu() {
    ensureBuilt();
    return MainMenu1;
}

QPushButton* PlacementDialog::okButton() {
    ensureBuilt();
    return Button1;
}

QPushButton* PlacementDialog::cancelButton() {
    ensureBuilt();
    return Button2;
}

QLineEdit* PlacementDialog::field(Role role) {
    ensureBuilt();
    return fields_[indexOf(role)];
}

QLabel* PlacementDialog::label(Role role) {
    ensureBuilt();
    return labels_[indexOf(role)];
}

void PlacementDialog::open() {
    ensureBuilt();
    logic_->applyOpeningValues();
    switchWindow(Form1, this);
}

void PlacementDialog::entryChosen(const Choice& choice) {
    logic_->choose(choice.action, *choice.entry);
}

void PlacementDialog::MULTI81Click(const Choice& choice) {
    entryChosen(choice);
}

void PlacementDialog::East1Click(const Choice& choice) {
    entryChosen(choice);
}

void PlacementDialog::Harvest1Click(const Choice& choice) {
    entryChosen(choice);
}

void PlacementDialog::Button1Click() {
    if (!logic_->fillCheck()) {
        prompts().beep();
        return;
    }
    try {
        SectionEditor& target = Form1->editorFor(kind_);
        const WaitCursor wait;
        SectionEditor::RunScope scope(target);
        cellforge::generate(logic_->request(), target);
    } catch (const EFieldRefused& refusal) {
        discardPendingInput();
        showRefusedText(refusal);
        throw;
    } catch (...) {
        discardPendingInput();
        throw;
    }
    discardPendingInput();
    switchBack();
}

void PlacementDialog::showRefusedText(const EFieldRefused& refusal) {
    QLineEdit* edit = fields_[indexOf(refusal.field)];
    const std::string text = edit->text().toStdString();
    const auto charactersIn = [&text](std::size_t from, std::size_t length) {
        // QString::fromUtf8() would drop a U+FEFF that starts the piece (Qt
        // 6.4.2), and the refused character may be just that.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString piece =
            utf8(QByteArrayView(text.data() + from, static_cast<qsizetype>(length)));
        return static_cast<int>(piece.size());
    };
    // What cannot be seen there, a line break say, shows as the selection.
    edit->setFocus(Qt::OtherFocusReason);
    edit->setSelection(charactersIn(0, refusal.where.offset),
                       charactersIn(refusal.where.offset, refusal.where.length));
}

void PlacementDialog::Button2Click() {
    switchBack();
}

void PlacementDialog::reject() {
    guarded([this] { Button2Click(); });
}

} // namespace cellforge::app
