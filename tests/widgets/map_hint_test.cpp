// The hint of the dialogs' position fields: what a screen reader reads as
// their description, the picture of the run on the map with what the
// sections already hold, where the hint stands and what closes it.

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/map_hint/map_hint.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "logic/run_map.h"

using cellforge::Kind;
using cellforge::app::MapHint;
using cellforge::app::MapView;
using namespace cellforge::testing;
namespace colours = cellforge::app::map_colours;

class MapHintTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void fieldsDescribeWhatOkDoes_data();
    void fieldsDescribeWhatOkDoes();
    void descriptionsCountWhatTheSectionsHold();
    void aLongValueWrapsWithinTheHint();
    void pictureShowsTheRunOnTheWholeMap();
    void smallRunIsShownCloseUpWithItsFootprints();
    void pictureShowsTheSectionsObjects();
    void placeHintKeepsClearWithinTheRoom_data();
    void placeHintKeepsClearWithinTheRoom();
    void hintKeepsClearOfTheFieldsOnTheScreen_data();
    void hintKeepsClearOfTheFieldsOnTheScreen();
    void aClickClosesTheHintAndStillLands_data();
    void aClickClosesTheHintAndStillLands();
    void hintCloses_data();
    void hintCloses();
    void pointerRestShowsTheHint();
    void screenReaderFindsATooltip();
};

namespace {

MapHint* hintOf(QWidget* dialog) {
    return dialog->findChild<MapHint*>();
}

QLineEdit* lastPosition(QWidget* dialog) {
    return field(dialog, 5);
}

// The hint for the field, asked for by F1 as a user does.
MapHint* pressF1(QLineEdit* edit, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1, modifiers);
    return hintOf(edit->window());
}

QImage pictureOf(MapHint* hint) {
    for (QLabel* label : hint->findChildren<QLabel*>())
        if (label->accessibleName() == QLatin1String("Map of the run"))
            return label->pixmap().toImage();
    return {};
}

// The run as the dialog's fields stand, and the view the hint of the last
// position shows of it.
MapView viewOfLast(cellforge::app::PlacementDialog* dialog) {
    const cellforge::PlacementRequest request = [dialog] {
        cellforge::PlacementRequest r;
        r.kind = dialog->kind();
        for (cellforge::Role role : cellforge::kindTraits(dialog->kind()).roles)
            r[role] = dialog->field(role)->text().toStdString();
        return r;
    }();
    const cellforge::RunOnMap run = cellforge::runOnMap(request);
    return cellforge::app::viewOf(run, run.lastSquare);
}

QRgb colourAt(const QImage& picture, const MapView& view, int position) {
    return picture.pixel(cellforge::app::squareCentre(view, position % 128, position / 128));
}

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

void MapHintTest::fieldsDescribeWhatOkDoes_data() {
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("described");
    const QString none = "None of the 3 squares holds a ship yet; none is on a building";
    QTest::newRow("first position") << 4 << "1000"
                                    << "1002"
                                    << "1"
                                    << "Column 104, row 7\nOk writes 3 lines\n"
                                       "A row segment: 3 positions in row 7, columns 104 to 106\n" +
                                           none;
    QTest::newRow("last position, hexadecimal, across the edge")
        << 5 << "126"
        << "$80"
        << "1"
        << "Column 0, row 1\nOk writes 3 lines\n"
           "Several rows: 3 positions in columns 0 to 127, rows 0 to 1\n"
           "It wraps across the map's right edge once\n" +
               none;
    QTest::newRow("one position") << 5 << "7"
                                  << "7"
                                  << "1"
                                  << "Column 7, row 0\nOk writes 1 line\n"
                                     "One position: column 7, row 0\n"
                                     "The square holds no ship yet; it is on no building";
    QTest::newRow("no integer") << 4 << "abc"
                                << "10"
                                << "1"
                                << "Ok writes no line and shows \"'abc' är ett ogiltigt "
                                   "heltalsvärde.\"";
    // As the error box writes them, in their places, the order around them kept.
    QTest::newRow("vertical tab written out")
        << 4 << "15370\v"
        << "15370"
        << "1"
        << "Ok writes no line and shows \"'15370<U+000B>' är ett ogiltigt heltalsvärde.\"";
    QTest::newRow("direction control written out")
        << 5 << "5170" << QStringLiteral("51\u202e70") << "1"
        << "Ok writes no line and shows \"'51<U+202E>70' är ett ogiltigt heltalsvärde.\"";
    QTest::newRow("emptied") << 5 << "1"
                             << ""
                             << "1"
                             << "Required\nOk does nothing: the last position is required";
    QTest::newRow("spacing no integer")
        << 6 << "1"
        << "10"
        << "1.5"
        << "Ok writes 1 line, then shows \"'1.5' är ett ogiltigt heltalsvärde.\"\n"
           "One position: column 1, row 0\n"
           "The square holds no ship yet; it is on no building";
    QTest::newRow("spacing refused") << 6 << "1"
                                     << "10"
                                     << "0"
                                     << "Ok writes no line and shows \"The spacing '0' must be "
                                        "greater than 0.\"";
}

