// The windows' state machine against the fake window system
// (fake_window_system.h).

#include "logic/window_state_machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "fake_window_system.h"

namespace cellforge {

// Readable in failures.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
void PrintTo(const WindowPlace& place, std::ostream* out) {
    *out << place.x << ", " << place.y;
}
void PrintTo(Shape shape, std::ostream* out) {
    *out << (shape == Shape::Restored    ? "restored"
             : shape == Shape::Maximized ? "maximized"
                                         : "full screen");
}
void PrintTo(WindowStateMachine::Phase phase, std::ostream* out) {
    constexpr const char* names[] = {"NeverShown", "Hidden",  "Restored", "AskingAgain",
                                     "FullSize",   "Undoing", "Minimized"};
    *out << names[static_cast<int>(phase)];
}

namespace {

using testing::FakeWindowSystem;
using testing::kDesignedPlace;
using testing::kRestored;
using testing::kScreen;

using Phase = WindowStateMachine::Phase;

// The main window as designed, on X11 (its size kept by the window manager)
// or on a platform where equal limits keep it.
WindowDesign mainWindow(SizeKeeping keeping) {
    WindowDesign design;
    design.restoredSize = kRestored;
    design.keeping = keeping;
    design.maximizeBox = true;
    design.designedPlace = kDesignedPlace;
    return design;
}

struct Fixture {
    explicit Fixture(const WindowDesign& design)
        : machine(design, window) {
        window.machine = &machine;
        window.restless = [] { ADD_FAILURE() << "the window system never came to rest"; };
        // Where the program moves the window as it makes it.
        window.widgetPlace = design.designedPlace.value_or(WindowPlace{});
    }
    // Shown maximized at start-up, then restored.
    void startRestored() {
        window.showMaximizedFirst();
        window.settleIdle();
        window.programAsks(Shape::Restored);
        window.settleIdle();
    }
    FakeWindowSystem window;
    WindowStateMachine machine;
};

void expectMaximizedWhole(const FakeWindowSystem& window) {
    EXPECT_EQ(window.windowManagerState(), Shape::Maximized);
    EXPECT_EQ(window.frameContentSize(), kScreen);
    EXPECT_EQ(window.widgetState.shape, Shape::Maximized);
    EXPECT_EQ(window.widgetSize, kScreen);
}

void expectRestoredAndHeld(const Fixture& f) {
    EXPECT_EQ(f.window.widgetState.shape, Shape::Restored);
    EXPECT_EQ(f.window.widgetSize, kRestored);
    EXPECT_TRUE(f.window.held);
    EXPECT_EQ(f.machine.phase(), Phase::Restored);
}

struct VisitCase {
    std::string name;
    SizeKeeping keeping;
    bool dropsStateOfWithdrawn;
    bool busy;
};

void PrintTo(const VisitCase& c, std::ostream* out) {
    *out << c.name;
}

class MaximizedAcrossAVisit : public ::testing::TestWithParam<VisitCase> {};

// Shown maximized, hidden for a visit and shown again: maximized at the full
// size, restoring to the designed place and size, however the answers come.
TEST_P(MaximizedAcrossAVisit, ComesBackMaximizedAndLaidOutWhole) {
    const VisitCase& c = GetParam();
    Fixture f(mainWindow(c.keeping));
    FakeWindowSystem& window = f.window;
    window.dropsStateOfWithdrawn = c.dropsStateOfWithdrawn;
    window.showMaximizedFirst();
    window.settle(c.busy);
    expectMaximizedWhole(window);

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        window.visit(c.busy);
        expectMaximizedWhole(window);
        EXPECT_EQ(f.machine.phase(), Phase::FullSize);
    }

