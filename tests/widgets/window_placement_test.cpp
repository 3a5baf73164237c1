// How the windows come back after a switch: state, restored place and size,
// and the control the user was in; and what the window manager may do to a
// window meanwhile, played through its native window.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "app/Unit5.h"
#include "app/window_placement.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::app::WindowPlacement;
using namespace cellforge::testing;

namespace {

// What a window manager does on its own: change a window's state without
// the program asking, e.g. drop the maximized state of a withdrawn window.
void windowManagerSetsState(QWidget* window, Qt::WindowStates state) {
    window->windowHandle()->setWindowStates(state);
    QTRY_COMPARE(window->windowState(), state);
}

} // namespace

class WindowPlacementTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void comesBackMaximizedWhenTheStateWasDropped_data();
    void comesBackMaximizedWhenTheStateWasDropped();
    void maximizesWhenTheWindowManagerRefusedAFixedSize();
    void focusReturnsToTheControlTheUserWasIn_data();
    void focusReturnsToTheControlTheUserWasIn();
    void editRuleReadsTheControlTheUserWasIn();
    void f10OpensTheFirstMenu_data();
    void f10OpensTheFirstMenu();
};

void WindowPlacementTest::comesBackMaximizedWhenTheStateWasDropped_data() {
    QTest::addColumn<QString>("windowName");
    QTest::newRow("main window, while a dialog shows") << "Form1";
    QTest::newRow("ships dialog, while hidden") << "Form5";
}

void WindowPlacementTest::comesBackMaximizedWhenTheStateWasDropped() {
    QFETCH(QString, windowName);
    const bool mainWindow = windowName == QLatin1String("Form1");
    if (!mainWindow) {
        openDialog(cellforge::Kind::Ships);
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        Form5->showMaximized();
        QTRY_VERIFY(Form5->isMaximized());
    }
    QWidget* window = mainWindow ? static_cast<QWidget*>(Form1) : Form5;
    const QSize restoredSize =
        mainWindow ? QSize(466, 298 + Form1->MainMenu1->height()) : Form5->minimumSizeHint();

    // Away from the window, the window manager drops its maximized state.
    if (mainWindow)
        openDialog(cellforge::Kind::Units);
    else
        Form5->Button2->click();
    QTRY_VERIFY(!window->isVisible());
    windowManagerSetsState(window, Qt::WindowNoState);

    if (mainWindow)
        Form4->Button2->click();
    else
        openDialog(cellforge::Kind::Ships);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // (The size it then takes is the window manager's: the offscreen platform
    // gives a shown window back the size it had hidden, before the maximize
    // reaches it. The user-level suite sees the full size.)
    QTRY_VERIFY(window->isMaximized());

    window->showNormal();
    QTRY_VERIFY(!window->isMaximized());
    QTRY_COMPARE(window->size(), restoredSize);
}

void WindowPlacementTest::maximizesWhenTheWindowManagerRefusedAFixedSize() {
    // Restored, the main window's size is fixed by equal limits; a window
    // manager may refuse to maximize a window so fixed. It does so here at
    // once, before the program sees the event loop again.
    Form1->showNormal();
    QTRY_VERIFY(!Form1->isMaximized());
    const QSize restoredSize(466, 298 + Form1->MainMenu1->height());
    QTRY_COMPARE(Form1->size(), restoredSize);
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());

    Form1->setWindowState(Qt::WindowMaximized);
    windowManagerSetsState(Form1, Qt::WindowNoState);

    // The program lifts the limits and asks again, which the window manager grants.
    QTRY_VERIFY(Form1->isMaximized());
    QTRY_VERIFY(Form1->width() > restoredSize.width() + 1);
    Form1->showNormal();
    QTRY_COMPARE(Form1->size(), restoredSize);
    QCOMPARE(Form1->minimumSize(), restoredSize);
}

void WindowPlacementTest::focusReturnsToTheControlTheUserWasIn_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("wayBack");
    QTest::newRow("About window, Enter") << "About1"
                                         << "Form3" << Qt::Key_Return;
    QTest::newRow("units dialog, Escape") << "Units1"
                                          << "Form4" << Qt::Key_Escape;
}

void WindowPlacementTest::focusReturnsToTheControlTheUserWasIn() {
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

void WindowPlacementTest::editRuleReadsTheControlTheUserWasIn() {
    Form1->Memo3->selectAll();
    Form1->PageControl1->setCurrentIndex(2);
    Form1->Memo3->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo3);
    // The menu bar's keyboard mode: the bar holds the focus.
    Form1->MainMenu1->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(Form1->focusedSectionEditor(), Form1->Memo3);
    Form1->Edit1Click();
    QVERIFY(Form1->Copy1->isEnabled());
    QVERIFY(Form1->Selectall1->isEnabled());
}

void WindowPlacementTest::f10OpensTheFirstMenu_data() {
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("firstMenu");
    QTest::newRow("main window") << "Form1"
                                 << "Arkiv1";
    QTest::newRow("buildings dialog") << "Form2"
                                      << "Spelare1";
    QTest::newRow("infantry dialog") << "Form6"
                                     << "Spelare1";
}

void WindowPlacementTest::f10OpensTheFirstMenu() {
    QFETCH(QString, windowName);
    QFETCH(QString, firstMenu);
    QWidget* window = Form1;
    if (windowName == QLatin1String("Form2"))
        window = openDialog(cellforge::Kind::Buildings);
    else if (windowName == QLatin1String("Form6"))
        window = openDialog(cellforge::Kind::Infantry);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    auto* menu = window->findChild<QMenu*>(firstMenu);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
