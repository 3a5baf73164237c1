#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/guard.h"
#include "app/input/menu_bar.h"
#include "app/windows/line_edit_field.h"
#include "app/windows/secondary_window.h"
#include "logic/catalogue.h"
#include "logic/dialog_logic.h"
#include "logic/errors.h"

class QLabel;
class QLineEdit;
class QMenu;

class QPushButton;

namespace cellforge::app {

// The one design of the four placement dialogs; TForm2, TForm4, TForm5 and
// TForm6 are its kinds, which differ by their kind's design and the handlers
// of their type menus.
class PlacementDialog : public SecondaryWindow {
    Q_OBJECT
public:
    cellforge::Kind kind() const { return kind_; }

    // The Create menu's handler: opening values, then the switch from the main window.
    void open();

    // Ok: the fill check, the run into the main window's editor, the switch back.
    void Button1Click();
    // Cancel: back to the main window.
    void Button2Click();

    // The choice menus' handlers shared by all four kinds; each tells its
    // items apart only by the catalogue entry it receives.
    void MULTI81Click(const cellforge::Choice& choice);
    void East1Click(const cellforge::Choice& choice);
    void Harvest1Click(const cellforge::Choice& choice);

    // The dialog's parts, built at its first showing or at the first use of
    // any of them: start-up makes each dialog a window with its caption and
    // icon only.
    MenuBar* mainMenu();
    QPushButton* okButton();
    QPushButton* cancelButton();
    // Edit1 ... Edit9 by role, and the label beside each; null where the kind
    // has no such field.
    QLineEdit* field(cellforge::Role role);
    QLabel* label(cellforge::Role role);

    void setVisible(bool visible) override;

protected:
    // A handler of the choice menus: it receives the entry of the item chosen.
    using ChoiceHandler = std::function<void(const cellforge::Choice&)>;

    explicit PlacementDialog(cellforge::Kind kind);

    // Names the kind's handlers of its type menu, with route(), before the
    // menus are built.
    virtual void routeTypeMenu() = 0;

    // Every menu item that chooses an entry for `action`, once built, calls
    // `handler` with its entry.
    template <class Dialog>
    void route(cellforge::EntryAction action, void (Dialog::*handler)(const cellforge::Choice&)) {
        auto* dialog = static_cast<Dialog*>(this);
        handlers_[action] = [dialog, handler](const cellforge::Choice& choice) {
            (dialog->*handler)(choice);
        };
    }

    // What every choice handler does with the entry it received: its value
    // goes into the fields.
    void entryChosen(const cellforge::Choice& choice);

    // Escape means Cancel.
    void reject() override;

private:
    void ensureBuilt();
    void buildFields(QWidget* client);
    void buildButtons(QWidget* client);
    void buildMenus();
    void buildTabOrder();
    // Gives the field the focus with the text it was refused for selected.
    void showRefusedText(const cellforge::EFieldRefused& refusal);
    // The handler that route() named for `action`.
    const ChoiceHandler& handlerFor(cellforge::EntryAction action) const;

    cellforge::Kind kind_;
    bool built_ = false;
    MenuBar* MainMenu1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    std::array<QLineEdit*, cellforge::kRoleCount> fields_{};
    std::array<QLabel*, cellforge::kRoleCount> labels_{};
    std::array<std::unique_ptr<LineEditField>, cellforge::kRoleCount> adapters_;
    std::optional<cellforge::DialogLogic> logic_;
    std::map<cellforge::EntryAction, ChoiceHandler> handlers_;
};

} // namespace cellforge::app
