#include "app/platform/wayland/title_bar_look.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "app/guard.h"

namespace cellforge::app {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// Qt's Wayland plug-in draws the title bar's new look (active or inactive)
// in the next frame that the window flushes. When that flush comes while the
// compositor still holds the window's last buffer, as right after a window
// shows (weston keeps a buffer until the next one comes), Qt draws the title
// bar into that buffer and commits without a new one, and the title bar
// stays drawn as it was before (Qt 6.8.2 under weston 14, in about one
// showing in three on a busy machine; Qt 6.4.2 under weston 10 never). Once
// the activation is through, the title bar is marked to be drawn again
// (QWaylandWindow does so for any title set, the same one too) and the window
// draws a frame, which Qt draws into a buffer of its own.
class TitleBarLook final : public QObject {
public:
    explicit TitleBarLook(QWidget* window)
        : QObject(window)
        , window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ &&
            (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
            postGuarded(this, [this] { drawAgain(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void drawAgain() const {
        QWindow* native = window_->windowHandle();
        if (!native || !window_->isVisible())
            return;
        native->setTitle(native->title());
        window_->update();
    }

    QWidget* window_;
};

} // namespace

void keepTitleBarLookCurrent(QWidget* window) {
    new TitleBarLook(window);
}

#else

void keepTitleBarLookCurrent(QWidget*) {}

#endif

} // namespace cellforge::app
