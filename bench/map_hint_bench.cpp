// The position fields' hint for the largest run a dialog accepts: working out
// the run on the map and drawing its picture, and one key typed into the last
// position while the hint shows, to the end of the event pass that paints it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <chrono>

#include "app/Unit1.h"
#include "app/Unit4.h"
#include "app/map_hint.h"
#include "app/startup.h"
#include "logic/run_map.h"
#include "offscreen.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;
using namespace cellforge::bench;

constexpr int kLargestRun = 1'000'000;

PlacementRequest largestRun() {
    PlacementRequest request;
    request.kind = Kind::Units;
    request.texts = {"MULTI1", "1TNK", "256",   "0", std::to_string(kLargestRun - 1),
                     "1",      "0",    "Guard", ""};
    return request;
}

void MapPictureOfRun(benchmark::State& state) {
    const PlacementRequest request = largestRun();
    for (auto _ : state) {
        const RunOnMap run = runOnMap(request);
        benchmark::DoNotOptimize(app::mapPicture(run, run.lastSquare));
    }
}

void KeyWithTheHintShown(benchmark::State& state) {
    app::startUp();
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
                             {"KeyWithTheHintShown", "", 1.0 / 60},
                         });
}
