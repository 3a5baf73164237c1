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
#include <QToolTip>

#include "app/map_hint/map_hint.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "logic/run_map.h"
#include "logic/square_picker.h"

using cellforge::Kind;
using cellforge::app::MapHint;
using cellforge::app::MapView;
using cellforge::app::PictureForm;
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
    void overlappingBuildingsEachShowTheirFootprint();
    void aSectionWithoutItsHeaderTellsTheIndexOkRepeats();
    void pictureIsDrawnAtTheDevicePixelRatio_data();
    void pictureIsDrawnAtTheDevicePixelRatio();
    void placeHintKeepsClearWithinTheRoom_data();
    void placeHintKeepsClearWithinTheRoom();
    void smallerFormsWhereTheFullOneCannotKeepClear_data();
    void smallerFormsWhereTheFullOneCannotKeepClear();
    void hintKeepsClearOfTheFieldsOnTheScreen_data();
    void hintKeepsClearOfTheFieldsOnTheScreen();
    void aClickClosesTheHintAndStillLands_data();
    void aClickClosesTheHintAndStillLands();
    void hintCloses_data();
    void hintCloses();
    void pointerRestShowsTheHint();
    void pickerMovesByKeysAndPutsThePositionIntoTheField_data();
    void pickerMovesByKeysAndPutsThePositionIntoTheField();
    void pickerFollowsThePointerAndAClickPicks();
    void onlyThePositionsOpenThePicker();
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
    const bool full = hintOf(dialog)->form() == cellforge::app::HintForm::Full;
    return cellforge::app::viewOf(full ? PictureForm::Full : PictureForm::WholeMap, run,
                                  run.lastSquare);
}

QRgb colourAt(const QImage& picture, const MapView& view, int position) {
    return picture.pixel(cellforge::app::squareCentre(view, position % 128, position / 128));
}

// What a table of places writes for none.
const QPoint kNowhere(-1, -1);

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
    // A position's hint tells the picker's key last.
    if (fieldNumber != 6)
        described += QStringLiteral("\nAlt+Down or F4 picks the square on the map");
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
        const QStringList lines = field(Form5, 5)->accessibleDescription().split(QLatin1Char('\n'));
        return lines.at(lines.size() - 2);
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
    // The label of its words: the one that shows its text, break chances aside.
    QLabel* text = nullptr;
    for (QLabel* label : hint->findChildren<QLabel*>())
        if (!hint->text().isEmpty() && label->text().remove(QChar(0x200B)) == hint->text())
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
    QCOMPARE(pressF1(lastPosition(Form4)), hint);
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
    QVERIFY(hint->text().contains(
        QStringLiteral("1 of the 5 squares already holds a unit; 1 is on a building\n")));
}

// Power plants one square apart: every square two of them cover set apart,
// and each building's 2 × 2 footprint outlined, each inside the last one's.
void MapHintTest::overlappingBuildingsEachShowTheirFootprint() {
    auto* dialog = openDialog(Kind::Buildings);
    QVERIFY(trigger(dialog, "Powerplant1"));
    typeInto(field(dialog, 4), QStringLiteral("5000"));
    typeInto(lastPosition(dialog), QStringLiteral("5003"));
    typeInto(field(dialog, 6), QStringLiteral("1"));
    dialog->move(0, 0);
    MapHint* hint = pressF1(lastPosition(dialog));
    QCOMPARE(hint->form(), cellforge::app::HintForm::Full);
    const MapView view = viewOfLast(dialog);
    QCOMPARE(view.pixelsPerSquare(), 16);
    const QImage picture = pictureOf(hint);
    // Row 39 and 40, columns 8 to 12: 5000 to 5003 each cover two columns.
    for (int row : {39, 40}) {
        const int start = row * 128;
        QCOMPARE(colourAt(picture, view, start + 8), colours::kRun);
        for (int column : {9, 10, 11})
            if (start + column != 5003)
                QCOMPARE(colourAt(picture, view, start + column), colours::kRunOverlap);
        QCOMPARE(colourAt(picture, view, start + 12), colours::kRun);
    }
    // Each outline's top-left corner, 0, 1, 2 and again 0 pixels inside its
    // first square's.
    const int insets[] = {0, 1, 2, 0};
    for (int building = 0; building < 4; ++building) {
        const QPoint corner = cellforge::app::squareCentre(view, 8 + building, 39) - QPoint(8, 8) +
                              QPoint(insets[building], insets[building]);
        QCOMPARE(picture.pixel(corner + QPoint(4, 0)), colours::kFootprintEdge);
        QCOMPARE(picture.pixel(corner + QPoint(0, 4)), colours::kFootprintEdge);
    }
    QVERIFY(
        hint->text().contains(QStringLiteral("Each of the 4 buildings overlaps another of them")));
}

