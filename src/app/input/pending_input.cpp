#include "app/input/pending_input.h"

#include <QCoreApplication>
#include <QEvent>

namespace cellforge::app {

namespace {

class InputSink final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken, so that no shortcut acts on the key either.
            event->accept();
            return true;
        case QEvent::Close:
            // The close box, Alt+F4 or the window menu's Close, as the window
            // system sends them; the program's own close() is no input.
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void discardPendingInput() {
    InputSink sink;
    QCoreApplication::instance()->installEventFilter(&sink);
    // The first pass takes in what the window system has queued, the second
    // delivers what the first posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&sink);
}

} // namespace cellforge::app
