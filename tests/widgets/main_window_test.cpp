// The shell: start-up, the main window and its menu, the window switch, the
// close rule, the end of the program, the error box and the About window.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/look/window_font.h"
#include "app/prompts/error_box.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "logic/errors.h"
#include "modal_handler.h"
#include "window_watch.h"

using cellforge::Kind;
using namespace cellforge::app;
using namespace cellforge::testing;

namespace {

int visibleWindows() {
    return static_cast<int>(visibleProgramWindows().size());
}

QString allSections() {
    return Form1->Memo1->sectionText() + Form1->Memo2->sectionText() + Form1->Memo3->sectionText() +
           Form1->Memo4->sectionText();
}

// The ways back from a dialog or the About window to the main window.
enum class WayBack { OkClicked, Enter, OkAfterARun, Cancel, Escape, CloseBox };

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(WayBack)

class MainWindowTest : public cellforge::testing::FreshProgramTest {
    Q_OBJECT
private slots:
    void startsWithTheMainWindowAloneMaximized();
    void menuItems_data();
    void menuItems();
    void fontIsTheWindowsAndInherited();
    void restoredSizeIsFixedAndMaximizingLiftsIt();
    void everySwitchShowsOneWindowAtATime_data();
    void everySwitchShowsOneWindowAtATime();
    void mainWindowComesBackAsItLeft_data();
    void mainWindowComesBackAsItLeft();
    void closeRequestOfAnOtherWindowSwitchesBack_data();
    void closeRequestOfAnOtherWindowSwitchesBack();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();
    void newResetsAllFourEditors();
    void errorBoxShowsTheMessageAndTheProgramGoesOn_data();
    void errorBoxShowsTheMessageAndTheProgramGoesOn();
    void aboutWindowLayout();
    void aboutWindowKeys();
    void aboutWindowIsCentredFirstThenWhereItWasLeft();
};

void MainWindowTest::startsWithTheMainWindowAloneMaximized() {
    QCOMPARE(visibleWindows(), 1);
    QVERIFY(Form1->isVisible());
    QVERIFY(Form1->isMaximized());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Cellforge"));
    QCOMPARE(Form1->PageControl1->currentIndex(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->PageControl1->tabBar());
    QVERIFY(!QApplication::windowIcon().isNull());
    // The buildings dialog has a picture of its own.
    QVERIFY(!Form2->windowIcon().isNull());
    QVERIFY(Form2->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey());
    QVERIFY(!Form2->windowIcon().pixmap(32).isNull());

    const QStringList captions = {"Structures", "Units", "Ships", "Infantry"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(Form1->PageControl1->tabText(i), captions[i]);
        auto* memo = Form1->findChild<SectionEditor*>(QStringLiteral("Memo%1").arg(i + 1));
        QVERIFY(memo);
        QCOMPARE(memo->parentWidget()->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        QCOMPARE(memo->accessibleName(), captions[i]);
        QCOMPARE(memo->lineCount(), 1);
    }
}

void MainWindowTest::menuItems_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuCaption");
    // Items as "name|caption|shortcut|enabled", separators as "N1|-".
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "Arkiv1"
                          << "&File"
                          << QStringList{"Nytt1|&New|Ctrl+N|1", "N1|-", "Avsluta1|&Quit|Ctrl+Q|1"};
    QTest::newRow("Edit") << "Edit1"
                          << "&Edit"
                          << QStringList{"Undo1|Undo|Ctrl+Z|0",
                                         "N2|-",
                                         "Cut1|&Cut|Ctrl+X|1",
                                         "Copy1|Copy|Ctrl+C|1",
                                         "Paste1|Paste|Ctrl+V|1",
                                         "N3|-",
                                         "Selectall1|Select all|Ctrl+A|1",
                                         "Setfont1|Set font...||1"};
    QTest::newRow("Create") << "Byggnader1"
                            << "&Create"
                            << QStringList{"Skapabyggnader1|&Buildings||1", "Units1|&Units||1",
                                           "Ships1|&Ships||1", "Infantry1|&Infantry||1"};
    QTest::newRow("Help") << "Help1"
                          << "&Help" << QStringList{"About1|&About...||1"};
}

void MainWindowTest::menuItems() {
    QFETCH(QString, menu);
    QFETCH(QString, menuCaption);
    QFETCH(QStringList, items);
    auto* bar = Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    auto* dropDown = bar->findChild<QMenu*>(menu);
    QVERIFY(dropDown);
    QCOMPARE(dropDown->title(), menuCaption);
    const QList<QAction*> actions = dropDown->actions();
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split('|');
        QAction* item = actions[i];
        QCOMPARE(item->objectName(), expected[0]);
        if (expected[1] == "-") {
            QVERIFY(item->isSeparator());
            continue;
        }
        QCOMPARE(item->text(), expected[1]);
        QCOMPARE(item->shortcut(), QKeySequence(expected[2]));
        QCOMPARE(item->isEnabled(), expected[3] == "1");
    }
}

void MainWindowTest::fontIsTheWindowsAndInherited() {
    QCOMPARE(Form1->font().family(), cellforge::app::windowFace());
    QCOMPARE(Form1->font().pointSize(), 8);
    const QList<QWidget*> controls = {Form1->PageControl1, Form1->PageControl1->tabBar(),
                                      Form1->TabSheet1,    Form1->Memo1,
                                      Form1->Memo2,        Form1->Memo3,
                                      Form1->Memo4};
    for (QWidget* control : controls) {
        QCOMPARE(control->font(), Form1->font());
        QVERIFY2(control->font().resolveMask() == 0 || !control->testAttribute(Qt::WA_SetFont),
                 qPrintable(control->objectName()));
    }
}

void MainWindowTest::restoredSizeIsFixedAndMaximizingLiftsIt() {
    QVERIFY(Form1->maximumSize().width() > 466);
    Form1->showNormal();
    QTRY_COMPARE(Form1->centralWidget()->size(), QSize(466, 298));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());

