// The placement road into the on-screen infantry editor, beside the toolkit's
// own limit: the same final text put in with one insertion. Each side is timed
// from the start of the filling to the end of the first event pass after it,
// when the user can act again.

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <chrono>
#include <functional>
#include <optional>

#include "child_process.h"
#include "placement_requests.h"
#include "qt_bench.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;
using namespace cellforge::bench;
void finishIteration(benchmark::State& state, const app::SectionEditor& editor,
                     std::int64_t lines) {
    if (editor.lineCount() != lines + 1)
        state.SkipWithError("the editor does not hold the run's lines");
    app::tearDown();
}

void RunIntoEditor(benchmark::State& state) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = startWithInfantryShown();
        const auto start = Clock::now();
        runPlacement(memo4, request);
        eventPass();
        state.SetIterationTime(secondsSince(start));
        finishIteration(state, memo4, state.range(0));
    }
}

void BulkInsert(benchmark::State& state) {
    const QString text = textAfterRun(infantryRun(state.range(0)));
    for (auto _ : state) {
        app::SectionEditor& memo4 = startWithInfantryShown();
        memo4.clear();
        const auto start = Clock::now();
        bulkInsert(memo4, text);
        eventPass();
        state.SetIterationTime(secondsSince(start));
        finishIteration(state, memo4, state.range(0));
    }
}

// Passes a run's lines on and notes when the first tenth has gone through and
// when the last tenth begins and ends.
class TenthsStopwatch final : public LineSink {
public:
    TenthsStopwatch(LineSink& target, std::int64_t lines)
        : target_(target)
        , tenth_(lines / 10)
        , lastTenthStart_(lines - lines / 10) {}

    int lineCount() const override { return target_.lineCount(); }
    void appendLine(std::string_view line) override {
        if (appended_ == 0)
            start_ = Clock::now();
        else if (appended_ == tenth_)
            firstTenthEnd_ = Clock::now();
        else if (appended_ == lastTenthStart_)
            lastTenthStartedAt_ = Clock::now();
        target_.appendLine(line);
        ++appended_;
    }

    double firstTenthSeconds() const {
        return std::chrono::duration<double>(firstTenthEnd_ - start_).count();
    }
    double lastTenthSeconds(Clock::time_point end) const {
        return std::chrono::duration<double>(end - lastTenthStartedAt_).count();
    }

private:
    LineSink& target_;
    std::int64_t tenth_;
    std::int64_t lastTenthStart_;
    std::int64_t appended_ = 0;
    Clock::time_point start_, firstTenthEnd_, lastTenthStartedAt_;
};

// The cost of the last tenth of a long run beside its first tenth.
void RunByTenths(benchmark::State& state) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = startWithInfantryShown();
        TenthsStopwatch stopwatch(memo4, state.range(0));
        const auto start = Clock::now();
        Clock::time_point lastLine;
        {
            app::SectionEditor::RunScope scope(memo4);
            generate(request, stopwatch);
            lastLine = Clock::now();
        }
        eventPass();
        state.SetIterationTime(secondsSince(start));
        state.counters["first_tenth_s"] = stopwatch.firstTenthSeconds();
        state.counters["last_tenth_s"] = stopwatch.lastTenthSeconds(lastLine);
        finishIteration(state, memo4, state.range(0));
    }
}

// The document's own growth: the first and the last tenth of the same text,
// each put in with one insertion, the rest between them.
void BulkInsertByTenths(benchmark::State& state) {
    const QString text = textAfterRun(infantryRun(state.range(0)));
    // Just after the header and the given number of lines.
    const auto afterLines = [&text](std::int64_t lines) {
        qsizetype at = text.indexOf(QLatin1Char('\n')) + 1;
        for (std::int64_t i = 0; i < lines; ++i)
            at = text.indexOf(QLatin1Char('\n'), at) + 1;
        return at;
    };
    const qsizetype firstEnd = afterLines(state.range(0) / 10);
    const qsizetype lastStart = afterLines(state.range(0) - state.range(0) / 10);
    for (auto _ : state) {
        app::SectionEditor& memo4 = startWithInfantryShown();
        memo4.clear();
        QTextCursor cursor = memo4.textCursor();
        cursor.beginEditBlock();
        const auto start = Clock::now();
        cursor.insertText(text.left(firstEnd));
        const auto firstDone = Clock::now();
        cursor.insertText(text.mid(firstEnd, lastStart - firstEnd));
        const auto lastStarts = Clock::now();
        cursor.insertText(text.mid(lastStart));
        const auto lastDone = Clock::now();
        cursor.endEditBlock();
        state.SetIterationTime(std::chrono::duration<double>(lastDone - start).count());
        state.counters["first_tenth_s"] = std::chrono::duration<double>(firstDone - start).count();
        state.counters["last_tenth_s"] =
            std::chrono::duration<double>(lastDone - lastStarts).count();
        app::tearDown();
    }
}

// The editor after a long run, shown and focused, as the user finds it.
app::SectionEditor& shownAfterRun(const PlacementRequest& request) {
    app::SectionEditor& memo4 = startWithInfantryShown();
    runPlacement(memo4, request);
    eventPass();
    memo4.setFocus();
    eventPass();
    return memo4;
}

