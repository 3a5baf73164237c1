#include "app/input/menu_bar.h"

#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include "app/guard.h"
#include "app/input/focus_memory.h"
#include "app/look/system_look.h"

namespace cellforge::app {

MenuBar::MenuBar(QWidget* window)
    : QMenuBar(window) {
    setObjectName(QStringLiteral("MainMenu1"));
    keepSystemLook(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    connectGuarded(f10, &QShortcut::activated, this, [this] { openFirstMenu(); });
}

void MenuBar::openFirstMenu() {
    const QList<QAction*> titles = actions();
    if (titles.isEmpty())
        return;
    setActiveAction(titles.first());
    // QMenuBar::setActiveAction() drops the menu down with no item
    // highlighted: the next key would only highlight one.
    if (QMenu* menu = titles.first()->menu()) {
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                menu->setActiveAction(item);
                break;
            }
        }
    }
}

void MenuBar::mousePressEvent(QMouseEvent* event) {
    QMenuBar::mousePressEvent(event);
    // A click on the title of the menu that the keyboard opened closes it,
    // and QMenuBar keeps the keyboard focus (Qt 6.4.2 and 6.8.2): what is
    // typed next would go nowhere. The focus goes back where the user was.
    if (hasFocus() && !QApplication::activePopupWidget())
        guarded([this] { FocusMemory::of(window()).restore(); });
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // The bar holds the focus while the keyboard works it. Qt's Fusion style
    // highlights a title only while it is both selected and sunken, that is
    // while its menu is down: after Alt alone nothing showed as current.
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}

} // namespace cellforge::app