    Form1->showMaximized();
    QTRY_VERIFY(Form1->isMaximized() && Form1->width() > 467);
    QVERIFY(Form1->minimumSize() != Form1->maximumSize());

    Form1->showNormal();
    QTRY_COMPARE(Form1->size(), Form1->maximumSize());
    QCOMPARE(Form1->centralWidget()->size(), QSize(466, 298));
}

void MainWindowTest::everySwitchShowsOneWindowAtATime_data() {
    QTest::addColumn<QString>("opener"); // the main window's menu item
    QTest::addColumn<QString>("window");
    QTest::addColumn<Kind>("kind"); // of a dialog
    QTest::addColumn<WayBack>("way");
    QTest::newRow("About, Ok clicked") << "About1"
                                       << "Form3" << Kind::Units << WayBack::OkClicked;
    QTest::newRow("About, Enter") << "About1"
                                  << "Form3" << Kind::Units << WayBack::Enter;
    QTest::newRow("About, close box") << "About1"
                                      << "Form3" << Kind::Units << WayBack::CloseBox;
    const struct {
        const char* name;
        const char* opener;
        const char* window;
        Kind kind;
    } dialogs[] = {{"buildings", "Skapabyggnader1", "Form2", Kind::Buildings},
                   {"units", "Units1", "Form4", Kind::Units},
                   {"ships", "Ships1", "Form5", Kind::Ships},
                   {"infantry", "Infantry1", "Form6", Kind::Infantry}};
    const struct {
        const char* name;
        WayBack way;
    } ways[] = {{"Ok after a run", WayBack::OkAfterARun},
                {"Cancel clicked", WayBack::Cancel},
                {"Esc", WayBack::Escape},
                {"close box", WayBack::CloseBox}};
    for (const auto& dialog : dialogs) {
        for (const auto& way : ways)
            QTest::addRow("%s, %s", dialog.name, way.name)
                << dialog.opener << dialog.window << dialog.kind << way.way;
    }
}

