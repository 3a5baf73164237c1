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
    void pastedCrLfIsOneLineBreak();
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

void SectionEditorTest::pastedCrLfIsOneLineBreak() {
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("H\r\n"));
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\n"));
    editor.paste();
    QCOMPARE(editor.lineCount(), 3);
    QCOMPARE(editor.sectionText(), QStringLiteral("H\r\na\r\nb\r\n"));
}

QTEST_MAIN(SectionEditorTest)
#include "section_editor_test.moc"
