#include "app/window_switch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "app/error_box.h"

namespace cellforge::app {

namespace {

constexpr char kCentreFirst[] = "cellforgeCentreFirst";
constexpr char kShownBefore[] = "cellforgeShownBefore";
constexpr char kStateWhenHidden[] = "cellforgeStateWhenHidden";
constexpr char kRestoredGeometry[] = "cellforgeRestoredGeometry";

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

// Centres the window's frame on `area`, its left and top edges kept on the screen.
void centreOn(QWidget* window, const QRect& area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QRect desk = screen->geometry();
    const QSize size = window->size().grownBy(frameMargins(window));
    const int x = std::max(desk.x(), area.x() + (area.width() - size.width()) / 2);
    const int y = std::max(desk.y(), area.y() + (area.height() - size.height()) / 2);
    window->move(x, y);
}

// The program's window that is showing: the active one, else a visible one.
QWidget* showingWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return window;
    }
    return nullptr;
}

} // namespace

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->geometry());
}

namespace {

// Centres a window as it shows, once its own show handling has given it its
// final size (a message box takes its size only then) and before it reaches
// the screen.
class CentreAsItShows final : public QObject {
public:
    CentreAsItShows(QWidget* window, QPointer<QWidget> over)
        : window_(window)
        , over_(std::move(over)) {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Show)
            return false;
        window_->removeEventFilter(this);
        QCoreApplication::sendEvent(window_, event);
        if (over_ && over_->isVisible())
            centreOn(window_, over_->frameGeometry());
        else
            centreOnScreen(window_);
        return true;
    }

private:
    QWidget* window_;
    QPointer<QWidget> over_;
};

} // namespace

int runModal(QDialog& dialog, bool overShowingWindow) {
    const QPointer<QWidget> showing = showingWindow();
    const CentreAsItShows centre(&dialog, overShowingWindow ? showing : nullptr);
    const int result = dialog.exec();
    if (showing && showing->isVisible())
        showing->activateWindow();
    return result;
}

void centreOnFirstShow(QWidget* window) {
    window->setProperty(kCentreFirst, true);
}

void showWindow(QWidget* window) {
    // A window manager may drop the maximized state of a window while it is
    // withdrawn: it comes back in the state it was hidden in, and restoring it
    // later still gives back its restored place and size.
    if (const QVariant hidden = window->property(kStateWhenHidden); hidden.isValid()) {
        const auto state = Qt::WindowStates(hidden.toInt()) & ~Qt::WindowMinimized;
        if (window->windowState() != state) {
            window->setWindowState(Qt::WindowNoState);
            window->setGeometry(window->property(kRestoredGeometry).toRect());
            window->setWindowState(state);
        }
    }
    if (window->property(kCentreFirst).toBool() && !window->property(kShownBefore).toBool())
        centreOnScreen(window);
    window->setProperty(kShownBefore, true);
    window->show();
    window->raise();
    window->activateWindow();
}

void switchWindow(QWidget* from, QWidget* to) {
    from->setProperty(kStateWhenHidden, static_cast<int>(from->windowState()));
    from->setProperty(kRestoredGeometry, from->normalGeometry());
    from->hide();
    showWindow(to);
}

void answerCloseRequest(QCloseEvent* event, const std::function<void(bool& canClose)>& closeQuery) {
    bool canClose = true;
    guarded([&] { closeQuery(canClose); });
    event->setAccepted(canClose);
}

} // namespace cellforge::app
