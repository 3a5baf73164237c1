// The windows' menu bars beyond their shortcuts: F10 drops down the first menu
// as Alt and its access key do, and Alt with a key that no access key claims
// types nothing.

#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit6.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using namespace cellforge::testing;

class MenuBarTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void f10OpensTheFirstMenuAsItsAccessKeyDoes_data();
    void f10OpensTheFirstMenuAsItsAccessKeyDoes();
    void altWithAnUnclaimedKeyTypesNothing_data();
    void altWithAnUnclaimedKeyTypesNothing();
    void altLetterThatAMainMenuItemHasActsAndTypesNothing();
};

void MenuBarTest::f10OpensTheFirstMenuAsItsAccessKeyDoes_data() {
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("firstMenu");
    QTest::addColumn<QString>("firstItem");
    // What choosing it shows: the structures section (File > New), or the player field.
    QTest::addColumn<QString>("chosenShows");
    QTest::newRow("main window") << "Form1"
                                 << "Arkiv1"
                                 << "Nytt1"
                                 << "[STRUCTURES]\r\n";
    QTest::newRow("buildings dialog") << "Form2"
                                      << "Spelare1"
                                      << "Multi11"
                                      << "MULTI1";
    QTest::newRow("infantry dialog") << "Form6"
                                     << "Spelare1"
                                     << "Multi11"
                                     << "MULTI1";
}

// The menu drops down with its first item highlighted, so that Return, the
// first key after F10, chooses it.
void MenuBarTest::f10OpensTheFirstMenuAsItsAccessKeyDoes() {
    QFETCH(QString, windowName);
    QFETCH(QString, firstMenu);
    QFETCH(QString, firstItem);
    QFETCH(QString, chosenShows);
    QWidget* window = Form1;
    cellforge::app::PlacementDialog* dialog = nullptr;
    if (windowName == QLatin1String("Form2"))
        window = dialog = openDialog(cellforge::Kind::Buildings);
    else if (windowName == QLatin1String("Form6"))
        window = dialog = openDialog(cellforge::Kind::Infantry);
    Form1->Memo1->setSectionText(QStringLiteral("[STRUCTURES]\r\n0=a\r\n"));
    const auto shown = [dialog] {
        return dialog ? field(dialog, 1)->text() : Form1->Memo1->sectionText();
    };
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    auto* menu = window->findChild<QMenu*>(firstMenu);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    auto* item = window->findChild<QAction*>(firstItem);
    QCOMPARE(menu->activeAction(), item);
    QVERIFY(shown() != chosenShows);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(shown(), chosenShows);
}

void MenuBarTest::altWithAnUnclaimedKeyTypesNothing_data() {
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+U in an editor") << "Form1" << int(Qt::Key_U) << alt << "u" << false;
    QTest::newRow("Alt+Shift+U in an editor")
        << "Form1" << int(Qt::Key_U) << (alt | int(Qt::ShiftModifier)) << "U" << false;
    QTest::newRow("Alt+D in a dialog's field") << "Form6" << int(Qt::Key_D) << alt << "d" << false;
    // AltGr: Ctrl+Alt as Windows sends it, a level shift under X11.
    QTest::newRow("AltGr as Ctrl+Alt in an editor")
        << "Form1" << int(Qt::Key_At) << (alt | int(Qt::ControlModifier)) << "@" << true;
    QTest::newRow("AltGr as a level shift in a dialog's field")
        << "Form6" << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << true;
}

void MenuBarTest::altWithAnUnclaimedKeyTypesNothing() {
    QFETCH(QString, windowName);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QWidget* target = nullptr;
    QString before;
    if (windowName == QLatin1String("Form1")) {
        Form1->Memo1->setFocus();
        Form1->Memo1->selectAll();
        target = Form1->Memo1;
        before = Form1->Memo1->sectionText();
    } else {
        openDialog(cellforge::Kind::Infantry);
        QVERIFY(QTest::qWaitForWindowActive(Form6));
        target = field(Form6, 2);
        target->setFocus();
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(target, &press);
    const QString after = windowName == QLatin1String("Form1") ? Form1->Memo1->sectionText()
                                                               : field(Form6, 2)->text();
    QCOMPARE(after, typed ? text : before);
}

// The main menu's shortcuts come before the rule of unclaimed Alt keys: an
// Alt+letter that an item has is that item's (the program's items have none;
// the test gives File > New one).
void MenuBarTest::altLetterThatAMainMenuItemHasActsAndTypesNothing() {
    Form1->Nytt1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    const QString header = Form1->Memo2->sectionText();
    Form1->Memo2->setSectionText(header + QStringLiteral("0=a\r\n"));
    Form1->PageControl1->setCurrentIndex(1);
    Form1->Memo2->setFocus();
    Form1->Memo2->selectAll();
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
    QTest::keyClick(Form1->Memo2, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(Form1->Memo2->sectionText(), header);
}

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
