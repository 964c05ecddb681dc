// What the simulated pumping well's card costs: the "dynamometer" scenario's rod string solved
// for the load channel at 30 Hz, as the instrument's first read of it asks, for the default
// well and for the slowest combination the [Simulator] keys accept (a tenth of a stroke a
// minute on 10 ft of rods: the longest stroke with the shortest wave crossing, the most time
// steps a stroke). Both must stay a matter of milliseconds.
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CSimScenarioBuilder.h"
#include "platform/sys/files/CProfileFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Solve(benchmark::State& state, const char* keys)
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_sim_pumping.ini").string();
    std::ofstream(path) << "[Simulator]\nScenario=dynamometer\n" << keys;
    CProfileFile profile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(CSimScenarioBuilder::PumpingWell(profile, nullptr, 30.0)->Load(0));
    std::filesystem::remove(path);
}

void BM_PumpingWellDefault(benchmark::State& state) { Solve(state, ""); }
BENCHMARK(BM_PumpingWellDefault)->Unit(benchmark::kMillisecond);

void BM_PumpingWellSlowestKeys(benchmark::State& state) { Solve(state, "Spm=0.1\nRodLengthFt=10\nStrokeIn=600\n"); }
BENCHMARK(BM_PumpingWellSlowestKeys)->Unit(benchmark::kMillisecond);

} // namespace