// Into a window through the main menu and back, twice, since only the first
// showing centres the window: the watch sees every show and hide.
void MainWindowTest::everySwitchShowsOneWindowAtATime() {
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(Kind, kind);
    QFETCH(WayBack, way);
    QWidget* other = nullptr;
    for (QWidget* candidate : programWindows())
        other = candidate->objectName() == window ? candidate : other;
    QVERIFY(other);

    OneVisibleWindowWatch watch;
    QStringList expectedSteps;
    for (int visit = 0; visit < 2; ++visit) {
        if (way == WayBack::OkAfterARun)
            QVERIFY(fillDialog(kind, QStringLiteral("1"), QStringLiteral("2")));
        else
            QVERIFY(trigger(Form1, opener));
        QVERIFY(QTest::qWaitForWindowActive(other));
        QVERIFY2(watch.breaches.isEmpty(), watch.breachReport().constData());
        QCOMPARE(visibleProgramWindows(), QList<QWidget*>{other});
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == other);

        QWidget* focus = QApplication::focusWidget();
        auto* placement = qobject_cast<PlacementDialog*>(other);
        switch (way) {
        case WayBack::OkClicked:
            QTest::mouseClick(Form3->Button1, Qt::LeftButton);
            break;
        case WayBack::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case WayBack::OkAfterARun:
            pressEnter(placement);
            break;
        case WayBack::Cancel:
            QTest::mouseClick(placement->cancelButton(), Qt::LeftButton);
            break;
        case WayBack::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case WayBack::CloseBox:
            QVERIFY(!other->close());
            break;
        }
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY2(watch.breaches.isEmpty(), watch.breachReport().constData());
        QCOMPARE(visibleProgramWindows(), QList<QWidget*>{Form1});
        expectedSteps << "hidden Form1"
                      << "shown " + window << "hidden " + window << "shown Form1";
    }
    QCOMPARE(watch.steps, expectedSteps);
    if (way == WayBack::OkAfterARun) {
        // Positions 1 and 2 in each visit: buildings step by their footprint of
        // 2, infantry take five lines to a position.
        const int perVisit = kind == Kind::Buildings ? 1 : kind == Kind::Infantry ? 10 : 2;
        QCOMPARE(Form1->editorFor(kind).lineCount(), 1 + 2 * perVisit);
    }
}

void MainWindowTest::mainWindowComesBackAsItLeft_data() {
    QTest::addColumn<bool>("maximized");
    QTest::newRow("maximized") << true;
    QTest::newRow("restored") << false;
}

void MainWindowTest::mainWindowComesBackAsItLeft() {
    QFETCH(bool, maximized);
    if (!maximized) {
        Form1->showNormal();
        QTRY_VERIFY(!Form1->isMaximized());
    }
    // Where a restored window stands after showNormal() is the window manager's
    // business; the size and the state are the program's.
    const QSize before = Form1->size();
    Form1->PageControl1->setCurrentIndex(1);
    Form1->Memo2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);

    OneVisibleWindowWatch watch;
    Form1->Units1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QCOMPARE(visibleWindows(), 1);
    Form4->cancelButton()->click();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    QVERIFY2(watch.breaches.isEmpty(), watch.breachReport().constData());
    QCOMPARE(Form1->isMaximized(), maximized);
    QCOMPARE(Form1->size(), before);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Memo2);
}

void MainWindowTest::closeRequestOfAnOtherWindowSwitchesBack_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::newRow("buildings dialog") << "Skapabyggnader1"
                                      << "Form2";
    QTest::newRow("About window") << "About1"
                                  << "Form3";
    QTest::newRow("units dialog") << "Units1"
                                  << "Form4";
    QTest::newRow("ships dialog") << "Ships1"
                                  << "Form5";
    QTest::newRow("infantry dialog") << "Infantry1"
                                     << "Form6";
}

void MainWindowTest::closeRequestOfAnOtherWindowSwitchesBack() {
    QFETCH(QString, opener);
    QFETCH(QString, window);
    Form1->Memo3->appendLine("kept");
    const QString sections = allSections();
    QWidget* other = nullptr;
    for (QWidget* candidate : programWindows())
        other = candidate->objectName() == window ? candidate : other;
    QPointer<QWidget> alive(other);

    for (int visit = 0; visit < 2; ++visit) {
        OneVisibleWindowWatch watch;
        QVERIFY(trigger(Form1, opener));
        QVERIFY(QTest::qWaitForWindowActive(other));
        QVERIFY(!Form1->isVisible());
        QVERIFY(!other->close());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY(!other->isVisible());
        QVERIFY2(watch.breaches.isEmpty(), watch.breachReport().constData());
    }
    QVERIFY(alive);
    QCOMPARE(allSections(), sections);
}

void MainWindowTest::closingTheMainWindowEndsTheProgram_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+Q") << 0;
    QTest::newRow("Quit item") << 1;
    QTest::newRow("close box") << 2;
}

