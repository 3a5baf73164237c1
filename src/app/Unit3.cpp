#include "app/Unit3.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "app/Unit1.h"
#include "app/error_box.h"
#include "app/window_switch.h"

cellforge::app::TForm3* Form3 = nullptr;

namespace cellforge::app {

TForm3::TForm3()
    : QDialog(nullptr) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About Cellforge"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    centreOnFirstShow(this);
    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

void TForm3::Button1Click() {
    switchWindow(this, Form1);
}

void TForm3::FormCloseQuery(bool& canClose) {
    switchWindow(this, Form1);
    canClose = false;
}

void TForm3::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

// The About window has no cancel button: Escape does nothing.
void TForm3::reject() {}

} // namespace cellforge::app