// What the hint says is what a screen reader reads as the field's description:
// the same judgement as Ok's, in the words of its error box.
void MapHintTest::fieldsDescribeWhatOkDoes() {
    QFETCH(int, fieldNumber);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, spacing);
    QFETCH(QString, described);
    QVERIFY(fillDialog(Kind::Ships, QStringLiteral("1"), QStringLiteral("1")));
    pasteInto(field(Form5, 4), first);
    pasteInto(field(Form5, 5), last);
    typeInto(field(Form5, 6), spacing);
    QCOMPARE(field(Form5, fieldNumber)->accessibleDescription(), described);
    // The other fields tell nothing of the kind.
    QCOMPARE(field(Form5, 3)->accessibleDescription(), QString());

    // The hint shows the same text.
    MapHint* hint = pressF1(field(Form5, fieldNumber));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), described);
}

// The sections' objects counted on the run's squares: read from the editors'
// text, again after an editor changed, and a line that does not parse skipped.
void MapHintTest::descriptionsCountWhatTheSectionsHold() {
    Form1->Memo3->setSectionText(QStringLiteral("[SHIPS]\r\n"
                                                "0=MULTI1,DD,256,1000,0,Guard,None\r\n"
                                                "1=MULTI1,DD,256,1001,0,Guard,None\r\n"
                                                "2=MULTI1,DD,256,1002,0,Guard\r\n"));
    Form1->Memo1->setSectionText(
        QStringLiteral("[STRUCTURES]\r\n0=MULTI1,POWR,256,873,0,None,1,0\r\n"));
    QVERIFY(fillDialog(Kind::Ships, QStringLiteral("1000"), QStringLiteral("1002")));
    const auto told = [] {
        return field(Form5, 5)->accessibleDescription().split(QLatin1Char('\n')).last();
    };
    QCOMPARE(told(), QStringLiteral("2 of the 3 squares already hold a ship; 2 are on a building"));

    QTest::keyClick(Form5, Qt::Key_Escape);
    QVERIFY(!Form5->isVisible());
    Form1->Memo1->setSectionText(QStringLiteral("[STRUCTURES]\r\n"));
    Form1->Memo3->appendLine("3=MULTI1,DD,256,1002,0,Guard,None");
    QVERIFY(fillDialog(Kind::Ships, QStringLiteral("1000"), QStringLiteral("1002")));
    QCOMPARE(told(),
             QStringLiteral("3 of the 3 squares already hold a ship; none is on a building"));
}

// A field's longest value, quoted in the error box's message, wraps within
// the hint rather than running off its edge; a screen reader gets it whole.
void MapHintTest::aLongValueWrapsWithinTheHint() {
    QVERIFY(fillDialog(Kind::Units, QString(255, QLatin1Char('9')), QStringLiteral("10")));
    MapHint* hint = pressF1(lastPosition(Form4));
    QLabel* text = nullptr;
    for (QLabel* label : hint->findChildren<QLabel*>())
        if (label->accessibleName() != QLatin1String("Map of the run"))
            text = label;
    QVERIFY(text);
    const QRect needed = text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 10000),
                                                          Qt::TextWordWrap, text->text());
    QVERIFY2(needed.width() <= text->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.width()).arg(text->width())));
    QVERIFY(hint->text().contains(QString(255, QLatin1Char('9'))));
    QVERIFY(lastPosition(Form4)->accessibleDescription().contains(QString(255, QLatin1Char('9'))));

    // Where the break falls on a character of two halves, it goes before it:
    // here its second half is the 33rd character of the word "'99…'.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    const QString first = QString(29, QLatin1Char('9')) + emoji + QString(40, QLatin1Char('9'));
    pasteInto(field(Form4, 4), first);
    QVERIFY(text->text().contains(emoji));
    QVERIFY(hint->text().contains(first));
}

