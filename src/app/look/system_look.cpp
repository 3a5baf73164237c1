#include "app/look/system_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>

namespace cellforge::app {

void colourText(QWidget* control, QPalette::ColorRole textRole, const QColor& colour) {
    QPalette colours = control->palette();
    colours.setColor(textRole, colour);
    control->setPalette(colours);
    // Qt's Fusion style draws the arrows of the tab strip's scroll buttons in
    // the window-text colour, which the buttons take from the tab strip's
    // palette (Qt 6.4.2 and 6.8.2). It draws a scroll bar's arrows in neither
    // text role.
    for (QAbstractButton* part : control->findChildren<QAbstractButton*>()) {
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
// Qt resolves a widget's font and palette property by property: what the
// widget's own leaves unset comes from its parent, and QApplication::font()
// sets only some properties, so the window's bold or italic would reach the bar.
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
