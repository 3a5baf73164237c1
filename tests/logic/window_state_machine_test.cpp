// The windows' state machine against a fake window system: a toolkit that
// behaves as Qt's widgets do where it matters here, and a window manager that
// answers late, several answers at once, and in its own order.

#include "logic/window_state_machine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

constexpr WindowSize kScreen{1272, 968};
constexpr WindowSize kRestored{466, 317};
constexpr WindowPlace kDesignedPlace{222, 167};

// The toolkit's side: the widget's state, size and place; its native window's
// size as last told; requests to the window manager and its reports back.
//
// Modelled on Qt 6.4: a resize drops the widget's maximized state without a
// word; a hidden widget's size reaches the window system only as it maps; a
// report of a size like the last one reported resizes nothing; of the size
// reports that wait for the program only the last is taken; the program's own
// state changes come back at once as asked, the window system's as reports.
class FakeWindowSystem final : public ManagedWindow {
public:
    // How the window manager behaves.
    bool dropsStateOfWithdrawn = true;
    bool refusesMaximizeWhileHeld = false;
    bool waylandCompositor = false;

    WindowStateMachine* machine = nullptr;
    WindowState widgetState;
    WindowSize widgetSize;
    WindowPlace widgetPlace;
    bool visible = false;
    bool held = false;
    int hintsOffered = 0;

    bool isVisible() const override { return visible; }
    WindowState state() const override { return widgetState; }
    WindowSize size() const override { return widgetSize; }
    WindowPlace framePlace() const override { return widgetPlace; }
    WindowSize systemSize() const override { return nativeSize_; }
    std::optional<WindowPlace> centredFramePlace() const override {
        return WindowPlace{(kScreen.width - widgetSize.width) / 2,
                           (kScreen.height - widgetSize.height) / 2};
    }

    void requestState(Shape shape) override { programAsks(shape); }

    void resize(WindowSize size) override {
        if (held)
            size = kRestored;
        if (size == widgetSize)
            return;
        widgetSize = size;
        widgetState.shape = Shape::Restored;
        if (visible) {
            nativeSize_ = size;
            toWindowManager([this, size] { configureRequested(size); });
            machine->resized();
        }
    }

    void placeFrameAt(WindowPlace place) override {
        widgetPlace = place;
        if (visible)
            machine->moved();
    }

    void holdSize(bool hold) override {
        // As the program does it: one pixel wider on the way, so that the
        // toolkit passes the new limits on.
        held = false;
        resize({(hold ? kRestored.width : widgetSize.width) + 1, widgetSize.height});
        held = hold;
        if (hold)
            resize(kRestored);
    }

    void offerNoResizing() override { ++hintsOffered; }

    void takeSystemSize() override {
        widgetSize = nativeSize_;
        machine->resized();
    }

    void later(std::function<void()> step) override { posted_.push_back(std::move(step)); }

    // --- what the program does -------------------------------------------------

    // QWidget::setWindowState(): the widget takes the state and tells it back
    // at once; the request goes on to the window manager.
    // The request goes out before the widget tells of it.
    void programAsks(Shape shape) {
        const bool changed = widgetState.shape != shape;
        widgetState = {shape, false};
        if (nativeState_.shape != shape) {
            nativeState_ = {shape, false};
            if (mapped_)
                toWindowManager(
                    [this, shape, heldThen = held] { stateRequested(shape, heldThen); });
            else
                stateProperty_ = shape; // read as the window maps
        }
        if (changed)
            machine->stateAsked(widgetState);
    }

    void show() {
        visible = true;
        machine->shown();
        // The size the widget took while hidden goes out with the map; the X
        // server applies it to a withdrawn window at once.
        if (nativeSize_ != widgetSize) {
            nativeSize_ = widgetSize;
            toProgram(Report::sizeOf(widgetSize));
        }
        mapped_ = true;
        const WindowSize mappedAt = widgetSize;
        toWindowManager([this, mappedAt] { mapRequested(mappedAt); });
    }

    void hide() {
        visible = false;
        mapped_ = false;
        toWindowManager([this] { withdrawn(); });
    }

