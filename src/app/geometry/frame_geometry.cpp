#include "app/geometry/frame_geometry.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace cellforge::app {

namespace {

// Qt reports a window's frame only once the window manager has framed it: until
// then frameGeometry() is the client rectangle (seen on Qt 6.4.2 and 6.8.2,
// whether or not the native window exists yet).
bool isFramed(const QWidget* window) {
    return window->frameGeometry() != window->geometry();
}

QMargins marginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The window manager's frame around a window: known once the window has been
// shown; until then another shown window's frame tells how wide frames are.
QMargins frameMargins(const QWidget* window) {
    if (isFramed(window))
        return marginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (isFramed(other))
            return marginsOf(other);
    }
    return {};
}

} // namespace

void placeFrameAt(QWidget* window, QPoint framePlace) {
    // The client rectangle, so that the place means the same whether or not
    // the window has a native window yet, and whether or not its frame is known.
    const QMargins margins = frameMargins(window);
    window->setGeometry(QRect(framePlace + QPoint(margins.left(), margins.top()), window->size()));
}

QPoint centredFramePlace(const QWidget* window, const QRect& area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : area;
    const QSize size = window->size().grownBy(frameMargins(window));
    return {std::max(desk.x(), area.x() + (area.width() - size.width()) / 2),
            std::max(desk.y(), area.y() + (area.height() - size.height()) / 2)};
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placeFrameAt(window, centredFramePlace(window, screen->geometry()));
}

} // namespace cellforge::app
