// What a user can type or paste that a careful program must survive: huge
// pastes, huge field texts, separators, non-ASCII and NUL characters in
// fields, runs that are refused, and an overflow followed by another run.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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

class HostileInputTest : public FreshProgramTest {
    Q_OBJECT
private slots:
    void hugePasteIsNumberedOn();
    void longFieldText_data();
    void longFieldText();
    void unusualCharacters_data();
    void unusualCharacters();
    void lineBreakInAFieldRefusesTheRun_data();
    void lineBreakInAFieldRefusesTheRun();
    void refusedRunChangesNothing_data();
    void refusedRunChangesNothing();
    void overflowThenAnotherRun();
    void hiddenCharacterInAPositionIsWrittenOut_data();
    void hiddenCharacterInAPositionIsWrittenOut();
    void fieldWritesHiddenCharactersOut_data();
    void fieldWritesHiddenCharactersOut();
    void aClickFindsItsPlaceInTheWrittenOutText();
};

namespace {

void typePositions(PlacementDialog* dialog, const QString& first, const QString& last) {
    typeInto(field(dialog, 4), first);
    typeInto(field(dialog, 5), last);
}

void runWith(PlacementDialog* dialog, const QString& first, const QString& last) {
    typePositions(dialog, first, last);
    pressEnter(dialog);
}

QString header(Kind kind) {
    return QString::fromLatin1(cellforge::kindTraits(kind).sectionHeader.data()) + "\r\n";
}

// Everything the user could lose: the four editors and every dialog's fields.
QStringList everyText() {
    QStringList texts;
    for (Kind kind : cellforge::kAllKinds)
        texts << Form1->editorFor(kind).sectionText() << fieldTexts(dialogOf(kind));
    return texts;
}

// The units lines for positions first to last, numbered from `firstIndex`,
// with `text` in field Edit<fieldNumber> and the choices of fillDialog().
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
    return cellforge::app::errorBoxTitle() + '|' + message;
}

// Where the field's picture differs from its base colour: the shapes of its
// text, whatever their colour.
QImage inkOf(QLineEdit* edit) {
    const QImage picture = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = edit->palette().base().color().rgb();
    QImage ink(picture.size(), QImage::Format_Mono);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink.setPixel(x, y, picture.pixel(x, y) == base ? 0 : 1);
    return ink;
}

int redPixels(QLineEdit* edit) {
    const QImage picture = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    return red;
}

} // namespace

void HostileInputTest::hugePasteIsNumberedOn() {
    FakePrompts prompts;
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

    QVERIFY(fillDialog(Kind::Units, QStringLiteral("7"), QStringLiteral("8")));
    pressEnter(Form4);
    QCOMPARE(prompts.errors, QStringList());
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
    FakePrompts prompts;
    // As long as a field takes.
    QString longText;
    for (int i = 0; longText.size() < 255; ++i)
        longText += QChar(u'A' + i % 26);

    // 400,000 such lines could hold more than 100 million characters.
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("400000")));
    PlacementDialog* dialog = Form4;
    pasteInto(field(dialog, fieldNumber), longText);
    QCOMPARE(field(dialog, fieldNumber)->text(), longText);
    const QStringList before = everyText();
    pressEnter(dialog);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY2(prompts.errors.front().contains(QStringLiteral("characters; a run may add at most")),
             qPrintable(prompts.errors.front()));
    QVERIFY(dialog->isVisible());
    QCOMPARE(everyText(), before);

    runWith(dialog, QStringLiteral("1"), QStringLiteral("2"));
    QCOMPARE(prompts.errors.size(), 1);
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
}

