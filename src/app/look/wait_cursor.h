#pragma once

#include <QApplication>

namespace cellforge::app {

// Shows the wait cursor while the program is busy, for as long as the object
// lives, also when what it waits for stops on an error. Held for work that
// takes long enough for the user to notice; `show` false holds nothing.
class WaitCursor {
public:
    explicit WaitCursor(bool show = true)
        : shown_(show) {
        if (shown_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (shown_)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

} // namespace cellforge::app
