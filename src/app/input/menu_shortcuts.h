#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QWidget;

namespace cellforge::app {

// The main menu's own shortcut dispatch. While the window is active, every key
// that one of the menu's items has is taken here, before the focused control
// sees it. The opening handlers of the menus on the way to the item run first.
// Then the item is triggered if it is enabled. Either way the key is used up.
// Qt's own dispatch differs (Qt 6.4.2 and 6.8.2): a focused editor claims the
// editing keys first (QInputControl::isCommonTextEditShortcut()) and acts on
// them itself, asking the clipboard through Qt, which waits seconds for a
// clipboard owner that never answers; the key of a disabled item goes on to
// the focused control; and no opening handler runs for a key.
class MenuShortcuts final : public QObject {
    Q_OBJECT
public:
    // A rule of the application's input; parented to `window`.
    MenuShortcuts(QWidget* window, QMenuBar* menuBar);

    // Runs `handler` each time `menu` drops down and before the shortcut of
    // any item below it is honoured. The handler runs behind the catch-all.
    void setOpeningHandler(QMenu* menu, std::function<void()> handler);

private:
    bool take(QObject* watched, QEvent* event);

    // The menus from the bar down to the item, outermost first.
    struct Match {
        QAction* item = nullptr;
        QList<QMenu*> path;
    };
    bool find(const QKeySequence& key, Match& match) const;
    void dispatch(const Match& match);

    QWidget* window_;
    QMenuBar* menuBar_;
    QHash<QMenu*, std::function<void()>> openingHandlers_;
};

} // namespace cellforge::app
