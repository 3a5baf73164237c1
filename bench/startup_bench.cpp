// From process start to the main window first exposed, for the program and
// for a bare window with one plain text editor, each as whole processes; and a
// placement dialog's first showing, which may build what start-up left out,
// beside its second.

#include <benchmark/benchmark.h>

#include <sstream>

#include "child_process.h"
#include "offscreen.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge::bench;

void startUp(benchmark::State& state, const char* probe) {
    const auto program = besideThisProgram(probe);
    for (auto _ : state) {
        const auto child = runChild(state, program);
        if (!child)
            break;
        state.SetIterationTime(child->seconds);
    }
}
void StartUpProgram(benchmark::State& state) {
    startUp(state, "probe_startup_program");
}
void StartUpBareWindow(benchmark::State& state) {
    startUp(state, "probe_startup_bare");
}

// Create ▸ Units to the units dialog on the screen; the probe measures the
// first showing and the second in one process, this takes the one asked for.
enum class Showing { First, Second };
void showUnitsDialog(benchmark::State& state, Showing showing) {
    const auto program = besideThisProgram("probe_startup_dialog");
    for (auto _ : state) {
        const auto child = runChild(state, program);
        if (!child)
            break;
        std::istringstream figures(child->output);
        double first = 0;
        double second = 0;
        if (!(figures >> first >> second)) {
            state.SkipWithError("probe_startup_dialog printed no figures");
            break;
        }
        state.SetIterationTime(showing == Showing::First ? first : second);
    }
}
void UnitsDialogFirstShowing(benchmark::State& state) {
    showUnitsDialog(state, Showing::First);
}
void UnitsDialogSecondShowing(benchmark::State& state) {
    showUnitsDialog(state, Showing::Second);
}

// One process a repetition: the repetitions of all four are shuffled together,
// so that the median of each side is taken over runs spread across the same
// stretch of time, and a slow moment of the machine weighs on one run only.
#define STARTUP_BENCHMARK(name)                                                                    \
    BENCHMARK(name)                                                                                \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(101)                                                                         \
        ->ReportAggregatesOnly(true)

STARTUP_BENCHMARK(StartUpProgram);
STARTUP_BENCHMARK(StartUpBareWindow);
STARTUP_BENCHMARK(UnitsDialogFirstShowing);
STARTUP_BENCHMARK(UnitsDialogSecondShowing);

// A window that answers within a tenth of a second feels instant to its user.
constexpr double kInstant = 0.1;
// Less than one frame of a 60 Hz screen later than the bare window goes unseen.
constexpr double kOneFrame = 1.0 / 60;

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    return runWithRatios(argc, argv,
                         {{"StartUpProgram", "StartUpBareWindow", kOneFrame, Against::Difference},
                          {"UnitsDialogFirstShowing", "", kInstant},
                          {"UnitsDialogSecondShowing", "", kInstant}});
}