void HostileInputTest::unusualCharacters() {
    QFETCH(int, fieldNumber);
    QFETCH(QString, text);
    FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    pasteInto(field(Form4, fieldNumber), text);
    QCOMPARE(field(Form4, fieldNumber)->text(), text);

    pressEnter(Form4);
    QCOMPARE(prompts.errors, QStringList());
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

void HostileInputTest::lineBreakInAFieldRefusesTheRun_data() {
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected"); // in the field, after the box
    const QString breakIn =
        QStringLiteral("The %1 holds a line break, which an object line cannot hold.");
    QTest::newRow("CR LF in the order")
        << 8 << QStringLiteral("Gu\r\nard") << breakIn.arg("order") << QStringLiteral("\r\n");
    QTest::newRow("lone LF in the type code")
        << 2 << QStringLiteral("1T\nNK") << breakIn.arg("type code") << QStringLiteral("\n");
    QTest::newRow("lone LF in the health, after a non-ASCII letter")
        << 3 << QStringLiteral("\u00e525\n6") << breakIn.arg("health") << QStringLiteral("\n");
    QTest::newRow("lone CR in the health")
        << 3 << QStringLiteral("25\r6") << breakIn.arg("health") << QStringLiteral("\r");
    QTest::newRow("line separator in the direction")
        << 7 << QStringLiteral("6%14").arg(QChar(QChar::LineSeparator)) << breakIn.arg("direction")
        << QString(QChar(QChar::LineSeparator));
    QTest::newRow("paragraph separator in the order")
        << 8 << QStringLiteral("Gu%1ard").arg(QChar(QChar::ParagraphSeparator))
        << breakIn.arg("order") << QString(QChar(QChar::ParagraphSeparator));
    // The text document's own frame markers would end a block there too.
    const QString markerIn =
        QStringLiteral("The %1 holds a character that an object line cannot hold.");
    QTest::newRow("frame start marker in the type code")
        << 2 << QStringLiteral("1T%1NK").arg(QChar(0xFDD0)) << markerIn.arg("type code")
        << QString(QChar(0xFDD0));
    QTest::newRow("frame end marker in the order")
        << 8 << QStringLiteral("Gu%1ard").arg(QChar(0xFDD1)) << markerIn.arg("order")
        << QString(QChar(0xFDD1));
    // Characters that the field and the line would not show.
    const QString hiddenIn =
        QStringLiteral("The %1 holds %2, which does not show; an object line cannot hold it.");
    QTest::newRow("NUL in the type code")
        << 2 << QStringLiteral("1T%1NK").arg(QChar(u'\0'))
        << hiddenIn.arg("type code", "a null character (U+0000)") << QString(QChar(u'\0'));
    QTest::newRow("form feed in the health")
        << 3 << QStringLiteral("25\f6") << hiddenIn.arg("health", "a form feed (U+000C)")
        << QStringLiteral("\f");
    QTest::newRow("right-to-left override in the order")
        << 8 << QStringLiteral("%1Guard").arg(QChar(0x202E))
        << hiddenIn.arg("order", "a text direction control (U+202E)") << QString(QChar(0x202E));
    // What a type code copied from a web page brings along unseen.
    const struct {
        char32_t code;
        const char* name;
    } copiedAlong[] = {
        {0x200B, "a zero width space"},      {0xFEFF, "a zero width no-break space"},
        {0x00AD, "a soft hyphen"},           {0x2060, "a word joiner"},
        {0x200D, "a zero width joiner"},     {0xE0041, "a tag latin capital letter a"},
        {0xFE0F, "a variation selector-16"}, {0x3164, "a hangul filler"},
    };
    for (const auto& c : copiedAlong) {
        // (QString::fromUcs4() would take U+FEFF for a byte order mark and drop it.)
        const QString hidden = QStringView(QChar::fromUcs4(c.code)).toString();
        const QString named =
            QStringLiteral("%1 (U+%2)")
                .arg(c.name, QString::number(c.code, 16).toUpper().rightJustified(4, u'0'));
        QTest::newRow(qPrintable(QStringLiteral("%1 after the type code").arg(c.name)))
            << 2 << QStringLiteral("1TNK") + hidden << hiddenIn.arg("type code", named) << hidden;
    }
}

// A line break pasted into a field would split an object line in two and
// throw the numbering of every later line off, and a character that shows
// nothing would be in the line unseen: the run is refused whole, and the
// field, which shows a break as a space, has the focus with it selected.
void HostileInputTest::lineBreakInAFieldRefusesTheRun() {
    QFETCH(int, fieldNumber);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    PlacementDialog* dialog = Form4;
    pasteInto(field(dialog, fieldNumber), text);
    QCOMPARE(field(dialog, fieldNumber)->text(), text);
    const QStringList before = everyText();
    pressEnter(dialog);

    QCOMPARE(prompts.errors, QStringList{titled(message)});
    QVERIFY(dialog->isVisible());
    QCOMPARE(everyText(), before);
    QTRY_COMPARE(QApplication::focusWidget(), field(dialog, fieldNumber));
    QCOMPARE(field(dialog, fieldNumber)->selectedText(), selected);
}

void HostileInputTest::refusedRunChangesNothing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("message");
    QTest::newRow("spacing zero") << Kind::Units << "1"
                                  << "5"
                                  << "0"
                                  << "The spacing '0' must be greater than 0.";
    QTest::newRow("negative spacing in hexadecimal") << Kind::Units << "1"
                                                     << "5"
                                                     << "$FFFFFFFF"
                                                     << "The spacing '$FFFFFFFF' must be greater "
                                                        "than 0.";
    QTest::newRow("too many lines, five to a position")
        << Kind::Infantry << "0"
        << "200000"
        << "1"
        << "This run would add 1000005 lines; a run may add at most 1000000.";
    QTest::newRow("the whole range") << Kind::Units << "-2147483648"
                                     << "2147483647"
                                     << "1"
                                     << "This run would add 4294967296 lines; a run may add at "
                                        "most 1000000.";
}