// Lines pasted without the section's header: the run's first index is one
// the section holds, and the positions' hint says so before Ok.
void MapHintTest::aSectionWithoutItsHeaderTellsTheIndexOkRepeats() {
    Form1->Memo2->setSectionText(QStringLiteral("0=MULTI1,1TNK,256,5,0,Guard,None\r\n"
                                                "1=MULTI1,1TNK,256,6,0,Guard,None\r\n"));
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1000"), QStringLiteral("1002")));
    const QString told =
        QStringLiteral("The section already holds index 1, which Ok would write again");
    for (int fieldNumber : {4, 5, 6})
        QVERIFY2(field(Form4, fieldNumber)
                     ->accessibleDescription()
                     .split(QLatin1Char('\n'))
                     .contains(told),
                 qPrintable(field(Form4, fieldNumber)->accessibleDescription()));
    MapHint* hint = pressF1(field(Form4, 4));
    QVERIFY(hint->text().split(QLatin1Char('\n')).contains(told));
    // With the header, Ok numbers on from the lines there.
    QTest::keyClick(Form4, Qt::Key_Escape);
    QTest::keyClick(Form4, Qt::Key_Escape);
    Form1->Memo2->setSectionText(QStringLiteral("[UNITS]\r\n0=MULTI1,1TNK,256,5,0,Guard,None\r\n"));
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1000"), QStringLiteral("1002")));
    QVERIFY(
        !field(Form4, 4)->accessibleDescription().contains(QStringLiteral("already holds index")));
}

void MapHintTest::pictureIsDrawnAtTheDevicePixelRatio_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << qreal(1);
    QTest::newRow("2") << qreal(2);
    QTest::newRow("1.5") << qreal(1.5);
}

// The picture has the screen's pixels: as large in them as the ratio makes
// it, its squares' colours unblended across each square, and its scale's
// words drawn at that resolution, not blown up.
void MapHintTest::pictureIsDrawnAtTheDevicePixelRatio() {
    QFETCH(qreal, ratio);
    const cellforge::PlacementRequest request = [] {
        cellforge::PlacementRequest r;
        r.kind = Kind::Units;
        r.texts = {"MULTI1", "1TNK", "256", "1000", "1003", "1", "0", "Guard", ""};
        return r;
    }();
    const cellforge::RunOnMap run = cellforge::runOnMap(request);
    const cellforge::HeldSquares held{};
    const auto draw = [&](qreal r) {
        return cellforge::app::mapPicture(
            {run, run.lastSquare, held, Kind::Units, PictureForm::Full, r}, QToolTip::palette(),
            QToolTip::font());
    };
    const QImage once = draw(1);
    const QImage picture = draw(ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), (QSizeF(once.size()) * ratio).toSize());
    const MapView view = cellforge::app::viewOf(run, run.lastSquare);
    // Across a run's square and the next, land's, every pixel of the row is
    // one of the picture's own colours.
    const QPoint from = cellforge::app::squareCentre(view, 1003 % 128, 1003 / 128);
    const QList<QRgb> own{colours::kFieldSquare, colours::kLand, colours::kGrid, 0xffa8a8a8,
                          0xffec7979};
    for (int x = qRound(from.x() * ratio); x < qRound((from.x() + 16) * ratio); ++x) {
        const QRgb seen = picture.pixel(x, qRound(from.y() * ratio));
        QVERIFY2(own.contains(seen), qPrintable(QString::number(seen, 16)));
    }
    // The scale's first number, above the view's first column: at twice
    // the pixels, a blown-up drawing has every 2 × 2 block of one colour; the
    // words drawn at that resolution do not.
    if (ratio == 2) {
        bool finer = false;
        for (int y = 0; y < 24; y += 2)
            for (int x = 50; x < 98; x += 2) {
                const QRgb corner = picture.pixel(x, y);
                finer = finer || picture.pixel(x + 1, y) != corner ||
                        picture.pixel(x, y + 1) != corner || picture.pixel(x + 1, y + 1) != corner;
            }
        QVERIFY(finer);
    }
}

