// The goals of a benchmark program: a run that misses one (or cannot run) records it with
// Check, and the program's main (BENCHMARK_GOALS_MAIN, or Run, its own checks and Report where
// the program has its own main) then names every goal missed and exits 1, so scripts/bench
// names the program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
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

} // namespace benchgoals

#define BENCHMARK_GOALS_MAIN()                                                                                 \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        return benchgoals::RunWithGoals(argc, argv);                                                           \
    }
