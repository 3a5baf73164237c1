#pragma once

// Prints, after the usual table, each benchmark's median beside the median of
// the comparison it is paired with, as a ratio or as a difference. Pairs are
// measured in the same process run, their repetitions interleaved, so drifting
// machine speed affects both sides alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cellforge::bench {

// How a measured median is held against its reference's.
enum class Against { Ratio, Difference };

// A figure is named "Benchmark/args" for its real time in seconds, or
// "Benchmark/args:counter" for one of its counters.
struct Comparison {
    std::string measured;
    std::string reference; // empty: the goal is an absolute time in seconds
    double goal;           // the ratio, or the time in seconds, it should stay within
    Against against = Against::Ratio;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Comparison> comparisons)
        : comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // A median wins over a single run's figure.
            if (!median && (run.run_type != Run::RT_Iteration || medians_.count(name)))
                continue;
            medians_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                medians_[name + ":" + counter] = value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        int width = 20;
        for (const Comparison& c : comparisons_)
            width = std::max(width, static_cast<int>(label(c).size()));
        std::printf("\n%-*s %10s  %s\n", width, "comparison (medians)", "figure", "goal");
        for (const Comparison& c : comparisons_) {
            const auto m = medians_.find(c.measured);
            if (m == medians_.end())
                continue;
            if (c.reference.empty()) {
                std::printf("%-*s %8.3fms  <= %.3fms %s\n", width, label(c).c_str(),
                            m->second * 1e3, c.goal * 1e3, m->second <= c.goal ? "met" : "MISSED");
                continue;
            }
            const auto r = medians_.find(c.reference);
            if (r == medians_.end() || r->second <= 0)
                continue;
            if (c.against == Against::Difference) {
                const double difference = m->second - r->second;
                std::printf("%-*s %+8.3fms  <= %.3fms %s\n", width, label(c).c_str(),
                            difference * 1e3, c.goal * 1e3,
                            difference <= c.goal ? "met" : "MISSED");
                continue;
            }
            const double ratio = m->second / r->second;
            std::printf("%-*s %9.2fx  <= %.2fx %s\n", width, label(c).c_str(), ratio, c.goal,
                        ratio <= c.goal ? "met" : "MISSED");
        }
        std::fflush(stdout);
    }

private:
    static std::string label(const Comparison& c) {
        if (c.reference.empty())
            return c.measured;
        return c.measured + (c.against == Against::Difference ? " - " : " / ") + c.reference;
    }

    std::vector<Comparison> comparisons_;
    std::map<std::string, double> medians_;
};

// main() for a benchmark program: runs everything registered, repetitions
// interleaved unless the command line says otherwise, then the comparisons.
inline int runWithRatios(int argc, char** argv, std::vector<Comparison> comparisons) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace cellforge::bench
