// Drives the windows' state machine against the fake window system with an
// adversarial window manager: it answers late, one request at a time or all
// at once, and maximizes, restores and moves the window on its own between
// the program's requests, while the program
// hides and shows the window and asks for states, taking the answers in
// whole or in part. Checked at every step: the size rule of the phases. Once
// the window manager has answered everything and the program has taken it
// in: the machine's phase, the toolkit's state and the window manager's agree,
// the window is laid out at the size of its frame (a restored one at its
// restored size), and a window whose maximize the toolkit's title bar offers
// without the box of its own stays restored.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fake_window_system.h"
#include "logic/window_state_machine.h"

namespace {

using cellforge::isFullSize;
using cellforge::Shape;
using cellforge::SizeKeeping;
using cellforge::WindowDesign;
using cellforge::WindowPlace;
using cellforge::WindowStateMachine;
using cellforge::testing::FakeWindowSystem;
using cellforge::testing::kDesignedPlace;
using cellforge::testing::kRestored;
using Phase = WindowStateMachine::Phase;

[[noreturn]] void broken(const char* what, Phase phase) {
    std::fprintf(stderr, "window state: %s (phase %d)\n", what, static_cast<int>(phase));
    std::abort();
}

// The program's windows as the platforms make them: the main window under
// X11 and elsewhere, the ships dialog, a dialog without the maximize box, and
// both of those on Wayland, where the toolkit draws the title bar.
WindowDesign designOf(int which) {
    WindowDesign design;
    design.restoredSize = kRestored;
    switch (which) {
    case 0:
        design.keeping = SizeKeeping::WindowManager;
        design.maximizeBox = true;
        design.designedPlace = kDesignedPlace;
        break;
    case 1:
        design.maximizeBox = true;
        design.designedPlace = kDesignedPlace;
        break;
    case 2:
        design.maximizeBox = true;
        design.centredAtFirstShowing = true;
        break;
    case 3:
        design.centredAtFirstShowing = true;
        break;
    case 4:
        design.maximizeBox = true;
        design.toolkitTitleBar = true;
        break;
    default:
        design.toolkitTitleBar = true;
        break;
    }
    return design;
}

bool isHeldPhase(Phase phase) {
    return phase == Phase::NeverShown || phase == Phase::Restored;
}
bool isFreePhase(Phase phase) {
    return phase == Phase::FullSize || phase == Phase::AskingAgain || phase == Phase::Undoing;
}

// Held in Restored (and before the first showing), free while full-sized.
void checkSizeRule(const WindowDesign& design, const WindowStateMachine& machine,
                   const FakeWindowSystem& window) {
    if (design.keeping != SizeKeeping::EqualLimits)
        return;
    if (isHeldPhase(machine.phase()) && !window.held)
        broken("the size is free in a phase that holds it", machine.phase());
    if (isFreePhase(machine.phase()) && window.held)
        broken("the size is held in a full-sized phase", machine.phase());
}

void checkAtRest(const WindowDesign& design, const WindowStateMachine& machine,
                 const FakeWindowSystem& window) {
    const Phase phase = machine.phase();
    if (!window.visible) {
        if (phase != Phase::Hidden && phase != Phase::NeverShown)
            broken("a hidden window in a showing phase", phase);
        return;
    }
    if (phase != Phase::Restored && phase != Phase::FullSize)
        broken("a showing window at rest between phases", phase);
    const bool full = phase == Phase::FullSize;
    if (isFullSize(window.widgetState.shape) != full)
        broken("the toolkit's state differs from the phase", phase);
    if (isFullSize(window.windowManagerState()) != full)
        broken("the window manager's state differs from the phase", phase);
    if (window.widgetSize != window.frameContentSize())
        broken("the window is not laid out at the size of its frame", phase);
    if (!full && design.keeping == SizeKeeping::EqualLimits && window.widgetSize != kRestored)
        broken("a restored window off its restored size", phase);
    if (full && design.toolkitTitleBar && !design.maximizeBox)
        broken("a window without the maximize box stays full-sized", phase);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int which = in.ConsumeIntegralInRange(0, 5);
    const WindowDesign design = designOf(which);
    FakeWindowSystem window;
    window.dropsStateOfWithdrawn = in.ConsumeBool();
    // A compositor maximizes whatever the limits.
    window.refusesMaximizeWhileHeld = in.ConsumeBool() && !design.toolkitTitleBar;
    window.waylandCompositor = design.toolkitTitleBar;
    WindowStateMachine machine(design, window);
    window.machine = &machine;
    window.restless = [&machine] {
        broken("the window system never came to rest", machine.phase());
    };
    window.widgetPlace = design.designedPlace.value_or(WindowPlace{});
    if (design.designedPlace)
        window.showMaximizedFirst();
    else
        window.switchBack();
    checkSizeRule(design, machine, window);

    // The window manager maximizes a window that has the box, and on Wayland
    // the toolkit's title bar offers the box on every window.
    const bool offersMaximize = design.maximizeBox || design.toolkitTitleBar;
    bool userActionWaits = false;
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int op = in.ConsumeIntegralInRange(0, 13);
        std::fprintf(stderr, "step %d op %d phase %d\n", step, op, int(machine.phase()));
        switch (op) {
        case 0:
            if (window.visible)
                window.programAsks(Shape::Restored);
            break;
        case 1:
            // The program maximizes only a showing window that has the box.
            if (window.visible && design.maximizeBox)
                window.programAsks(Shape::Maximized);
            break;
        case 2:
            // The window manager acts on what the user did to the window
            // before it takes in that the program withdrew it.
            if (userActionWaits)
                window.windowManagerAnswers();
            userActionWaits = false;
            window.switchAway();
            break;
        case 3:
            window.switchBack();
            break;
        case 4:
            if (offersMaximize && window.visible) {
                window.windowManagerMaximizes();
                userActionWaits = true;
            }
            break;
        case 5:
            if (window.visible) {
                window.windowManagerAsks(Shape::Restored);
                userActionWaits = true;
            }
            break;
        case 6:
            if (offersMaximize && window.visible) {
                window.windowManagerAsks(Shape::FullScreen);
                userActionWaits = true;
            }
            break;
        case 7:
            if (offersMaximize && window.visible) {
                window.windowManagerMovesToTheCornerAndMaximizes();
                userActionWaits = true;
            }
            break;
        case 8:
            window.windowManagerTakesOneRequest();
            break;
        case 9:
            window.windowManagerAnswers();
            userActionWaits = false;
            break;
        case 10:
            window.programProcessesEvents();
            break;
        case 11:
            window.programTakesReports();
            break;
        case 12:
            window.programTakesFirstReport();
            break;
        default:
            if (window.visible)
                window.placeFrameAt(
                    {in.ConsumeIntegralInRange(-50, 900), in.ConsumeIntegralInRange(-50, 700)});
            break;
        }
        checkSizeRule(design, machine, window);
    }

    const bool busyEnd = in.ConsumeBool();
    std::fprintf(stderr, "design %d drops %d refuses %d busy %d\n", which,
                 window.dropsStateOfWithdrawn, window.refusesMaximizeWhileHeld, busyEnd);
    window.settle(busyEnd);
    checkSizeRule(design, machine, window);
    checkAtRest(design, machine, window);
    return 0;
}
