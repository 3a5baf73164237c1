#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

#include "app/line_edit_field.h"
#include "logic/dialog_logic.h"

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace cellforge::app {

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

    QMenuBar* MainMenu1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Edit1 ... Edit9 by role; the kind's unused ones stay null.
    std::array<QLineEdit*, cellforge::kRoleCount> fields{};

protected:
    TPlacementDialog(cellforge::Kind kind, const QString& caption, bool maximizable);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    cellforge::Kind kind_;
    std::array<std::unique_ptr<LineEditField>, cellforge::kRoleCount> adapters_;
    std::optional<cellforge::DialogLogic> logic_;
};

} // namespace cellforge::app
