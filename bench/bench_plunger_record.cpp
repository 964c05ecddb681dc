// Opening the longest plunger-lift record an operator keeps: eight hours at 30 Hz of tubing,
// casing and acoustic channels (864,000 samples each), eight one-hour cycles. Measures what the
// analysis sheet runs before its first page shows (the channels prepared, the results built,
// the cycle's inflow worked out) and then every plot series of the marked cycle, with the
// volume caches emptied. Counters: open_ms, plots_ms and their sum total_ms; a sum above
// 1000 ms would call for a progress box while the record opens (measured: 27 ms in all).
#include "../tests/modules/plungerlift/PlungerWell.h"
#include "PlungerBench.h"

#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPerMinute = 1800;  // samples at 30 Hz
constexpr int kCycle = 60 * kPerMinute;
constexpr int kCycles = 8;

// Eight cycles one after another: the valve shut 15 minutes into each, the pressures building
// up until it opens again.
void FillRecord(CTest& test)
{
    const int n = kCycles * kCycle;
    const int closes = 15 * kPerMinute;
    std::vector<float> tubing(n), casing(n), acoustic(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const int in = i % kCycle;
        const double t = (in - closes) / 30.0;
        const double rise = in < closes ? 0.0 : 100.0 * (1.0 - std::exp(-t / 900.0));
        tubing[static_cast<size_t>(i)] = static_cast<float>(in < closes ? 100.0 : 100.0 + 0.8 * rise);
        casing[static_cast<size_t>(i)] = static_cast<float>(in < closes ? 300.0 - in / 1800.0 : 285.0 + rise);
    }
    plifttest::AddPLiftSet(test, tubing, casing, &acoustic);
}

void MarkFirstCycle(CPLiftTestAnalysis& a)
{
    a.ClearSecondaryMarkers();
    a.SetMarkerAIndex(1 * kPerMinute);
    a.SetMarker1Index(3 * kPerMinute);
    a.SetMarker2Index(5 * kPerMinute);
    a.SetMarkerBIndex(15 * kPerMinute);
    a.SetMarker3Index(25 * kPerMinute);
    a.SetMarker4Index(28 * kPerMinute);
    a.SetMarkerCIndex(61 * kPerMinute);
    plifttest::MarkCollars(a, 15 * kPerMinute + 300, 150, 95.1);
    a.m_dGasGravity = 0.7;
}

void BM_OpenEightHourRecord(benchmark::State& state)
{
    pliftbench::StartOffscreen();
    CWellData well;
    plifttest::FillPlungerWell(well);
    double open = 0.0, plots = 0.0;
    std::vector<double> out;
    for (auto _ : state) {
        state.PauseTiming();
        auto test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
        test->SetWellData(&well);
        FillRecord(*test);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        auto* a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->BuildResults();
        a->ProcessChannelData(1);
        MarkFirstCycle(*a);
        a->CalcDynamicIPR();
        const auto t1 = std::chrono::steady_clock::now();
        a->ClearVolumeCaches();
        const int end = a->GetMarkerCIndex() - a->GetMarkerAIndex();
        for (int type : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 16, 17, 19, 20, 21, 22, 23}) {
            a->BuildSeries(type, out, true, 0, end);
            benchmark::DoNotOptimize(out.data());
        }
        const auto t2 = std::chrono::steady_clock::now();
        open += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plots += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        test.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / runs;
    state.counters["plots_ms"] = plots / runs;
    state.counters["total_ms"] = (open + plots) / runs;
}

} // namespace

BENCHMARK(BM_OpenEightHourRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
