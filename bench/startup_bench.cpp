// From process start to the main window first exposed, for the program and
// for a bare window with one plain text editor, each as whole processes.

#include <benchmark/benchmark.h>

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

#define STARTUP_BENCHMARK(name)                                                                    \
    BENCHMARK(name)                                                                                \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(10)                                                                           \
        ->Repetitions(7)                                                                           \
        ->ReportAggregatesOnly(true)

STARTUP_BENCHMARK(StartUpProgram);
STARTUP_BENCHMARK(StartUpBareWindow);

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    return runWithRatios(argc, argv, {{"StartUpProgram", "StartUpBareWindow", 1.3}});
}
