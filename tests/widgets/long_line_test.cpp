// The longest line: every edit of the user's that would leave a line longer
// than kLongestLine (a paste, a key, a cut, a drop, an input method's commit)
// is refused with the error box naming the limit, and nothing changes; a line
// at the limit is taken, and a run goes on after it.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

#include "app/editor/line_limit.h"
#include "app/editor/section_editor.h"
#include "app/prompts/error_box.h"
#include "fake_prompts.h"

using cellforge::app::Edit;
using cellforge::app::kLongestLine;
using cellforge::app::SectionEditor;
using cellforge::testing::FakePrompts;

namespace {

constexpr int kLimit = static_cast<int>(kLongestLine);

QString line(qsizetype length, char16_t c = u'x') {
    return QString(length, QChar(c));
}

// The error box of a refusal, as FakePrompts records it.
QString refusal(Edit edit, qsizetype length) {
    return cellforge::app::errorBoxTitle() + '|' +
           cellforge::app::lineTooLongMessage(edit, length) + '.';
}

// The editor holding `text`, shown, with the caret at `caret` (an offset in
// the text as sectionText() has it) or, for a negative one, all selected.
void place(SectionEditor& editor, const QString& text, int caret) {
    editor.setSectionText(text);
    QTextCursor at = editor.textCursor();
    if (caret < 0)
        at.select(QTextCursor::Document);
    else
        at.setPosition(caret - static_cast<int>(text.left(caret).count(QStringLiteral("\r\n"))));
    editor.setTextCursor(at);
}

// What a refused edit must leave as it was.
struct Untouched {
    explicit Untouched(const SectionEditor& editor)
        : editor(editor)
        , text(editor.sectionText())
        , anchor(editor.textCursor().anchor())
        , position(editor.textCursor().position())
        , revision(editor.revision()) {}
    bool holds() const {
        return editor.sectionText() == text && editor.textCursor().anchor() == anchor &&
               editor.textCursor().position() == position && editor.revision() == revision;
    }
    const SectionEditor& editor;
    QString text;
    int anchor;
    int position;
    std::uint64_t revision;
};

} // namespace

class LongLineTest : public QObject {
    Q_OBJECT
private slots:
    void longestLineAfterAnEdit_data();
    void longestLineAfterAnEdit();
    void longestLineAfterAMove_data();
    void longestLineAfterAMove();
    void paste_data();
    void paste();
    void keys_data();
    void keys();
    void cutAndDeleteFromTheMenus_data();
    void cutAndDeleteFromTheMenus();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void dropFromAnotherProgram();
    void runAfterALineAtTheLimit();
};

void LongLineTest::longestLineAfterAnEdit_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("longest");
    QTest::newRow("no break: one line of all three") << 3 << QStringLiteral("abcd") << 5 << 12;
    QTest::newRow("nothing put in joins the two sides") << 7 << QString() << 2 << 9;
    QTest::newRow("first line joins before, last after")
        << 10 << QStringLiteral("ab\r\ncdefgh\r\nx") << 1 << 12;
    QTest::newRow("a line inside the text the longest")
        << 1 << QStringLiteral("a\n") + line(40) + QStringLiteral("\nb") << 1 << 40;
    QTest::newRow("CR LF one break, lone CR and LF one each")
        << 0 << QStringLiteral("aaaa\r\n\rbbb\n\ncc") << 0 << 4;
    QTest::newRow("U+2029 breaks, U+2028 stays in the line")
        << 0 << QStringLiteral("aa\u2029bbb\u2028bbb") << 0 << 7;
    QTest::newRow("a text ending in a break leaves the rest a line of its own")
        << 5 << QStringLiteral("ab\r\n") << 9 << 9;
}

// The arithmetic of the rule: which characters end up on one line.
void LongLineTest::longestLineAfterAnEdit() {
    QFETCH(int, before);
    QFETCH(QString, text);
    QFETCH(int, after);
    QFETCH(int, longest);
    QCOMPARE(cellforge::app::longestLineAfter(before, text, after), longest);
}

