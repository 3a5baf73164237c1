#include "app/input/access_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace cellforge::app {

UnclaimedAltKeys::UnclaimedAltKeys(QObject* parent)
    : QObject(parent) {
    qApp->installEventFilter(this);
}

bool UnclaimedAltKeys::eventFilter(QObject* watched, QEvent* event) {
    // An access key that matches is a shortcut: its key press never gets here.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Open menus and the menu bar take their access keys themselves.
    if (qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool altAlone =
        (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
    return altAlone && !key->text().isEmpty() && key->text().front().isPrint();
}

} // namespace cellforge::app
