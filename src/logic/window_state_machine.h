#pragma once

#include <functional>
#include <optional>

namespace cellforge {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct WindowPlace {
    int x = 0;
    int y = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

enum class Shape { Restored, Maximized, FullScreen };

constexpr bool isFullSize(Shape shape) {
    return shape != Shape::Restored;
}

// A window's state as the toolkit or the window system holds it: minimized
// over its shape, or showing in it.
struct WindowState {
    Shape shape = Shape::Restored;
    bool minimized = false;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// How a window keeps its restored size, which the user cannot drag.
enum class SizeKeeping {
    // The window manager keeps it, as the window's hints ask; the size limits
    // stay open, so that it can maximize the window.
    WindowManager,
    // Equal minimum and maximum sizes, lifted while the window is full-sized.
    EqualLimits,
};

struct WindowDesign {
    // The whole window's size while restored, menu bar included.
    WindowSize restoredSize;
    SizeKeeping keeping = SizeKeeping::EqualLimits;
    bool maximizeBox = false;
    bool centredAtFirstShowing = false;
    // Where the frame stands restored, when the design gives a place.
    std::optional<WindowPlace> designedPlace;
    // The toolkit draws the title bar (so on Wayland), with a maximize box on
    // every window, and the box asks the compositor before the program hears.
    bool toolkitTitleBar = false;
};

// A window as the state machine sees and drives it: a toolkit window in the
// program, a fake window system in the tests. Requests may be answered late,
// out of order or not at all; the machine learns of the answers through its
// reporting functions.
class ManagedWindow {
public:
    virtual ~ManagedWindow() = default;

    // What the toolkit holds of the window now.
    virtual bool isVisible() const = 0;
    virtual WindowState state() const = 0;
    virtual WindowSize size() const = 0;
    virtual WindowPlace framePlace() const = 0;
    // The native window's size, as the window system last told it.
    virtual WindowSize systemSize() const = 0;
    // Where the frame stands centred on the screen; none without a screen.
    virtual std::optional<WindowPlace> centredFramePlace() const = 0;

    virtual void requestState(Shape shape) = 0;
    virtual void resize(WindowSize size) = 0;
    virtual void placeFrameAt(WindowPlace place) = 0;
    // Equal limits at the restored size, or none.
    virtual void holdSize(bool held) = 0;
    // Tells the window manager, before the window is mapped, that the window
    // offers no resizing.
    virtual void offerNoResizing() = 0;
    // Gives the window the size that the window system last told.
    virtual void takeSystemSize() = 0;
    // Runs `step` once the events being handled are through.
    virtual void later(std::function<void()> step) = 0;
};

// Where one of the program's windows stands and how big it is: a fixed size
// while restored, maximized where it has a maximize box, centred or at its
// designed place the first time, and later back where it was hidden, in the
// state it was hidden in. Every state and transition is here; the toolkit's
// side only reports and carries out.
//
//   From         What happens                             To
//   NeverShown   shown maximized at start-up              FullSize
//   NeverShown   about to show in a switch (centred)      Restored
//   any shown    hidden in a switch (keeps its shape)     Hidden
//   any shown    hidden in a switch, without the          Hidden, restored
//                maximize box
//   Hidden       about to show, hidden restored           Restored (asks for it, and
//                                                         the restored size, where the
//                                                         window system changed them)
//   Hidden       about to show, hidden full-sized         FullSize (asks for it)
//   any shown    about to show                            unchanged: it shows
//   Restored     asked full-sized by the program          FullSize, or
//                                                         AskingAgain if the size was held
//   FullSize     asked restored by the program            Restored
//   Restored     reported full-sized (window manager)     FullSize
//   Restored     reported full-sized (size was held)      FullSize (asks again)
//   Restored     reported full-sized (toolkit's box)      FullSize, or Undoing
//   AskingAgain  answered                                 FullSize (asks again, once a
//                                                         request, unless the answer
//                                                         grants it)
//   Undoing      taken the full size                      FullSize (asks to restore)
//   FullSize     reported full-sized again, without the   Undoing
//                box, before the undo was answered
//   FullSize     reported restored, still so when         Restored
//                the events are through
//   any shown    reported minimized                       Minimized
//   Minimized    reported restored or full-sized          Restored or FullSize
//
// The window system's reports count once the events being handled are through
// (a report may be older than what the program asked for since), as the
// toolkit then holds the state; hiding takes them in first. Only a maximize of
// the toolkit's title bar counts at once. A window drawn on the screen at
// another size than its native window's takes the native window's size.
//
// The size rule of the phases, for windows that keep their size by equal
// limits: held in Restored (and NeverShown), free in FullSize, AskingAgain
// and Undoing, as it was in Hidden and Minimized.
class WindowStateMachine {
public:
    enum class Phase {
        // Created hidden; placed at its first showing.
        NeverShown,
        // Hidden after it showed: comes back in the shape it was hidden in.
        Hidden,
        // Showing at its restored size, which is held.
        Restored,
        // A maximize that the window system heard of while the size was held,
        // and may have turned down: with the limits lifted, the machine asks
        // again unless the window system's answer grants it.
        AskingAgain,
        // Maximized or full screen, or asked to be.
        FullSize,
        // A maximize that the toolkit's title bar asked for on a window
        // without the box: restored once it has taken the full size (asked any
        // sooner, a compositor takes the window's answer for a breach).
        Undoing,
        Minimized,
    };

    WindowStateMachine(const WindowDesign& design, ManagedWindow& window);

    // The program's requests, each before the toolkit carries it out.
    void showingMaximizedFirst();
    void hiding();
    void preparingToShow();

    // A state that the program asked the toolkit for, other than through the
    // machine (say, a test's showNormal()).
    void stateAsked(WindowState state);

    // What the toolkit and the window system report.
    // The native window exists and is not yet mapped.
    void shown();
    // A state that the window system reports, not one that the program asked for.
    void stateReported(WindowState state);
    void moved();
    void resized();
    // The window system has drawn the window on the screen.
    void exposed();

    Phase phase() const { return phase_; }
    std::optional<WindowPlace> restoredPlace() const { return restoredPlace_; }

private:
    void enter(Phase phase);
    void request(Shape shape);
    void settle();
    // A full-sized phase takes another full shape, or ends restored.
    void followWhileFullSize(Shape shape);
    void askAgain();
    void takeRestoredGeometry();
    bool standsRestored() const;
    void trackRestoredPlace();
    bool hasTakenFullSize() const;
    void undoOnceTaken();

    WindowDesign design_;
    ManagedWindow& window_;
    Phase phase_ = Phase::NeverShown;
    // The shape of the phase: kept in Hidden, asked for or shown in FullSize
    // and AskingAgain, the one under Minimized.
    Shape shape_ = Shape::Restored;
    std::optional<WindowPlace> restoredPlace_;
    bool sizeHeld_ = false;
    // The toolkit tells the machine's own requests back at once; they are no news.
    bool requesting_ = false;
    // A settling step waits for the events being handled to be through.
    bool settling_ = false;
    // So does the undo of a maximize, asked once the window took the full size.
    bool undoWaiting_ = false;
    // The maximize was asked again since the program's last request.
    bool askedAgain_ = false;
};

} // namespace cellforge
