// A line far longer than any object line: it shows as rows, and nothing of it
// is lost or changed by that. The text, its copy, the line count and the keys
// at the places where one row ends and the next begins act as on one line.

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

#include "app/editor/section_editor.h"
#include "app/editor/soft_breaks.h"

using cellforge::app::SectionEditor;
using cellforge::app::SoftBreaks;

namespace {

constexpr int kRow = SoftBreaks::kRowCharacters;

// The longest block of the document: what Qt lays out whole at every key.
int longestBlock(const SectionEditor& editor) {
    int longest = 0;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

QString copyOfAll(SectionEditor& editor) {
    editor.selectAll();
    editor.copy();
    return QApplication::clipboard()->text();
}

} // namespace

class LongLineTest : public QObject {
    Q_OBJECT
private slots:
    void pastedLongLineStaysWhole_data();
    void pastedLongLineStaysWhole();
    void keysWhereRowsMeet_data();
    void keysWhereRowsMeet();
    void typingPastTheLongestRow();
    void emptiedRowLeavesOneLine();
    void runAfterALongLine();
};

void LongLineTest::pastedLongLineStaysWhole_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret"); // in `before`
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("lines");
    const QString header = QStringLiteral("[UNITS]\r\n");
    const QString surrogates = QString::fromUtf8("\U0001F600").repeated(kRow);
    QTest::newRow("one row exactly") << header << 9 << QString(kRow, u'7') << 2;
    QTest::newRow("one character more than a row") << header << 9 << QString(kRow + 1, u'7') << 2;
    QTest::newRow("5,000,000 characters")
        << header << 9 << QString(5'000'000, u'7') + QStringLiteral("end") << 2;
    QTest::newRow("surrogate pairs across every row's end") << header << 9 << surrogates << 2;
    QTest::newRow("into the middle of a typed line")
        << header + QStringLiteral("left|right") << 13 << QString(3 * kRow + 5, u'x') << 2;
    QTest::newRow("short, long and short lines, CR LF and LF")
        << header << 9
        << QStringLiteral("0=a\r\n") + QString(2 * kRow + 1, u'y') + QStringLiteral("\n1=b\r\n")
        << 4;
    QTest::newRow("replacing a selection of the whole text")
        << header + QStringLiteral("old") << -1 << QString(kRow * 2, u'z') + QStringLiteral("\r\n")
        << 1;
}

// A paste of a long line puts in exactly the text pasted: the section's text,
// its copy and its line count are those of the text, and Qt is never handed a
// block of more than a few rows to lay out.
void LongLineTest::pastedLongLineStaysWhole() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(int, lines);
    SectionEditor editor;
    editor.setSectionText(before);
    QTextCursor at = editor.textCursor();
    if (caret < 0)
        at.select(QTextCursor::Document);
    else
        at.setPosition(caret - static_cast<int>(before.left(caret).count(QStringLiteral("\r\n"))));
    editor.setTextCursor(at);
    QApplication::clipboard()->setText(pasted);
    editor.paste();

    QString expected = caret < 0 ? pasted : before.left(caret) + pasted + before.mid(caret);
    expected.replace(QRegularExpression(QStringLiteral("\r?\n")), QStringLiteral("\r\n"));
    QCOMPARE(editor.sectionText(), expected);
    QCOMPARE(copyOfAll(editor), expected);
    QCOMPARE(editor.lineCount(), lines);
    QVERIFY2(longestBlock(editor) <= SoftBreaks::kLongestRow,
             qPrintable(QString::number(longestBlock(editor))));
}

