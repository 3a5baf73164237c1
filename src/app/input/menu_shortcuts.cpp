#include "app/input/menu_shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "app/guard.h"
#include "app/input/application_input.h"

namespace cellforge::app {

namespace {

bool findIn(QMenu* menu, const QKeySequence& key, QList<QMenu*>& path, QAction*& item) {
    path.append(menu);
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (findIn(sub, key, path, item))
                return true;
        } else if (!action->isSeparator() && action->shortcut() == key) {
            item = action;
            return true;
        }
    }
    path.removeLast();
    return false;
}

} // namespace

MenuShortcuts::MenuShortcuts(QWidget* window, QMenuBar* menuBar)
    : QObject(window)
    , window_(window)
    , menuBar_(menuBar) {
    ApplicationInput::instance().add(
        InputRule::MainMenuShortcuts, *this,
        [this](QObject* watched, QEvent* event) { return take(watched, event); });
}

void MenuShortcuts::setOpeningHandler(QMenu* menu, std::function<void()> handler) {
    openingHandlers_.insert(menu, handler);
    connectGuarded(menu, &QMenu::aboutToShow, this, handler);
}

bool MenuShortcuts::take(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    if (QApplication::activeWindow() != window_)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QKeySequence key(keyEvent->keyCombination().toCombined() & ~Qt::KeypadModifier);
    Match match;
    if (!find(key, match))
        return false;
    // Claiming the override keeps Qt's own shortcut map out of it, also for a
    // key that the focused control would not claim (Ctrl+A on the tab strip):
    // the press that follows is the one that acts, after the opening handler.
    event->accept();
    if (type == QEvent::KeyPress)
        dispatch(match);
    return true;
}

bool MenuShortcuts::find(const QKeySequence& key, Match& match) const {
    for (QAction* action : menuBar_->actions()) {
        if (QMenu* menu = action->menu(); menu && findIn(menu, key, match.path, match.item))
            return true;
    }
    return false;
}

void MenuShortcuts::dispatch(const Match& match) {
    for (QMenu* menu : match.path) {
        if (const auto handler = openingHandlers_.constFind(menu);
            handler != openingHandlers_.cend())
            guarded(*handler);
    }
    if (match.item->isEnabled())
        match.item->trigger();
}

} // namespace cellforge::app
