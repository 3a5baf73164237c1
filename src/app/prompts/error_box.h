#pragma once

#include <QString>

#include "app/guard.h"

namespace cellforge::app {

// The error box's title: the application title of the program file.
QString errorBoxTitle();

// The application's error box for `message`: titled with the application
// title, the message with a full stop added, through prompts(). A character
// of it that would show nothing is written out as its code point, <U+000B>.
void showErrorBox(const QString& message);

} // namespace cellforge::app
