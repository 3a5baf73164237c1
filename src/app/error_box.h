#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

namespace cellforge::app {

// The title of the error box: the program file's name by the application's rule.
QString applicationTitle();

// The application's error box for `message`: titled with the application
// title, the message with a full stop added, the error icon, one OK button.
std::unique_ptr<QMessageBox> createErrorBox(const QString& message);

// Shows the error box modally over every window of the program. Tests replace
// the modal box with `hook`, which then receives the box's title and text.
void showErrorBox(const QString& message);
using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
void setErrorBoxHook(ErrorBoxHook hook);

// The one catch-all every handler runs behind: an error abandons the rest of
// the handler and goes to the error box, and no exception reaches Qt.
template <class Handler> void guarded(Handler&& handler) noexcept;

namespace detail {
void showCurrentException() noexcept;
}

template <class Handler> void guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        detail::showCurrentException();
    }
}

} // namespace cellforge::app
