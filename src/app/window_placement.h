#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <optional>

class QWidget;
class QWindow;

namespace cellforge::app {

// How one of the program's windows shows and what it keeps while hidden: its
// place, its state (maximized or restored) and the control the user was in.
//
// The window keeps one size while restored, so that its border cannot be
// dragged, and may still maximize where it has a maximize box. Under X11 a
// window whose minimum and maximum size are equal cannot be maximized by the
// window manager, so a window with a maximize box keeps unlimited size hints
// there and tells the window manager through its Motif hints that it offers
// no resizing. Elsewhere, and for windows without a maximize box, the size is
// fixed with equal limits while restored; the limits are lifted, with a
// one-pixel change (Qt sends new size hints only when the size changes),
// before the window maximizes, and fixed again once it is restored.
//
// A window manager may drop the maximized state of a window while it is
// withdrawn, and knows no restored place for a window that it first sees
// maximized: so a window hidden maximized is brought back restored-sized at
// its restored place and maximized from there, and restoring it later gives
// back that place and size.
class WindowPlacement final : public QObject {
    Q_OBJECT
public:
    enum class FirstShowing { AtDesignedPlace, CentredOnScreen };

    // Parented to `window`; create it in the window's constructor once its
    // flags and contents are set. `restoredSize` is the whole window's size
    // while restored, menu bar included; `designedPlace` is where its frame
    // stands restored, when the design gives a place.
    WindowPlacement(QWidget* window, QSize restoredSize, FirstShowing firstShowing,
                    std::optional<QPoint> designedPlace = std::nullopt);

    // The placement of one of the program's windows.
    static WindowPlacement& of(const QWidget* window);

    // Shows the window maximized, restoring to its designed place and size.
    void showMaximized();

    // The two halves of a window switch.
    void hide();
    void show();

    // The control the user was in, or was last in while the window is
    // inactive or hidden. The menu bar's keyboard mode and popups do not move
    // it, and neither do the toolkit's own moves of the focus on activation.
    QWidget* userControl() const;
    void recordUserControl(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeRestoredGeometry();
    void trackRestoredPlace();
    void followTitleBarOnWayland();
    void askAgain(Qt::WindowStates state);
    bool isFixed() const;
    void lift();
    void fix();

    QWidget* window_;
    QSize restoredSize_;
    FirstShowing firstShowing_;
    std::optional<QPoint> restoredPlace_;
    bool shownBefore_ = false;
    Qt::WindowStates stateWhenHidden_;
    QPointer<QWidget> userControl_;
    // Whether the window manager keeps the size through the window's Motif hints.
    bool heldByWindowManager_;
    bool askingAgain_ = false;
    QPointer<QWindow> followedNative_;
};

// The program's only navigation: hide `from`, then show and activate `to`.
void switchWindow(QWidget* from, QWidget* to);

} // namespace cellforge::app
