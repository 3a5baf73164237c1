#pragma once

#include <QString>

#include <functional>

#include "app/guard.h"

namespace cellforge::app {

// The error box's title: the application title of the program file.
QString errorBoxTitle();

// The application's error box for `message`: titled with the application
// title, the message with a full stop added, the error icon and one OK
// button, modal over every window of the program.
void showErrorBox(const QString& message);

// Tests put `hook` in place of the modal box; it receives the box's title and text.
using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
void setErrorBoxHook(ErrorBoxHook hook);

} // namespace cellforge::app
