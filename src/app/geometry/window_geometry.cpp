#include "app/geometry/window_geometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/geometry/frame_geometry.h"
#include "app/geometry/window_part.h"
#include "app/guard.h"
#include "app/platform/platform.h"

namespace cellforge::app {

namespace {

WindowState fromQt(Qt::WindowStates states) {
    const Shape shape = states & Qt::WindowFullScreen  ? Shape::FullScreen
                        : states & Qt::WindowMaximized ? Shape::Maximized
                                                       : Shape::Restored;
    return {shape, states.testFlag(Qt::WindowMinimized)};
}

Qt::WindowStates toQt(Shape shape) {
    switch (shape) {
    case Shape::Maximized:
        return Qt::WindowMaximized;
    case Shape::FullScreen:
        return Qt::WindowFullScreen;
    case Shape::Restored:
        break;
    }
    return Qt::WindowNoState;
}

WindowSize fromQt(QSize size) {
    return {size.width(), size.height()};
}

} // namespace

WindowGeometry::WindowGeometry(QWidget* window, QSize restoredSize, FirstShowing firstShowing,
                               std::optional<QPoint> designedPlace)
    : QObject(window)
    , window_(window)
    , restoredSize_(restoredSize) {
    WindowDesign design;
    design.restoredSize = fromQt(restoredSize);
    design.keeping = platform().canOfferNoResizing(window) ? SizeKeeping::WindowManager
                                                           : SizeKeeping::EqualLimits;
    design.maximizeBox = window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    design.centredAtFirstShowing = firstShowing == FirstShowing::CentredOnScreen;
    if (designedPlace)
        design.designedPlace = WindowPlace{designedPlace->x(), designedPlace->y()};
    design.toolkitTitleBar = platform().toolkitDrawsTitleBars();
    machine_.emplace(design, static_cast<ManagedWindow&>(*this));
    if (designedPlace)
        window_->move(*designedPlace);
    window_->installEventFilter(this);
}

WindowGeometry& WindowGeometry::of(const QWidget* window) {
    return windowPart<WindowGeometry>(window);
}

void WindowGeometry::showMaximized() {
    machine_->showingMaximizedFirst();
    window_->showMaximized();
}

void WindowGeometry::hide() {
    machine_->hiding();
    window_->hide();
}

void WindowGeometry::prepareShowing() {
    machine_->preparingToShow();
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            // The native window exists now and is not yet mapped: the window
            // manager reads the hints as it takes the window on.
            watchNativeWindow();
            machine_->shown();
            break;
        case QEvent::Move:
            machine_->moved();
            break;
        case QEvent::Resize:
            machine_->resized();
            break;
        case QEvent::WindowStateChange:
            // Reports of the window system come on to the widget too, still
            // spontaneous; the rest are the program's requests.
            if (!event->spontaneous())
                machine_->stateAsked(fromQt(window_->windowState()));
            break;
        default:
            break;
        }
    } else if (watched == watched_) {
        // The window system's reports reach the native window first and come
        // spontaneous; the program's own requests reach it as calls.
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            machine_->stateReported(fromQt(watched_->windowStates()));
        else if (event->type() == QEvent::Expose && watched_->isExposed())
            machine_->exposed();
    }
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::watchNativeWindow() {
    QWindow* native = window_->windowHandle();
    if (!native || native == watched_)
        return;
    watched_ = native;
    native->installEventFilter(this);
    // Qt's own title bar on Wayland asks the native window, not the widget,
    // and the compositor acts on it before the program hears (Qt 6.4.2 with
    // weston 10, Qt 6.8.2 with weston 14): what
    // the native window is asked for counts as reported at once, or weston
    // ends the connection of a window that keeps its size. (The widget's
    // requests pass through the native window too, the widget holding the
    // state already; they reach the machine as asked.)
    connectGuarded(native, &QWindow::windowStateChanged, this, [this, native] {
        const WindowState state = fromQt(native->windowStates());
        if (state != fromQt(window_->windowState()))
            machine_->stateReported(state);
    });
}

bool WindowGeometry::isVisible() const {
    return window_->isVisible();
}

WindowState WindowGeometry::state() const {
    return fromQt(window_->windowState());
}

WindowSize WindowGeometry::size() const {
    return fromQt(window_->size());
}

WindowPlace WindowGeometry::framePlace() const {
    return {window_->pos().x(), window_->pos().y()};
}

WindowSize WindowGeometry::systemSize() const {
    const QWindow* native = window_->windowHandle();
    return fromQt(native ? native->size() : window_->size());
}

std::optional<WindowPlace> WindowGeometry::centredFramePlace() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QPoint place = app::centredFramePlace(window_, screen->geometry());
    return WindowPlace{place.x(), place.y()};
}

void WindowGeometry::requestState(Shape shape) {
    const Qt::WindowStates wanted = toQt(shape);
    window_->setWindowState(wanted);
    // QWidget::setWindowState() asks nothing of the native window when the
    // widget holds the state already, as a resize may have left it: a resize
    // drops the widget's maximized state, not the native window's (Qt 6.4.2
    // and 6.8.2).
    QWindow* native = window_->windowHandle();
    if (native && (native->windowStates() & ~Qt::WindowActive) != wanted)
        native->setWindowStates(wanted);
}

void WindowGeometry::resize(WindowSize size) {
    window_->resize(size.width, size.height);
}

void WindowGeometry::placeFrameAt(WindowPlace place) {
    app::placeFrameAt(window_, QPoint(place.x, place.y));
}

// Qt sends the window manager new size hints only when the size changes: hence
// the one-pixel change on the way in and out of the fixed size.
void WindowGeometry::holdSize(bool held) {
    if (held) {
        window_->resize(restoredSize_.width() + 1, restoredSize_.height());
        window_->setFixedSize(restoredSize_);
    } else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(window_->width() + 1, window_->height());
    }
}

void WindowGeometry::offerNoResizing() {
    platform().offerNoResizing(window_);
}

// Qt's xcb platform keeps only the last of the ConfigureNotify events that
// wait for a window, and Qt resizes a widget only when its native window is
// reported at a size unlike the one reported before (Qt 6.4.2 and 6.8.2). A
// size given to a hidden widget reaches the window system without a report.
// So a window hidden maximized, given its restored size and maximized again,
// keeps the restored size within its maximized frame when the program takes
// the window manager's answers in one batch, as on a busy machine: the resize
// event that Qt would have sent, sent here, makes the widget follow its
// native window as it does for every report.
void WindowGeometry::takeSystemSize() {
    QWindow* native = window_->windowHandle();
    if (!native)
        return;
    QResizeEvent resized(native->size(), window_->size());
    QCoreApplication::sendEvent(native, &resized);
}

void WindowGeometry::later(std::function<void()> step) {
    postGuarded(this, std::move(step));
}

} // namespace cellforge::app