// F1 or Shift+F1 shows the hint of the focused field, Escape closes it and
// not the dialog; the picture marks the run and the field's own square.
void MapHintTest::pictureShowsTheRunOnTheWholeMap() {
    auto* dialog = openDialog(Kind::Units);
    typeInto(field(dialog, 4), QStringLiteral("0"));
    typeInto(lastPosition(dialog), QStringLiteral("125"));
    QVERIFY(!hintOf(dialog)->isVisible());

    for (const Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        MapHint* hint = pressF1(lastPosition(dialog), shift);
        QVERIFY(hint->isVisible());
        MapView view = viewOfLast(dialog);
        QVERIFY(view.wholeMap());
        QImage picture = pictureOf(hint);
        QCOMPARE(colourAt(picture, view, 3), colours::kRun);
        QCOMPARE(colourAt(picture, view, 124), colours::kRun);
        QCOMPARE(colourAt(picture, view, 125), colours::kFieldSquare);
        QCOMPARE(colourAt(picture, view, 127), colours::kLand);
        QCOMPARE(colourAt(picture, view, 128), colours::kLand);

        // It follows the typing.
        typeInto(lastPosition(dialog), QStringLiteral("128"));
        picture = pictureOf(hint);
        QCOMPARE(colourAt(picture, view, 127), colours::kRun);
        QCOMPARE(colourAt(picture, view, 128), colours::kFieldSquare);
        typeInto(lastPosition(dialog), QStringLiteral("125"));

        QTest::keyClick(lastPosition(dialog), Qt::Key_Escape);
        QVERIFY(!hint->isVisible());
        QVERIFY(dialog->isVisible());
    }
}

// Three advanced power plants from 500 by 3: a close-up of the run's
// surroundings, each building's 3 × 3 footprint whole, the last one's square
// marked, and the whole map beside it.
void MapHintTest::smallRunIsShownCloseUpWithItsFootprints() {
    auto* dialog = openDialog(Kind::Buildings);
    QVERIFY(trigger(dialog, "Advancedpowerplant1"));
    typeInto(field(dialog, 4), QStringLiteral("500"));
    typeInto(lastPosition(dialog), QStringLiteral("506"));
    MapHint* hint = pressF1(lastPosition(dialog));
    const MapView view = viewOfLast(dialog);
    QCOMPARE(view.side, 16);
    QVERIFY(view.pixelsPerSquare() >= 8);
    const QImage picture = pictureOf(hint);
    for (int building : {500, 503, 506})
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const int square = building + row * 128 + column;
                QCOMPARE(colourAt(picture, view, square),
                         square == 506 ? colours::kFieldSquare : colours::kRun);
            }
    QCOMPARE(colourAt(picture, view, 499), colours::kLand);
    QCOMPARE(colourAt(picture, view, 509), colours::kLand);
    QCOMPARE(colourAt(picture, view, 500 + 3 * 128), colours::kLand);
    // The whole map beside the close-up shows the run too.
    QCOMPARE(picture.pixel(cellforge::app::insetSquareCentre(500 % 128 + 1, 500 / 128 + 1)),
             colours::kRun);
    QVERIFY(hint->text().contains(QStringLiteral("Each building covers 3 × 3 squares")));
}

