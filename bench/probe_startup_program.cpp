// The program's start-up as a process that ends once the main window is first
// exposed.

#include <QApplication>

#include "app/startup.h"
#include "first_expose_exit.h"
#include "offscreen.h"

int main(int argc, char** argv) {
    cellforge::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    cellforge::bench::FirstExposeExit exitOnExpose;
    cellforge::app::startUp();
    return QApplication::exec();
}
