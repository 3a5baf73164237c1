// The road of a placement through the program: Create menu, the dialog's menus
// and fields, Enter, and what stands in the kind's editor afterwards, which
// window shows and what the error box said.

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/prompts/error_box.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_prompts.h"

using cellforge::Kind;
using cellforge::app::PlacementDialog;
using namespace cellforge::testing;

Q_DECLARE_METATYPE(Kind)

class PlacementRoadTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void road_data();
    void road();
    void waitCursorIsGoneAfterAStoppedRun();
    void inputQueuedDuringARunActsOnNothing_data();
    void inputQueuedDuringARunActsOnNothing();
};

namespace {

// Script steps: "open" is the Create menu item, "choices" every choice that
// fillDialog() makes, "N=text" types into EditN, "enter" presses Enter in the
// last field typed into, anything else is the name of a menu item of the dialog.
void addRow(const char* name, Kind kind, const QStringList& script, const QStringList& lines,
            const QStringList& errors, bool dialogStaysShown) {
    QTest::newRow(name) << kind << script << lines << errors << dialogStaysShown;
}

const QStringList kUnitsBase{"open", "choices"};

} // namespace

void PlacementRoadTest::road_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("lines"); // after the header, each ended by CR LF
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("dialogStaysShown");

    addRow("units worked example, then a second run", Kind::Units,
           kUnitsBase + QStringList{"4=1000", "5=1002", "enter", "open", "Multi21", "Pillbox1",
                                    "West1", "4=1010", "5=1010", "enter"},
           {"0=MULTI2,1TNK,256,1000,64,Guard,None", "1=MULTI2,1TNK,256,1001,64,Guard,None",
            "2=MULTI2,1TNK,256,1002,64,Guard,None", "3=MULTI2,1TNK,256,1010,64,Guard,None"},
           {}, false);
    addRow("buildings step by the footprint", Kind::Buildings,
           {"open", "Multi11", "Powerplant1", "North1", "4=500", "5=505", "enter"},
           {"0=MULTI1,POWR,256,500,0,None,1,0", "1=MULTI1,POWR,256,502,0,None,1,0",
            "2=MULTI1,POWR,256,504,0,None,1,0"},
           {}, false);
    addRow("infantry in every place of the square", Kind::Infantry,
           {"open", "Multi31", "Riflesoldier1", "South1", "Hunt1", "4=2000", "5=2001", "enter"},
           {"0=MULTI3,E1,256,2000,128,Hunt,0,None", "1=MULTI3,E1,256,2000,128,Hunt,1,None",
            "2=MULTI3,E1,256,2000,128,Hunt,2,None", "3=MULTI3,E1,256,2000,128,Hunt,3,None",
            "4=MULTI3,E1,256,2000,128,Hunt,4,None", "5=MULTI3,E1,256,2001,128,Hunt,0,None",
            "6=MULTI3,E1,256,2001,128,Hunt,1,None", "7=MULTI3,E1,256,2001,128,Hunt,2,None",
            "8=MULTI3,E1,256,2001,128,Hunt,3,None", "9=MULTI3,E1,256,2001,128,Hunt,4,None"},
           {}, false);
    addRow(
        "infantry in one place of the square", Kind::Infantry,
        {"open", "Multi31", "Riflesoldier1", "South1", "Hunt1", "9=2", "4=2000", "5=2001", "enter"},
        {"0=MULTI3,E1,256,2000,128,Hunt,2,None", "1=MULTI3,E1,256,2001,128,Hunt,2,None"}, {},
        false);
    addRow("civilian and a typed order", Kind::Infantry,
           {"open", "MULTI81", "C71", "East1", "8=Capture", "4=5", "5=5", "enter"},
           {"0=MULTI8,C7,256,5,192,Capture,0,None", "1=MULTI8,C7,256,5,192,Capture,1,None",
            "2=MULTI8,C7,256,5,192,Capture,2,None", "3=MULTI8,C7,256,5,192,Capture,3,None",
            "4=MULTI8,C7,256,5,192,Capture,4,None"},
           {}, false);
    addRow("ships have the units format", Kind::Ships,
           {"open", "Multi41", "Submarine1", "East1", "Harvest1", "3=300", "4=7", "5=7", "enter"},
           {"0=MULTI4,SS,300,7,192,Harvest,None"}, {}, false);
    addRow("first after last appends nothing and closes", Kind::Units,
           kUnitsBase + QStringList{"4=5", "5=4", "enter"}, {}, {}, false);
    addRow("negative positions", Kind::Units, kUnitsBase + QStringList{"4=-2", "5=0", "enter"},
           {"0=MULTI2,1TNK,256,-2,64,Guard,None", "1=MULTI2,1TNK,256,-1,64,Guard,None",
            "2=MULTI2,1TNK,256,0,64,Guard,None"},
           {}, false);
    addRow("hexadecimal and signed texts are written plainly", Kind::Units,
           kUnitsBase + QStringList{"4= $3E8", "5=1001", "6=+1", "enter"},
           {"0=MULTI2,1TNK,256,1000,64,Guard,None", "1=MULTI2,1TNK,256,1001,64,Guard,None"}, {},
           false);
    addRow("bad first position", Kind::Units, kUnitsBase + QStringList{"4=abc", "5=1002", "enter"},
           {}, {"'abc' är ett ogiltigt heltalsvärde."}, true);
    addRow("bad last position", Kind::Ships,
           {"open", "Multi11", "Cruiser1", "Guard1", "4=1", "5=1000 ", "enter"}, {},
           {"'1000 ' är ett ogiltigt heltalsvärde."}, true);
    addRow("bad spacing after one line", Kind::Units,
           kUnitsBase + QStringList{"4=10", "5=20", "6=x", "enter"},
           {"0=MULTI2,1TNK,256,10,64,Guard,None"}, {"'x' är ett ogiltigt heltalsvärde."}, true);
    addRow("overflow after the last position", Kind::Units,
           kUnitsBase + QStringList{"4=2147483647", "5=2147483647", "enter"},
           {"0=MULTI2,1TNK,256,2147483647,64,Guard,None"}, {"Heltalsspill."}, true);
    addRow("spacing of zero is refused", Kind::Units,
           kUnitsBase + QStringList{"4=1", "5=2", "6=0", "enter"}, {},
           {"The spacing '0' must be greater than 0."}, true);
    addRow("oversize run is refused", Kind::Units,
           kUnitsBase + QStringList{"4=0", "5=2000000000", "enter"}, {},
           {"This run would add 2000000001 lines; a run may add at most 1000000."}, true);
    addRow("a stopped run, mended, appends after its lines", Kind::Units,
           kUnitsBase + QStringList{"4=10", "5=11", "6=x", "enter", "6=1", "enter"},
           {"0=MULTI2,1TNK,256,10,64,Guard,None", "1=MULTI2,1TNK,256,10,64,Guard,None",
            "2=MULTI2,1TNK,256,11,64,Guard,None"},
           {"'x' är ett ogiltigt heltalsvärde."}, false);
}

