#pragma once

// Shared pieces of the widget tests: a fresh program for each test function.

#include <QApplication>
#include <QTest>

#include <optional>

#include "app/startup.h"
#include "app/windows/Unit1.h"

namespace cellforge::testing {

// Starts the program's windows on construction and tears them down after.
// Widget tests derive from FreshProgramTest, which holds one of these for
// each test function, rather than starting the program themselves.
struct StartedProgram {
    StartedProgram() { cellforge::app::startUp(); }
    ~StartedProgram() { cellforge::app::tearDown(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
};

// A test object whose every test function (every row of one) starts the
// program afresh, with the main window active, and tears it down after.
// List app_fixture.h among the test's sources so that it is moc'ed.
class FreshProgramTest : public QObject {
    Q_OBJECT
protected slots:
    void init() {
        program_.emplace();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    void cleanup() { program_.reset(); }

private:
    std::optional<StartedProgram> program_;
};

} // namespace cellforge::testing
