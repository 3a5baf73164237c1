#include "app/input/focus_memory.h"

#include <QFocusEvent>
#include <QWidget>

#include "app/geometry/window_part.h"
#include "app/input/application_input.h"

namespace cellforge::app {

namespace {

bool canTakeFocus(const QWidget* control, const QWidget* window) {
    return control->window() == window && control->isVisibleTo(window) && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus);
}

// The menu bar takes the focus for its keyboard mode, and Qt hands the focus
// back after it and after a popup: such moves are not the user's. (The menus
// themselves are windows of their own, and neither the bar nor a menu ever
// takes the focus by Tab.)
bool isHandedBack(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

} // namespace

FocusMemory::FocusMemory(QWidget* window)
    : QObject(window)
    , window_(window) {
    ApplicationInput::instance().add(InputRule::NoteTheFocus, *this,
                                     [this](QObject* watched, QEvent* event) {
                                         note(watched, event);
                                         return false;
                                     });
}

FocusMemory& FocusMemory::of(const QWidget* window) {
    return windowPart<FocusMemory>(window);
}

void FocusMemory::note(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return;
    auto* control = static_cast<QWidget*>(watched);
    // When the menu that led away from a window closes, Qt gives the window
    // the activation back even where the window was hidden meanwhile, and its
    // first control the focus (Qt 6.4.2 and 6.8.2): that is no focus of the
    // user's.
    if (control != window_ && control->window() == window_ && window_->isVisible() &&
        !isHandedBack(static_cast<QFocusEvent*>(event)->reason()))
        control_ = control;
}

QWidget* FocusMemory::control() const {
    if (control_ && canTakeFocus(control_, window_))
        return control_;
    return firstInFocusOrder();
}

QWidget* FocusMemory::firstInFocusOrder() const {
    for (QWidget* next = window_->nextInFocusChain(); next != window_;
         next = next->nextInFocusChain()) {
        if (canTakeFocus(next, window_))
            return next->focusProxy() ? next->focusProxy() : next;
    }
    return nullptr;
}

void FocusMemory::restore() const {
    if (QWidget* target = control())
        target->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace cellforge::app
