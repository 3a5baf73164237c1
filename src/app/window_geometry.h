#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <optional>

class QWidget;
class QWindow;

namespace cellforge::app {

// Where one of the program's windows stands and how big it is: a fixed size
// while restored (its border cannot be dragged), maximized where it has a
// maximize box, centred or at its designed place the first time, and later
// back where it was hidden, in the state it was hidden in.
class WindowGeometry final : public QObject {
    Q_OBJECT
public:
    enum class FirstShowing { AtDesignedPlace, CentredOnScreen };

    // Parented to `window`; create it in the window's constructor once its
    // flags and contents are set. `restoredSize` is the whole window's size
    // while restored, menu bar included; `designedPlace` is where its frame
    // stands restored, when the design gives a place.
    WindowGeometry(QWidget* window, QSize restoredSize, FirstShowing firstShowing,
                   std::optional<QPoint> designedPlace = std::nullopt);

    static WindowGeometry& of(const QWidget* window);

    // Shows the window maximized, restoring to its designed place and size.
    void showMaximized();

    // The geometry's halves of a window switch: hide() keeps the state the
    // window is in; prepareShowing() places the window and gives it back its
    // state before it is shown.
    void hide();
    void prepareShowing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeRestoredGeometry();
    bool standsRestored() const;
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
    // Whether the window manager keeps the size through the window's Motif
    // hints; elsewhere equal size limits do, lifted while the window maximizes.
    bool heldByWindowManager_;
    bool askingAgain_ = false;
    QPointer<QWindow> followedNative_;
    // A maximize that Qt's title bar asked for on a window without the box.
    bool undoMaximize_ = false;
};

} // namespace cellforge::app
