// What the placement dialogs tell the user beyond the fields themselves: which
// fields are still required, a beep for an Ok that does nothing, the hint of
// the position fields with the run on the map, and a player field that reads
// as read-only.

#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/map_hint.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_prompts.h"

using cellforge::Kind;
using namespace cellforge::testing;

class DialogHintsTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void emptyFieldsShowTheyAreRequired();
    void okOnAnIncompleteDialogBeeps_data();
    void okOnAnIncompleteDialogBeeps();
    void positionFieldsDescribeTheirSquareAndTheRun_data();
    void positionFieldsDescribeTheirSquareAndTheRun();
    void hintShowsTheRunOnTheMap();
    void hintShowsWhereThePointerRests();
    void playerFieldReadsAsReadOnly_data();
    void playerFieldReadsAsReadOnly();
};

void DialogHintsTest::emptyFieldsShowTheyAreRequired() {
    auto* dialog = openDialog(Kind::Infantry);
    QStringList hints;
    for (const QLineEdit* edit : fieldsOf(dialog))
        hints << edit->placeholderText();
    // Health, spacing, direction and sub-position have their opening values.
    QCOMPARE(hints, (QStringList{"required", "required", "", "required", "required", "", "",
                                 "required", ""}));

    QLineEdit* health = field(dialog, 3);
    typeInto(health, QString());
    QCOMPARE(health->placeholderText(), QStringLiteral("required"));
    typeInto(health, QStringLiteral(" "));
    QCOMPARE(health->placeholderText(), QString());
}

void DialogHintsTest::okOnAnIncompleteDialogBeeps_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a field empty") << false << 1;
    QTest::newRow("every field filled") << true << 0;
}

void DialogHintsTest::okOnAnIncompleteDialogBeeps() {
    QFETCH(bool, complete);
    QFETCH(int, beeps);
    const FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, "1000", "1001"));
    if (!complete)
        typeInto(field(Form4, 5), QString());
    const QString before = Form1->Memo2->sectionText();
    pressEnter(Form4);
    QCOMPARE(prompts.beeps, beeps);
    // Nothing else changes for the beep: the dialog stays, the editor too.
    QCOMPARE(Form4->isVisible(), !complete);
    QCOMPARE(Form1->Memo2->sectionText() == before, !complete);
}

void DialogHintsTest::positionFieldsDescribeTheirSquareAndTheRun_data() {
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("described");
    QTest::newRow("first position") << 4 << "1000"
                                    << "1002"
                                    << "1"
                                    << "column 104, row 7\nThe run: 3 positions";
    QTest::newRow("last position, hexadecimal, across the edge")
        << 5 << "0"
        << "$80"
        << "1"
        << "column 0, row 1\nThe run: 129 positions\nIt wraps across the map's right edge once";
    QTest::newRow("last position past the map")
        << 5 << "16380"
        << "16390"
        << "1"
        << "outside the map (0 to 16383)\nThe run: 11 positions\n7 positions are outside the map "
           "(0 to 16383)";
    QTest::newRow("no integer") << 4 << "abc"
                                << "10"
                                << "1"
                                << "No run: the first position is no integer";
    QTest::newRow("emptied, so it shows it is required") << 5 << "1"
                                                         << ""
                                                         << "1"
                                                         << "";
    QTest::newRow("spacing refused") << 6 << "1"
                                     << "10"
                                     << "0"
                                     << "No run: The spacing '0' must be greater than 0";
}

// What the hint says is what a screen reader reads as the field's description.
void DialogHintsTest::positionFieldsDescribeTheirSquareAndTheRun() {
    QFETCH(int, fieldNumber);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, spacing);
    QFETCH(QString, described);
    auto* dialog = openDialog(Kind::Ships);
    typeInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), last);
    typeInto(field(dialog, 6), spacing);
    QCOMPARE(field(dialog, fieldNumber)->accessibleDescription(), described);
    // The other fields tell nothing of the kind.
    QCOMPARE(field(dialog, 3)->accessibleDescription(), QString());
}

namespace {

cellforge::app::MapHint* hintOf(QWidget* dialog) {
    return dialog->findChild<cellforge::app::MapHint*>();
}

// The colour of a square in the hint's picture: 2 pixels a square inside a
// one-pixel outline.
QRgb squareColour(cellforge::app::MapHint* hint, int column, int row) {
    const QImage picture = hint->findChildren<QLabel*>().last()->pixmap().toImage();
    return picture.pixel(1 + 2 * column, 1 + 2 * row);
}

} // namespace

// F1 or Shift+F1 shows the hint below the focused field, Escape closes it and
// not the dialog; the picture marks the run and sets the field's square apart.
void DialogHintsTest::hintShowsTheRunOnTheMap() {
    auto* dialog = openDialog(Kind::Units);
    typeInto(field(dialog, 4), QStringLiteral("0"));
    typeInto(field(dialog, 5), QStringLiteral("125"));
    cellforge::app::MapHint* hint = hintOf(dialog);
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());

    for (const Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        QTest::keyClick(field(dialog, 5), Qt::Key_F1, shift);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->width() >= 258 && hint->height() >= 258, true);
        const QRgb marked = squareColour(hint, 3, 0);
        const QRgb land = squareColour(hint, 127, 0);
        const QRgb setApart = squareColour(hint, 125, 0);
        QVERIFY(marked != land && setApart != marked && setApart != land);
        QCOMPARE(squareColour(hint, 0, 1), land);
        QCOMPARE(squareColour(hint, 124, 0), marked);

        // It follows the typing.
        typeInto(field(dialog, 5), QStringLiteral("128"));
        QCOMPARE(squareColour(hint, 127, 0), marked);
        QCOMPARE(squareColour(hint, 0, 1), setApart);
        typeInto(field(dialog, 5), QStringLiteral("125"));

        QTest::keyClick(field(dialog, 5), Qt::Key_Escape);
        QVERIFY(!hint->isVisible());
        QVERIFY(dialog->isVisible());
    }
}

// The pointer resting on a field shows the hint; leaving the field hides it.
void DialogHintsTest::hintShowsWhereThePointerRests() {
    auto* dialog = openDialog(Kind::Infantry);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* spacing = field(dialog, 6);
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), spacing->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(spacing, &rest);
    cellforge::app::MapHint* hint = hintOf(dialog);
    QVERIFY(hint->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(spacing, &leave);
    QVERIFY(!hint->isVisible());
}

void DialogHintsTest::playerFieldReadsAsReadOnly_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("buildings") << Kind::Buildings;
    QTest::newRow("infantry") << Kind::Infantry;
}

void DialogHintsTest::playerFieldReadsAsReadOnly() {
    QFETCH(Kind, kind);
    auto* dialog = openDialog(kind);
    QLineEdit* player = field(dialog, 1);
    QVERIFY(trigger(dialog, "Multi31"));

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(player);
    QVERIFY(read);
    QVERIFY(read->state().readOnly);
    QVERIFY(!read->state().editable);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Player(Multi1-Multi8):"));
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("MULTI3"));
    QAccessibleTextInterface* text = read->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("MULTI3"));
    // Every other field stays editable to a screen reader.
    QVERIFY(QAccessible::queryAccessibleInterface(field(dialog, 2))->state().editable);

    // It looks read-only: the window's colour where the others have the base colour.
    QCOMPARE(player->palette().color(QPalette::Base), player->palette().color(QPalette::Window));
    QVERIFY(field(dialog, 2)->palette().color(QPalette::Base) !=
            player->palette().color(QPalette::Base));
}

QTEST_MAIN(DialogHintsTest)
#include "dialog_hints_test.moc"
