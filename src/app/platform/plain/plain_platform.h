#pragma once

#include <memory>

#include "app/platform/platform.h"

namespace cellforge::app {

// A platform without code of its own: the toolkit answers for the clipboard,
// the window manager draws the title bars and places the windows, and the
// theme's fonts name faces that the system resolves. The other platforms
// start from it.
class PlainPlatform : public Platform {
public:
    std::optional<OwnerAnswer> ownerOffersText(QClipboard::Mode mode,
                                               OwnerDeadline deadline) override;
    std::optional<ClipboardRead> ownerText(QClipboard::Mode mode, OwnerDeadline deadline,
                                           qsizetype mostBytes) override;
    bool toolkitDrawsTitleBars() const override;
    void keepTitleBarLookCurrent(QWidget* window) override;
    void showOnlyItsOwnBoxes(QWidget* window) override;
    bool windowsKnowTheirPlace() const override;
    bool canOfferNoResizing(const QWidget* window) const override;
    void offerNoResizing(QWidget* window) override;
    std::span<const char* const> themeFontClassesThatMayLackTheirFace() const override;
    bool measuresStandInSize() const override;
    bool toolkitTeardownMayHang() const override;
};

std::unique_ptr<Platform> makePlainPlatform();

} // namespace cellforge::app
