#include "app/platform/x11/x11_platform.h"

#include <QWidget>

#include "app/platform/plain/plain_platform.h"
#include "app/platform/x11/x11_selection.h"
#include "app/platform/x11/x11_window_hints.h"

namespace cellforge::app {

namespace {

class X11Platform final : public PlainPlatform {
public:
    std::optional<OwnerAnswer> ownerOffersText(QClipboard::Mode mode,
                                               OwnerDeadline deadline) override {
        return x11OffersText(mode, deadline);
    }
    std::optional<ClipboardRead> ownerText(QClipboard::Mode mode, OwnerDeadline deadline,
                                           qsizetype mostBytes) override {
        return x11ReadText(mode, deadline, mostBytes);
    }
    bool canOfferNoResizing(const QWidget* window) const override {
        return window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) &&
               x11CanTellWindowManager();
    }
    void offerNoResizing(QWidget* window) override { x11OfferNoResizing(window); }
};

} // namespace

std::unique_ptr<Platform> makeX11Platform() {
    return std::make_unique<X11Platform>();
}

} // namespace cellforge::app