void MapHintTest::smallerFormsWhereTheFullOneCannotKeepClear_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("keepClear");
    QTest::addColumn<int>("form");
    QTest::addColumn<QPoint>("placed");
    // Forms of 450 × 345, 320 × 240 and 320 × 90.
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("room below: the full form")
        << screen << QRect(100, 100, 120, 20) << 0 << QPoint(100, 122);
    QTest::newRow("800 x 600 above a task bar, a centred dialog's first position: the whole map")
        << QRect(0, 0, 800, 572) << QRect(420, 332, 120, 20) << 1 << QPoint(420, 90);
    QTest::newRow("a wide field on a low screen: the words alone")
        << QRect(0, 0, 800, 300) << QRect(200, 130, 400, 20) << 2 << QPoint(200, 152);
    QTest::newRow("nowhere clear and whole: the words, clear of the fields")
        << screen << QRect(0, 50, 800, 500) << 2 << QPoint(0, 552);
}

// The full form where it keeps clear of the fields within the screen, else
// the whole map alone, else the words alone; and where the program cannot
// know the screen, the form a screen holds beside the dialog.
void MapHintTest::smallerFormsWhereTheFullOneCannotKeepClear() {
    QFETCH(QRect, room);
    QFETCH(QRect, keepClear);
    QFETCH(int, form);
    QFETCH(QPoint, placed);
    using cellforge::app::HintForm;
    const QSize sizes[] = {{450, 345}, {320, 240}, {320, 90}};
    const auto sizeOf = [&sizes](HintForm f) { return sizes[static_cast<int>(f)]; };
    const cellforge::app::HintPlace place =
        cellforge::app::placeForm(sizeOf, keepClear, room, keepClear.left());
    QCOMPARE(static_cast<int>(place.form), form);
    QCOMPARE(place.at, placed);
    QVERIFY(!QRect(place.at, sizeOf(place.form)).intersects(keepClear));
    QCOMPARE(place.whole, room.contains(QRect(place.at, sizeOf(place.form))));

    QCOMPARE(cellforge::app::formForAnyPlace(sizeOf, QSize(1280, 1024), QSize(300, 280)),
             HintForm::Full);
    QCOMPARE(cellforge::app::formForAnyPlace(sizeOf, QSize(800, 600), QSize(300, 280)),
             HintForm::WholeMap);
    QCOMPARE(cellforge::app::formForAnyPlace(sizeOf, QSize(1200, 480), QSize(300, 280)),
             HintForm::Words);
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
    QTest::newRow("nowhere both clear and whole: none")
        << QRect(0, 100, 800, 420) << 700 << kNowhere;
}

// Below the fields, else above, right or left of them; slid along the
// screen's edge, never onto them.
void MapHintTest::placeHintKeepsClearWithinTheRoom() {
    QFETCH(QRect, keepClear);
    QFETCH(int, nearX);
    QFETCH(QPoint, placed);
    const QRect room(0, 0, 800, 600);
    const QSize size(200, 100);
    QCOMPARE(cellforge::app::placeHint(size, keepClear, room, nearX).value_or(kNowhere), placed);
    // Where the program cannot know the screen, below the fields.
    QCOMPARE(cellforge::app::placeBelow(size, keepClear, nearX),
             QPoint(nearX, keepClear.bottom() + 3));
    // Where no place is both, clear of the fields on the side with more room.
    if (placed == kNowhere) {
        const QPoint clear = cellforge::app::placeClearOfFields(size, keepClear, room, nearX);
        QCOMPARE(clear, QPoint(600, -2));
        QVERIFY(!QRect(clear, size).intersects(keepClear));
    }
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
    QTest::newRow("the hint itself, over Cancel: closes it only") << "hint";
}