void PlacementRoadTest::road() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, script);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errors);
    QFETCH(bool, dialogStaysShown);
    FakePrompts prompts;
    // Another kind's tab is showing; the run must not change that.
    const int shownTab = (static_cast<int>(kind) + 1) % 4;
    Form1->PageControl1->setCurrentIndex(shownTab);

    PlacementDialog* dialog = dialogOf(kind);
    QLineEdit* lastTyped = nullptr;
    QStringList textsBeforeOk;
    for (const QString& step : script) {
        if (step == QLatin1String("open")) {
            QVERIFY(openDialog(kind)->isVisible());
        } else if (step == QLatin1String("choices")) {
            for (const QString& item : everyChoiceOf(kind))
                QVERIFY2(trigger(dialog, item), qPrintable(item));
        } else if (step == QLatin1String("enter")) {
            QVERIFY(lastTyped);
            textsBeforeOk = fieldTexts(dialog);
            QTest::keyClick(lastTyped, Qt::Key_Return);
        } else if (const qsizetype equals = step.indexOf('='); equals > 0) {
            lastTyped = field(dialog, step.left(equals).toInt());
            QVERIFY2(lastTyped, qPrintable(step));
            typeInto(lastTyped, step.mid(equals + 1));
        } else {
            QVERIFY2(trigger(dialog, step), qPrintable(step));
        }
    }

    QString expected =
        QString::fromLatin1(cellforge::kindTraits(kind).sectionHeader.data()) + "\r\n";
    for (const QString& line : lines)
        expected += line + "\r\n";
    QCOMPARE(Form1->editorFor(kind).sectionText(), expected);

    QStringList expectedErrors;
    for (const QString& error : errors)
        expectedErrors << cellforge::app::errorBoxTitle() + '|' + error;
    QCOMPARE(prompts.errors, expectedErrors);

    QCOMPARE(dialog->isVisible(), dialogStaysShown);
    QCOMPARE(Form1->isVisible(), !dialogStaysShown);
    if (dialogStaysShown)
        QCOMPARE(fieldTexts(dialog), textsBeforeOk);
    QCOMPARE(Form1->PageControl1->currentIndex(), shownTab);
}

