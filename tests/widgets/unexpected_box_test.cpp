// The widget tests' own safeguard: a box that a test did not expect fails that
// test at once, telling what the box said. Each function here is meant to
// fail; CTest checks their output (see CMakeLists.txt).

#include <QTest>

#include "app/guard.h"
#include "app/windows/Unit1.h"
#include "app_fixture.h"
#include "logic/errors.h"

class UnexpectedBoxTest : public cellforge::testing::FreshProgramTest {
    Q_OBJECT
private slots:
    void errorBox();
    void fontDialog();
};

void UnexpectedBoxTest::errorBox() {
    cellforge::app::guarded([] { throw cellforge::EConvertError("999"); });
}

void UnexpectedBoxTest::fontDialog() {
    Form1->Setfont1Click();
}

QTEST_MAIN(UnexpectedBoxTest)
#include "unexpected_box_test.moc"
