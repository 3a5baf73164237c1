#include "app/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "app/frame_geometry.h"

namespace cellforge::app {

namespace {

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

// Centres a modal window as it shows, once its own show handling has given it
// its final size (a message box takes its size only then) and before it
// reaches the screen.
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
            placeFrameAt(window_, centredFramePlace(window_, over_->frameGeometry()));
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

} // namespace cellforge::app
