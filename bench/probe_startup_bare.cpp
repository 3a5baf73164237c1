// The comparison for start-up: the least a program of this kind shows, one
// main window holding one plain text editor, shown the same way.

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "first_expose_exit.h"
#include "offscreen.h"

int main(int argc, char** argv) {
    cellforge::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    cellforge::bench::FirstExposeExit exitOnExpose;
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.showMaximized();
    return QApplication::exec();
}
