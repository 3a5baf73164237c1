// How the windows come back after a switch: state, restored place and size;
// and what the window manager may do to a window meanwhile, played through
// its native window.

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/windows/Unit1.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using namespace cellforge::testing;

namespace {

// What a window manager does on its own: change a window's state without
// the program asking, e.g. drop the maximized state of a withdrawn window.
void windowManagerSetsState(QWidget* window, Qt::WindowStates state) {
    window->windowHandle()->setWindowStates(state);
    QTRY_COMPARE(window->windowState(), state);
}

} // namespace

class WindowGeometryTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void comesBackMaximizedWhenTheStateWasDropped_data();
    void comesBackMaximizedWhenTheStateWasDropped();
    void maximizesWhenTheWindowManagerRefusedAFixedSize();
    void cornerBeforeTheMaximizedStateKeepsTheRestoredPlace();
};

void WindowGeometryTest::comesBackMaximizedWhenTheStateWasDropped_data() {
    QTest::addColumn<QString>("windowName");
    QTest::newRow("main window, while a dialog shows") << "Form1";
    QTest::newRow("ships dialog, while hidden") << "Form5";
}

void WindowGeometryTest::comesBackMaximizedWhenTheStateWasDropped() {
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
        Form5->cancelButton()->click();
    QTRY_VERIFY(!window->isVisible());
    windowManagerSetsState(window, Qt::WindowNoState);

    if (mainWindow)
        Form4->cancelButton()->click();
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

void WindowGeometryTest::maximizesWhenTheWindowManagerRefusedAFixedSize() {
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

// A window manager may move a window whose size is fixed into the screen's
// corner before it tells the maximized state; the restored place stays the
// one before, which the window comes back to after a visit in which the state
// was dropped.
void WindowGeometryTest::cornerBeforeTheMaximizedStateKeepsTheRestoredPlace() {
    Form1->showNormal();
    QTRY_VERIFY(!Form1->isMaximized());
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), QPoint(222, 167));
    QTest::qWait(20);

    // Both in one go, as the window manager sends them.
    Form1->windowHandle()->setGeometry(
        QRect(Form1->screen()->availableGeometry().topLeft(), Form1->size()));
    windowManagerSetsState(Form1, Qt::WindowMaximized);

    openDialog(cellforge::Kind::Units);
    QTRY_VERIFY(!Form1->isVisible());
    windowManagerSetsState(Form1, Qt::WindowNoState);
    Form4->cancelButton()->click();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_VERIFY(Form1->isMaximized());

    Form1->showNormal();
    QTRY_VERIFY(!Form1->isMaximized());
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), QPoint(222, 167));
}

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
