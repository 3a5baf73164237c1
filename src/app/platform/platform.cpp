#include "app/platform/platform.h"

#include <QGuiApplication>

#include "app/platform/plain/plain_platform.h"
#include "app/platform/wayland/wayland_platform.h"
#include "app/platform/windows/windows_platform.h"
#include "app/platform/x11/x11_platform.h"

namespace cellforge::app {

namespace {

std::unique_ptr<Platform> platformNamed(const QString& name) {
    if (name == QLatin1String("xcb"))
        if (std::unique_ptr<Platform> x11 = makeX11Platform())
            return x11;
    // Qt's Wayland platforms: wayland, wayland-egl, wayland-brcm.
    if (name.startsWith(QLatin1String("wayland")))
        return makeWaylandPlatform();
    if (name == QLatin1String("windows"))
        return makeWindowsPlatform();
    return makePlainPlatform();
}

} // namespace

Platform& platform() {
    static const std::unique_ptr<Platform> chosen = platformNamed(QGuiApplication::platformName());
    return *chosen;
}

} // namespace cellforge::app
