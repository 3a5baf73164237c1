#include "app/window_switch.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace cellforge::app {

namespace {

constexpr char kCentreFirst[] = "cellforgeCentreFirst";
constexpr char kShownBefore[] = "cellforgeShownBefore";

// A window's frame is known only once it has been shown; until then another
// window's frame tells how wide the window manager's frames are.
QMargins frameMargins(const QWidget* window) {
    const auto margins = [](const QWidget* w) {
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    };
    const auto framed = [](const QWidget* w) {
        return w->testAttribute(Qt::WA_WState_Created) && w->frameGeometry() != w->geometry();
    };
    if (framed(window))
        return margins(window);
    // The window that was hidden just before this one shows still knows its frame.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (framed(other))
            return margins(other);
    }
    return {};
}

} // namespace

void centreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QRect area = screen->geometry();
    const QSize size = window->size().grownBy(frameMargins(window));
    const int x = std::max(area.x(), area.x() + (area.width() - size.width()) / 2);
    const int y = std::max(area.y(), area.y() + (area.height() - size.height()) / 2);
    window->move(x, y);
}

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
