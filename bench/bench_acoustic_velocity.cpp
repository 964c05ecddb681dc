// Speed of sound of the casing gas: the acoustic analysis evaluates it again for every step
// of a marker the operator drags, and the gravity search evaluates it up to 13 times.
#include "calc/AcousticVelocity.h"

#include <benchmark/benchmark.h>

static void BM_AcousticVelocity(benchmark::State& state)
{
    double tempF = 90.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcAcousticVelocity(tempF, 250.0, 0.72, 14.7, 1.5, 0.2, 2.0));
        tempF = tempF > 150.0 ? 90.0 : tempF + 0.5; // a different state each call
    }
}
BENCHMARK(BM_AcousticVelocity);

static void BM_GasGravityFromVelocity(benchmark::State& state)
{
    double velocity = 1200.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CalcGasGravityFromVelocity(velocity, 90.0, 250.0, 14.7, 1.5, 0.2, 2.0));
        velocity = velocity > 1350.0 ? 1200.0 : velocity + 1.0;
    }
}
BENCHMARK(BM_GasGravityFromVelocity);

// The search finds the heaviest gas at the conditions before it starts, so its cost depends on
// the velocity: a typical casing gas, and two velocities slower than the heaviest gas at 100 F,
// 100 psig (no impurities), which end at the heavy bound.
static void BM_GasGravityFromVelocityAt(benchmark::State& state)
{
    double velocity = static_cast<double>(state.range(0));
    bool converged = false;
    double gravity = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velocity);
        gravity = CalcGasGravityFromVelocity(velocity, 100.0, 100.0, 14.7, 0.0, 0.0, 0.0, &converged);
        benchmark::DoNotOptimize(gravity);
    }
    state.counters["gravity"] = gravity;
    state.counters["converged"] = converged ? 1.0 : 0.0;
}
BENCHMARK(BM_GasGravityFromVelocityAt)->ArgName("ft_per_s")->Arg(1300)->Arg(400)->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// Cold dense gas near the critical point (40 F): 635 ft/s at 800 psig and 1450 ft/s at 2450
// psig, where the secant runs out of passes and the enclosing search finds the gravity.
static void BM_GasGravityFromVelocityNearCritical(benchmark::State& state)
{
    const double psig = static_cast<double>(state.range(0));
    const double velocity = psig < 1000.0 ? 635.0 : 1450.0;
    bool converged = false;
    double gravity = 0.0;
    for (auto _ : state) {
        gravity = CalcGasGravityFromVelocity(velocity, 40.0, psig, 14.7, 0.0, 0.0, 0.0, &converged);
        benchmark::DoNotOptimize(gravity);
    }
    state.counters["gravity"] = gravity;
    state.counters["converged"] = converged ? 1.0 : 0.0;
}
BENCHMARK(BM_GasGravityFromVelocityNearCritical)->ArgName("psig")->Arg(800)->Arg(2450)
    ->Unit(benchmark::kMicrosecond);
