// Every plot series of the plunger-lift cycle analysis over a one-hour cycle at 30 Hz, once
// with the volume caches emptied (each gas volume a well traverse) and once from the caches.
// Counters: cold_ms, cached_ms and their ratio, per plot type.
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

constexpr double kRate = 30.0;
constexpr int kHour = 108000;

struct Cycle {
    CWellData well;
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;

    Cycle()
    {
        plifttest::FillPlungerWell(well);
        test->SetWellData(&well);
        // The valve opens at 1 min; liquid at the surface at 3, the plunger at 5; the valve
        // closes at 15 and the plunger falls through gas to 25, through liquid to 28; the
        // next opening is at 61 min.
        const int n = kHour + 3 * 1800;
        const int closes = 15 * 1800;
        std::vector<float> tubing(n), casing(n), acoustic(n, 0.0f);
        for (int i = 0; i < n; ++i) {
            const double t = (i - closes) / kRate;
            const double rise = i < closes ? 0.0 : 100.0 * (1.0 - std::exp(-t / 900.0));
            tubing[static_cast<size_t>(i)] = static_cast<float>(i < closes ? 100.0 : 100.0 + 0.8 * rise);
            casing[static_cast<size_t>(i)] = static_cast<float>(i < closes ? 300.0 - i / 1800.0 : 285.0 + rise);
        }
        plifttest::AddPLiftSet(*test, tubing, casing, &acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->BuildResults();
        a->ClearSecondaryMarkers();
        a->SetMarkerAIndex(1800);
        a->SetMarker1Index(3 * 1800);
        a->SetMarker2Index(5 * 1800);
        a->SetMarkerBIndex(closes);
        a->SetMarker3Index(25 * 1800);
        a->SetMarker4Index(28 * 1800);
        a->SetMarkerCIndex(61 * 1800);
        plifttest::MarkCollars(*a, closes + 300, 150, 95.1);  // the fall window ends at [3]
        a->m_dGasGravity = 0.7;
        a->CalcDynamicIPR();
    }
};

void BM_PlotSeries(benchmark::State& state)
{
    pliftbench::StartOffscreen();
    static Cycle cycle;
    CPLiftTestAnalysis* a = cycle.a;
    const int type = static_cast<int>(state.range(0));
    const int end = a->GetMarkerCIndex() - a->GetMarkerAIndex();
    std::vector<double> out;
    double cold = 0.0, cached = 0.0;
    for (auto _ : state) {
        a->ClearVolumeCaches();
        auto t0 = std::chrono::steady_clock::now();
        a->BuildSeries(type, out, true, 0, end);
        auto t1 = std::chrono::steady_clock::now();
        a->BuildSeries(type, out, true, 0, end);
        auto t2 = std::chrono::steady_clock::now();
        cold += std::chrono::duration<double, std::milli>(t1 - t0).count();
        cached += std::chrono::duration<double, std::milli>(t2 - t1).count();
        benchmark::DoNotOptimize(out.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cold_ms"] = cold / runs;
    state.counters["cached_ms"] = cached / runs;
    state.counters["ratio"] = cached > 0.0 ? cold / cached : 0.0;
    state.SetLabel(a->GetSeriesName(type, false));
}

} // namespace

BENCHMARK(BM_PlotSeries)
    ->DenseRange(1, 4)
    ->DenseRange(6, 12)
    ->DenseRange(16, 17)
    ->DenseRange(19, 23)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
