// The position fields' hint: working out the largest run a dialog accepts
// and drawing its picture; reading what four full sections of 81,920 object
// lines each hold, from the core's own text model and from the main window's
// editors; and one key typed into the last position while the hint shows over
// those sections, to the end of the event pass that paints it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <array>
#include <chrono>
#include <memory>

#include "app/map_hint/map_hint.h"
#include "app/startup.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit4.h"
#include "logic/generator.h"
#include "logic/map_objects.h"
#include "logic/run_map.h"
#include "offscreen.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;
using namespace cellforge::bench;

constexpr int kLargestRun = 1'000'000;
// Each section as full as five runs over the whole map make it: 81,920 lines.
constexpr int kRunsPerSection = 5;

PlacementRequest largestRun() {
    PlacementRequest request;
    request.kind = Kind::Units;
    request.texts = {"MULTI1", "1TNK", "256",   "0", std::to_string(kLargestRun - 1),
                     "1",      "0",    "Guard", ""};
    return request;
}

// A run over the whole map for a kind, one line a position.
PlacementRequest wholeMap(Kind kind) {
    static const char* const types[] = {"POWR", "1TNK", "DD", "E1"};
    PlacementRequest request;
    request.kind = kind;
    request.texts = {
        "MULTI1", types[static_cast<int>(kind)], "256", "0", "16383", "1", "0", "Guard", "0"};
    return request;
}

void fill(Section& section, Kind kind) {
    for (int run = 0; run < kRunsPerSection; ++run)
        generate(wholeMap(kind), section);
}

void MapPictureOfRun(benchmark::State& state) {
    const PlacementRequest request = largestRun();
    const HeldSquares held{};
    for (auto _ : state) {
        const RunOnMap run = runOnMap(request);
        QImage picture = app::mapPicture({run, run.lastSquare, held, request.kind},
                                         QToolTip::palette(), QToolTip::font());
        benchmark::DoNotOptimize(picture);
    }
}

// Reading the four sections afresh, as the hint does once after they change.
template <class Sections> void readAll(benchmark::State& state, const Sections& sections) {
    std::size_t held = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < sections.size(); ++i)
            held += heldSquares(kAllKinds[i], *sections[i]).count();
        benchmark::DoNotOptimize(held);
    }
    state.counters["lines"] = static_cast<double>(sections[3]->lineCount() - 1);
}

void FourTextSectionsRead(benchmark::State& state) {
    std::array<std::unique_ptr<SectionText>, 4> sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i] = std::make_unique<SectionText>();
        loadHeader(*sections[i], "[SECTION]");
        fill(*sections[i], kAllKinds[i]);
    }
    readAll(state, sections);
}

void FourEditorsRead(benchmark::State& state) {
    app::startUp();
    std::array<app::SectionEditor*, 4> editors{};
    for (std::size_t i = 0; i < editors.size(); ++i) {
        editors[i] = &Form1->editorFor(kAllKinds[i]);
        app::SectionEditor::RunScope scope(*editors[i]);
        fill(*editors[i], kAllKinds[i]);
    }
    readAll(state, editors);
    app::tearDown();
}

void KeyWithTheHintShown(benchmark::State& state) {
    app::startUp();
    for (Kind kind : kAllKinds) {
        app::SectionEditor& editor = Form1->editorFor(kind);
        app::SectionEditor::RunScope scope(editor);
        fill(editor, kind);
    }
    Form1->Units1->trigger();
    if (!QTest::qWaitForWindowExposed(Form4))
        std::abort();
    QLineEdit* first = Form4->field(Role::FirstPosition);
    QLineEdit* last = Form4->field(Role::LastPosition);
    first->setText(QStringLiteral("0"));
    last->setText(QString::number(kLargestRun - 1));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_F1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The last digit taken back and typed again: two keys, each leaving a
        // run the dialog accepts, timed as one key each.
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(last, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QTest::keyClick(last, Qt::Key_9);
        QCoreApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 2);
    }
    if (last->text() != QString::number(kLargestRun - 1))
        state.SkipWithError("the keys did not reach the last position");
    app::tearDown();
}

BENCHMARK(MapPictureOfRun)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FourTextSectionsRead)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FourEditorsRead)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(KeyWithTheHintShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    return runWithRatios(argc, argv,
                         {
                             {"MapPictureOfRun", "", 1.0 / 60},
                             {"FourTextSectionsRead", "", 1.0 / 60},
                             {"FourEditorsRead", "", 1.0 / 60},
                             {"KeyWithTheHintShown", "", 1.0 / 60},
                         });
}
