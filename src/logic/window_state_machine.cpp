#include "logic/window_state_machine.h"

#include <utility>

namespace cellforge {

using Phase = WindowStateMachine::Phase;

WindowStateMachine::WindowStateMachine(const WindowDesign& design, ManagedWindow& window)
    : design_(design)
    , window_(window)
    , restoredPlace_(design.designedPlace) {
    if (design_.keeping == SizeKeeping::WindowManager)
        window_.resize(design_.restoredSize);
    else
        enter(Phase::NeverShown);
}

void WindowStateMachine::enter(Phase phase) {
    phase_ = phase;
    if (phase == Phase::Restored)
        shape_ = Shape::Restored;
    if (design_.keeping != SizeKeeping::EqualLimits)
        return;
    bool held = sizeHeld_;
    switch (phase) {
    case Phase::NeverShown:
    case Phase::Restored:
        held = true;
        break;
    case Phase::AskingAgain:
    case Phase::FullSize:
    case Phase::Undoing:
        held = false;
        break;
    case Phase::Hidden:
    case Phase::Minimized:
        break;
    }
    if (held != sizeHeld_) {
        sizeHeld_ = held;
        window_.holdSize(held);
    }
}

void WindowStateMachine::request(Shape shape) {
    requesting_ = true;
    window_.requestState(shape);
    requesting_ = false;
}

void WindowStateMachine::showingMaximizedFirst() {
    if (phase_ != Phase::NeverShown)
        return;
    shape_ = Shape::Maximized;
    enter(Phase::FullSize);
}

void WindowStateMachine::hiding() {
    // The shape it is hidden in is the one that the reports so far tell.
    settle();
    if (phase_ == Phase::NeverShown || phase_ == Phase::Hidden)
        return;
    // A window without the maximize box is hidden restored, whatever the
    // window system did to it: while its maximize is undone, before its undo
    // went out, or maximized again after.
    if (!design_.maximizeBox)
        shape_ = Shape::Restored;
    undoWaiting_ = false;
    enter(Phase::Hidden);
}

void WindowStateMachine::preparingToShow() {
    askedAgain_ = false;
    if (phase_ == Phase::NeverShown) {
        if (design_.centredAtFirstShowing) {
            if (const std::optional<WindowPlace> centred = window_.centredFramePlace()) {
                restoredPlace_ = centred;
                window_.placeFrameAt(*centred);
            }
        }
        enter(Phase::Restored);
        return;
    }
    // A window that shows already stays as it is, whoever asks to show it.
    if (phase_ != Phase::Hidden)
        return;
    const Shape kept = shape_;
    if (!isFullSize(kept)) {
        // A window system may have sized the hidden window meanwhile, and
        // kept it maximized (a maximize told after it was hidden).
        if (isFullSize(window_.state().shape))
            request(Shape::Restored);
        if (window_.size() != design_.restoredSize)
            window_.resize(design_.restoredSize);
        enter(Phase::Restored);
        return;
    }
    // A window manager may drop the maximized state of a withdrawn window, and
    // knows no restored place for a window that it first sees maximized: so
    // the window comes back restored-sized at its restored place and
    // maximizes from there. Where the state was kept, the window manager still
    // takes the size that it maps the window in for the size to restore to;
    // the toolkit forgets the state of a window resized, so it is asked again.
    if (window_.state().shape != kept) {
        request(Shape::Restored);
        takeRestoredGeometry();
    } else if (design_.keeping == SizeKeeping::WindowManager) {
        takeRestoredGeometry();
    }
    enter(Phase::FullSize);
    request(kept);
}

void WindowStateMachine::stateAsked(WindowState state) {
    if (requesting_ || state.minimized)
        return;
    askedAgain_ = false;
    switch (phase_) {
    case Phase::Restored:
        if (!isFullSize(state.shape))
            break;
        shape_ = state.shape;
        // The window system heard the request while the size was held: its
        // answer tells whether the maximize is to be asked again.
        enter(sizeHeld_ && !design_.toolkitTitleBar ? Phase::AskingAgain : Phase::FullSize);
        break;
    case Phase::AskingAgain:
    case Phase::FullSize:
    case Phase::Undoing:
        followWhileFullSize(state.shape);
        break;
    case Phase::NeverShown:
    case Phase::Hidden:
    case Phase::Minimized:
        break;
    }
}

void WindowStateMachine::shown() {
    if (design_.keeping == SizeKeeping::WindowManager)
        window_.offerNoResizing();
}

void WindowStateMachine::stateReported(WindowState state) {
    if (phase_ == Phase::NeverShown || phase_ == Phase::Hidden)
        return; // what a window manager does to a withdrawn window; the showing decides
    if (design_.toolkitTitleBar && phase_ == Phase::Restored && isFullSize(state.shape) &&
        !state.minimized) {
        // The compositor maximizes anyway, and ends the connection of a
        // window that keeps its size: the limits go at once.
        shape_ = state.shape;
        enter(design_.maximizeBox ? Phase::FullSize : Phase::Undoing);
        return;
    }
    // A report may be older than what the program asked for since, and a
    // window manager may send several at once: the window follows the state
    // that the toolkit holds once the events being handled are through.
    if (settling_)
        return;
    settling_ = true;
    window_.later([this] { settle(); });
}

void WindowStateMachine::settle() {
    if (!settling_)
        return; // settled already
    settling_ = false;
    if (phase_ == Phase::NeverShown || phase_ == Phase::Hidden || !window_.isVisible())
        return;
    const WindowState now = window_.state();
    if (now.minimized) {
        phase_ = Phase::Minimized;
        return;
    }
    switch (phase_) {
    case Phase::Restored:
    case Phase::Minimized:
        if (!isFullSize(now.shape)) {
            enter(Phase::Restored);
        } else {
            shape_ = now.shape;
            if (sizeHeld_ && !design_.toolkitTitleBar) {
                // A maximize that met the held size: asked again, the limits lifted.
                enter(Phase::AskingAgain);
                askAgain();
            } else {
                enter(sizeHeld_ && !design_.maximizeBox ? Phase::Undoing : Phase::FullSize);
            }
        }
        break;
    case Phase::FullSize:
    case Phase::Undoing:
        followWhileFullSize(now.shape);
        // Maximized again before its undo was answered, a window without the
        // box is undone again.
        if (phase_ == Phase::FullSize && design_.toolkitTitleBar && !design_.maximizeBox &&
            !undoWaiting_)
            enter(Phase::Undoing);
        undoOnceTaken();
        break;
    case Phase::AskingAgain:
        askAgain();
        break;
    case Phase::NeverShown:
    case Phase::Hidden:
        break;
    }
}

void WindowStateMachine::followWhileFullSize(Shape shape) {
    if (isFullSize(shape))
        shape_ = shape;
    else
        enter(Phase::Restored);
}

void WindowStateMachine::askAgain() {
    const bool granted = hasTakenFullSize();
    enter(Phase::FullSize);
    // Asked again once for each request: a window manager that answers at the
    // held size again (a maximize asked while the limits were lifted, taken
    // after they were set again) is taken at its word, or the two would go on
    // asking and answering.
    if (granted || askedAgain_)
        return;
    askedAgain_ = true;
    // Through the restored state, or the toolkit would take the request for
    // the state it already has.
    request(Shape::Restored);
    request(shape_);
}

void WindowStateMachine::moved() {
    trackRestoredPlace();
}

void WindowStateMachine::resized() {
    trackRestoredPlace();
    undoOnceTaken();
}

void WindowStateMachine::undoOnceTaken() {
    if (phase_ != Phase::Undoing || !hasTakenFullSize())
        return;
    enter(Phase::FullSize);
    undoWaiting_ = true;
    window_.later([this] {
        if (std::exchange(undoWaiting_, false) && phase_ == Phase::FullSize)
            request(Shape::Restored);
    });
}

void WindowStateMachine::exposed() {
    // The toolkit tells the window of a new size only when the window system
    // reports one unlike the last it reported; a size the window took while
    // hidden is no report. Where the window system answers a whole showing at
    // once, the window would keep its hidden size on the screen.
    if (window_.isVisible() && window_.size() != window_.systemSize())
        window_.takeSystemSize();
}

bool WindowStateMachine::hasTakenFullSize() const {
    return isFullSize(window_.state().shape) &&
           window_.size().width > design_.restoredSize.width + 1;
}

void WindowStateMachine::takeRestoredGeometry() {
    window_.resize(design_.restoredSize);
    if (restoredPlace_)
        window_.placeFrameAt(*restoredPlace_);
}

bool WindowStateMachine::standsRestored() const {
    return phase_ == Phase::Restored && window_.isVisible() && window_.state() == WindowState{} &&
           window_.size() == design_.restoredSize;
}

void WindowStateMachine::trackRestoredPlace() {
    // Only a restored window at its own size stands at its restored place. A
    // window manager that maximizes may move the window first and tell the
    // state after, in the same batch of events: the place is taken once the
    // batch is through, if the window still stands restored then.
    if (!standsRestored())
        return;
    window_.later([this] {
        if (standsRestored())
            restoredPlace_ = window_.framePlace();
    });
}

} // namespace cellforge
