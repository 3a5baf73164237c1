#pragma once

// Prints, after the usual table, each benchmark's median beside the median of
// the comparison it is paired with, as a ratio. Pairs are measured in the same
// process run, so drifting machine speed affects both sides alike.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cellforge::bench {

struct Comparison {
    std::string measured;  // benchmark name, with its arguments but no repetitions
    std::string reference; // what it is compared against
    double goal;           // the ratio it should stay within
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Comparison> comparisons)
        : comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !medians_.count(name))
                medians_[name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %10s  %s\n", "comparison (medians)", "ratio", "goal");
        for (const Comparison& c : comparisons_) {
            const auto m = medians_.find(c.measured);
            const auto r = medians_.find(c.reference);
            if (m == medians_.end() || r == medians_.end() || r->second <= 0)
                continue;
            const double ratio = m->second / r->second;
            std::printf("%-58s %9.2fx  <= %.2fx %s\n", (c.measured + " / " + c.reference).c_str(),
                        ratio, c.goal, ratio <= c.goal ? "met" : "MISSED");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Comparison> comparisons_;
    std::map<std::string, double> medians_;
};

// main() for a benchmark program: runs everything registered, then the ratios.
inline int runWithRatios(int argc, char** argv, std::vector<Comparison> comparisons) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace cellforge::bench