// A click beside the hint closes it and does what it was aimed at; a click
// on the hint closes it and reaches nothing it covers.
void MapHintTest::aClickClosesTheHintAndStillLands() {
    QFETCH(QString, target);
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("3904"), QStringLiteral("5184")));
    auto* dialog = Form4;
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QStringList typed = fieldTexts(dialog);
    // At the screen's top, the spacing's hint goes below it, over the buttons.
    dialog->move(0, 0);
    QTRY_COMPARE(dialog->frameGeometry().topLeft(), QPoint(0, 0));
    QLineEdit* asked = target == "hint" ? field(dialog, 6) : lastPosition(dialog);
    MapHint* hint = pressF1(asked);
    QVERIFY(hint->isVisible());
    QPushButton* cancel = dialog->cancelButton();
    if (target == "hint") {
        const QPoint over = cancel->mapToGlobal(cancel->rect().center());
        QVERIFY(hint->frameGeometry().contains(over));
        QTest::mouseClick(hint, Qt::LeftButton, {}, hint->mapFromGlobal(over));
        QVERIFY(!hint->isVisible());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fieldTexts(dialog), typed);
        QCOMPARE(QApplication::focusWidget(), asked);
    } else if (target == "Cancel") {
        QTest::mouseClick(cancel, Qt::LeftButton);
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

void MapHintTest::pickerMovesByKeysAndPutsThePositionIntoTheField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("square");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("written");
    const int enter = Qt::Key_Return;
    const int escape = Qt::Key_Escape;
    QTest::newRow("on the field's square; Enter")
        << "1000" << QList<int>{} << "Column 104, row 7: position 1000" << enter << "1000";
    QTest::newRow("an empty field: square 0; a square right and down")
        << "" << QList<int>{Qt::Key_Right, Qt::Key_Down} << "Column 1, row 1: position 129" << enter
        << "129";
    QTest::newRow("Page Down, End, Enter on the keypad")
        << "1000" << QList<int>{Qt::Key_PageDown, Qt::Key_End}
        << "Column 127, row 23: position 3071" << int(Qt::Key_Enter) << "3071";
    QTest::newRow("Page Up and Home at the map's corner")
        << "5" << QList<int>{Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up}
        << "Column 0, row 0: position 0" << enter << "0";
    QTest::newRow("Escape leaves the field as it was")
        << "1000" << QList<int>{Qt::Key_Left} << "Column 103, row 7: position 999" << escape
        << "1000";
}

// Alt+Down in a position field opens the picker on the field's square; the
// keys move it, and its words, its picture and a screen reader follow; Enter
// puts its position into the field (and the filled flag follows) and Escape
// leaves the field, and neither presses Ok or Cancel.
void MapHintTest::pickerMovesByKeysAndPutsThePositionIntoTheField() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, square);
    QFETCH(int, ending);
    QFETCH(QString, written);
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1000"), QStringLiteral("1003")));
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QLineEdit* first = field(Form4, 4);
    typeInto(first, typed);
    const QString section = Form1->Memo2->toPlainText();
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
    MapHint* hint = hintOf(Form4);
    QVERIFY(hint->isVisible());
    QVERIFY(hint->picking());
    QCOMPARE(hint->shownFor(), first);
    for (int key : keys)
        QTest::keyClick(first, Qt::Key(key));
    QCOMPARE(hint->pickedSquare(), square);
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(hint);
    QCOMPARE(picker->text(QAccessible::Name), square);
    QVERIFY(hint->text().contains(QStringLiteral("Escape leaves the field as it was")));
    // The picked square is marked in the picture, close up or on the whole map.
    cellforge::SquarePicker model(typed.toStdString());
    for (int key : keys)
        model.press(key == Qt::Key_Right      ? cellforge::PickerKey::Right
                    : key == Qt::Key_Left     ? cellforge::PickerKey::Left
                    : key == Qt::Key_Down     ? cellforge::PickerKey::Down
                    : key == Qt::Key_Up       ? cellforge::PickerKey::Up
                    : key == Qt::Key_PageUp   ? cellforge::PickerKey::PageUp
                    : key == Qt::Key_PageDown ? cellforge::PickerKey::PageDown
                    : key == Qt::Key_Home     ? cellforge::PickerKey::Home
                                              : cellforge::PickerKey::End);
    const MapView view = hint->form() == cellforge::app::HintForm::Full
                             ? MapView{model.viewCorner().column, model.viewCorner().row, 32}
                             : MapView{0, 0, 128, 128};
    QCOMPARE(colourAt(pictureOf(hint), view, model.position()), colours::kFieldSquare);

    QTest::keyClick(first, Qt::Key(ending));
    QVERIFY(!hint->isVisible());
    QVERIFY(Form4->isVisible());
    QCOMPARE(first->text(), written);
    QCOMPARE(Form1->Memo2->toPlainText(), section);
    // The field's filled flag follows: Ok now runs.
    if (typed.isEmpty() && ending != Qt::Key_Escape) {
        pressEnter(Form4);
        QTRY_VERIFY(!Form4->isVisible());
    }
}

