#include "app/window_switch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cellforge::app {

namespace {

constexpr char kCentreFirst[] = "cellforgeCentreFirst";
constexpr char kShownBefore[] = "cellforgeShownBefore";

void centreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->geometry();
    // Frame sizes are not known before the first showing; the client area
    // decides, and a window larger than the screen keeps its corner on it.
    const QSize size = window->size();
    const int x = std::max(available.x(), available.x() + (available.width() - size.width()) / 2);
    const int y = std::max(available.y(), available.y() + (available.height() - size.height()) / 2);
    window->move(x, y);
}

} // namespace

void centreOnFirstShow(QWidget* window) {
    window->setProperty(kCentreFirst, true);
}

void showWindow(QWidget* window) {
    if (window->property(kCentreFirst).toBool() && !window->property(kShownBefore).toBool())
        centreOnScreen(window);
    window->setProperty(kShownBefore, true);
    window->show();
    window->raise();
    window->activateWindow();
}

void switchWindow(QWidget* from, QWidget* to) {
    from->hide();
    showWindow(to);
}

} // namespace cellforge::app
