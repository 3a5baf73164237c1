#include "app/menu_bar.h"

#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include "app/focus_memory.h"
#include "app/guard.h"
#include "app/system_look.h"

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
    // Without an item highlighted, the next key would only highlight one.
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
    // and the toolkit leaves the bar holding the focus: what is typed next
    // would go nowhere. The focus goes back where the user was.
    if (hasFocus() && !QApplication::activePopupWidget())
        guarded([this] { FocusMemory::of(window()).restore(); });
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // The bar holds the focus while the keyboard works it; some styles mark
    // the current title only while its menu is down.
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}

} // namespace cellforge::app
