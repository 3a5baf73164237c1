// The main menu's and the dialogs' keys beyond the shortcuts: F10.

#include <QMenu>
#include <QTest>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit6.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using namespace cellforge::testing;

class MenuShortcutsTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void f10OpensTheFirstMenu_data();
    void f10OpensTheFirstMenu();
};

void MenuShortcutsTest::f10OpensTheFirstMenu_data() {
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("firstMenu");
    QTest::newRow("main window") << "Form1"
                                 << "Arkiv1";
    QTest::newRow("buildings dialog") << "Form2"
                                      << "Spelare1";
    QTest::newRow("infantry dialog") << "Form6"
                                     << "Spelare1";
}

void MenuShortcutsTest::f10OpensTheFirstMenu() {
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

QTEST_MAIN(MenuShortcutsTest)
#include "menu_shortcuts_test.moc"
