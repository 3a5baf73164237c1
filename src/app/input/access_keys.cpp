#include "app/input/access_keys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace cellforge::app {

bool isUnclaimedAltKey(const QObject* watched, const QEvent* event) {
    // An access key that matches is a shortcut: its key press never gets here.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Open menus and the menu bar take their access keys themselves.
    if (qobject_cast<const QMenu*>(watched) || qobject_cast<const QMenuBar*>(watched))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool altAlone =
        (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
    return altAlone && !key->text().isEmpty() && key->text().front().isPrint();
}

} // namespace cellforge::app
