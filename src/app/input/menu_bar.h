#pragma once

#include <QMenuBar>

namespace cellforge::app {

// The menu bar of each of the program's windows. It is drawn in the system's
// font and colours whatever font its window has, as title bars are; F10 drops
// down its first menu as Alt and that menu's access key do (Qt's menu bar does
// not take F10); and while the keyboard works the bar (after Alt alone) its
// current title is highlighted.
class MenuBar final : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* window);

    // Drops down the first menu with its first item highlighted.
    void openFirstMenu();

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace cellforge::app
