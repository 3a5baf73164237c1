// The About window (TForm3): a picture, the program's name and version, and Ok.

#include "app/windows/Unit3.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/geometry/window_geometry.h"
#include "app/guard.h"
#include "app/look/window_font.h"
#include "app/platform/platform.h"

cellforge::app::TForm3* Form3 = nullptr;

namespace cellforge::app {

namespace {
constexpr QSize kClientSize(210, 129);
}

TForm3::TForm3()
    : SecondaryWindow({}) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About Cellforge"));
    setWindowIcon(QIcon(QStringLiteral(":/cellforge/about-icon.png")));
    setFont(startFont().font);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    platform().showOnlyItsOwnBoxes(this);

    // The client area has the designed size, and the window fits it (with a
    // title bar of the program's own, where the platform gives one).
    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client, 0, Qt::AlignLeft | Qt::AlignTop);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(QStringLiteral(":/cellforge/about.png"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(70, 8), picture.size()));

    Label1 = new QLabel(QStringLiteral("Cellforge v 1.0"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->move(8, 72);
    Label1->resize(Label1->sizeHint().width(), 13);

    Button1 = new QPushButton(QStringLiteral("&Ok"), client);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(72, 96, 75, 25);
    Button1->setDefault(true);
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    layout->activate();
    new WindowGeometry(this, sizeHint(), WindowGeometry::FirstShowing::CentredOnScreen);
}

void TForm3::Button1Click() {
    switchBack();
}

} // namespace cellforge::app
