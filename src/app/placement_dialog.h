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

class TPlacementDialog;

// A part of a placement dialog that is built with the dialog's contents, at
// the dialog's first showing or first use: reading the part builds them
// first, so that to its readers the part is there from the start.
template <typename Part> class BuiltOnFirstUse {
public:
    explicit BuiltOnFirstUse(TPlacementDialog& dialog)
        : dialog_(dialog) {}
    BuiltOnFirstUse(const BuiltOnFirstUse&) = delete;
    BuiltOnFirstUse& operator=(const BuiltOnFirstUse&) = delete;

    Part& get() const;
    operator Part&() const { return get(); }
    auto operator->() const { return get(); }
    decltype(auto) operator[](std::size_t i) const { return get()[i]; }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }

private:
    friend class TPlacementDialog;
    TPlacementDialog& dialog_;
    mutable Part part_{};
};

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

    // Start-up makes a dialog a window with its caption, icon and final size
    // only; what it holds is built at its first showing or at the first use
    // of any part named here.
    BuiltOnFirstUse<QMenuBar*> MainMenu1{*this};
    BuiltOnFirstUse<QPushButton*> Button1{*this};
    BuiltOnFirstUse<QPushButton*> Button2{*this};
    // Edit1 ... Edit9 by role, and the label beside each; the kind's unused ones stay null.
    BuiltOnFirstUse<std::array<QLineEdit*, cellforge::kRoleCount>> fields{*this};
    BuiltOnFirstUse<std::array<QLabel*, cellforge::kRoleCount>> labels{*this};

    void setVisible(bool visible) override;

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
    template <typename Part> friend class BuiltOnFirstUse;

    struct Choice {
        cellforge::EntryAction action;
        const cellforge::CatalogueEntry* entry;
    };

    void buildContents();
    void buildFrame();
    void buildFields();
    void buildButtons();
    void buildTabOrder();
    void buildMenus();
    void addEntries(QMenu* menu, cellforge::EntryAction action,
                    std::span<const cellforge::CatalogueEntry> entries);
    cellforge::DialogLogic& logic();

    cellforge::Kind kind_;
    Handlers entryHandlers_;
    bool built_ = false;
    QWidget* client_ = nullptr;
    std::array<std::unique_ptr<LineEditField>, cellforge::kRoleCount> adapters_;
    std::optional<cellforge::DialogLogic> logic_;
    QHash<const QAction*, Choice> choices_;
};

template <typename Part> Part& BuiltOnFirstUse<Part>::get() const {
    dialog_.buildContents();
    return part_;
}

} // namespace cellforge::app