void HostileInputTest::refusedRunChangesNothing() {
    QFETCH(Kind, kind);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, spacing);
    QFETCH(QString, message);
    FakePrompts prompts;
    // Some text of the user's in every editor, and a visit to every dialog.
    for (Kind each : cellforge::kAllKinds) {
        Form1->editorFor(each).setSectionText(header(each) + "typed, unfinished");
        QVERIFY(openDialog(each)->isVisible());
        dialogOf(each)->cancelButton()->click();
    }

    QVERIFY(fillDialog(kind, first, last));
    PlacementDialog* dialog = dialogOf(kind);
    typeInto(field(dialog, 6), spacing);
    const QStringList before = everyText();
    QTest::keyClick(field(dialog, 6), Qt::Key_Return);

    QCOMPARE(prompts.errors, QStringList{titled(message)});
    QVERIFY(dialog->isVisible());
    QCOMPARE(everyText(), before);
}

void HostileInputTest::overflowThenAnotherRun() {
    FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("2147483647"), QStringLiteral("2147483647")));
    PlacementDialog* dialog = Form4;
    pressEnter(dialog);
    QCOMPARE(prompts.errors, QStringList{titled(QStringLiteral("Heltalsspill."))});
    QVERIFY(dialog->isVisible());
    QCOMPARE(Form1->Memo2->sectionText(),
             header(Kind::Units) + "0=MULTI2,1TNK,256,2147483647,64,Guard,None\r\n");

    runWith(dialog, QStringLiteral("$7FFFFFFD"), QStringLiteral("2147483646"));
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY(Form1->isVisible());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Form1->Memo2->sectionText(), header(Kind::Units) +
                                              unitsLines(0, {}, 2147483647, 2147483647) +
                                              unitsLines(0, {}, 2147483645, 2147483646, 1));
}

void HostileInputTest::hiddenCharacterInAPositionIsWrittenOut_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NUL, quoted whole")
        << QStringLiteral("1%1 2").arg(QChar(u'\0')) << QStringLiteral("1<U+0000> 2");
    QTest::newRow("vertical tab") << QStringLiteral("1\v2") << QStringLiteral("1<U+000B>2");
    QTest::newRow("right-to-left override")
        << QChar(0x202E) + QStringLiteral("100") << QStringLiteral("<U+202E>100");
}

