#include "app/platform/plain/plain_platform.h"

namespace cellforge::app {

std::optional<OwnerAnswer> PlainPlatform::ownerOffersText(QClipboard::Mode, OwnerDeadline) {
    return std::nullopt;
}

std::optional<ClipboardRead> PlainPlatform::ownerText(QClipboard::Mode, OwnerDeadline, qsizetype) {
    return std::nullopt;
}

bool PlainPlatform::toolkitDrawsTitleBars() const {
    return false;
}

void PlainPlatform::keepTitleBarLookCurrent(QWidget*) {}

// The window manager draws the boxes that the window asks for.
void PlainPlatform::showOnlyItsOwnBoxes(QWidget*) {}

bool PlainPlatform::windowsKnowTheirPlace() const {
    return true;
}

bool PlainPlatform::canOfferNoResizing(const QWidget*) const {
    return false;
}

void PlainPlatform::offerNoResizing(QWidget*) {}

std::span<const char* const> PlainPlatform::themeFontClassesThatMayLackTheirFace() const {
    return {};
}

bool PlainPlatform::measuresStandInSize() const {
    return false;
}

bool PlainPlatform::toolkitTeardownMayHang() const {
    return false;
}

std::unique_ptr<Platform> makePlainPlatform() {
    return std::make_unique<PlainPlatform>();
}

} // namespace cellforge::app
