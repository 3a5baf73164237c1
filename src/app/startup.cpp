#include "app/startup.h"

#include <QApplication>
#include <QIcon>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "app/Unit5.h"
#include "app/Unit6.h"
#include "app/access_keys.h"
#include "app/window_font.h"

// The resources live in a static library, which the linker would otherwise drop.
static void initResources() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(dialog_resources);
}

namespace cellforge::app {

void startUp() {
    initResources();
    standInForMissingFaces();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/cellforge/cellforge.png")));
    // Only closing the main window ends the program; hiding every window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    new UnclaimedAltKeys(Form1);
    Form1->showMaximizedFirst();
}

void tearDown() {
    // In reverse order of creation; the dialogs reach Form1 while they live.
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

int run(int argc, char** argv) {
    QApplication application(argc, argv);
    startUp();
    const int status = QApplication::exec();
    tearDown();
    return status;
}

} // namespace cellforge::app
