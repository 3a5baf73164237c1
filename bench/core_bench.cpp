// The generator into the text model, beside appending the same lines to a
// plain std::string: the floor that no line-by-line writer can beat.

#include <benchmark/benchmark.h>

#include <string>

#include "logic/generator.h"
#include "placement_requests.h"
#include "ratio_reporter.h"

namespace {

using namespace cellforge;

constexpr int kLines = 100'000;
constexpr int kLast = kLines / bench::kLinesPerPosition - 1;

void GeneratorIntoTextModel(benchmark::State& state) {
    const PlacementRequest request = bench::infantryRun(kLines);
    for (auto _ : state) {
        SectionText memo4("[INFANTRY]\r\n");
        generate(request, memo4);
        benchmark::DoNotOptimize(memo4.text().data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same lines, built by hand and appended to a string that grows as the
// model's does.
void AppendToString(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = "[INFANTRY]\r\n";
        std::string line;
        int index = 0;
        for (int position = 0; position <= kLast; ++position) {
            for (char sub = '0'; sub <= '4'; ++sub) {
                line = std::to_string(index++);
                line += "=MULTI3,E1,256,";
                line += std::to_string(position);
                line += ",128,Hunt,";
                line += sub;
                line += ",None";
                text += line;
                text += "\r\n";
            }
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(GeneratorIntoTextModel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(AppendToString)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return cellforge::bench::runWithRatios(argc, argv,
                                           {{"GeneratorIntoTextModel", "AppendToString", 2.0}});
}