// The first key pressed in the editor after a long run. `prepare` places the
// caret first, untimed; `expected` gives the section's text the key leaves
// from the text before it.
void firstKeyAfterRun(benchmark::State& state, Qt::Key key, const QString& text,
                      const std::function<void(app::SectionEditor&)>& prepare,
                      const std::function<QString(const QString&)>& expected) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = shownAfterRun(request);
        prepare(memo4);
        eventPass();
        const QString before = memo4.sectionText();
        state.SetIterationTime(secondsForKey(memo4, key, text));
        if (memo4.sectionText() != expected(before))
            state.SkipWithError("the key did not do its work at the end of the editor");
        app::tearDown();
    }
}

void leaveCaretAtEnd(app::SectionEditor&) {}
void caretBeforeLastBreak(app::SectionEditor& editor) {
    editor.moveCursor(QTextCursor::PreviousCharacter);
}

// A run's text ends with its last line's break.
QString withoutLastBreak(const QString& section) {
    return section.chopped(2);
}
QString withoutLastCharacter(const QString& section) {
    return section.chopped(3) + QStringLiteral("\r\n");
}

// One character typed at the end.
void TypeAfterRun(benchmark::State& state) {
    firstKeyAfterRun(state, Qt::Key_X, QStringLiteral("x"), leaveCaretAtEnd,
                     [](const QString& section) { return section + QLatin1Char('x'); });
}

// The first Backspace at the end: it takes off the run's last line break.
void BackspaceAfterRun(benchmark::State& state) {
    firstKeyAfterRun(state, Qt::Key_Backspace, QString(), leaveCaretAtEnd, withoutLastBreak);
}

// The first Backspace that shortens a line: the last character of the run's
// last line, the caret moved to the end of that line. That line is the widest
// the editor's layout has measured (the scroll to the end measures the lines
// upwards from it); when the widest line gets shorter, the layout measures
// every block again for the new widest, making a layout object for each block
// that has none.
void BackspaceInLastLineAfterRun(benchmark::State& state) {
    firstKeyAfterRun(state, Qt::Key_Backspace, QString(), caretBeforeLastBreak,
                     withoutLastCharacter);
}

// The toolkit's own editor on the same road: a plain text editor that does
// not wrap, in a window of the main window's size, takes the same text in one
// insertion; then the same Backspace.
void BackspaceInLastLinePlainTextEdit(benchmark::State& state) {
    const QString text = textAfterRun(infantryRun(state.range(0)));
    const QSize size = mainWindowSize();
    for (auto _ : state) {
        QPlainTextEdit editor;
        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        editor.setUndoRedoEnabled(false);
        editor.resize(size);
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            std::abort();
        QTextCursor(editor.document()).insertText(text);
        editor.moveCursor(QTextCursor::End);
        editor.moveCursor(QTextCursor::PreviousCharacter);
        eventPass();
        const qsizetype length = editor.document()->characterCount();
        state.SetIterationTime(secondsForKey(editor, Qt::Key_Backspace));
        if (editor.document()->characterCount() != length - 1)
            state.SkipWithError("the key did not take off a character");
    }
}

// Select all and copy of the whole section after a long run, beside the
// document's own text of it (toPlainText) taken just before.
void CopyWholeSection(benchmark::State& state) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = shownAfterRun(request);
        const auto plainStart = Clock::now();
        const qsizetype plainSize = memo4.document()->toPlainText().size();
        state.counters["toPlainText_s"] = secondsSince(plainStart);
        const auto start = Clock::now();
        memo4.selectAll();
        memo4.copy();
        eventPass();
        state.SetIterationTime(secondsSince(start));
        // Each of the copy's line breaks is CR LF where the plain text has LF.
        if (QApplication::clipboard()->text().size() != plainSize + state.range(0) + 1)
            state.SkipWithError("the clipboard does not hold the whole section");
        app::tearDown();
    }
}

// Readers of a copy of the whole section after a long run, as other programs
// and clipboard managers read it, each asking for its text as text/plain: the
// copy holds its bytes once, so a reader costs no conversion of its own.
void ReadersOfACopy(benchmark::State& state) {
    constexpr int kReaders = 60;
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = shownAfterRun(request);
        memo4.selectAll();
        memo4.copy();
        eventPass();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        const qsizetype whole = copied->data(QStringLiteral("text/plain")).size();
        const auto start = Clock::now();
        qsizetype read = 0;
        for (int reader = 0; reader < kReaders; ++reader)
            read += copied->data(QStringLiteral("text/plain")).size();
        state.SetIterationTime(secondsSince(start));
        if (whole == 0 || read != kReaders * whole)
            state.SkipWithError("a reader did not get the whole section");
        app::tearDown();
    }
}