// The error box quotes the position as it stands, each character that would
// show as nothing written out.
void HostileInputTest::hiddenCharacterInAPositionIsWrittenOut() {
    QFETCH(QString, first);
    QFETCH(QString, shown);
    FakePrompts prompts;
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    PlacementDialog* dialog = Form4;
    pasteInto(field(dialog, 4), first);
    QCOMPARE(field(dialog, 4)->text(), first);
    pressEnter(dialog);
    QCOMPARE(prompts.errors, QStringList{titled('\'' + shown + "' är ett ogiltigt heltalsvärde.")});
    QCOMPARE(Form1->Memo2->sectionText(), header(Kind::Units));
    QVERIFY(dialog->isVisible());
}

void HostileInputTest::fieldWritesHiddenCharactersOut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("zero width space after the type code")
        << QStringLiteral("1TNK\u200b") << QStringLiteral("1TNK<U+200B>");
    QTest::newRow("right-to-left override between digits")
        << QStringLiteral("51\u202e70") << QStringLiteral("51<U+202E>70");
    QTest::newRow("vertical tab, which the line edit shows as a space")
        << QStringLiteral("1\v2,3") << QStringLiteral("1<U+000B>2,3");
    QTest::newRow("object replacement character, which the line edit shows as a space")
        << QStringLiteral("1TNK\ufffc") << QStringLiteral("1TNK<U+FFFC>");
    QTest::newRow("tag beyond the Basic Multilingual Plane")
        << QStringLiteral("E1\U000E0041") << QStringLiteral("E1<U+E0041>");
}

// A field shows its text with each character that does not show written out
// as the error box writes it, in red, the order around it kept: the shapes
// are those of the written-out text typed; the text is what was pasted.
void HostileInputTest::fieldWritesHiddenCharactersOut() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    QLineEdit* holding = field(Form4, 2);
    QLineEdit* typed = field(Form4, 8);
    pasteInto(holding, text);
    typeInto(typed, written);
    QCOMPARE(holding->text(), text);
    Form4->setFocus();
    QTRY_VERIFY(!holding->hasFocus() && !typed->hasFocus());

    QCOMPARE(inkOf(holding), inkOf(typed));
    QVERIFY(redPixels(holding) > 20);
    QCOMPARE(redPixels(typed), 0);
}

// A click in the written-out text places the caret where it is drawn: just
// after the mark is after the hidden character, between 7 and 0 is there.
void HostileInputTest::aClickFindsItsPlaceInTheWrittenOutText() {
    QVERIFY(fillDialog(Kind::Units, QStringLiteral("1"), QStringLiteral("3")));
    QLineEdit* holding = field(Form4, 2);
    QLineEdit* typed = field(Form4, 8);
    pasteInto(holding, QStringLiteral("51\u202e70"));
    typeInto(typed, QStringLiteral("51<U+202E>70"));
    // The x of a place in the written-out text, as the plain field finds it.
    const auto xOf = [typed](int place) {
        for (int x = 0; x < typed->width(); ++x)
            if (typed->cursorPositionAt(QPoint(x, typed->height() / 2)) == place)
                return x;
        return -1;
    };
    struct {
        int shownPlace;
        int place;
    } const clicks[] = {{10, 3}, {11, 4}, {12, 5}, {2, 2}, {4, 2}, {8, 3}};
    for (const auto& click : clicks) {
        const int x = xOf(click.shownPlace);
        QVERIFY(x >= 0);
        QTest::mouseClick(holding, Qt::LeftButton, {}, QPoint(x, holding->height() / 2));
        QCOMPARE(holding->cursorPosition(), click.place);
    }
    // Shift and a click select from the caret; the text stays.
    QTest::mouseClick(holding, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(xOf(1), holding->height() / 2));
    QCOMPARE(holding->selectedText(), QStringLiteral("1\u202e"));
    QCOMPARE(holding->text(), QStringLiteral("51\u202e70"));
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
