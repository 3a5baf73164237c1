// The on-screen section editor against the same line count / append table as
// the text model, and what only the editor has: its run scope and clipboard text.

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include <set>
#include <string>
#include <vector>

#include "app/clipboard/clipboard_input.h"
#include "app/editor/section_editor.h"
#include "section_rows.h"

using cellforge::app::SectionEditor;

class SectionEditorTest : public QObject {
    Q_OBJECT
private slots:
    void lineCountAndAppend_data();
    void lineCountAndAppend();
    void appendMovesCaretToTheEnd();
    void runScopeMovesCaretOnceAtTheEnd();
    void copiedTextHasCrLf();
    void copiedSelectionHasCrLf_data();
    void copiedSelectionHasCrLf();
    void everyReaderOfACopyReadsTheWholeText();
    void pastedCrLfIsOneLineBreak();
    void everyEnterWritesOneLineBreak_data();
    void everyEnterWritesOneLineBreak();
    void tabMovesTheFocus();
    void linesStayInViewWhenResized_data();
    void linesStayInViewWhenResized();
    void hiddenCharactersAreMarked_data();
    void hiddenCharactersAreMarked();
    void marksTakeRoomAndTurnNothingAround_data();
    void marksTakeRoomAndTurnNothingAround();
    void hiddenCharactersComeBackExactly();
    void readsTheLinesOfItsSectionText_data();
    void readsTheLinesOfItsSectionText();
    void everyChangeGivesANewRevision();
    void readsALongLineAsOneLine();
};

namespace {

// The lines a section hands over, as UTF-8, whichever kind of text it reads.
struct Lines final : cellforge::LineReader {
    std::vector<std::string> read;
    void line(std::string_view line) override { read.emplace_back(line); }
    void line(std::u16string_view line) override {
        read.push_back(QStringView(line.data(), qsizetype(line.size())).toString().toStdString());
    }
};

std::vector<std::string> linesOf(const cellforge::Section& section) {
    Lines lines;
    section.readLines(lines);
    return lines.read;
}

} // namespace

void SectionEditorTest::lineCountAndAppend_data() {
    cellforge::testing::addSectionCaseRows();
}

void SectionEditorTest::lineCountAndAppend() {
    QFETCH(cellforge::testing::SectionCase, section);
    const auto& c = section;
    SectionEditor editor;
    editor.setSectionText(QString::fromStdString(c.before));
    for (std::size_t i = 0; i < c.appends.size(); ++i) {
        QCOMPARE(editor.lineCount(), c.counts[i]);
        editor.appendLine(c.appends[i]);
    }
    QCOMPARE(editor.lineCount(), c.counts.back());
    QCOMPARE(editor.sectionText(), QString::fromStdString(c.after));
}

void SectionEditorTest::appendMovesCaretToTheEnd() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("[UNITS]\r\nabc\r\n"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.appendLine("L");
    QCOMPARE(editor.sectionText(), QStringLiteral("[UNITS]\r\nabc\r\nL\r\n"));
    QVERIFY(!editor.textCursor().hasSelection());
    QCOMPARE(editor.textCursor().position(), editor.document()->characterCount() - 1);
}

void SectionEditorTest::runScopeMovesCaretOnceAtTheEnd() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n"));
    QTextCursor start = editor.textCursor();
    start.setPosition(0);
    editor.setTextCursor(start);
    {
        SectionEditor::RunScope scope(editor);
        editor.appendLine("a");
        editor.appendLine("b");
        QCOMPARE(editor.textCursor().position(), 0);
    }
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\na\r\nb\r\n"));
    QCOMPARE(editor.textCursor().position(), editor.document()->characterCount() - 1);
}

void SectionEditorTest::copiedTextHasCrLf() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("[SHIPS]\r\n0=x\r\n"));
    editor.selectAll();
    editor.copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[SHIPS]\r\n0=x\r\n"));
}

void SectionEditorTest::copiedSelectionHasCrLf_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("fromStart");
    QTest::addColumn<int>("fromEnd");
    // 30,000 lines are a selection long enough for the editor's path for long
    // copies; the end offsets count back from the end of the text.
    QTest::newRow("short, all") << 3 << 0 << 0;
    QTest::newRow("short, mid-line to mid-line") << 3 << 4 << 5;
    QTest::newRow("long, all") << 30000 << 0 << 0;
    QTest::newRow("long, mid-line to mid-line") << 30000 << 4 << 5;
    QTest::newRow("long, from the second line to before the last break") << 30000 << 8 << 1;
}

