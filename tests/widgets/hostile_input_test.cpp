// What a user can type or paste that a careful program must survive: huge
// pastes, huge field texts, separators, non-ASCII and NUL characters in
// fields, runs that are refused, and an overflow followed by another run.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/error_box.h"
#include "app_fixture.h"
#include "dialog_driver.h"

using cellforge::Kind;
using cellforge::app::TPlacementDialog;
using namespace cellforge::testing;

Q_DECLARE_METATYPE(Kind)

class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void hugePasteIsNumberedOn();
    void longFieldText_data();
    void longFieldText();
    void unusualCharacters_data();
    void unusualCharacters();
    void lineBreakInAFieldKeepsTheNumbering_data();
    void lineBreakInAFieldKeepsTheNumbering();
    void refusedRunChangesNothing_data();
    void refusedRunChangesNothing();
    void overflowThenAnotherRun();
    void nulInAPositionIsQuotedWhole();
};

namespace {

// Pastes `text` over the field's whole text, as from its context menu: the way
// a user brings in what the keyboard cannot type.
void pasteInto(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
}

// Opens the units dialog with every choice made; the positions are the caller's.
TPlacementDialog* openUnits() {
    TPlacementDialog* dialog = openDialog(Kind::Units);
    for (const char* item : {"Multi21", "Pillbox1", "West1", "Guard1"})
        QTest::qVerify(trigger(dialog, item), item, "", __FILE__, __LINE__);
    return dialog;
}

void typePositions(TPlacementDialog* dialog, const QString& first, const QString& last) {
    typeInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), last);
}

void runWith(TPlacementDialog* dialog, const QString& first, const QString& last) {
    typePositions(dialog, first, last);
    pressEnter(dialog);
}

QString header(Kind kind) {
    return QString::fromLatin1(cellforge::sectionHeader(kind).data()) + "\r\n";
}

// Everything the user could lose: the four editors and every dialog's fields.
QStringList everyText() {
    QStringList texts;
    for (Kind kind : cellforge::kAllKinds)
        texts << Form1->editorFor(kind).sectionText() << fieldTexts(dialogOf(kind));
    return texts;
}

// The units lines for positions first to last, numbered from `firstIndex`,
// with `text` in field Edit<fieldNumber> and the choices of openUnits().
QString unitsLines(int fieldNumber, const QString& text, int first, int last, int firstIndex = 0) {
    QStringList pieces{"MULTI2", "1TNK", "256", "", "64", "Guard"};
    if (fieldNumber > 0)
        pieces[fieldNumber == 7 ? 4 : fieldNumber == 8 ? 5 : fieldNumber - 1] = text;
    QString lines;
    for (qint64 position = first; position <= last; ++position) {
        pieces[3] = QString::number(position);
        lines += QString::number(firstIndex++) + '=' + pieces.join(',') + ",None\r\n";
    }
    return lines;
}

QString titled(const QString& message) {
    return cellforge::app::applicationTitle() + '|' + message;
}

} // namespace

