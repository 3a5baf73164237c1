#pragma once

// Shared pieces of the widget tests: a fresh program for each test function,
// and the error box caught instead of shown.

#include <QApplication>
#include <QStringList>

#include "app/error_box.h"
#include "app/startup.h"

namespace cellforge::testing {

// Starts the program's windows on construction and tears them down after.
struct StartedProgram {
    StartedProgram() { cellforge::app::startUp(); }
    ~StartedProgram() { cellforge::app::tearDown(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
};

// Collects what the error box would have shown, "title|text" per box.
struct ErrorBoxRecorder {
    QStringList shown;
    ErrorBoxRecorder() {
        cellforge::app::setErrorBoxHook(
            [this](const QString& title, const QString& text) { shown << title + '|' + text; });
    }
    ~ErrorBoxRecorder() { cellforge::app::setErrorBoxHook({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;
};

} // namespace cellforge::testing
