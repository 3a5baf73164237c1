#pragma once

// Handles the next modal window (message box, font chooser) of a widget test
// while it runs its own event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/look/font_chooser.h"
#include "app/prompts/prompts.h"

namespace cellforge::testing {

// Polls for the application's modal window and hands it to `handle` once,
// which must close it. While it lives the program shows its real boxes (not
// the ones that fail a test at once). A watchdog closes any modal window that
// shows after the time is up, so that a box missed by the test fails it
// instead of hanging it.
class ModalHandler {
public:
    explicit ModalHandler(std::function<void(QWidget*)> handle, int timeoutMs = 5000)
        : handle_(std::move(handle))
        , timeoutMs_(timeoutMs)
        , previousPrompts_(cellforge::app::setPrompts(nullptr))
        , previousFontChooser_(cellforge::app::setFontChooser(nullptr)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        poll_.start(5);
    }

    ~ModalHandler() {
        cellforge::app::setPrompts(previousPrompts_);
        cellforge::app::setFontChooser(previousFontChooser_);
    }
    ModalHandler(const ModalHandler&) = delete;
    ModalHandler& operator=(const ModalHandler&) = delete;

    bool handled() const { return handled_; }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (handled_ || clock_.hasExpired(timeoutMs_))
                poll_.stop();
            return;
        }
        if (!handled_ && !clock_.hasExpired(timeoutMs_)) {
            handled_ = true;
            handle_(modal);
            return;
        }
        modal->close();
    }

    std::function<void(QWidget*)> handle_;
    int timeoutMs_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool handled_ = false;
    cellforge::app::Prompts* previousPrompts_;
    cellforge::app::FontChooser* previousFontChooser_;
};

} // namespace cellforge::testing
