#include "app/windows/secondary_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/guard.h"
#include "app/input/focus_memory.h"
#include "app/platform/platform.h"
#include "app/windows/Unit1.h"
#include "app/windows/window_switch.h"

namespace cellforge::app {

SecondaryWindow::SecondaryWindow(Qt::WindowFlags extraButtons)
    : QDialog(nullptr) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | extraButtons);
    new FocusMemory(this);
    platform().keepTitleBarLookCurrent(this);
}

void SecondaryWindow::switchBack() {
    switchWindow(this, Form1);
}

void SecondaryWindow::FormCloseQuery(bool& canClose) {
    switchBack();
    canClose = false;
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void endProgramOnClose(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

} // namespace cellforge::app