void LongLineTest::longestLineAfterAMove_data() {
    // The document is "aaaa\nbbbbbbbb\ncc" (positions: a 0-3, break 4, b 5-12,
    // break 13, c 14-15); the selection moved runs from `from` to `to`.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("longest");
    // "a|aaa\nbbbbbbbb|\nc|c": "a" stays, "caaa" and "bbbbbbbbc" come.
    QTest::newRow("to another line") << 1 << 13 << 15 << 9;
    // From "aa|aa\nbbbb|bbbb" out comes "aa\nbbbb", leaving "aabbbb".
    QTest::newRow("into the line it leaves, before it") << 2 << 9 << 1 << 9;
    QTest::newRow("into the line it leaves, after it") << 2 << 9 << 11 << 6;
    QTest::newRow("onto itself: in again where it was") << 2 << 9 << 5 << 8;
    QTest::newRow("within one line, no break moved") << 5 << 7 << 12 << 8;
}

void LongLineTest::longestLineAfterAMove() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, at);
    QFETCH(int, longest);
    QTextDocument document(QStringLiteral("aaaa\nbbbbbbbb\ncc"));
    QTextCursor moved(&document);
    moved.setPosition(from);
    moved.setPosition(to, QTextCursor::KeepAnchor);
    QTextCursor place(&document);
    place.setPosition(at);
    QCOMPARE(cellforge::app::lineLengthsOfMove(moved, place, moved.selectedText()).after, longest);
}

void LongLineTest::paste_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret"); // in `before`; -1: all selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("refusedAt"); // the line it would make; 0: taken
    const QString header = QStringLiteral("H\r\n");
    QTest::newRow("a line at the limit") << header << 3 << line(kLimit) << 0;
    QTest::newRow("a character more") << header << 3 << line(kLimit + 1) << kLimit + 1;
    QTest::newRow("5,000,000 characters") << header << 3 << line(5'000'000) << 5'000'000;
    const QString typed = header + QStringLiteral("left|right");
    QTest::newRow("into a typed line, at the limit with it")
        << typed << 7 << line(kLimit - 10) << 0;
    QTest::newRow("into a typed line, past the limit with it")
        << typed << 7 << line(kLimit - 9) << kLimit + 1;
    QTest::newRow("its first line goes on from the caret's")
        << header + QStringLiteral("abc") << 6 << line(kLimit - 2) + QStringLiteral("\r\nshort")
        << kLimit + 1;
    QTest::newRow("its last line goes on into the caret's")
        << header + QStringLiteral("abc") << 3 << QStringLiteral("short\n") + line(kLimit - 2)
        << kLimit + 1;
    QTest::newRow("a long line inside it")
        << header << 3 << QStringLiteral("a\r\n") + line(kLimit + 1) + QStringLiteral("\r\nb")
        << kLimit + 1;
    QTest::newRow("lines at the limit apart by CR LF, LF and CR")
        << header << 3
        << line(kLimit) + QStringLiteral("\r\n") + line(kLimit, u'y') + QStringLiteral("\n") +
               line(kLimit, u'z') + QStringLiteral("\r") + line(kLimit, u'w')
        << 0;
    QTest::newRow("over a selection that makes room")
        << header + line(kLimit) << -1 << line(kLimit, u'y') << 0;
}

// Every paste comes by pasteText(): one at the limit goes in whole; one past
// it is refused with the error box, and the text, the caret and the selection
// stay as they were.
void LongLineTest::paste() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(int, refusedAt);
    FakePrompts prompts;
    SectionEditor editor;
    place(editor, before, caret);
    const Untouched untouched(editor);
    editor.pasteText(pasted);
    if (refusedAt > 0) {
        QCOMPARE(prompts.errors, QStringList{refusal(Edit::Paste, refusedAt)});
        QVERIFY(untouched.holds());
        return;
    }
    QCOMPARE(prompts.errors, QStringList());
    QString expected = caret < 0 ? pasted : before.left(caret) + pasted + before.mid(caret);
    expected.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    QCOMPARE(editor.sectionText(), expected);
}

