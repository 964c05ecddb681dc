// Cost per call of the property functions that run inside interactive pages and across
// pressure-transient series of hundreds of shots.
#include "calc/GasProperties.h"
#include "calc/StaticBHP.h"
#include "framework/datainfo/CDataInfo.h"
#include "model/well/CWellData.h"

#include <benchmark/benchmark.h>

static void BM_ZFactorDPR(benchmark::State& state)
{
    // A spread of reduced conditions over the chart, so the iteration counts vary.
    const double tr[] = {1.2, 1.5, 2.0, 3.0};
    const double pr[] = {0.5, 2.0, 5.0, 8.0};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcZFactorDPR(tr[i & 3], pr[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_ZFactorDPR);

static void BM_ZFactorSweetGas(benchmark::State& state)
{
    double p = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcZFactor(150, p, 0.7));
        p = p < 5000 ? p + 37 : 100;
    }
}
BENCHMARK(BM_ZFactorSweetGas);

// A rod-pumped well with tubing and casing, shot down the annulus, the level 1000 ft above a
// pump 200 ft above the formation: the case with the most columns.
static void BM_CalcBHP(benchmark::State& state)
{
    CWellData well;
    well.m_pdoDatumDepth = 6000;
    well.m_pdoPumpDepth = 5800;
    well.m_pdoTbgOD = 2.875;
    well.m_pdoTbgID = 2.441;
    well.m_pdoCsgOD = 5.5;
    well.m_pdoCsgID = 4.892;
    well.m_pdoBOPD = 50;
    well.m_pdoBWPD = 50;
    double level = 4800;
    for (auto _ : state) {
        double f = CDataInfo::kMissingDouble, f2 = CDataInfo::kMissingDouble;
        double o3, o4, o7, o8, o9, o10, o11, o12, o13, o14 = 0;
        CalcBHP(&well, level, 1.0, 100, 0.7, true, true, false, CDataInfo::kMissingDouble, &f, &f2,
                &o3, &o4, nullptr, nullptr, &o7, &o8, &o9, &o10, &o11, &o12, &o13, &o14);
        benchmark::DoNotOptimize(o10);
        level = level < 5700 ? level + 13 : 4800;
    }
}
BENCHMARK(BM_CalcBHP)->Unit(benchmark::kMicrosecond);
