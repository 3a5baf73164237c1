#pragma once

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "app/line_edit_field.h"
#include "logic/catalogue.h"
#include "logic/dialog_logic.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace cellforge::app {

// What sets one placement dialog apart from the others.
struct DialogKind {
    cellforge::Kind kind;
    const char* caption;
    bool maximizable;
};

// The one design of the four placement dialogs; TForm2, TForm4, TForm5 and
// TForm6 are its kinds.
class TPlacementDialog : public QDialog {
    Q_OBJECT
public:
    cellforge::Kind kind() const { return kind_; }

    // The Create menu's handler: opening values, then the switch from the main window.
    void open();

    // Ok: the fill check, the run into the main window's editor, the switch back.
    void Button1Click();
    // Cancel: back to the main window.
    void Button2Click();
    // A close request switches back and is refused.
    void FormCloseQuery(bool& canClose);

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
    TPlacementDialog(const DialogKind& design, const Handlers& typeHandlers);

    // What every choice handler does with the item it received.
    void entryChosen(QAction* item);

    void closeEvent(QCloseEvent* event) override;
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
