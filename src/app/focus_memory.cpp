#include "app/focus_memory.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/window_part.h"

namespace cellforge::app {

namespace {

bool canTakeFocus(const QWidget* control, const QWidget* window) {
    return control->window() == window && control->isVisibleTo(window) && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus);
}

bool isMenu(const QWidget* control) {
    return qobject_cast<const QMenuBar*>(control) || qobject_cast<const QMenu*>(control);
}

// The toolkit hands the focus back after a popup or the menu bar's keyboard
// mode, not always to where it was: such moves are not the user's.
bool isHandedBack(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

} // namespace

FocusMemory::FocusMemory(QWidget* window)
    : QObject(window)
    , window_(window) {
    qApp->installEventFilter(this);
}

FocusMemory& FocusMemory::of(const QWidget* window) {
    return windowPart<FocusMemory>(window);
}

bool FocusMemory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    // A hidden window may still be handed the activation for a moment, when
    // the popup that led away from it closes: that is no focus of the user's.
    if (control != window_ && control->window() == window_ && window_->isVisible() &&
        !isMenu(control) && !isHandedBack(static_cast<QFocusEvent*>(event)->reason()))
        control_ = control;
    return false;
}

QWidget* FocusMemory::control() const {
    if (control_ && canTakeFocus(control_, window_))
        return control_;
    return firstInFocusOrder();
}

QWidget* FocusMemory::firstInFocusOrder() const {
    for (QWidget* next = window_->nextInFocusChain(); next != window_;
         next = next->nextInFocusChain()) {
        if (canTakeFocus(next, window_) && !isMenu(next))
            return next->focusProxy() ? next->focusProxy() : next;
    }
    return nullptr;
}

void FocusMemory::restore() const {
    if (QWidget* target = control())
        target->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace cellforge::app
