#pragma once

// A fake window system for the windows' state machine: a toolkit that behaves
// as Qt's widgets do where it matters here, and a window manager that answers
// late, several answers at once, and in its own order. The machine's tests and
// its fuzz target drive it.

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "logic/window_state_machine.h"

namespace cellforge::testing {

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

    // Of a showing window, and of a hidden one, nothing.
    void show() {
        if (visible)
            return;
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
        if (!visible)
            return;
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
        if (toProgram_.empty())
            return;
        const Report report = toProgram_.front();
        toProgram_.pop_front();
        deliver(report);
    }

    // Time passes until nothing waits. On an idle machine each answer is taken
    // as soon as it is sent; on a busy one the window manager answers all while
    // the program works, and the program takes the answers in one batch.
    // Calls `restless` where nothing came to rest after many rounds.
    std::function<void()> restless;

    void settle(bool busy) {
        if (!busy)
            programProcessesEvents();
        int requests = 0;
        for (int round = 0; round < 20; ++round) {
            while (!toWindowManager_.empty() && ++requests < 1000) {
                takeOneRequest();
                if (!busy)
                    programProcessesEvents();
            }
            programProcessesEvents();
            if (toWindowManager_.empty() && toProgram_.empty() && posted_.empty())
                return;
        }
        if (restless)
            restless();
    }
    void settleIdle() { settle(false); }
    void settleBusy() { settle(true); }

    // --- what the window manager does on its own ---------------------------------

    // The user's click on the maximize box, or a key of the window manager.
    void windowManagerMaximizes() { windowManagerAsks(Shape::Maximized); }
    // The user's restore by the window manager's key or box, or full screen.
    // A window withdrawn meanwhile is no longer the window manager's.
    void windowManagerAsks(Shape shape) {
        toWindowManager([this, shape] {
            if (managed_)
                stateRequested(shape, held);
        });
    }
    // The first of the requests that wait, the rest waiting; nothing where
    // none waits. (A window manager takes a program's requests in their
    // order.)
    void windowManagerTakesOneRequest() {
        if (!toWindowManager_.empty())
            takeOneRequest();
    }
    // Into the screen's corner first, then maximized, told in one batch.
    void windowManagerMovesToTheCornerAndMaximizes() {
        toWindowManager([this] {
            if (!managed_)
                return;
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
        // A change is written on the window for its next mapping too.
        if (shape != wmState_)
            stateProperty_ = shape;
        wmState_ = shape;
        if (shape != lastReportedState_) {
            lastReportedState_ = shape;
            toProgram(Report::stateOf(shape));
        }
    }
    // An X11 window manager keeps to equal limits, and tells the size before
    // the state; a Wayland compositor's configure brings the state first, and
    // it maximizes whatever the limits (a restored window keeps to them, as
    // the toolkit sizes it within them).
    void frame(WindowSize size, bool full) {
        wmSize_ = held && (!waylandCompositor || !full) ? kRestored : size;
        toProgram(Report::sizeOf(wmSize_));
        toProgram(Report::expose());
    }

    void frameIn(Shape shape, WindowSize size) {
        if (waylandCompositor) {
            reportState(shape);
            frame(size, isFullSize(shape));
        } else {
            frame(size, isFullSize(shape));
            reportState(shape);
        }
    }

    void mapRequested(WindowSize mappedAt) {
        managed_ = true;
        restoreTo_ = mappedAt;
        const Shape shape = isFullSize(stateProperty_) ? stateProperty_ : Shape::Restored;
        frameIn(shape, isFullSize(shape) ? kScreen : mappedAt);
    }
    void withdrawn() {
        managed_ = false;
        if (dropsStateOfWithdrawn && isFullSize(wmState_)) {
            stateProperty_ = Shape::Restored;
            reportState(Shape::Restored);
        }
    }
    // `heldThen`: whether the size was held as the request went out.
    void stateRequested(Shape shape, bool heldThen) {
        if (isFullSize(shape)) {
            if (refusesMaximizeWhileHeld && heldThen) {
                toProgram(Report::stateOf(wmState_)); // told, not only kept
                lastReportedState_ = wmState_;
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
            frame(kScreen, true);
        else
            frameIn(Shape::Restored, size);
    }

    WindowState nativeState_;
    WindowSize nativeSize_;
    WindowSize lastReportedSize_;
    bool mapped_ = false;
    // Mapped as the window manager has taken it in so far.
    bool managed_ = false;
    Shape stateProperty_ = Shape::Restored;
    Shape wmState_ = Shape::Restored;
    Shape lastReportedState_ = Shape::Restored;
    WindowSize wmSize_;
    WindowSize restoreTo_;
    std::deque<std::function<void()>> toWindowManager_;
    std::deque<Report> toProgram_;
    std::vector<std::function<void()>> posted_;
};

} // namespace cellforge::testing