void HostileInputTest::hugePasteIsNumberedOn() {
    StartedProgram program;
    ErrorBoxRecorder recorder;
    // About 10 MB of lines such as a scenario file holds, one of them unfinished.
    QString pasted;
    int lines = 0;
    while (pasted.size() < 10 * 1024 * 1024) {
        pasted += QStringLiteral("%1=MULTI1,POWR,256,%2,0,None,1,0\r\n").arg(lines).arg(lines * 3);
        ++lines;
    }
    pasted += QStringLiteral("; typed and not finished");
    ++lines;

    Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);
    Form1->Memo2->setFocus();
    QTRY_COMPARE(Form1->focusedSectionEditor(), Form1->Memo2);
    QApplication::clipboard()->setText(pasted);
    QVERIFY(trigger(Form1, QStringLiteral("Paste1")));
    QCOMPARE(Form1->Memo2->lineCount(), 1 + lines);

    runWith(openUnits(), QStringLiteral("7"), QStringLiteral("8"));
    QCOMPARE(recorder.shown, QStringList());
    QVERIFY(Form1->isVisible());
    // The pasted text ends unfinished, so the new lines follow a line break and
    // the text keeps its open ending.
    QString appended = unitsLines(0, {}, 7, 8, lines);
    appended.chop(2);
    QVERIFY(Form1->Memo2->sectionText() == header(Kind::Units) + pasted + "\r\n" + appended);

    // The event loop still turns: a queued call gets its turn.
    bool served = false;
    QMetaObject::invokeMethod(
        Form1, [&served] { served = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(served);
}

void HostileInputTest::longFieldText_data() {
    QTest::addColumn<int>("fieldNumber");
    QTest::newRow("type code") << 2;
    QTest::newRow("order") << 8;
}

void HostileInputTest::longFieldText() {
    QFETCH(int, fieldNumber);
    StartedProgram program;
    ErrorBoxRecorder recorder;
    QString longText;
    for (int i = 0; longText.size() < 100'000; ++i)
        longText += QChar(u'A' + i % 26);

    TPlacementDialog* dialog = openUnits();
    pasteInto(field(dialog, fieldNumber), longText);
    QCOMPARE(field(dialog, fieldNumber)->text(), longText);

    // 2,000 such lines would hold 200 million characters.
    typePositions(dialog, QStringLiteral("1"), QStringLiteral("2000"));
    const QStringList before = everyText();
    pressEnter(dialog);
    QCOMPARE(recorder.shown.size(), 1);
    QVERIFY2(recorder.shown.front().contains(QStringLiteral("characters; a run may add at most")),
             qPrintable(recorder.shown.front()));
    QVERIFY(dialog->isVisible());
    QCOMPARE(everyText(), before);

    runWith(dialog, QStringLiteral("1"), QStringLiteral("2"));
    QCOMPARE(recorder.shown.size(), 1);
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form1->Memo2->lineCount(), 3);
    QVERIFY(Form1->Memo2->sectionText() ==
            header(Kind::Units) + unitsLines(fieldNumber, longText, 1, 2));
}

void HostileInputTest::unusualCharacters_data() {
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<QString>("text");
    QTest::newRow("tab in the player") << 1 << QStringLiteral("MULTI\t2");
    QTest::newRow("comma and equals in the type code") << 2 << QStringLiteral("1TNK,=2,x=y");
    QTest::newRow("umlaut in the health") << 3 << QStringLiteral("ä256");
    QTest::newRow("CJK in the direction") << 7 << QStringLiteral("漢字");
    QTest::newRow("emoji in the order") << 8 << QStringLiteral("Guard 🛡");
    QTest::newRow("NUL inside the order") << 8 << QStringLiteral("Gu%1ard").arg(QChar(u'\0'));
    QTest::newRow("NUL at the end of the player")
        << 1 << QStringLiteral("MULTI2%1").arg(QChar(u'\0'));
}

void HostileInputTest::unusualCharacters() {
    QFETCH(int, fieldNumber);
    QFETCH(QString, text);
    StartedProgram program;
    ErrorBoxRecorder recorder;
    TPlacementDialog* dialog = openUnits();
    pasteInto(field(dialog, fieldNumber), text);
    QCOMPARE(field(dialog, fieldNumber)->text(), text);

    runWith(dialog, QStringLiteral("1"), QStringLiteral("3"));
    QCOMPARE(recorder.shown, QStringList());
    QStringList pieces{"MULTI2", "1TNK", "256", "", "64", "Guard"};
    pieces[fieldNumber == 7 ? 4 : fieldNumber == 8 ? 5 : fieldNumber - 1] = text;
    QString expected = header(Kind::Units);
    for (int position = 1; position <= 3; ++position) {
        pieces[3] = QString::number(position);
        expected += QString::number(position - 1) + '=' + pieces.join(',') + ",None\r\n";
    }
    QCOMPARE(Form1->Memo2->lineCount(), 4);
    QCOMPARE(Form1->Memo2->sectionText(), expected);

    // The whole text through the clipboard, as it leaves for the scenario file.
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);
    Form1->Memo2->setFocus();
    QTRY_COMPARE(Form1->focusedSectionEditor(), Form1->Memo2);
    QVERIFY(trigger(Form1, QStringLiteral("Selectall1")));
    QVERIFY(trigger(Form1, QStringLiteral("Copy1")));
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void HostileInputTest::lineBreakInAFieldKeepsTheNumbering_data() {
    QTest::addColumn<QString>("order");
    QTest::newRow("CR LF") << QStringLiteral("Gu\r\nard");
    QTest::newRow("lone LF") << QStringLiteral("Gu\nard");
    QTest::newRow("lone CR") << QStringLiteral("Gu\rard");
    QTest::newRow("line separator") << QStringLiteral("Gu%1ard").arg(QChar(QChar::LineSeparator));
    QTest::newRow("paragraph separator")
        << QStringLiteral("Gu%1ard").arg(QChar(QChar::ParagraphSeparator));
    // The text document's own frame markers end a block there too.
    QTest::newRow("frame start marker") << QStringLiteral("Gu%1ard").arg(QChar(0xFDD0));
    QTest::newRow("frame end marker") << QStringLiteral("Gu%1ard").arg(QChar(0xFDD1));
}

// Whatever a pasted order holds, the run is either refused with nothing
// changed, or writes the order as the field holds it into lines numbered on.
void HostileInputTest::lineBreakInAFieldKeepsTheNumbering() {
    QFETCH(QString, order);
    StartedProgram program;
    ErrorBoxRecorder recorder;
    TPlacementDialog* dialog = openUnits();
    pasteInto(field(dialog, 8), order);
    typePositions(dialog, QStringLiteral("1"), QStringLiteral("3"));
    const QStringList before = everyText();
    pressEnter(dialog);

    if (recorder.shown.isEmpty()) {
        QCOMPARE(Form1->Memo2->lineCount(), 4);
        QCOMPARE(Form1->Memo2->sectionText(),
                 header(Kind::Units) + unitsLines(8, field(dialog, 8)->text(), 1, 3));
    } else {
        QCOMPARE(recorder.shown.size(), 1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(everyText(), before);
    }
}

void HostileInputTest::refusedRunChangesNothing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("message");
    const QStringList units{"Multi21", "Pillbox1", "West1", "Guard1"};
    const QStringList infantry{"Multi31", "Riflesoldier1", "South1", "Hunt1"};
    QTest::newRow("spacing zero") << Kind::Units << units << "1"
                                  << "5"
                                  << "0"
                                  << "The spacing '0' must be greater than 0.";
    QTest::newRow("negative spacing in hexadecimal") << Kind::Units << units << "1"
                                                     << "5"
                                                     << "$FFFFFFFF"
                                                     << "The spacing '$FFFFFFFF' must be greater "
                                                        "than 0.";
    QTest::newRow("too many lines, five to a position")
        << Kind::Infantry << infantry << "0"
        << "200000"
        << "1"
        << "This run would add 1000005 lines; a run may add at most 1000000.";
    QTest::newRow("the whole range") << Kind::Units << units << "-2147483648"
                                     << "2147483647"
                                     << "1"
                                     << "This run would add 4294967296 lines; a run may add at "
                                        "most 1000000.";
}

void HostileInputTest::refusedRunChangesNothing() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, items);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, spacing);
    QFETCH(QString, message);
    StartedProgram program;
    ErrorBoxRecorder recorder;
    // Some text of the user's in every editor, and a visit to every dialog.
    for (Kind each : cellforge::kAllKinds) {
        Form1->editorFor(each).setSectionText(header(each) + "typed, unfinished");
        QVERIFY(openDialog(each)->isVisible());
        dialogOf(each)->Button2->click();
    }

    TPlacementDialog* dialog = openDialog(kind);
    for (const QString& item : items)
        QVERIFY2(trigger(dialog, item), qPrintable(item));
    typeInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), last);
    typeInto(field(dialog, 6), spacing);
    const QStringList before = everyText();
    QTest::keyClick(field(dialog, 6), Qt::Key_Return);

    QCOMPARE(recorder.shown, QStringList{titled(message)});
    QVERIFY(dialog->isVisible());
    QCOMPARE(everyText(), before);
}

