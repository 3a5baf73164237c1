// A placement dialog's first showing beside its second: the time from the
// Create menu's item to the dialog on the screen, in one process started as the
// program starts. Prints both in seconds.

#include <QAction>
#include <QApplication>

#include <chrono>
#include <cstdio>

#include "app/startup.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit4.h"
#include "first_expose_exit.h"
#include "offscreen.h"

namespace {

using cellforge::bench::showAndWait;

double secondsToShowUnitsDialog() {
    const auto start = std::chrono::steady_clock::now();
    showAndWait(Form4, [] { Form1->Units1->trigger(); });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    cellforge::bench::useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    showAndWait(Form1, [] { cellforge::app::startUp(); });
    const double first = secondsToShowUnitsDialog();
    showAndWait(Form1, [] { Form4->Button2Click(); });
    const double second = secondsToShowUnitsDialog();
    std::printf("%.9f %.9f\n", first, second);
    cellforge::app::tearDown();
    return 0;
}
