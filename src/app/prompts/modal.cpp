#include "app/prompts/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "app/geometry/frame_geometry.h"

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

// Centres a modal window as it shows. Qt's own placement (QDialog's
// adjustPosition()) centres a window without a parent on the screen, not over
// the window showing, and stood 51 pixels off the middle of the screen under
// jwm (Qt 6.4.2 and 6.8.2). And QMessageBox sizes itself once more in its own
// showEvent(), wide enough for its window title too (the application title,
// which a long program file name makes wider than a short message), after
// that placement.
// An event filter sees the Show event before the window does: so the filter
// hands the event to the window first and centres it afterwards, still before
// the window reaches the screen.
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
    return dialog.exec();
}

} // namespace cellforge::app