void PlacementRoadTest::waitCursorIsGoneAfterAStoppedRun() {
    FakePrompts prompts;
    QCursor* duringBox = nullptr;
    prompts.whileErrorShows = [&] { duringBox = QApplication::overrideCursor(); };
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("abc"), QStringLiteral("1")));
    PlacementDialog* dialog = Form4;
    pressEnter(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(duringBox, nullptr); // the box is not shown under a wait cursor
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void PlacementRoadTest::inputQueuedDuringARunActsOnNothing_data() {
    QTest::addColumn<bool>("stopped"); // by a spacing that is no integer
    QTest::newRow("a run that completes") << false;
    QTest::newRow("a run stopped by its spacing") << true;
}

// Keys, clicks and drops that the user gives while a run holds the program
// wait in the queue; by the time they would act, the dialog they were meant
// for may be hidden. None of them acts: no second Ok, no letter or dropped
// text in a field, no menu dropped down.
void PlacementRoadTest::inputQueuedDuringARunActsOnNothing() {
    QFETCH(bool, stopped);
    FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    PlacementDialog* dialog = Form4;
    if (stopped)
        typeInto(field(dialog, 6), QStringLiteral("s"));
    const QString spacing = field(dialog, 6)->text();
    const QPoint centre = dialog->okButton()->rect().center();
    QCoreApplication::postEvent(
        dialog->okButton(),
        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    QCoreApplication::postEvent(
        field(dialog, 6),
        new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCoreApplication::postEvent(dialog->okButton(),
                                new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                dialog->okButton()->mapToGlobal(centre),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(dialog->okButton(),
                                new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                dialog->okButton()->mapToGlobal(centre),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    // A press on the title of the dialog's first menu, which would drop it down.
    QMenuBar* bar = dialog->findChild<QMenuBar*>();
    const QPoint title = bar->actionGeometry(bar->actions().first()).center();
    QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonPress, title,
                                                     bar->mapToGlobal(title), Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    // Text dragged from another program and dropped on the spacing.
    QMimeData dragged;
    dragged.setText(QStringLiteral("9"));
    const QPoint into = field(dialog, 6)->rect().center();
    QCoreApplication::postEvent(
        field(dialog, 6),
        new QDragEnterEvent(into, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        field(dialog, 6),
        new QDragMoveEvent(into, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        field(dialog, 6),
        new QDropEvent(QPointF(into), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier));
    pressEnter(dialog);
    QTest::qWait(50);
    QCOMPARE(Form1->Memo2->lineCount(), stopped ? 2 : 4);
    QCOMPARE(prompts.errors.size(), stopped ? 1 : 0);
    QCOMPARE(field(dialog, 6)->text(), spacing);
    QCOMPARE(dialog->isVisible(), stopped);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

QTEST_MAIN(PlacementRoadTest)
#include "placement_road_test.moc"