void MainWindowTest::closingTheMainWindowEndsTheProgram() {
    QFETCH(int, way);
    Form1->Memo1->appendLine("unsaved");
    QTimer::singleShot(0, [way] {
        if (way == 0)
            QTest::keyClick(Form1->PageControl1->tabBar(), Qt::Key_Q, Qt::ControlModifier);
        else if (way == 1)
            Form1->Avsluta1->trigger();
        else
            Form1->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Form1->isVisible());
}

void MainWindowTest::newResetsAllFourEditors() {
    Form1->Memo1->setSectionText(QStringLiteral("typed over the header"));
    Form1->Memo2->appendLine("0,x");
    Form1->Memo4->clear();
    Form1->PageControl1->setCurrentIndex(2);
    QTest::keyClick(Form1->PageControl1->tabBar(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(allSections(), QStringLiteral("[STRUCTURES]\r\n[UNITS]\r\n[SHIPS]\r\n[INFANTRY]\r\n"));
    QCOMPARE(Form1->PageControl1->currentIndex(), 2);
}

void MainWindowTest::errorBoxShowsTheMessageAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("overflow") << 0 << QStringLiteral("Heltalsspill.");
    QTest::newRow("conversion") << 1 << QStringLiteral("'1x' är ett ogiltigt heltalsvärde.");
    QTest::newRow("conversion of markup, shown as it stands")
        << 3 << QStringLiteral("'<b>x</b>' är ett ogiltigt heltalsvärde.");
    QTest::newRow("any other error") << 2 << QStringLiteral("bad thing.");
}

void MainWindowTest::errorBoxShowsTheMessageAndTheProgramGoesOn() {
    QFETCH(int, error);
    QFETCH(QString, text);
    // Restored, so that "over the window" and "on the screen" differ.
    Form1->showNormal();
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), QPoint(222, 167));
    QTRY_VERIFY(Form1->isActiveWindow());
    QPoint boxCentre;
    QString title, shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modalOverAll = false;
    cellforge::testing::ModalHandler handler([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        // Plain text: a field's markup is not taken for formatting.
        shown = box->textFormat() == Qt::PlainText ? box->text() : "formatted: " + box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        modalOverAll = box->windowModality() == Qt::ApplicationModal;
        boxCentre = box->frameGeometry().center();
        box->button(QMessageBox::Ok)->click();
    });
    OneVisibleWindowWatch watch;
    bool rest = false;
    guarded([&] {
        if (error == 0)
            throw cellforge::EIntOverflow();
        if (error == 1)
            throw cellforge::EConvertError("1x");
        if (error == 3)
            throw cellforge::EConvertError("<b>x</b>");
        throw std::runtime_error("bad thing");
        rest = true;
    });
    QVERIFY(handler.handled());
    QCOMPARE(watch.steps, QStringList()); // the box neither hides nor shows a window of the six
    QVERIFY(!rest);
    QCOMPARE(title, QStringLiteral("main_window_test"));
    QCOMPARE(title, errorBoxTitle());
    QCOMPARE(shown, text);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modalOverAll);
    const QPoint offCentre = boxCentre - Form1->frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 4,
             qPrintable(QString::number(offCentre.manhattanLength())));
    QCOMPARE(visibleWindows(), 1);
    QVERIFY(Form1->isVisible());
}

void MainWindowTest::aboutWindowLayout() {
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QCOMPARE(Form3->windowTitle(), QStringLiteral("About Cellforge"));
    QCOMPARE(Form3->size(), QSize(210, 129));
    QCOMPARE(Form3->minimumSize(), Form3->maximumSize());
    const Qt::WindowFlags flags = Form3->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!Form3->windowIcon().isNull());
    QVERIFY(Form3->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey());
    QCOMPARE(Form3->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(Form3->font().family(), cellforge::app::windowFace());
    QCOMPARE(Form3->font().pointSize(), 8);

    QCOMPARE(Form3->Image1->geometry(), QRect(70, 8, 76, 52));
    QVERIFY(!Form3->Image1->pixmap().isNull());
    QCOMPARE(Form3->Label1->text(), QStringLiteral("Cellforge v 1.0"));
    QCOMPARE(Form3->Label1->pos(), QPoint(8, 72));
    QCOMPARE(Form3->Label1->height(), 13);
    QCOMPARE(Form3->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(Form3->Button1->text(), QStringLiteral("&Ok"));
    QCOMPARE(Form3->Button1->geometry(), QRect(72, 96, 75, 25));
    QVERIFY(Form3->Button1->isDefault());
    QTRY_COMPARE(QApplication::focusWidget(), Form3->Button1);
}

void MainWindowTest::aboutWindowKeys() {
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QTest::keyClick(Form3, Qt::Key_Escape);
    QVERIFY(Form3->isVisible());
    QVERIFY(!Form1->isVisible());
    QTest::keyClick(Form3->Button1, Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(!Form3->isVisible());
}

void MainWindowTest::aboutWindowIsCentredFirstThenWhereItWasLeft() {
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint offCentre = Form3->frameGeometry().center() - screen.center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString::number(offCentre.manhattanLength())));
    Form3->move(10, 20);
    Form3->Button1->click();
    Form1->About1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QCOMPARE(Form3->pos(), QPoint(10, 20));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