void SectionEditorTest::copiedSelectionHasCrLf() {
    QFETCH(int, lines);
    QFETCH(int, fromStart);
    QFETCH(int, fromEnd);
    // A line of characters that the document holds as marks, read back as they are.
    QString text = QStringLiteral("[UNITS]\nG\u202eu\va\u2029r\ufffcd\n");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("%1=MULTI3,E1,256,1000,128,Hunt,4,None\n").arg(i);
    SectionEditor editor;
    editor.setSectionText(text);
    QTextCursor selection = editor.textCursor();
    selection.setPosition(fromStart);
    selection.setPosition(static_cast<int>(text.size()) - fromEnd, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    editor.copy();
    QString expected = text.mid(fromStart, text.size() - fromEnd - fromStart);
    expected.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

// Each reader of a copy, one after another, gets the whole text: as UTF-8 for
// text/plain, and as text. (What a reader costs is bench_editor's
// ReadersOfACopy.)
void SectionEditorTest::everyReaderOfACopyReadsTheWholeText() {
    SectionEditor editor;
    const QString text =
        QStringLiteral("[UNITS]\r\n0=MULTI1,1TNK,256,7,0,Guard,None \u00e4\u2603\r\n");
    editor.setSectionText(text);
    editor.selectAll();
    editor.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasText());
    for (int reader = 1; reader <= 3; ++reader)
        QCOMPARE(copied->data(QStringLiteral("text/plain")), text.toUtf8());
    QCOMPARE(copied->text(), text);
}

void SectionEditorTest::pastedCrLfIsOneLineBreak() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n"));
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\n"));
    editor.pasteFrom(QClipboard::Clipboard);
    QCOMPARE(editor.lineCount(), 3);
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\na\r\nb\r\n"));
}

void SectionEditorTest::everyEnterWritesOneLineBreak_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
    } modifierRows[] = {
        {"", Qt::NoModifier},
        {"Shift+", Qt::ShiftModifier},
        {"Ctrl+", Qt::ControlModifier},
        {"Shift+Ctrl+", Qt::ShiftModifier | Qt::ControlModifier},
    };
    for (const auto& row : modifierRows) {
        QTest::addRow("%sReturn", row.name) << Qt::Key_Return << row.modifiers;
        QTest::addRow("%skeypad Enter", row.name)
            << Qt::Key_Enter << (row.modifiers | Qt::KeypadModifier);
    }
}

// A break that the document does not take as a block (U+2028) would look like
// one and be copied out as no CR LF, and the next run would be numbered wrong.
void SectionEditorTest::everyEnterWritesOneLineBreak() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\nTU"));
    QTextCursor caret = editor.textCursor();
    caret.movePosition(QTextCursor::Left);
    editor.setTextCursor(caret);
    QTest::keyClick(&editor, key, modifiers);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\nT\r\nxU"));
    QCOMPARE(editor.lineCount(), 3);
}

void SectionEditorTest::tabMovesTheFocus() {
    QWidget window;
    auto* editor = new SectionEditor(&window);
    auto* next = new SectionEditor(&window);
    editor->setSectionText(QStringLiteral("H\r\n"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(editor->sectionText(), QStringLiteral("H\r\n"));
}

void SectionEditorTest::linesStayInViewWhenResized_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrollsSideways");
    const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd ").repeated(4);
    const QString objectLine = QStringLiteral("0=MULTI1,E1,256,1000,128,Hunt,4,None");
    QTest::newRow("short line, widened") << objectLine << 700 << false;
    QTest::newRow("short right-to-left line, widened") << hebrew << 700 << false;
    QTest::newRow("short right-to-left line, narrowed") << hebrew << 250 << false;
    QTest::newRow("line wider than the narrowed editor") << objectLine.repeated(3) << 250 << true;
}

// The line starts at the left edge, and the editor scrolls sideways only for
// a line wider than itself, whatever width it had when it was first laid out.
void SectionEditorTest::linesStayInViewWhenResized() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(bool, scrollsSideways);
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n") + line);
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.resize(width, 200);
    QCoreApplication::processEvents();
    QTextCursor cursor(editor.document()->lastBlock());
    const int start = editor.cursorRect(cursor).x();
    cursor.movePosition(QTextCursor::EndOfBlock);
    const int end = editor.cursorRect(cursor).x();
    // In the text's own coordinates: the caret at its end may have scrolled it.
    const int scrolled = editor.horizontalScrollBar()->value();
    const int left = std::min(start, end) + scrolled;
    QVERIFY2(left >= 0 && left < 20, qPrintable(QStringLiteral("line starts at x %1").arg(left)));
    QCOMPARE(std::max(start, end) + scrolled >= editor.viewport()->width(), scrollsSideways);
    QCOMPARE(editor.horizontalScrollBar()->maximum() > 0, scrollsSideways);
}

