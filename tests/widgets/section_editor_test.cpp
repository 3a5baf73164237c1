// The on-screen section editor against the same line count / append table as
// the text model, and what only the editor has: its run scope and clipboard text.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "app/section_editor.h"
#include "section_cases.h"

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
    void pastedCrLfIsOneLineBreak();
    void everyEnterWritesOneLineBreak_data();
    void everyEnterWritesOneLineBreak();
    void tabMovesTheFocus();
};

void SectionEditorTest::lineCountAndAppend_data() {
    QTest::addColumn<int>("row");
    const auto& cases = cellforge::testing::sectionCases();
    for (int i = 0; i < static_cast<int>(cases.size()); ++i)
        QTest::newRow(cases[static_cast<std::size_t>(i)].name) << i;
}

void SectionEditorTest::lineCountAndAppend() {
    QFETCH(int, row);
    const auto& c = cellforge::testing::sectionCases()[static_cast<std::size_t>(row)];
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
    QString text = QStringLiteral("[UNITS]\n");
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

void SectionEditorTest::pastedCrLfIsOneLineBreak() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n"));
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\n"));
    editor.paste();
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

QTEST_MAIN(SectionEditorTest)
#include "section_editor_test.moc"
