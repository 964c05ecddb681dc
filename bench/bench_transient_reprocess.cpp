// "Reprocess shot traces" over a long pressure-transient series: every shot's trace read back
// from its shot file, analysed again and stored, as the shot table's button runs it. A week of
// build-up shot every 15 minutes is 672 shots; 200 and 1,000 shots show how it grows. Counter:
// ms_per_shot (wall time: each shot file is read and written again). Measured 11-13 ms a shot,
// 2.2 s for 200 shots and 13 s for 1,000: the shot table runs it under a progress box with
// Cancel.
#include "../tests/acoustic/ShotFixture.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/shots/CShotFileSite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Series {
    std::filesystem::path folder;
    CWellData well;
    CDRAVTestAnalysis a;

    explicit Series(int shots)
    {
        CreateSampleHeap();
        acoustictest::FillWell(well);
        folder = std::filesystem::temp_directory_path() / ("bench-reprocess-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        CShotFileSite site;
        site.folder = folder.string() + "/";
        site.dataSetFileName = "Well A.003";
        site.wellData = &well;
        a.SetShotFileSite(site);
        a.m_TestStartTime.SetValue(46000.0);
        const auto shot = acoustictest::DefaultShot();
        const std::vector<double> trace = CShotGenerator(shot).Generate();
        for (int i = 0; i < shots; ++i) {
            CShotEntry* e = a.NewShotEntry(i == 0 ? 0 : 1, 1);
            auto test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
            test->SetWellData(&well);
            acoustictest::AddTrace(*test, trace, shot.sampleRate, false);
            e->SetTest(test.release());
            e->m_AcquisitionTime.SetValue(46000.0 + i * 15.0 / 1440.0);
            (void)a.FinishCurrentShot(0);
        }
        (void)a.SelectShot(0);
    }
    ~Series()
    {
        std::filesystem::remove_all(folder);
        DestroySampleHeap();
    }
};

void BM_ReprocessShotTraces(benchmark::State& state)
{
    const int shots = static_cast<int>(state.range(0));
    Series series(shots);
    double ms = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(series.a.ReprocessShotTraces());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_per_shot"] = ms / static_cast<double>(state.iterations()) / shots;
    state.SetLabel(std::to_string(shots) + " shots");
}

} // namespace

BENCHMARK(BM_ReprocessShotTraces)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
