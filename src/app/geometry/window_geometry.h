#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <optional>

#include "logic/window_state_machine.h"

class QWidget;
class QWindow;

namespace cellforge::app {

// Where one of the program's windows stands and how big it is, as the
// window's state machine (logic/window_state_machine.h) decides: this side
// reports what Qt and the window system do to the window, and carries out
// what the machine asks for.
class WindowGeometry final : public QObject, private ManagedWindow {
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
    bool isVisible() const override;
    WindowState state() const override;
    WindowSize size() const override;
    WindowPlace framePlace() const override;
    WindowSize systemSize() const override;
    std::optional<WindowPlace> centredFramePlace() const override;
    void requestState(Shape shape) override;
    void resize(WindowSize size) override;
    void placeFrameAt(WindowPlace place) override;
    void holdSize(bool held) override;
    void offerNoResizing() override;
    void takeSystemSize() override;
    void later(std::function<void()> step) override;

    void watchNativeWindow();

    QWidget* window_;
    QSize restoredSize_;
    // The native window whose reports reach the machine; Qt makes a new one
    // when it recreates the window.
    QPointer<QWindow> watched_;
    std::optional<WindowStateMachine> machine_;
};

} // namespace cellforge::app