    void showMaximizedFirst() {
        machine->showingMaximizedFirst();
        programAsks(Shape::Maximized);
        show();
    }

    // One half of a window switch, then the other.
    void switchAway() {
        machine->hiding();
        hide();
    }
    void switchBack() {
        machine->preparingToShow();
        show();
    }
    // Hidden for a visit to another window, and shown again.
    void visit(bool busy) {
        switchAway();
        settle(busy);
        switchBack();
        settle(busy);
    }

    // --- time passing -------------------------------------------------------------

    // The window manager takes in what waits for it.
    void windowManagerAnswers() {
        while (!toWindowManager_.empty())
            takeOneRequest();
    }

    // One pass of the program's event loop: the posted steps, then the reports
    // that wait, all of them at once.
    void programProcessesEvents() {
        runPosted();
        programTakesReports();
        runPosted();
    }

    // The reports alone, as one batch, before the steps that they post.
    void programTakesReports() {
        std::deque<Report> batch;
        batch.swap(toProgram_);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Report& report = batch[i];
            if (report.kind == Report::Size && laterSizeReportIn(batch, i))
                continue;
            deliver(report);
        }
    }

    // The first report alone, the rest waiting: a compositor's configure, say,
    // whose state the program hears before its size.
    void programTakesFirstReport() {
        const Report report = toProgram_.front();
        toProgram_.pop_front();
        deliver(report);
    }

    // Time passes until nothing waits. On an idle machine each answer is taken
    // as soon as it is sent; on a busy one the window manager answers all while
    // the program works, and the program takes the answers in one batch.
    void settle(bool busy) {
        if (!busy)
            programProcessesEvents();
        for (int round = 0; round < 20; ++round) {
            while (!toWindowManager_.empty()) {
                takeOneRequest();
                if (!busy)
                    programProcessesEvents();
            }
            programProcessesEvents();
            if (toWindowManager_.empty() && toProgram_.empty() && posted_.empty())
                return;
        }
        FAIL() << "the window system never came to rest";
    }
    void settleIdle() { settle(false); }
    void settleBusy() { settle(true); }

    // --- what the window manager does on its own ---------------------------------

    // The user's click on the maximize box, or a key of the window manager.
    void windowManagerMaximizes() {
        toWindowManager([this] { stateRequested(Shape::Maximized, held); });
    }
    // Into the screen's corner first, then maximized, told in one batch.
    void windowManagerMovesToTheCornerAndMaximizes() {
        toWindowManager([this] {
            toProgram(Report::placeOf({0, 0}));
            stateRequested(Shape::Maximized, held);
        });
    }

    // What the window manager shows on the screen.
    WindowSize frameContentSize() const { return wmSize_; }
    Shape windowManagerState() const { return wmState_; }

