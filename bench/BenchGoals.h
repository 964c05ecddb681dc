// The goals of a benchmark program: a run that misses one (or cannot run) records it with
// Check, and the program's main (BENCHMARK_GOALS_MAIN, or Run, its own checks and Report where
// the program has its own main) then names every goal missed and exits 1, so scripts/bench
// names the program. Goals on a run's time or counters are Limits (BENCHMARK_LIMITS_MAIN).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace benchgoals {

inline std::vector<std::string>& Missed()
{
    static std::vector<std::string> missed;
    return missed;
}

// Records the goal as missed when met is false (told at once and again at the end); gives met.
inline bool Check(bool met, const std::string& goal)
{
    if (!met) {
        std::printf("goal missed: %s\n", goal.c_str());
        std::fflush(stdout);
        Missed().push_back(goal);
    }
    return met;
}

// 1 with the goals missed named, 0 when every goal was met.
inline int Report()
{
    if (Missed().empty()) {
        std::printf("every goal met\n");
        return 0;
    }
    for (const std::string& goal : Missed())
        std::printf("goal missed: %s\n", goal.c_str());
    return 1;
}

// Runs the benchmarks the arguments choose; false for arguments it does not know.
inline bool Run(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// Runs the benchmarks; the exit status of the program.
inline int RunWithGoals(int argc, char** argv)
{
    return Run(argc, argv) ? Report() : 1;
}

// A goal on what a benchmark reports: each run whose name starts with `benchmark` must
// report at most `most`, as its mean real time an iteration in milliseconds (no counter) or
// as the counter named. A run that failed misses it.
struct Limit {
    std::string benchmark;
    std::string counter;
    double most = 0.0;
    std::string goal;
};

// The console's report, checking each run against the limits first.
class LimitReporter : public benchmark::ConsoleReporter {
public:
    explicit LimitReporter(std::vector<Limit> limits) : m_limits(std::move(limits)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            for (const Limit& limit : m_limits) {
                if (name.rfind(limit.benchmark, 0) != 0)
                    continue;
                const std::string goal = name + ": " + limit.goal;
                if (run.error_occurred) {
                    Check(false, goal + " (the run failed: " + run.error_message + ")");
                    continue;
                }
                double value = 0.0;
                if (limit.counter.empty()) {
                    value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
                } else if (const auto found = run.counters.find(limit.counter); found != run.counters.end()) {
                    value = found->second.value;
                } else {
                    Check(false, goal + " (no counter " + limit.counter + ")");
                    continue;
                }
                char measured[64];
                std::snprintf(measured, sizeof measured, " (%.4g)", value);
                Check(value <= limit.most, goal + measured);
            }
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

private:
    std::vector<Limit> m_limits;
};

// Runs the benchmarks against the limits; the exit status of the program.
inline int RunWithLimits(int argc, char** argv, std::vector<Limit> limits)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LimitReporter reporter(std::move(limits));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return Report();
}

} // namespace benchgoals

#define BENCHMARK_LIMITS_MAIN(...)                                                                             \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        return benchgoals::RunWithLimits(argc, argv, {__VA_ARGS__});                                           \
    }

#define BENCHMARK_GOALS_MAIN()                                                                                 \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        return benchgoals::RunWithGoals(argc, argv);                                                           \
    }