void SectionEditorTest::hiddenCharactersAreMarked_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("told"); // empty: no mark
    QTest::newRow("NUL") << QStringLiteral("0=A%1B").arg(QChar(u'\0')) << 3
                         << QStringLiteral(
                                "Here stands a null character (U+0000), which does not show.");
    QTest::newRow("form feed") << QStringLiteral("0=A\fB") << 3
                               << QStringLiteral(
                                      "Here stands a form feed (U+000C), which does not show.");
    QTest::newRow("zero width space")
        << QStringLiteral("0=1TNK\u200b,") << 6
        << QStringLiteral("Here stands a zero width space (U+200B), which does not show.");
    QTest::newRow("line separator")
        << QStringLiteral("0=A\u2028B") << 3
        << QStringLiteral("Here stands a line separator (U+2028), which does not show.");
    QTest::newRow("object replacement character, which Qt's document takes for an object")
        << QStringLiteral("0=A\ufffcB") << 3
        << QStringLiteral(
               "Here stands an object replacement character (U+FFFC), which does not show.");
    QTest::newRow("tag beyond the Basic Multilingual Plane")
        << QStringLiteral("0=E1\U000E0041,") << 4
        << QStringLiteral(
               "Here stands a tag latin capital letter a (U+E0041), which does not show.");
    QTest::newRow("next-line character")
        << QStringLiteral("0=A%1B").arg(QChar(0x85)) << 3
        << QStringLiteral("Here stands a next-line character (U+0085), which does not show.");
    QTest::newRow("right-to-left override")
        << QStringLiteral("0=%1KNT1").arg(QChar(0x202E)) << 2
        << QStringLiteral("Here stands a text direction control (U+202E), which does not show.");
    QTest::newRow("tab, which shows as room") << QStringLiteral("0=A\tB") << 3 << QString();
    QTest::newRow("plain object line") << QStringLiteral("0=MULTI1,E1,256") << 3 << QString();
}

// The text keeps the character; the screen shows a mark where it stands, and
// the pointer resting on the mark names it.
void SectionEditorTest::hiddenCharactersAreMarked() {
    QFETCH(QString, line);
    QFETCH(int, at);
    QFETCH(QString, told);
    constexpr QRgb kMark = qRgb(0xd0, 0x20, 0x20);
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n") + line);
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\n") + line);

    QTextCursor place(editor.document()->lastBlock());
    place.setPosition(place.position() + at);
    const QRect caret = editor.cursorRect(place);
    const QImage shown = editor.viewport()->grab().toImage();
    bool marked = false;
    for (int y = caret.top(); y <= caret.bottom(); ++y)
        for (int x = caret.left() - 3; x <= caret.right() + 12; ++x)
            marked = marked || (shown.valid(x, y) && shown.pixel(x, y) == kMark);
    QCOMPARE(marked, !told.isEmpty());

    const QPoint pointer(caret.center().x() + 1, caret.center().y());
    QHelpEvent help(QEvent::ToolTip, pointer, editor.viewport()->mapToGlobal(pointer));
    QCoreApplication::sendEvent(editor.viewport(), &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), told);
    QToolTip::hideText();
}

void SectionEditorTest::marksTakeRoomAndTurnNothingAround_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("right-to-left override in an order")
        << QStringLiteral("0=MULTI1,1TNK,256,7,0,Gu\u202eard,None");
    QTest::newRow("isolate and embedding between digits")
        << QStringLiteral("0=MULTI1,1TNK,256,51\u2067\u202b70,0,Guard,None");
    QTest::newRow("form feed before a comma") << QStringLiteral("0=x,\f,2");
    QTest::newRow("zero width space after a type code") << QStringLiteral("0=1TNK\u200b,x");
    QTest::newRow("line separator") << QStringLiteral("0=a\u2028b,c");
    QTest::newRow("paragraph separator") << QStringLiteral("0=a\u2029b,c");
}

// Each mark takes a character's room of its own, and the rest of its line
// stands in the order of the text: no place of the line is drawn left of the
// place before it, and the line is one row on the screen, as it is one line
// of the section.
void SectionEditorTest::marksTakeRoomAndTurnNothingAround() {
    QFETCH(QString, line);
    SectionEditor editor;
    editor.pasteText(QStringLiteral("[UNITS]\r\n") + line + QStringLiteral("\r\nnext\r\n"));
    editor.resize(600, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.lineCount(), 3);

    const QTextBlock block = editor.document()->findBlockByNumber(1);
    QCOMPARE(block.layout()->lineCount(), 1);
    const QRect header = editor.cursorRect(QTextCursor(editor.document()->firstBlock()));
    const QRect next = editor.cursorRect(QTextCursor(block.next()));
    QCOMPARE(next.top() - header.top(), 2 * header.height());

    const int digit = editor.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QString shown = block.text();
    int before = -1;
    for (int place = 0; place <= shown.size(); ++place) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + place);
        const int x = editor.cursorRect(cursor).x();
        QVERIFY2(x > before, qPrintable(QStringLiteral("place %1 at x %2, the one before at %3")
                                            .arg(place)
                                            .arg(x)
                                            .arg(before)));
        if (place > 0 && shown[place - 1] == QChar::ObjectReplacementCharacter)
            QVERIFY2(x - before >= digit,
                     qPrintable(QStringLiteral("a mark %1 pixels wide").arg(x - before)));
        before = x;
    }
}

