// One long line in the shown section editor, at lengths from 16,384 characters
// up by powers of two: what each key, a caret blink and a screen reader's
// question cost there, each timed to the end of the first event pass after it.
// (Past the limit the editor refuses a key that lengthens the line, so the
// key typed replaces a character.)
// The longest line the editor takes (kLongestLine) is the largest length at
// which a key, Backspace, Home and a caret blink stay within a frame. Beside
// them: a paste of a line at the limit, and the refusal of a paste of
// 10,000,000 characters.

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleInterface>

#include <functional>

#include "app/editor/line_limit.h"
#include "app/prompts/prompts.h"
#include "qt_bench.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;
using namespace cellforge::bench;

constexpr double kFrame = 1.0 / 60;
constexpr std::int64_t kShortest = 1 << 14;
constexpr std::int64_t kLongest = 1 << 18;
constexpr int kRefusedPaste = 10'000'000;

const QString kHeader = QStringLiteral("[INFANTRY]\r\n");

// The error box of a refusal, answered at once.
class QuietPrompts final : public app::Prompts {
public:
    QuietPrompts()
        : previous_(app::setPrompts(this)) {}
    ~QuietPrompts() override { app::setPrompts(previous_); }
    QuietPrompts(const QuietPrompts&) = delete;
    QuietPrompts& operator=(const QuietPrompts&) = delete;

    int errors = 0;
    void showError(const QString&, const QString&) override { ++errors; }
    void beep() override {}

private:
    app::Prompts* previous_;
};

// The shown, focused infantry editor holding its header and a line of
// `length` characters, the caret at the line's end, painted once. The line
// is put in whole, as no edit of the user's could past the limit.
app::SectionEditor& editorWithLine(std::int64_t length) {
    app::SectionEditor& memo4 = startWithInfantryShown();
    memo4.setSectionText(kHeader + QString(static_cast<qsizetype>(length), QLatin1Char('7')));
    memo4.setFocus();
    eventPass();
    return memo4;
}

// After the line is in (untimed), `act` once, timed; `change` is how many
// characters it adds to the text.
void afterLine(benchmark::State& state, const std::function<double(app::SectionEditor&)>& act,
               qsizetype change) {
    for (auto _ : state) {
        QuietPrompts prompts;
        app::SectionEditor& memo4 = editorWithLine(state.range(0));
        const qsizetype before = memo4.sectionText().size();
        state.SetIterationTime(act(memo4));
        if (prompts.errors > 0)
            state.SkipWithError("the editor refused the step");
        else if (memo4.sectionText().size() != before + change)
            state.SkipWithError("the step did not do its work");
        app::tearDown();
    }
}

// A character typed over the line's last one, selected (untimed): the line
// changes as with any key typed, and stays as long, as it must past the limit.
void TypeAtLineEnd(benchmark::State& state) {
    afterLine(
        state,
        [](app::SectionEditor& editor) {
            editor.moveCursor(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            eventPass();
            return secondsForKey(editor, Qt::Key_X, QStringLiteral("x"));
        },
        0);
}
void BackspaceAtLineEnd(benchmark::State& state) {
    afterLine(
        state, [](app::SectionEditor& e) { return secondsForKey(e, Qt::Key_Backspace); }, -1);
}
void LeftAtLineEnd(benchmark::State& state) {
    afterLine(
        state, [](app::SectionEditor& e) { return secondsForKey(e, Qt::Key_Left); }, 0);
}
// Back to the start of the line: the view scrolls sideways, and the whole of
// it is painted again.
void HomeAtLineEnd(benchmark::State& state) {
    afterLine(
        state, [](app::SectionEditor& e) { return secondsForKey(e, Qt::Key_Home); }, 0);
}
// What the caret's blinking costs each time: its place painted afresh.
void CaretBlinkAtLineEnd(benchmark::State& state) {
    afterLine(
        state,
        [](app::SectionEditor& editor) {
            const auto start = Clock::now();
            editor.viewport()->update(editor.cursorRect());
            eventPass();
            return secondsSince(start);
        },
        0);
}
// What a screen reader asks on every move of the caret: where it stands.
void ScreenReaderAtLineEnd(benchmark::State& state) {
    afterLine(
        state,
        [](app::SectionEditor& editor) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor);
            QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
            if (!text)
                std::abort();
            const auto start = Clock::now();
            QRect rect = text->characterRect(text->cursorPosition() - 1);
            benchmark::DoNotOptimize(rect);
            return secondsSince(start);
        },
        0);
}

// A paste of `length` characters at the end of the shown editor, by the
// paste rule's own entry.
double paste(app::SectionEditor& editor, qsizetype length) {
    const QString line(length, QLatin1Char('7'));
    editor.moveCursor(QTextCursor::End);
    const auto start = Clock::now();
    editor.pasteText(line);
    eventPass();
    return secondsSince(start);
}

void PasteAtTheLimit(benchmark::State& state) {
    for (auto _ : state) {
        app::SectionEditor& memo4 = startWithInfantryShown();
        state.SetIterationTime(paste(memo4, app::kLongestLine));
        if (memo4.sectionText().size() != kHeader.size() + app::kLongestLine)
            state.SkipWithError("the paste at the limit was not taken");
        app::tearDown();
    }
}

void PasteRefused(benchmark::State& state) {
    for (auto _ : state) {
        QuietPrompts prompts;
        app::SectionEditor& memo4 = startWithInfantryShown();
        state.SetIterationTime(paste(memo4, state.range(0)));
        if (prompts.errors != 1 || memo4.sectionText() != kHeader)
            state.SkipWithError("the paste was not refused");
        app::tearDown();
    }
}

void lengths(benchmark::internal::Benchmark* b) {
    for (std::int64_t length = kShortest; length <= kLongest; length *= 2)
        b->Arg(length);
}

#define LONG_LINE_BENCHMARK(name)                                                                  \
    BENCHMARK(name)                                                                                \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(7)                                                                           \
        ->ReportAggregatesOnly(true)

LONG_LINE_BENCHMARK(TypeAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(BackspaceAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(LeftAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(HomeAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(CaretBlinkAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(ScreenReaderAtLineEnd)->Apply(lengths);
LONG_LINE_BENCHMARK(PasteAtTheLimit);
LONG_LINE_BENCHMARK(PasteRefused)->Arg(kRefusedPaste);

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    std::vector<Comparison> comparisons;
    for (const char* step : {"TypeAtLineEnd", "BackspaceAtLineEnd", "LeftAtLineEnd",
                             "HomeAtLineEnd", "CaretBlinkAtLineEnd", "ScreenReaderAtLineEnd"})
        for (std::int64_t length = kShortest; length <= kLongest; length *= 2)
            comparisons.push_back({std::string(step) + "/" + std::to_string(length), "", kFrame});
    comparisons.push_back({"PasteAtTheLimit", "", kFrame});
    comparisons.push_back({"PasteRefused/" + std::to_string(kRefusedPaste), "", kFrame});
    return runWithRatios(argc, argv, std::move(comparisons));
}
