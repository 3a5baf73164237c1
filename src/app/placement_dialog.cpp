#include "app/placement_dialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "app/Unit1.h"
#include "app/error_box.h"
#include "app/window_switch.h"
#include "logic/generator.h"

namespace cellforge::app {

TPlacementDialog::TPlacementDialog(cellforge::Kind kind, const QString& caption, bool maximizable)
    : QDialog(nullptr)
    , kind_(kind) {
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    centreOnFirstShow(this);

    DialogLogic::Fields logicFields{};
    for (int i = 0; i < fieldCount(kind_); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        fields[static_cast<std::size_t>(i)] = edit;
        adapters_[static_cast<std::size_t>(i)] = std::make_unique<LineEditField>(edit);
        logicFields[static_cast<std::size_t>(i)] = adapters_[static_cast<std::size_t>(i)].get();
    }
    logic_.emplace(kind_, logicFields);

    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
}

void TPlacementDialog::open() {
    logic_->applyOpeningValues();
    switchWindow(Form1, this);
}

void TPlacementDialog::Button1Click() {
    if (!logic_->fillCheck())
        return;
    SectionEditor& target = Form1->editorFor(kind_);
    {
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
    bool canClose = true;
    guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void TPlacementDialog::reject() {
    guarded([this] { Button2Click(); });
}

} // namespace cellforge::app
