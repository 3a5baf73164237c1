#include "app/system_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>

namespace cellforge::app {

void colourText(QWidget* control, QPalette::ColorRole textRole, const QColor& colour) {
    QPalette colours = control->palette();
    colours.setColor(textRole, colour);
    control->setPalette(colours);
    // Styles draw the arrows of scroll bars and scroll buttons in a text role too.
    for (QWidget* part : control->findChildren<QWidget*>()) {
        if (!qobject_cast<QScrollBar*>(part) && !qobject_cast<QAbstractButton*>(part))
            continue;
        const QPalette system = QApplication::palette(part);
        QPalette own = part->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            own.setColor(group, textRole, system.color(group, textRole));
        part->setPalette(own);
    }
}

namespace {

// Makes every property of `value` the widget's own, so that it stops inheriting.
template <class Value> Value pinned(Value value) {
    value.setResolveMask(~decltype(value.resolveMask()){});
    return value;
}

} // namespace

void keepSystemLook(QMenuBar* menuBar) {
    menuBar->setFont(pinned(QApplication::font(menuBar)));
    menuBar->setPalette(pinned(QApplication::palette(menuBar)));
}

} // namespace cellforge::app
