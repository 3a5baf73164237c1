#pragma once

#include <QObject>

#include <utility>

namespace cellforge::app {

namespace detail {
// Hands the exception being handled to the application's error box.
void showCurrentException() noexcept;
} // namespace detail

// The one catch-all every handler runs behind: an error abandons the rest of
// the handler and goes to the error box, and no exception reaches Qt.
template <class Handler> void guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        detail::showCurrentException();
    }
}

// Connects `signal` to `handler`, which takes no arguments, behind the
// catch-all: the way every handler of the program is connected.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)] { guarded(handler); });
}

// Runs `handler` once the events being handled are through, behind the
// catch-all too.
template <class Handler> void postGuarded(QObject* context, Handler handler) {
    QMetaObject::invokeMethod(
        context, [handler = std::move(handler)] { guarded(handler); }, Qt::QueuedConnection);
}

} // namespace cellforge::app
