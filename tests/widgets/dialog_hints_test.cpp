// What the placement dialogs tell the user beyond the fields themselves: which
// fields are still required, a beep for an Ok that does nothing, and a player
// field that reads as read-only. The position fields' hint has its own tests
// (map_hint_test.cpp).

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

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