// The sections' objects: the run's own section in its strong colour, the
// others pale, and the run's squares where something stands set apart.
void MapHintTest::pictureShowsTheSectionsObjects() {
    Form1->Memo2->setSectionText(QStringLiteral("[UNITS]\r\n"
                                                "0=MULTI1,1TNK,256,1001,0,Guard,None\r\n"
                                                "1=MULTI1,1TNK,256,1007,0,Guard,None\r\n"));
    Form1->Memo1->setSectionText(
        QStringLiteral("[STRUCTURES]\r\n0=MULTI1,GUN,256,1003,0,None,1,0\r\n"));
    Form1->Memo3->setSectionText(
        QStringLiteral("[SHIPS]\r\n0=MULTI1,DD,256,1006,0,Guard,None\r\n"));
    Form1->Memo4->setSectionText(
        QStringLiteral("[INFANTRY]\r\n0=MULTI1,E1,256,1005,0,Guard,0,None\r\n"));
    auto* dialog = openDialog(Kind::Units);
    typeInto(field(dialog, 4), QStringLiteral("1000"));
    typeInto(lastPosition(dialog), QStringLiteral("1004"));
    MapHint* hint = pressF1(lastPosition(dialog));
    const MapView view = viewOfLast(dialog);
    QVERIFY(!view.wholeMap());
    const QImage picture = pictureOf(hint);
    QCOMPARE(colourAt(picture, view, 1000), colours::kRun);
    QCOMPARE(colourAt(picture, view, 1001), colours::kRunOnHeld);
    QCOMPARE(colourAt(picture, view, 1003), colours::kRunOnHeld);
    QCOMPARE(colourAt(picture, view, 1007), colours::kHeld[1]);
    QCOMPARE(colourAt(picture, view, 1006), colours::kHeldPale[2]);
    QCOMPARE(colourAt(picture, view, 1005), colours::kHeldPale[3]);
    QCOMPARE(colourAt(picture, view, 1008), colours::kLand);
    QVERIFY(hint->text().endsWith(
        QStringLiteral("1 of the 5 squares already holds a unit; 1 is on a building")));
}

void MapHintTest::placeHintKeepsClearWithinTheRoom_data() {
    QTest::addColumn<QRect>("keepClear");
    QTest::addColumn<int>("nearX");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("below, where it fits") << QRect(100, 100, 120, 20) << 100 << QPoint(100, 122);
    QTest::newRow("below, slid left off the right edge")
        << QRect(700, 100, 90, 20) << 760 << QPoint(600, 122);
    QTest::newRow("above, at the bottom") << QRect(100, 540, 120, 20) << 100 << QPoint(100, 438);
    QTest::newRow("right, where neither fits")
        << QRect(100, 100, 120, 420) << 100 << QPoint(222, 100);
    QTest::newRow("left, at the right edge")
        << QRect(650, 100, 120, 420) << 650 << QPoint(448, 100);
    QTest::newRow("nowhere clear: whole on the screen")
        << QRect(0, 100, 800, 420) << 700 << QPoint(600, 500);
}

// Below the fields, else above, right or left of them; slid along the
// screen's edge, never onto them.
void MapHintTest::placeHintKeepsClearWithinTheRoom() {
    QFETCH(QRect, keepClear);
    QFETCH(int, nearX);
    QFETCH(QPoint, placed);
    const QRect room(0, 0, 800, 600);
    QCOMPARE(cellforge::app::placeHint(QSize(200, 100), keepClear, room, nearX), placed);
    // Where the program cannot know the screen, below the fields.
    QCOMPARE(cellforge::app::placeHint(QSize(200, 100), keepClear, std::nullopt, nearX),
             QPoint(nearX, keepClear.bottom() + 3));
}

void MapHintTest::hintKeepsClearOfTheFieldsOnTheScreen_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("caretInFirst");
    for (const char* where : {"top left", "near the screen's bottom", "at the right edge"}) {
        QTest::addRow("%s, F1", where) << where << true << false;
        QTest::addRow("%s, pointer resting", where) << where << false << false;
        QTest::addRow("%s, pointer resting, caret in the first", where) << where << false << true;
    }
}

// Wherever the dialog stands, the hint of the last position lies wholly on
// the screen and covers neither that field nor the one with the caret.
void MapHintTest::hintKeepsClearOfTheFieldsOnTheScreen() {
    QFETCH(QString, where);
    QFETCH(bool, byKey);
    QFETCH(bool, caretInFirst);
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("0"), QStringLiteral("16383")));
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    const QRect screen = Form4->screen()->availableGeometry();
    const QSize frame = Form4->frameGeometry().size();
    const QPoint place = where == "top left" ? screen.topLeft()
                         : where == "at the right edge"
                             ? QPoint(screen.right() + 1 - frame.width(), screen.top() + 100)
                             : QPoint(screen.left() + 200, screen.bottom() + 1 - frame.height());
    Form4->move(place);
    QTRY_COMPARE(Form4->frameGeometry().topLeft(), place);

    QLineEdit* last = lastPosition(Form4);
    QLineEdit* caret = caretInFirst ? field(Form4, 4) : last;
    caret->setFocus();
    MapHint* hint = hintOf(Form4);
    if (byKey) {
        QTest::keyClick(last, Qt::Key_F1);
    } else {
        const QPoint rest = last->rect().center();
        QHelpEvent tip(QEvent::ToolTip, rest, last->mapToGlobal(rest));
        QApplication::sendEvent(last, &tip);
    }
    QVERIFY(hint->isVisible());
    const QRect shown = hint->frameGeometry();
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("the hint at %1,%2 %3 x %4")
                                                    .arg(shown.x())
                                                    .arg(shown.y())
                                                    .arg(shown.width())
                                                    .arg(shown.height())));
    QVERIFY(!shown.intersects(globalRect(last)));
    QVERIFY(!shown.intersects(globalRect(caret)));
}

