// What a sample of the simulated build-up costs the instrument: the "buildup" scenario's
// casing-pressure channel and acoustic channel asked sample by sample while the program clock
// runs at 100 times real time, as a series' shot asks them. Prints the samples made per real
// second; at Speed=100 a shot's channels need 100 x (250 + 1000) of them a second, and half a
// busy core must be enough.
#include "platform/sys/CProgramClock.h"
#include "simulator/CBuildUpGenerator.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "platform/sys/files/CProfileFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::unique_ptr<CSimScenario> BuildUpScenario()
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_sim_buildup.ini").string();
    std::ofstream(path) << "[Simulator]\nScenario=buildup\n";
    CProfileFile profile(path);
    auto scenario = CSimScenarioBuilder::FromProfile(profile);
    std::filesystem::remove(path);
    return scenario;
}

// The casing pressure at 250 Hz an hour into the shut-in, the clock running.
void BM_BuildUpCasingSample(benchmark::State& state)
{
    CTimeScale::SetSpeed(100.0);
    auto scenario = BuildUpScenario();
    scenario->SetSeriesStart(CProgramClock::Monotonic() - 3600.0);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(scenario->Sample(4, i++, 250.0));
    state.SetItemsProcessed(state.iterations());
    CTimeScale::SetSpeed(1.0);
}
BENCHMARK(BM_BuildUpCasingSample)->MinTime(1.0);

// The acoustic channel at 1000 Hz once the gun has fired.
void BM_BuildUpShotSample(benchmark::State& state)
{
    CTimeScale::SetSpeed(100.0);
    auto scenario = BuildUpScenario();
    scenario->SetSeriesStart(CProgramClock::Monotonic() - 3600.0);
    scenario->OnSolenoid(0.0);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(scenario->Sample(15, i++ % 20000, 1000.0));
    state.SetItemsProcessed(state.iterations());
    CTimeScale::SetSpeed(1.0);
}
BENCHMARK(BM_BuildUpShotSample)->MinTime(1.0);

// One exact solve of the annulus (what every sample of the pressure channel cost when the
// clock moved between samples): the default shut-in with its annular gas, an hour in.
void BM_BuildUpAnnulusSolve(benchmark::State& state)
{
    const CBuildUpGenerator gen{CBuildUpGenerator::Params{}};
    double t = 3600.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gen.CasingPressure(t += 0.004));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildUpAnnulusSolve)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
