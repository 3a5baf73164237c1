// A single line of millions of characters pasted into the shown section
// editor, as when a scenario file with its line breaks lost is pasted in: the
// paste itself, then what the user and a screen reader do next. Each is timed
// to the end of the first event pass after it, beside the toolkit's own plain
// text editor (no wrapping, the main window's size) on the same road.

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

#include "qt_bench.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;
using namespace cellforge::bench;

constexpr int kFiveMillion = 5'000'000;
constexpr int kTenMillion = 10'000'000;

// Where the line goes: the program's shown editor, or the toolkit's own.
class Target {
public:
    virtual ~Target() = default;
    virtual QPlainTextEdit& editor() = 0;
    // The text as the user would copy it out.
    virtual QString text() = 0;
};

class ProgramEditor final : public Target {
public:
    ProgramEditor() { startWithInfantryShown(); }
    ~ProgramEditor() override { app::tearDown(); }
    QPlainTextEdit& editor() override { return *Form1->Memo4; }
    QString text() override { return Form1->Memo4->sectionText(); }
};

class PlainTextEdit final : public Target {
public:
    PlainTextEdit() {
        editor_.setLineWrapMode(QPlainTextEdit::NoWrap);
        editor_.setUndoRedoEnabled(false);
        editor_.resize(size());
        editor_.setPlainText(QStringLiteral("[INFANTRY]\n"));
        editor_.show();
        if (!QTest::qWaitForWindowExposed(&editor_))
            std::abort();
    }
    QPlainTextEdit& editor() override { return editor_; }
    QString text() override { return editor_.toPlainText(); }

private:
    static QSize size() {
        static const QSize mainWindow = mainWindowSize();
        return mainWindow;
    }
    QPlainTextEdit editor_;
};

template <class Editor> std::unique_ptr<Target> make() {
    return std::make_unique<Editor>();
}
using Maker = std::unique_ptr<Target> (*)();

QString longLine(benchmark::State& state) {
    return QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('7'));
}

// Pastes the line at the end of the focused editor; the seconds to the end of
// the next event pass.
double paste(Target& target, const QString& line) {
    QPlainTextEdit& editor = target.editor();
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(line);
    eventPass();
    const auto start = Clock::now();
    editor.paste();
    eventPass();
    return secondsSince(start);
}

void expectLength(benchmark::State& state, Target& target, qsizetype length) {
    if (target.text().size() != length)
        state.SkipWithError("the editor does not hold the whole line");
}

void Paste(benchmark::State& state, Maker maker) {
    const QString line = longLine(state);
    for (auto _ : state) {
        const std::unique_ptr<Target> target = maker();
        const qsizetype before = target->text().size();
        state.SetIterationTime(paste(*target, line));
        expectLength(state, *target, before + line.size());
    }
}

// After the paste (untimed), `act` once, timed; `change` is how many
// characters it adds to the text.
void afterPaste(benchmark::State& state, Maker maker,
                const std::function<double(QPlainTextEdit&)>& act, qsizetype change) {
    const QString line = longLine(state);
    for (auto _ : state) {
        const std::unique_ptr<Target> target = maker();
        paste(*target, line);
        const qsizetype before = target->text().size();
        state.SetIterationTime(act(target->editor()));
        expectLength(state, *target, before + change);
    }
}

double typeX(QPlainTextEdit& editor) {
    return secondsForKey(editor, Qt::Key_X, QStringLiteral("x"));
}
double backspace(QPlainTextEdit& editor) {
    return secondsForKey(editor, Qt::Key_Backspace);
}
double left(QPlainTextEdit& editor) {
    return secondsForKey(editor, Qt::Key_Left);
}
// Back to the start of the caret's row: the view scrolls sideways, and the
// whole of it is painted again.
double home(QPlainTextEdit& editor) {
    return secondsForKey(editor, Qt::Key_Home);
}
// What the caret's blinking costs each time: its place painted afresh.
double caretBlink(QPlainTextEdit& editor) {
    const auto start = Clock::now();
    editor.viewport()->update(editor.cursorRect());
    eventPass();
    return secondsSince(start);
}
// What a screen reader asks on every move of the caret: where it stands.
double screenReaderAsksForTheCaret(QPlainTextEdit& editor) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor);
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    if (!text)
        std::abort();
    const auto start = Clock::now();
    QRect rect = text->characterRect(text->cursorPosition() - 1);
    benchmark::DoNotOptimize(rect);
    return secondsSince(start);
}

void TypeAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, typeX, 1);
}
void BackspaceAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, backspace, -1);
}
void LeftAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, left, 0);
}
void HomeAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, home, 0);
}
void CaretBlinkAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, caretBlink, 0);
}
void ScreenReaderAfterPaste(benchmark::State& state, Maker maker) {
    afterPaste(state, maker, screenReaderAsksForTheCaret, 0);
}

#define LONG_LINE_BENCHMARK(name, side, repetitions)                                               \
    BENCHMARK_CAPTURE(name, side, make<side>)                                                      \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(repetitions)                                                                 \
        ->ReportAggregatesOnly(true)

// The toolkit's own editor takes seconds for each step at five million
// characters already: a few repetitions of it are enough for the comparison.
#define LONG_LINE_BENCHMARKS(name)                                                                 \
    LONG_LINE_BENCHMARK(name, ProgramEditor, 5)->Arg(kFiveMillion)->Arg(kTenMillion);              \
    LONG_LINE_BENCHMARK(name, PlainTextEdit, 3)->Arg(kFiveMillion)

LONG_LINE_BENCHMARKS(Paste);
LONG_LINE_BENCHMARKS(TypeAfterPaste);
LONG_LINE_BENCHMARKS(BackspaceAfterPaste);
LONG_LINE_BENCHMARKS(LeftAfterPaste);
LONG_LINE_BENCHMARKS(HomeAfterPaste);
LONG_LINE_BENCHMARKS(CaretBlinkAfterPaste);
LONG_LINE_BENCHMARKS(ScreenReaderAfterPaste);

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    const std::string five = "/" + std::to_string(kFiveMillion);
    const std::string ten = "/" + std::to_string(kTenMillion);
    std::vector<Comparison> comparisons;
    for (const char* step : {"TypeAfterPaste", "BackspaceAfterPaste", "LeftAfterPaste",
                             "HomeAfterPaste", "CaretBlinkAfterPaste", "ScreenReaderAfterPaste"}) {
        const std::string ours = std::string(step) + "/ProgramEditor";
        // Every key within a frame, at either length.
        comparisons.push_back({ours + five, "", 1.0 / 60});
        comparisons.push_back({ours + ten, "", 1.0 / 60});
        comparisons.push_back({ours + five, std::string(step) + "/PlainTextEdit" + five, 1.0});
    }
    // The paste itself no slower than the toolkit's own, and twice the line
    // no more than about twice the time.
    comparisons.push_back({"Paste/ProgramEditor" + five, "Paste/PlainTextEdit" + five, 1.0});
    comparisons.push_back({"Paste/ProgramEditor" + ten, "Paste/ProgramEditor" + five, 2.5});
    return runWithRatios(argc, argv, std::move(comparisons));
}