// However they come in (a paste, a key, an input method), the characters
// that show as marks come back out exactly: in the section's text, a copy
// of all of it or of a part, and its lines.
void SectionEditorTest::hiddenCharactersComeBackExactly() {
    SectionEditor editor;
    const QString pasted = QStringLiteral(
        "[UNITS]\r\n0=A\0B\vC\fD\u0085E\u202eF\u2028G\u2029H\ufffcI\u200bJ\U000E0041K\u2764"
        "\ufe0f\r\n");
    editor.pasteText(pasted);
    QKeyEvent separator(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString(QChar(QChar::LineSeparator)));
    QApplication::sendEvent(&editor, &separator);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("x\u200dy"));
    QApplication::sendEvent(&editor, &composed);
    const QString expected = pasted + QStringLiteral("\u2028x\u200dy");

    QCOMPARE(editor.sectionText(), expected);
    QCOMPARE(editor.lineCount(), 3);
    QCOMPARE(linesOf(editor), linesOf(cellforge::SectionText(expected.toStdString())));
    // What the screen shows of them is marks.
    QCOMPARE(editor.document()->findBlockByNumber(2).text(),
             QStringLiteral("%1x%1y").arg(QChar(QChar::ObjectReplacementCharacter)));
    editor.selectAll();
    editor.copy();
    QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")),
             expected.toUtf8());
    // From the middle of the marked line to the middle of the next.
    QTextCursor part = editor.textCursor();
    part.setPosition(editor.document()->findBlockByNumber(1).position() + 11);
    part.setPosition(editor.document()->findBlockByNumber(2).position() + 2,
                     QTextCursor::KeepAnchor);
    editor.setTextCursor(part);
    editor.copy();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("\u202eF\u2028G\u2029H\ufffcI\u200bJ\U000E0041K\u2764\ufe0f\r\n"
                            "\u2028x"));
}

void SectionEditorTest::readsTheLinesOfItsSectionText_data() {
    cellforge::testing::addSectionCaseRows();
}

// The editor hands over the lines of the text it copies: those that the text
// model reads in that text, line breaks typed or appended alike.
void SectionEditorTest::readsTheLinesOfItsSectionText() {
    QFETCH(cellforge::testing::SectionCase, section);
    SectionEditor editor;
    editor.setSectionText(
        QString::fromUtf8(section.before.data(), qsizetype(section.before.size())));
    for (const std::string& line : section.appends)
        editor.appendLine(line);
    const cellforge::SectionText asCopied(editor.sectionText().toStdString());
    QCOMPARE(linesOf(editor), linesOf(asCopied));
}

void SectionEditorTest::everyChangeGivesANewRevision() {
    SectionEditor editor;
    std::set<std::uint64_t> seen{editor.revision()};
    const auto changed = [&] { return seen.insert(editor.revision()).second; };
    editor.setSectionText(QStringLiteral("[UNITS]\r\n"));
    QVERIFY(changed());
    editor.appendLine("0=MULTI1,1TNK,256,7,0,Guard,None");
    QVERIFY(changed());
    {
        SectionEditor::RunScope scope(editor);
        editor.appendLine("1=MULTI1,1TNK,256,8,0,Guard,None");
    }
    QVERIFY(changed());
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QVERIFY(changed());
    editor.clear();
    QVERIFY(changed());
    // Reading, counting and moving the caret change nothing.
    const std::uint64_t now = editor.revision();
    linesOf(editor);
    QCOMPARE(editor.lineCount(), 0);
    editor.moveCursor(QTextCursor::Start);
    QCOMPARE(editor.revision(), now);
}

// A line longer than the editor is wide is one line.
void SectionEditorTest::readsALongLineAsOneLine() {
    SectionEditor editor;
    const std::string longLine(5000, '7');
    editor.setSectionText(QStringLiteral("[UNITS]\r\n") + QString::fromStdString(longLine) +
                          QStringLiteral("\r\n0=MULTI1"));
    QCOMPARE(linesOf(editor), (std::vector<std::string>{"[UNITS]", longLine, "0=MULTI1"}));
}

QTEST_MAIN(SectionEditorTest)
#include "section_editor_test.moc"