void MapHintTest::aClickClosesTheHintAndStillLands_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("the spacing") << "spacing";
    QTest::newRow("the field it is for") << "last";
    QTest::newRow("the hint itself, over Cancel") << "hint";
}

// A click anywhere closes the hint, and it does what it was aimed at.
void MapHintTest::aClickClosesTheHintAndStillLands() {
    QFETCH(QString, target);
    auto* dialog = openDialog(Kind::Units);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    MapHint* hint = pressF1(lastPosition(dialog));
    QVERIFY(hint->isVisible());
    if (target == "Cancel" || target == "hint") {
        QPushButton* cancel = dialog->cancelButton();
        if (target == "hint") {
            // Where the window system hands such a click to the hint, it
            // goes on to what lies below.
            const QPoint over = cancel->mapToGlobal(cancel->rect().center());
            QVERIFY(hint->frameGeometry().contains(over));
            QTest::mouseClick(hint, Qt::LeftButton, {}, hint->mapFromGlobal(over));
        } else {
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        QVERIFY(!hint->isVisible());
        QTRY_VERIFY(!dialog->isVisible());
    } else {
        QLineEdit* clicked = target == "spacing" ? field(dialog, 6) : lastPosition(dialog);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(!hint->isVisible());
        QCOMPARE(QApplication::focusWidget(), clicked);
    }
}

void MapHintTest::hintCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape, the dialog stays") << "Escape";
    QTest::newRow("Tab to the next field") << "Tab";
    QTest::newRow("the dialog moves") << "move";
    QTest::newRow("the dialog hides") << "hide";
}

void MapHintTest::hintCloses() {
    QFETCH(QString, how);
    auto* dialog = openDialog(Kind::Units);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    MapHint* hint = pressF1(lastPosition(dialog));
    QVERIFY(hint->isVisible());
    if (how == "Escape") {
        QTest::keyClick(lastPosition(dialog), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
    } else if (how == "Tab") {
        QTest::keyClick(lastPosition(dialog), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field(dialog, 6));
    } else if (how == "move") {
        dialog->move(dialog->pos() + QPoint(30, 20));
    } else {
        dialog->cancelButton()->click();
        QVERIFY(!dialog->isVisible());
    }
    QTRY_VERIFY(!hint->isVisible());
}

// The pointer resting on a field shows the hint; leaving the field hides it.
void MapHintTest::pointerRestShowsTheHint() {
    auto* dialog = openDialog(Kind::Infantry);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* spacing = field(dialog, 6);
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), spacing->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(spacing, &rest);
    MapHint* hint = hintOf(dialog);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->shownFor(), spacing);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(spacing, &leave);
    QVERIFY(!hint->isVisible());
}

// To a screen reader the hint is a tooltip that reads as the field's
// description, and the focus stays in the field alone.
void MapHintTest::screenReaderFindsATooltip() {
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("10"), QStringLiteral("12")));
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QLineEdit* last = lastPosition(Form4);
    MapHint* hint = pressF1(last);
    QAccessibleInterface* tip = QAccessible::queryAccessibleInterface(hint);
    QVERIFY(tip);
    QCOMPARE(tip->role(), QAccessible::ToolTip);
    QCOMPARE(tip->text(QAccessible::Name), last->accessibleDescription());
    QVERIFY(!tip->state().focused);
    QCOMPARE(QApplication::focusWidget(), last);
    QVERIFY(QAccessible::queryAccessibleInterface(last)->state().focused);
    QCOMPARE(QApplication::activeWindow(), Form4);
}

QTEST_MAIN(MapHintTest)
#include "map_hint_test.moc"