void LongLineTest::keysWhereRowsMeet_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected"); // the long line after the key and a typed "|"
    QTest::addColumn<int>("lines");
    // The line is x ... x A B y ... y, with A the last character of its first
    // row and B the first of its second; either end of the break is the same
    // place in the line, between A and B.
    const QString before(kRow - 1, u'x');
    const QString after(kRow + 10, u'y');
    const auto line = [&](const QString& middle) { return before + middle + after; };
    for (const QString& place :
         {QStringLiteral("end of the first row"), QStringLiteral("start of the second row")}) {
        const auto add = [&](const char* what, Qt::Key key, Qt::KeyboardModifiers modifiers,
                             const QString& middle, int lines) {
            QTest::addRow("%s at the %s", what, qPrintable(place))
                << place << int(key) << int(modifiers) << line(middle) << lines;
        };
        add("typing", Qt::Key(0), Qt::NoModifier, "A|B", 2);
        add("Backspace", Qt::Key_Backspace, Qt::NoModifier, "|B", 2);
        add("Delete", Qt::Key_Delete, Qt::NoModifier, "A|", 2);
        add("Left", Qt::Key_Left, Qt::NoModifier, "|AB", 2);
        add("Right", Qt::Key_Right, Qt::NoModifier, "AB|", 2);
        add("Shift+Left, then typing over", Qt::Key_Left, Qt::ShiftModifier, "|B", 2);
        add("Shift+Right, then typing over", Qt::Key_Right, Qt::ShiftModifier, "A|", 2);
        add("Enter", Qt::Key_Return, Qt::NoModifier, "A\r\n|B", 3);
        // A cut with nothing selected, where the keys have it so.
        add("Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "A|B", 2);
    }
}

void LongLineTest::keysWhereRowsMeet() {
    QFETCH(QString, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QFETCH(int, lines);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n") + QString(kRow - 1, u'x') + QStringLiteral("AB") +
                          QString(kRow + 10, u'y'));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // As a user gets there: End on the line's first row, or Home on its second.
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Down);
    if (place.startsWith(QLatin1String("end"))) {
        QTest::keyClick(&editor, Qt::Key_End);
    } else {
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_Home);
    }
    if (key != 0)
        QTest::keyClick(&editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(&editor, QStringLiteral("|"));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + expected);
    QCOMPARE(editor.lineCount(), lines);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Typing on at the end of a long row cuts it again before Qt has to lay out
// more than the longest row.
void LongLineTest::typingPastTheLongestRow() {
    SectionEditor editor;
    const QString line(SoftBreaks::kLongestRow - 2, u'x');
    editor.setSectionText(QStringLiteral("H\r\n") + line);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("abcdef"));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + line + QStringLiteral("abcdef"));
    QCOMPARE(editor.lineCount(), 2);
    QVERIFY(longestBlock(editor) <= SoftBreaks::kLongestRow);
    QVERIFY(editor.document()->blockCount() > 2);
}

// A row whose characters the user deletes leaves no empty line behind, and
// Backspace goes on deleting the line's characters before it.
void LongLineTest::emptiedRowLeavesOneLine() {
    SectionEditor editor;
    const QString first(kRow, u'a');
    const QString second(kRow, u'b');
    const QString third(10, u'c');
    editor.setSectionText(QStringLiteral("H\r\n") + first + second + third);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_Home);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + first + third);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClicks(&editor, QStringLiteral("|"));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + first.chopped(1) + '|' + third);
    QCOMPARE(editor.lineCount(), 2);
    QCOMPARE(editor.document()->blockCount(), 3);
}

// Lines appended after a long line with no final line break are numbered by
// the lines of the text, not by the rows on the screen, and the text keeps
// its kind of ending.
void LongLineTest::runAfterALongLine() {
    SectionEditor editor;
    const QString line(3 * kRow + 1, u'x');
    editor.setSectionText(QStringLiteral("H\r\n") + line);
    QCOMPARE(editor.lineCount(), 2);
    {
        SectionEditor::RunScope scope(editor);
        editor.appendLine("a");
        QCOMPARE(editor.lineCount(), 3);
        editor.appendLine("b");
    }
    QCOMPARE(editor.lineCount(), 4);
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + line + QStringLiteral("\r\na\r\nb"));
}

QTEST_MAIN(LongLineTest)
#include "long_line_test.moc"