void LongLineTest::keys_data() {
    QTest::addColumn<int>("first");  // the length of the line after the header
    QTest::addColumn<int>("second"); // of the one after that
    QTest::addColumn<int>("caret");  // 0: end of the first line, 1: start of the second
    QTest::addColumn<int>("select"); // characters selected to the left of the caret
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refusedAt"); // 0: the key acts
    const auto add = [](const char* name, int first, int second, int caret, int select,
                        QKeySequence key, const QString& typed, int refusedAt) {
        QTest::newRow(name) << first << second << caret << select << key << typed << refusedAt;
    };
    const QKeySequence none;
    add("typing at the end of a line at the limit", kLimit, 3, 0, 0, none, "x", kLimit + 1);
    add("typing at the end of a line one short of it", kLimit - 1, 3, 0, 0, none, "x", 0);
    add("typing over a selected character at the limit", kLimit, 3, 0, 1, none, "z", 0);
    add("Backspace joining two lines past it", kLimit - 2, 3, 1, 0, QKeySequence(Qt::Key_Backspace),
        "", kLimit + 1);
    add("Backspace joining two lines to the limit", kLimit - 3, 3, 1, 0,
        QKeySequence(Qt::Key_Backspace), "", 0);
    add("Shift+Backspace joining past it", kLimit - 2, 3, 1, 0,
        QKeySequence(Qt::SHIFT | Qt::Key_Backspace), "", kLimit + 1);
    add("Backspace within a line at the limit", kLimit, 3, 0, 0, QKeySequence(Qt::Key_Backspace),
        "", 0);
    add("Delete joining two lines past it", kLimit - 2, 3, 0, 0, QKeySequence(Qt::Key_Delete), "",
        kLimit + 1);
    add("Ctrl+Backspace joining past it", kLimit - 2, 3, 1, 0,
        QKeySequence(Qt::CTRL | Qt::Key_Backspace), "", kLimit + 1);
    add("Ctrl+Delete joining past it", kLimit - 2, 3, 0, 0, QKeySequence(Qt::CTRL | Qt::Key_Delete),
        "", kLimit + 1);
    add("Delete of a selection across the break, past it", kLimit - 2, 5, 1, 1,
        QKeySequence(Qt::Key_Delete), "", kLimit + 3);
    add("Shift+Delete (cut) of a selection across the break, past it", kLimit - 2, 5, 1, 1,
        QKeySequence(Qt::SHIFT | Qt::Key_Delete), "", kLimit + 3);
    // Only setSectionText() makes such a line: an edit that leaves it no longer is done.
    add("Backspace in a line already past the limit", kLimit + 10, 3, 0, 0,
        QKeySequence(Qt::Key_Backspace), "", 0);
    add("typing in a line already past the limit", kLimit + 10, 3, 0, 0, none, "x", kLimit + 11);
    add("Enter in a line at the limit", kLimit, 3, 0, 0, QKeySequence(Qt::Key_Return), "", 0);
    add("Shift+Enter in a line at the limit", kLimit, 3, 0, 0,
        QKeySequence(Qt::SHIFT | Qt::Key_Return), "", 0);
}

// Keys as the editor gets them: what Qt's keys would do is refused when it
// would leave a line past the limit, and done otherwise; a refused key leaves
// the text, the caret and the clipboard as they were.
void LongLineTest::keys() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, caret);
    QFETCH(int, select);
    QFETCH(QKeySequence, key);
    QFETCH(QString, typed);
    QFETCH(int, refusedAt);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    FakePrompts prompts;
    SectionEditor editor;
    const QString text =
        QStringLiteral("H\r\n") + line(first) + QStringLiteral("\r\n") + line(second, u'y');
    place(editor, text, caret == 0 ? 3 + first : 5 + first);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (int i = 0; i < select; ++i)
        QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    const Untouched untouched(editor);
    if (key.isEmpty())
        QTest::keyClicks(&editor, typed);
    else
        QTest::keySequence(&editor, key);
    if (refusedAt > 0) {
        QCOMPARE(prompts.errors.size(), 1);
        QCOMPARE(prompts.errors.front(), refusal(Edit::Key, refusedAt));
        QVERIFY(untouched.holds());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        return;
    }
    QCOMPARE(prompts.errors, QStringList());
    QVERIFY(editor.sectionText() != untouched.text);
}

void LongLineTest::cutAndDeleteFromTheMenus_data() {
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("refusedAt");
    QTest::newRow("Cut joining past the limit") << true << kLimit - 2 << kLimit + 2;
    QTest::newRow("Cut joining to the limit") << true << kLimit - 4 << 0;
    QTest::newRow("Delete joining past the limit") << false << kLimit - 2 << kLimit + 2;
    QTest::newRow("Delete joining to the limit") << false << kLimit - 4 << 0;
}

