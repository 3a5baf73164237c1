#pragma once

// Ends the process once a window has been exposed and its first paint has
// gone through: the moment a start-up is over for the user.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace cellforge::bench {

class FirstExposeExit final : public QObject {
public:
    FirstExposeExit() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            // Queued, so that the window handles its expose (and paints) first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace cellforge::bench