void HostileInputTest::overflowThenAnotherRun() {
    StartedProgram program;
    ErrorBoxRecorder recorder;
    TPlacementDialog* dialog = openUnits();
    runWith(dialog, QStringLiteral("2147483647"), QStringLiteral("2147483647"));
    QCOMPARE(recorder.shown, QStringList{titled(QStringLiteral("Heltalsspill."))});
    QVERIFY(dialog->isVisible());
    QCOMPARE(Form1->Memo2->sectionText(),
             header(Kind::Units) + "0=MULTI2,1TNK,256,2147483647,64,Guard,None\r\n");

    runWith(dialog, QStringLiteral("$7FFFFFFD"), QStringLiteral("2147483646"));
    QCOMPARE(recorder.shown.size(), 1);
    QVERIFY(Form1->isVisible());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Form1->Memo2->sectionText(), header(Kind::Units) +
                                              unitsLines(0, {}, 2147483647, 2147483647) +
                                              unitsLines(0, {}, 2147483645, 2147483646, 1));
}

void HostileInputTest::nulInAPositionIsQuotedWhole() {
    StartedProgram program;
    ErrorBoxRecorder recorder;
    TPlacementDialog* dialog = openUnits();
    const QString first = QStringLiteral("1%1 2").arg(QChar(u'\0'));
    pasteInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), QStringLiteral("3"));
    pressEnter(dialog);
    QCOMPARE(recorder.shown, QStringList{titled('\'' + first + "' är ett ogiltigt heltalsvärde.")});
    QCOMPARE(Form1->Memo2->sectionText(), header(Kind::Units));
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
