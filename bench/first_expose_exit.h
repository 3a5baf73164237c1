#pragma once

// The moment a window is on the screen for the user: exposed, and its first
// paint gone through.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace cellforge::bench {

// Runs `then` once a window is exposed and has handled its expose (and so
// painted); only windows that `watches` accepts count.
class ExposeWatch final : public QObject {
public:
    ExposeWatch(std::function<bool(const QWindow*)> watches, std::function<void()> then)
        : watches_(std::move(watches))
        , then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            const auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && watches_(window)) {
                QCoreApplication::instance()->removeEventFilter(this);
                // Queued, so that the window handles its expose (and paints) first.
                QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    std::function<bool(const QWindow*)> watches_;
    std::function<void()> then_;
};

// Ends the process once the first window is on the screen: the moment a
// start-up is over for the user.
class FirstExposeExit final {
public:
    FirstExposeExit()
        : watch_([](const QWindow*) { return true; },
                 [] {
                     std::fflush(nullptr);
                     std::_Exit(0);
                 }) {}

private:
    ExposeWatch watch_;
};

// Runs `action`, then the event loop until the window that `window` points to
// (read when an expose comes, so that the action may create it) is on the screen.
// A template, so that the reference is to the caller's own pointer.
template <typename Window>
void showAndWait(Window* const& window, const std::function<void()>& action) {
    QEventLoop loop;
    const ExposeWatch watch(
        [&window](const QWindow* exposed) { return window && exposed == window->windowHandle(); },
        [&loop] { loop.quit(); });
    action();
    loop.exec();
}

} // namespace cellforge::bench
