#pragma once

#include <QHash>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "app/line_edit_field.h"
#include "app/secondary_window.h"
#include "logic/catalogue.h"
#include "logic/dialog_logic.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace cellforge::app {

// The one design of the four placement dialogs; TForm2, TForm4, TForm5 and
// TForm6 are its kinds, which differ only by their row of the design table
// and the handlers of their type menus.
class TPlacementDialog : public SecondaryWindow {
    Q_OBJECT
public:
    // The Create menu's handler: opening values, then the switch from the main window.
    void open();

    // Ok: the fill check, the run into the main window's editor, the switch back.
    void Button1Click();
    // Cancel: back to the main window.
    void Button2Click();

    // The choice menus' handlers shared by all four kinds; each tells its
    // entries apart only by the item it receives.
    void MULTI81Click(QAction* item);
    void East1Click(QAction* item);
    void Harvest1Click(QAction* item);

    QMenuBar* MainMenu1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Edit1 ... Edit9 by role, and the label beside each; the kind's unused ones stay null.
    std::array<QLineEdit*, cellforge::kRoleCount> fields{};
    std::array<QLabel*, cellforge::kRoleCount> labels{};

protected:
    using EntryHandler = std::function<void(QAction*)>;
    using Handlers = std::map<cellforge::EntryAction, EntryHandler>;
    // `typeHandlers` serve the type menu's entries, by the action they stand for.
    TPlacementDialog(cellforge::Kind kind, const Handlers& typeHandlers);

    // What every choice handler does with the item it received.
    void entryChosen(QAction* item);

    // Escape means Cancel.
    void reject() override;

private:
    struct Choice {
        cellforge::EntryAction action;
        const cellforge::CatalogueEntry* entry;
    };

    void buildFields();
    void buildButtons();
    void buildTabOrder();
    void buildMenus(const Handlers& handlers);
    void addEntries(QMenu* menu, cellforge::EntryAction action,
                    std::span<const cellforge::CatalogueEntry> entries, const Handlers& handlers);

    cellforge::Kind kind_;
    QWidget* client_ = nullptr;
    std::array<std::unique_ptr<LineEditField>, cellforge::kRoleCount> adapters_;
    std::optional<cellforge::DialogLogic> logic_;
    QHash<const QAction*, Choice> choices_;
};

} // namespace cellforge::app
