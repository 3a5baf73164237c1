#include "app/platform/wayland/wayland_platform.h"

#include "app/platform/plain/plain_platform.h"
#include <QWidget>

#include "app/platform/wayland/own_title_bar.h"
#include "app/platform/wayland/title_bar_look.h"

namespace cellforge::app {

namespace {

class WaylandPlatform final : public PlainPlatform {
public:
    // Qt draws them where the compositor draws none, as weston and GNOME do.
    bool toolkitDrawsTitleBars() const override { return true; }
    void keepTitleBarLookCurrent(QWidget* window) override { app::keepTitleBarLookCurrent(window); }
    // Qt's title bar shows all three boxes on every window.
    void showOnlyItsOwnBoxes(QWidget* window) override {
        const Qt::WindowFlags flags = window->windowFlags();
        if (!flags.testFlag(Qt::WindowMaximizeButtonHint) ||
            !flags.testFlag(Qt::WindowMinimizeButtonHint))
            giveOwnTitleBar(window);
    }
    bool windowsKnowTheirPlace() const override { return false; }
    // ~QWaylandDisplay waits for the plug-in's event thread, which waits in
    // wl_display_read_events for a read that never comes (about one end in
    // fifty on a loaded machine, 6.8.2).
    bool toolkitTeardownMayHang() const override { return true; }
};

} // namespace

std::unique_ptr<Platform> makeWaylandPlatform() {
    return std::make_unique<WaylandPlatform>();
}

} // namespace cellforge::app
