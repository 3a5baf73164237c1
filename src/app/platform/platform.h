#pragma once

#include <QClipboard>

#include <optional>
#include <span>

#include "app/platform/selection_owner.h"

class QWidget;

namespace cellforge::app {

// What differs between the window systems that the program runs on. Each has
// one implementation, in a folder of its own: x11/, wayland/, windows/, and
// plain/ for every other (the offscreen platform of the tests among them),
// whose answers the others start from.
class Platform {
public:
    virtual ~Platform() = default;

    // --- The clipboard and the X11 selection, owned by another program.

    // What the owner of `mode` lists among its formats, and its text of at
    // most `mostBytes`: each asked so that no wait lasts past the deadline.
    // Nothing where the toolkit answers instead (it owns them, or its waits
    // are short).
    virtual std::optional<OwnerAnswer> ownerOffersText(QClipboard::Mode mode,
                                                       OwnerDeadline deadline) = 0;
    virtual std::optional<ClipboardRead> ownerText(QClipboard::Mode mode, OwnerDeadline deadline,
                                                   qsizetype mostBytes) = 0;

    // --- Windows.

    // Whether the toolkit draws the windows' title bars itself (Wayland).
    virtual bool toolkitDrawsTitleBars() const = 0;
    // Keeps the title bar that the toolkit draws showing the window's
    // activation; call it once, in the window's constructor.
    virtual void keepTitleBarLookCurrent(QWidget* window) = 0;
    // Gives `window` a title bar that shows the boxes it has and no other,
    // where the toolkit's own would show others: call it once, in the
    // window's constructor, once its flags are set and before its layout is.
    virtual void showOnlyItsOwnBoxes(QWidget* window) = 0;
    // Whether a window learns where it stands on the screen (not on Wayland).
    virtual bool windowsKnowTheirPlace() const = 0;
    // Whether the window manager can be told that `window`, which keeps its
    // size, offers no resizing, in place of equal minimum and maximum sizes
    // (under which an X11 window manager cannot maximize it).
    virtual bool canOfferNoResizing(const QWidget* window) const = 0;
    // Tells it so: call it once the native window exists and before it is
    // mapped.
    virtual void offerNoResizing(QWidget* window) = 0;

    // --- Fonts.

    // The classes of widgets (by QApplication::font()'s class names) whose
    // fonts the platform's theme gives by the names of faces that the system
    // may lack, as the application's own font then does: Windows' faces,
    // which Wine may not have. None where the theme names aliases that the
    // system resolves itself.
    virtual std::span<const char* const> themeFontClassesThatMayLackTheirFace() const = 0;
    // Whether a face standing in for a missing one is taken at the size at
    // which the system draws its digits apart, measured; else at the
    // designed size.
    virtual bool measuresStandInSize() const = 0;

    // --- Ending.

    // Whether the toolkit's own teardown, after the program's, may never end:
    // Qt's Wayland plug-in now and then waits there forever for its event
    // thread (seen on 6.8.2).
    virtual bool toolkitTeardownMayHang() const = 0;
};

// The implementation for the Qt platform that the program runs on, chosen at
// its first use, once the application object exists.
Platform& platform();

} // namespace cellforge::app
