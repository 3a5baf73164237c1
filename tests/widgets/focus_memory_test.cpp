// The control that had the focus when a window was last active: where the
// focus comes back after a visit, and what the Edit menu acts on.

#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "app/focus_memory.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::app::FocusMemory;
using namespace cellforge::testing;

class FocusMemoryTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void focusReturnsToTheControlTheUserWasIn_data();
    void focusReturnsToTheControlTheUserWasIn();
};

void FocusMemoryTest::focusReturnsToTheControlTheUserWasIn_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("wayBack");
    QTest::newRow("About window, Enter") << "About1"
                                         << "Form3" << Qt::Key_Return;
    QTest::newRow("units dialog, Escape") << "Units1"
                                          << "Form4" << Qt::Key_Escape;
}

void FocusMemoryTest::focusReturnsToTheControlTheUserWasIn() {
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(Qt::Key, wayBack);
    Form1->PageControl1->setCurrentIndex(1);
    Form1->Memo2->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
    for (int visit = 1; visit <= 2; ++visit) {
        // What the menu bar and its popups do to the focus: the bar takes it
        // in its keyboard mode, and the toolkit may hand it on elsewhere
        // after a popup. Neither is where the user was.
        Form1->MainMenu1->setFocus(Qt::MenuBarFocusReason);
        Form1->PageControl1->tabBar()->setFocus(Qt::PopupFocusReason);
        QVERIFY(trigger(Form1, opener));
        QWidget* other = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == window)
                other = top;
        QVERIFY(other);
        QVERIFY(QTest::qWaitForWindowActive(other));
        QTest::keyClick(QApplication::focusWidget(), wayBack);
        QVERIFY2(QTest::qWaitForWindowActive(Form1), qPrintable(QString::number(visit)));
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
    }
}

QTEST_MAIN(FocusMemoryTest)
#include "focus_memory_test.moc"