// Edit ▸ Cut, Ctrl+X and the context menu's Cut and Delete: a selection from
// the end of one line into the next, taken out, joins the two.
void LongLineTest::cutAndDeleteFromTheMenus() {
    QFETCH(bool, cut);
    QFETCH(int, first);
    QFETCH(int, refusedAt);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    FakePrompts prompts;
    SectionEditor editor;
    place(editor, QStringLiteral("H\r\n") + line(first) + QStringLiteral("\r\nyyyyy"), 3 + first);
    QTextCursor selection = editor.textCursor();
    selection.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    editor.setTextCursor(selection);
    const Untouched untouched(editor);
    cut ? editor.cut() : editor.deleteSelection();
    if (refusedAt > 0) {
        QCOMPARE(prompts.errors, QStringList{refusal(cut ? Edit::Cut : Edit::Delete, refusedAt)});
        QVERIFY(untouched.holds());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        return;
    }
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + line(first) + QStringLiteral("yyyy"));
    QCOMPARE(QApplication::clipboard()->text(), cut ? QStringLiteral("\r\ny") : "kept");
}

void LongLineTest::inputMethodCommit_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("selected"); // the line's last character
    QTest::addColumn<int>("refusedAt");
    QTest::newRow("a commit past the limit") << kLimit << false << kLimit + 1;
    QTest::newRow("a commit to the limit") << kLimit - 1 << false << 0;
    QTest::newRow("a commit over a selected character") << kLimit << true << 0;
}

// An input method's commit is refused as a key is; what it still composes
// is kept.
void LongLineTest::inputMethodCommit() {
    QFETCH(int, length);
    QFETCH(bool, selected);
    QFETCH(int, refusedAt);
    FakePrompts prompts;
    SectionEditor editor;
    place(editor, QStringLiteral("H\r\n") + line(length), 3 + length);
    if (selected)
        editor.moveCursor(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    const Untouched untouched(editor);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&editor, &commit);
    if (refusedAt > 0) {
        QCOMPARE(prompts.errors, QStringList{refusal(Edit::Input, refusedAt)});
        QVERIFY(untouched.holds());
        return;
    }
    QCOMPARE(prompts.errors, QStringList());
    QCOMPARE(editor.sectionText(),
             QStringLiteral("H\r\n") + line(selected ? length - 1 : length) + QStringLiteral("é"));
}

// Text dropped from another program lands where it is dropped; past the
// limit the drop is turned down, so that a moving source keeps its text, and
// the error box comes once the drop is through.
void LongLineTest::dropFromAnotherProgram() {
    FakePrompts prompts;
    SectionEditor editor;
    editor.resize(400, 200);
    place(editor, QStringLiteral("H\r\nabc"), 0);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    const QPoint atEnd = editor.cursorRect(end).center();
    const auto drop = [&](qsizetype length) {
        QMimeData data;
        data.setText(line(length, u'd'));
        // As the drag manager sends them.
        QDragEnterEvent enter(atEnd, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent event(atEnd, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &event);
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    };
    const Untouched untouched(editor);
    QVERIFY(!drop(kLimit - 2));
    QVERIFY(untouched.holds());
    QCOMPARE(prompts.errors, QStringList());
    QTRY_COMPARE(prompts.errors, QStringList{refusal(Edit::Drop, kLimit + 1)});
    QVERIFY(drop(kLimit - 3));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\nabc") + line(kLimit - 3, u'd'));
    QCOMPARE(prompts.errors.size(), 1);
}

// A line at the limit with no final line break: a run appends its lines
// after a line break, numbered by the lines of the text, and nothing is
// refused.
void LongLineTest::runAfterALineAtTheLimit() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n") + line(kLimit));
    {
        SectionEditor::RunScope scope(editor);
        editor.appendLine("a");
        QCOMPARE(editor.lineCount(), 3);
        editor.appendLine("b");
    }
    QCOMPARE(editor.lineCount(), 4);
    QCOMPARE(editor.sectionText(),
             QStringLiteral("H\r\n") + line(kLimit) + QStringLiteral("\r\na\r\nb"));
}

QTEST_MAIN(LongLineTest)
#include "long_line_test.moc"