// The pointer's square follows the mouse over the picker's map, and a click
// there puts its position into the field; a click on the picker's words
// closes it alone.
void MapHintTest::pickerFollowsThePointerAndAClickPicks() {
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1000"), QStringLiteral("1003")));
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form4->move(0, 0);
    QLineEdit* last = lastPosition(Form4);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Down, Qt::AltModifier);
    MapHint* hint = hintOf(Form4);
    QVERIFY(hint->picking());
    QCOMPARE(hint->form(), cellforge::app::HintForm::Full);
    QLabel* map = nullptr;
    for (QLabel* label : hint->findChildren<QLabel*>())
        if (label->accessibleName() == QLatin1String("Map of the run"))
            map = label;
    QVERIFY(map);
    // The close-up shows 32 squares around the field's square, 8 pixels each.
    const cellforge::MapSquare corner = cellforge::SquarePicker("1003").viewCorner();
    const MapView view{corner.column, corner.row, 32};
    const QPoint over = cellforge::app::squareCentre(view, 100, 20);
    QTest::mouseMove(map, over);
    QTRY_COMPARE(hint->pickedSquare(), QStringLiteral("Column 100, row 20: position 2660"));
    QTest::mouseClick(map, Qt::LeftButton, {}, cellforge::app::squareCentre(view, 101, 20));
    QVERIFY(!hint->isVisible());
    QCOMPARE(last->text(), QStringLiteral("2661"));
    QVERIFY(Form4->isVisible());

    // A click on the words closes it, the field as it was.
    QTest::keyClick(last, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(hint->picking());
    QLabel* words = hint->findChildren<QLabel*>().first();
    QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!hint->isVisible());
    QCOMPARE(last->text(), QStringLiteral("2661"));
}

// The spacing is no position: Alt+Down or F4 there opens nothing; in a
// position either opens the picker. F1 in a picker closes it and shows the hint.
void MapHintTest::onlyThePositionsOpenThePicker() {
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1000"), QStringLiteral("1003")));
    QLineEdit* spacing = field(Form4, 6);
    QLineEdit* first = field(Form4, 4);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Down, Qt::AltModifier},
                                                              {Qt::Key_F4, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        spacing->setFocus();
        QTest::keyClick(spacing, key, modifiers);
        QVERIFY(!hintOf(Form4)->isVisible());
        first->setFocus();
        QTest::keyClick(first, key, modifiers);
        QVERIFY(hintOf(Form4)->picking());
        QTest::keyClick(first, Qt::Key_F1);
        QVERIFY(hintOf(Form4)->isVisible());
        QVERIFY(!hintOf(Form4)->picking());
        QCOMPARE(first->text(), QStringLiteral("1000"));
        QTest::keyClick(first, Qt::Key_Escape);
    }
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