    window.programAsks(Shape::Restored);
    window.settle(c.busy);
    EXPECT_EQ(window.frameContentSize(), kRestored);
    EXPECT_EQ(window.widgetSize, kRestored);
    EXPECT_EQ(f.machine.phase(), Phase::Restored);
    EXPECT_EQ(f.machine.restoredPlace(), kDesignedPlace);
}

INSTANTIATE_TEST_SUITE_P(
    , MaximizedAcrossAVisit,
    ::testing::Values(
        VisitCase{"HintsKeepTheSize_StateDropped_Idle", SizeKeeping::WindowManager, true, false},
        VisitCase{"HintsKeepTheSize_StateDropped_Busy", SizeKeeping::WindowManager, true, true},
        VisitCase{"HintsKeepTheSize_StateKept_Busy", SizeKeeping::WindowManager, false, true},
        VisitCase{"LimitsKeepTheSize_StateDropped_Busy", SizeKeeping::EqualLimits, true, true},
        VisitCase{"LimitsKeepTheSize_StateKept_Idle", SizeKeeping::EqualLimits, false, false}),
    [](const ::testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

// A close request that reached a dialog during a run switches back to the
// main window, and the run's end switches back once more: a window that
// shows already stays as it is.
TEST(WindowStateMachine, AShowingWindowAskedToShowAgainStaysAsItIs) {
    Fixture f(mainWindow(SizeKeeping::WindowManager));
    FakeWindowSystem& window = f.window;
    window.showMaximizedFirst();
    window.settleIdle();
    window.visit(false);

    f.machine.preparingToShow();
    window.settleBusy();
    expectMaximizedWhole(window);
    EXPECT_EQ(f.machine.phase(), Phase::FullSize);
}

// Where equal limits keep the size, a window manager may turn down a maximize
// that it hears of while the size is held: the limits are lifted and the
// maximize asked for again. Restored, the size is held again.
TEST(WindowStateMachine, AsksAgainWhenAHeldSizeTurnedTheMaximizeDown) {
    Fixture f(mainWindow(SizeKeeping::EqualLimits));
    FakeWindowSystem& window = f.window;
    window.refusesMaximizeWhileHeld = true;
    f.startRestored();
    ASSERT_TRUE(window.held);

    window.programAsks(Shape::Maximized);
    window.settleBusy();
    expectMaximizedWhole(window);
    EXPECT_FALSE(window.held);

    window.programAsks(Shape::Restored);
    window.settleBusy();
    expectRestoredAndHeld(f);
}

// The answers to the machine's own requests may come after the user restored
// the window: they maximize nothing again, and the size stays held.
TEST(WindowStateMachine, AnswersOlderThanTheUsersRestoreChangeNothing) {
    Fixture f(mainWindow(SizeKeeping::EqualLimits));
    FakeWindowSystem& window = f.window;
    window.refusesMaximizeWhileHeld = true;
    f.startRestored();

    window.programAsks(Shape::Maximized); // heard while held, and turned down
    window.windowManagerAnswers();
    window.programProcessesEvents();     // the machine asks again
    window.programAsks(Shape::Restored); // the user, before any answer
    window.settleBusy();
    EXPECT_EQ(window.windowManagerState(), Shape::Restored);
    expectRestoredAndHeld(f);
}

// Hidden before the machine could ask again, the window comes back maximized.
TEST(WindowStateMachine, HiddenWhileAskingAgainComesBackMaximized) {
    Fixture f(mainWindow(SizeKeeping::EqualLimits));
    FakeWindowSystem& window = f.window;
    window.refusesMaximizeWhileHeld = true;
    f.startRestored();

    window.programAsks(Shape::Maximized);
    ASSERT_EQ(f.machine.phase(), Phase::AskingAgain);
    window.visit(true);
    expectMaximizedWhole(window);
}

// Hidden before the reports of a maximize are through, the window comes back
// in the state that they tell.
TEST(WindowStateMachine, HiddenBeforeTheReportsSettledComesBackAsTheyTold) {
    Fixture f(mainWindow(SizeKeeping::WindowManager));
    FakeWindowSystem& window = f.window;
    f.startRestored();

    window.windowManagerMaximizes();
    window.windowManagerAnswers();
    window.programTakesReports();
    window.visit(true);
    expectMaximizedWhole(window);
}

// A window manager may move a restored window into the screen's corner and
// tell the maximized state after, in one batch: the restored place stays the
// one before. A place the window is dragged to while restored is kept.
TEST(WindowStateMachine, RestoredPlaceIsWhereTheRestoredWindowStood) {
    Fixture f(mainWindow(SizeKeeping::WindowManager));
    FakeWindowSystem& window = f.window;
    f.startRestored();
    ASSERT_EQ(f.machine.phase(), Phase::Restored);

    window.placeFrameAt({300, 200}); // dragged
    window.settleIdle();
    EXPECT_EQ(f.machine.restoredPlace(), (WindowPlace{300, 200}));

    window.windowManagerMovesToTheCornerAndMaximizes();
    window.settleBusy();
    EXPECT_EQ(window.widgetPlace, (WindowPlace{0, 0}));
    EXPECT_EQ(f.machine.restoredPlace(), (WindowPlace{300, 200}));
    expectMaximizedWhole(window);
}

// A dialog is centred at its first showing, and comes back where it was.
TEST(WindowStateMachine, CentredAtTheFirstShowingThenWhereItWas) {
    WindowDesign design;
    design.restoredSize = kRestored;
    design.centredAtFirstShowing = true;
    Fixture f(design);
    FakeWindowSystem& window = f.window;
    window.switchBack();
    window.settleIdle();
    const WindowPlace centred{(kScreen.width - kRestored.width) / 2,
                              (kScreen.height - kRestored.height) / 2};
    EXPECT_EQ(window.widgetPlace, centred);
    EXPECT_TRUE(window.held);

    window.placeFrameAt({10, 20});
    window.settleIdle();
    window.switchAway();
    window.settleIdle();
    window.switchBack();
    window.settleIdle();
    EXPECT_EQ(window.widgetPlace, (WindowPlace{10, 20}));
    EXPECT_EQ(f.machine.phase(), Phase::Restored);
}

// On Wayland the toolkit's title bar has a maximize box on every window. On a
// window without one of its own, the compositor's maximize lifts the limits
// at once, and the window is restored once it has taken the full size.
TEST(WindowStateMachine, AMaximizeOfAWindowWithoutTheBoxIsUndone) {
    WindowDesign design;
    design.restoredSize = kRestored;
    design.toolkitTitleBar = true;
    Fixture f(design);
    FakeWindowSystem& window = f.window;
    window.waylandCompositor = true;
    window.switchBack();
    window.settleIdle();
    ASSERT_TRUE(window.held);

    window.windowManagerMaximizes();
    window.windowManagerAnswers();
    window.programProcessesEvents();
    EXPECT_EQ(window.widgetSize, kScreen);
    EXPECT_EQ(f.machine.phase(), Phase::FullSize); // asks to restore
    window.settleIdle();
    expectRestoredAndHeld(f);
}

// A window without the maximize box on Wayland, shown, and maximized by the
// toolkit's title bar: the compositor's answer waits for the program.
Fixture& maximizedByTheTitleBar(Fixture& f) {
    f.window.waylandCompositor = true;
    f.window.switchBack();
    f.window.settleIdle();
    f.window.windowManagerMaximizes();
    f.window.windowManagerAnswers();
    return f;
}

WindowDesign withoutTheBoxOnWayland() {
    WindowDesign design;
    design.restoredSize = kRestored;
    design.toolkitTitleBar = true;
    return design;
}

// The program lifts the size limits by a one-pixel step: a window one pixel
// wider than its restored size has not taken the full size, and its undo
// waits for the size that the compositor gives.
TEST(WindowStateMachine, OnePixelOverTheRestoredWidthIsNoFullSize) {
    Fixture f(withoutTheBoxOnWayland());
    FakeWindowSystem& window = maximizedByTheTitleBar(f).window;
    window.programTakesFirstReport(); // the maximized state
    ASSERT_EQ(f.machine.phase(), Phase::Undoing);
    ASSERT_EQ(window.widgetState.shape, Shape::Maximized);
    ASSERT_EQ(window.widgetSize.width, kRestored.width + 1);
    f.machine.resized();
    EXPECT_EQ(f.machine.phase(), Phase::Undoing); // no undo asked yet
    window.settleIdle();
    expectRestoredAndHeld(f);
}

// Hidden while its maximize is being undone, before the compositor's size or
// before the undo went out, the window comes back restored.
TEST(WindowStateMachine, HiddenWhileItsMaximizeIsUndoneComesBackRestored) {
    for (const bool sizeTaken : {false, true}) {
        SCOPED_TRACE(sizeTaken ? "the full size taken" : "the state alone heard");
        Fixture f(withoutTheBoxOnWayland());
        FakeWindowSystem& window = maximizedByTheTitleBar(f).window;
        if (sizeTaken)
            window.programTakesReports(); // the undo waits for the events to be through
        else
            window.programTakesFirstReport();
        window.switchAway();
        window.settleIdle();
        window.switchBack();
        window.settleIdle();
        expectRestoredAndHeld(f);
        EXPECT_EQ(window.windowManagerState(), Shape::Restored);
    }
}

TEST(WindowStateMachine, HintsAreOfferedAtEveryShowingWhereTheWindowManagerKeepsTheSize) {
    Fixture f(mainWindow(SizeKeeping::WindowManager));
    f.window.showMaximizedFirst();
    f.window.switchAway();
    f.window.switchBack();
    EXPECT_EQ(f.window.hintsOffered, 2);
    Fixture limits(mainWindow(SizeKeeping::EqualLimits));
    limits.window.showMaximizedFirst();
    EXPECT_EQ(limits.window.hintsOffered, 0);
}

} // namespace
} // namespace cellforge
