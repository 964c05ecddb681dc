// Cost per call of the property functions that run inside interactive pages and across
// pressure-transient series of hundreds of shots.
#include "calc/GasProperties.h"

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
