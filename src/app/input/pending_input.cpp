#include "app/input/pending_input.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/input/application_input.h"

namespace cellforge::app {

namespace {

// The rule of the application's input (InputRule::DropWhileBusy) while the
// input given during a run is taken in.
bool dropsInput(QObject*, QEvent* event) {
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
    // Text dragged from another program: refused, and not dropped (a drag
    // that leaves ends as ever).
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void discardPendingInput() {
    const QObject sink;
    ApplicationInput& input = ApplicationInput::instance();
    input.add(InputRule::DropWhileBusy, sink, &dropsInput);
    // The first pass takes in what the window system has queued, the second
    // delivers what the first posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    input.remove(InputRule::DropWhileBusy, sink);
}

} // namespace cellforge::app
