// Appending inside a run scope, where the editor batches its lines, must count
// and append exactly as the text model does, line by line and when a run
// stops on an error.

#include <QTest>

#include <string>
#include <vector>

#include "app/editor/section_editor.h"
#include "logic/errors.h"
#include "logic/generator.h"
#include "logic/section_text.h"
#include "section_rows.h"

using cellforge::SectionText;
using cellforge::app::SectionEditor;

namespace {

std::vector<std::string> manyLines(int count, const std::string& stem) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(i) + stem);
    return lines;
}

// Every caret position at the end of the editor's text.
int endPosition(const SectionEditor& editor) {
    return editor.document()->characterCount() - 1;
}

} // namespace

class SectionEditorRunTest : public QObject {
    Q_OBJECT
private slots:
    void countsAndAppendsAsTheModel_data();
    void countsAndAppendsAsTheModel();
    void lineWithABreakOfTheDocumentsOwn();
    void stoppedRunKeepsItsLines();
};

void SectionEditorRunTest::countsAndAppendsAsTheModel_data() {
    using cellforge::testing::SectionCase;
    cellforge::testing::addSectionCaseRows();
    // Long runs, which the editor appends in batches; the text model gives
    // what they must come to.
    const auto longRun = manyLines(3000, "=MULTI3,E1,256,1000,128,Hunt,4,None");
    QTest::newRow("many batches") << SectionCase{"", "[INFANTRY]\r\n", longRun, {}, {}};
    QTest::newRow("many batches after an open line")
        << SectionCase{"", "[INFANTRY]\r\nT", longRun, {}, {}};
    auto mixed = longRun;
    mixed[1500] = "1500=MULTI3,\xc3\x84"
                  "E1,256";
    mixed[1501] = "";
    mixed[2999] = "";
    QTest::newRow("non-ASCII and empty lines amid a long run")
        << SectionCase{"", "H", mixed, {}, {}};
    QTest::newRow("empty lines only")
        << SectionCase{"", "H", std::vector<std::string>(300, ""), {}, {}};
}

void SectionEditorRunTest::countsAndAppendsAsTheModel() {
    QFETCH(cellforge::testing::SectionCase, section);
    const auto& run = section;
    SectionText model(run.before);
    SectionEditor editor;
    editor.setSectionText(QString::fromStdString(run.before));
    {
        SectionEditor::RunScope scope(editor);
        for (const std::string& line : run.appends) {
            QCOMPARE(editor.lineCount(), model.lineCount());
            editor.appendLine(line);
            model.appendLine(line);
        }
        QCOMPARE(editor.lineCount(), model.lineCount());
    }
    QCOMPARE(editor.lineCount(), model.lineCount());
    QCOMPARE(editor.sectionText(), QString::fromStdString(model.text()));
    QCOMPARE(editor.textCursor().position(), endPosition(editor));
}

// The document also breaks at its frame markers and at a lone CR or LF, which
// a line may hold: inside a run the editor counts and appends them as it does
// outside one.
void SectionEditorRunTest::lineWithABreakOfTheDocumentsOwn() {
    const std::string frameEnd = "\xef\xb7\x91"; // U+FDD1
    const std::vector<std::string> lines{"a", "b" + frameEnd, "c", frameEnd + "d",
                                         "e", "f\r",          "g", "\nh"};
    SectionEditor single;
    SectionEditor inRun;
    single.setSectionText(QStringLiteral("H"));
    inRun.setSectionText(QStringLiteral("H"));
    {
        SectionEditor::RunScope scope(inRun);
        for (const std::string& line : lines) {
            QCOMPARE(inRun.lineCount(), single.lineCount());
            inRun.appendLine(line);
            single.appendLine(line);
        }
        QCOMPARE(inRun.lineCount(), single.lineCount());
    }
    QCOMPARE(inRun.lineCount(), single.lineCount());
    QCOMPARE(inRun.document()->toRawText(), single.document()->toRawText());
}

void SectionEditorRunTest::stoppedRunKeepsItsLines() {
    // Two passes of five lines, then the position overflows.
    cellforge::PlacementRequest request;
    request.kind = cellforge::Kind::Infantry;
    request.texts = {"MULTI3", "E1", "256", "2147483640", "2147483647", "5", "128", "Hunt", "5"};
    SectionText model("[INFANTRY]\r\n");
    SectionEditor editor;
    editor.setSectionText(QStringLiteral("[INFANTRY]\r\n"));
    QVERIFY_THROWS_EXCEPTION(cellforge::EIntOverflow, cellforge::generate(request, model));
    QVERIFY_THROWS_EXCEPTION(cellforge::EIntOverflow, [&] {
        SectionEditor::RunScope scope(editor);
        cellforge::generate(request, editor);
    }());
    QCOMPARE(model.lineCount(), 11);
    QCOMPARE(editor.lineCount(), 11);
    QCOMPARE(editor.sectionText(), QString::fromStdString(model.text()));
    QCOMPARE(editor.textCursor().position(), endPosition(editor));
}

QTEST_MAIN(SectionEditorRunTest)
#include "section_editor_run_test.moc"