private:
    struct Report {
        enum Kind { State, Size, Place, Expose } kind;
        WindowState state;
        WindowSize size;
        WindowPlace place;
        static Report sizeOf(WindowSize size) { return {Size, {}, size, {}}; }
        static Report placeOf(WindowPlace place) { return {Place, {}, {}, place}; }
        static Report stateOf(Shape shape) { return {State, {shape, false}, {}, {}}; }
        static Report expose() { return {Expose, {}, {}, {}}; }
    };

    static bool laterSizeReportIn(const std::deque<Report>& batch, std::size_t i) {
        for (std::size_t j = i + 1; j < batch.size(); ++j)
            if (batch[j].kind == Report::Size)
                return true;
        return false;
    }

    void takeOneRequest() {
        auto request = std::move(toWindowManager_.front());
        toWindowManager_.pop_front();
        request();
    }

    void toWindowManager(std::function<void()> request) {
        toWindowManager_.push_back(std::move(request));
    }
    void toProgram(Report report) { toProgram_.push_back(report); }

    void runPosted() {
        while (!posted_.empty()) {
            auto step = std::move(posted_.front());
            posted_.erase(posted_.begin());
            step();
        }
    }

    void deliver(const Report& report) {
        switch (report.kind) {
        case Report::State:
            nativeState_ = report.state;
            machine->stateReported(report.state);
            // QWidgetWindow passes the report on where the widget differs.
            widgetState = report.state;
            break;
        case Report::Size:
            nativeSize_ = report.size;
            if (report.size != lastReportedSize_) {
                lastReportedSize_ = report.size;
                if (widgetSize != report.size) {
                    widgetSize = report.size;
                    machine->resized();
                }
            }
            break;
        case Report::Place:
            if (widgetPlace != report.place) {
                widgetPlace = report.place;
                machine->moved();
            }
            break;
        case Report::Expose:
            if (visible)
                machine->exposed();
            break;
        }
    }

    // The window manager's side; xcb reports a state only when it changes.
    void reportState(Shape shape) {
        wmState_ = shape;
        if (shape != lastReportedState_) {
            lastReportedState_ = shape;
            toProgram(Report::stateOf(shape));
        }
    }
    // An X11 window manager keeps to equal limits, and tells the size before
    // the state; a Wayland compositor's configure brings the state first, and
    // it maximizes whatever the limits.
    void frame(WindowSize size) {
        wmSize_ = held && !waylandCompositor ? kRestored : size;
        toProgram(Report::sizeOf(wmSize_));
        toProgram(Report::expose());
    }

    void frameIn(Shape shape, WindowSize size) {
        if (waylandCompositor) {
            reportState(shape);
            frame(size);
        } else {
            frame(size);
            reportState(shape);
        }
    }

    void mapRequested(WindowSize mappedAt) {
        restoreTo_ = mappedAt;
        const Shape shape = isFullSize(stateProperty_) ? stateProperty_ : Shape::Restored;
        frameIn(shape, isFullSize(shape) ? kScreen : mappedAt);
    }
    void withdrawn() {
        if (dropsStateOfWithdrawn && isFullSize(wmState_)) {
            stateProperty_ = Shape::Restored;
            reportState(Shape::Restored);
        }
    }
    // `heldThen`: whether the size was held as the request went out.
    void stateRequested(Shape shape, bool heldThen) {
        if (isFullSize(shape)) {
            if (refusesMaximizeWhileHeld && heldThen) {
                toProgram(Report::stateOf(Shape::Restored)); // told, not only kept
                lastReportedState_ = Shape::Restored;
                return;
            }
            if (!isFullSize(wmState_))
                restoreTo_ = wmSize_;
        }
        frameIn(shape, isFullSize(shape) ? kScreen : restoreTo_);
    }

    // jwm restores a maximized window that asks for another size; a
    // compositor keeps it maximized.
    void configureRequested(WindowSize size) {
        if (waylandCompositor && isFullSize(wmState_))
            frame(kScreen);
        else
            frameIn(Shape::Restored, size);
    }

    WindowState nativeState_;
    WindowSize nativeSize_;
    WindowSize lastReportedSize_;
    bool mapped_ = false;
    Shape stateProperty_ = Shape::Restored;
    Shape wmState_ = Shape::Restored;
    Shape lastReportedState_ = Shape::Restored;
    WindowSize wmSize_;
    WindowSize restoreTo_;
    std::deque<std::function<void()>> toWindowManager_;
    std::deque<Report> toProgram_;
    std::vector<std::function<void()>> posted_;
};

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

class MaximizedAcrossAVisit : public testing::TestWithParam<VisitCase> {};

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
    testing::Values(
        VisitCase{"HintsKeepTheSize_StateDropped_Idle", SizeKeeping::WindowManager, true, false},
        VisitCase{"HintsKeepTheSize_StateDropped_Busy", SizeKeeping::WindowManager, true, true},
        VisitCase{"HintsKeepTheSize_StateKept_Busy", SizeKeeping::WindowManager, false, true},
        VisitCase{"LimitsKeepTheSize_StateDropped_Busy", SizeKeeping::EqualLimits, true, true},
        VisitCase{"LimitsKeepTheSize_StateKept_Idle", SizeKeeping::EqualLimits, false, false}),
    [](const testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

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
