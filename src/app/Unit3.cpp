#include "app/Unit3.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/Unit1.h"
#include "app/error_box.h"
#include "app/window_font.h"
#include "app/window_switch.h"

cellforge::app::TForm3* Form3 = nullptr;

namespace cellforge::app {

TForm3::TForm3()
    : QDialog(nullptr) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About Cellforge"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/cellforge/about-icon.png")));
    setFixedSize(210, 129);
    setFont(startFont().font);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    centreOnFirstShow(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(QStringLiteral(":/cellforge/about.png"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(70, 8), picture.size()));

    Label1 = new QLabel(QStringLiteral("Cellforge v 1.0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->move(8, 72);
    Label1->resize(Label1->sizeHint().width(), 13);

    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(72, 96, 75, 25);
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
    answerCloseRequest(event, [this](bool& canClose) { FormCloseQuery(canClose); });
}

// The About window has no cancel button: Escape does nothing.
void TForm3::reject() {}

} // namespace cellforge::app
