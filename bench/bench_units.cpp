// Start-up cost of the unit catalogue: entering every unit and the start-up categories.
#include "framework/units/CUnitsManager.h"

#include <benchmark/benchmark.h>

static void BM_BuildCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        CUnitsManager units;
        units.RegisterUnits();
        units.RegisterCategories();
        benchmark::DoNotOptimize(units.FindCategory("LENGTH"));
    }
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMicrosecond);

static void BM_CreateAndDeleteGlobalCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(CUnitsManager::CreateUnitsManager());
        CUnitsManager::DeleteUnitsManager();
    }
}
BENCHMARK(BM_CreateAndDeleteGlobalCatalogue)->Unit(benchmark::kMicrosecond);

static void BM_ConvertByKey(benchmark::State& state)
{
    CUnitsManager units;
    units.RegisterUnits();
    double value = 1.0;
    for (auto _ : state) {
        // There and back, so the value stays finite.
        value = units.ConvertByKey(units.ConvertByKey(value, "PSIG", "KPAG"), "KPAG", "PSIG");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ConvertByKey); // two conversions per iteration