// A click in the middle of the editor after a long run: press, release and
// the event pass that follows.
void ClickAfterRun(benchmark::State& state) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::SectionEditor& memo4 = shownAfterRun(request);
        QWidget* viewport = memo4.viewport();
        const QPoint middle = viewport->rect().center();
        const auto start = Clock::now();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, middle);
        eventPass();
        state.SetIterationTime(secondsSince(start));
        if (memo4.textCursor().atEnd())
            state.SkipWithError("the click did not move the caret");
        app::tearDown();
    }
}

// The first time a tab whose editor took a long run while another tab was
// in front is brought to the front: the user's road from the dialog.
void ShowTabAfterRun(benchmark::State& state) {
    const PlacementRequest request = infantryRun(state.range(0));
    for (auto _ : state) {
        app::startUp();
        if (!QTest::qWaitForWindowExposed(Form1))
            std::abort();
        runPlacement(*Form1->Memo4, request);
        eventPass();
        const auto start = Clock::now();
        Form1->PageControl1->setCurrentWidget(Form1->TabSheet4);
        eventPass();
        state.SetIterationTime(secondsSince(start));
        finishIteration(state, *Form1->Memo4, state.range(0));
    }
}

// The toolkit's own editor on the same road: a plain text editor that does
// not wrap, on a tab behind another, takes the same text in one insertion,
// then its tab is brought to the front, in a window of the main window's size.
void ShowPlainTextEditTab(benchmark::State& state) {
    const QString text = textAfterRun(infantryRun(state.range(0)));
    const QSize size = mainWindowSize();
    for (auto _ : state) {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Structures"));
        auto* editor = new QPlainTextEdit;
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        tabs.addTab(editor, QStringLiteral("Infantry"));
        tabs.resize(size);
        tabs.show();
        if (!QTest::qWaitForWindowExposed(&tabs))
            std::abort();
        QTextCursor(editor->document()).insertText(text);
        eventPass();
        const auto start = Clock::now();
        tabs.setCurrentIndex(1);
        eventPass();
        state.SetIterationTime(secondsSince(start));
    }
}

// Peak memory per process: each side fills the editor in a child of its own.
void peakMemory(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        const auto child = runChild(state, besideThisProgram("probe_editor_memory"),
                                    {mode, std::to_string(state.range(0))});
        if (!child)
            break;
        state.SetIterationTime(child->seconds);
        state.counters["peak_MB"] = std::stod(child->output) / 1024;
    }
}
void PeakMemoryOfRun(benchmark::State& state) {
    peakMemory(state, "run");
}
void PeakMemoryOfBulkInsert(benchmark::State& state) {
    peakMemory(state, "bulk");
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(kWholeMapLines)->Arg(kRunLimitLines);
}

#define EDITOR_BENCHMARK(name, repetitions)                                                        \
    BENCHMARK(name)                                                                                \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(repetitions)                                                                 \
        ->ReportAggregatesOnly(true)

EDITOR_BENCHMARK(RunIntoEditor, 7)->Apply(sizes);
EDITOR_BENCHMARK(BulkInsert, 7)->Apply(sizes);
EDITOR_BENCHMARK(RunByTenths, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(BulkInsertByTenths, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(TypeAfterRun, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(BackspaceAfterRun, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(BackspaceInLastLineAfterRun, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(BackspaceInLastLinePlainTextEdit, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(CopyWholeSection, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(ReadersOfACopy, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(ClickAfterRun, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(ShowTabAfterRun, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(ShowPlainTextEditTab, 5)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(PeakMemoryOfRun, 3)->Arg(kRunLimitLines);
EDITOR_BENCHMARK(PeakMemoryOfBulkInsert, 3)->Arg(kRunLimitLines);

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    const std::string whole = std::to_string(kWholeMapLines);
    const std::string limit = std::to_string(kRunLimitLines);
    return runWithRatios(
        argc, argv,
        {
            {"RunIntoEditor/" + whole, "BulkInsert/" + whole, 1.2},
            {"RunIntoEditor/" + limit, "BulkInsert/" + limit, 1.2},
            {"PeakMemoryOfRun/" + limit + ":peak_MB",
             "PeakMemoryOfBulkInsert/" + limit + ":peak_MB", 1.1},
            {"RunByTenths/" + limit + ":last_tenth_s", "RunByTenths/" + limit + ":first_tenth_s",
             1.5},
            // The same growth in the toolkit's own insertion, for scale.
            {"BulkInsertByTenths/" + limit + ":last_tenth_s",
             "BulkInsertByTenths/" + limit + ":first_tenth_s", 1.5},
            {"TypeAfterRun/" + limit, "", 1.0 / 60},
            {"BackspaceAfterRun/" + limit, "", 1.0 / 60},
            {"BackspaceInLastLineAfterRun/" + limit, "", 1.0 / 60},
            {"BackspaceInLastLineAfterRun/" + limit, "BackspaceInLastLinePlainTextEdit/" + limit,
             1.0},
            {"CopyWholeSection/" + limit, "CopyWholeSection/" + limit + ":toPlainText_s", 2.0},
            {"ClickAfterRun/" + limit, "", 1.0 / 60},
            {"ShowTabAfterRun/" + limit, "ShowPlainTextEditTab/" + limit, 1.0},
            {"ShowTabAfterRun/" + limit, "", 1.0 / 60},
        });
}
