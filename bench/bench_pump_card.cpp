// The downhole pump card of one stroke on a 10,000 ft string at 30, 120 and 480 Hz, with the
// time per depth step × sample as a counter: the march is N × n work, so that time should stay
// within about 2× across the rates. Then the gearbox torque of one stroke at 30 and 480 Hz
// (the kinematics lookups are bisections).
#include "framework/data/DataFramework.h"
#include "model/well/CBeamPump.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"
#include "modules/dynamometer/analysis/cards/DownholeCard.h"
#include "modules/dynamometer/analysis/cards/TaperTable.h"
#include "simulator/CRodMotionGenerator.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A stroke lasts 60 / 8 = 7.5 s.
constexpr double kSpm = 8.0;

// The well record's data objects need the application and the data framework.
void EnsureApp()
{
    // Qt keeps references to argc and argv for as long as the application lives, so they are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "bench_pump_card";
    static char* argv[] = {name, nullptr};
    // Set before the application is constructed, because Qt picks its platform plugin there; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    // The comma expression runs InitDataFramework on the first call only, after the application
    // exists; later calls skip it.
    static const bool framework = (InitDataFramework(), true);
    (void)framework;
}

// The four sections add up to 3000 + 3500 + 3300 + 200 = 10,000 ft. The second number of each is
// the circle area of the last: 0.7854 × 0.875² = 0.6013.
TaperTable TenThousandFeet()
{
    TaperTable t;
    t.Add(30.5e6, 0.7854, 2.904, 490, 3000, 1.0);
    t.Add(30.5e6, 0.6013, 2.224, 490, 3500, 0.875);
    t.Add(30.5e6, 0.4418, 1.634, 490, 3300, 0.75);
    t.Add(30.5e6, 1.7671, 6.0, 490, 200, 1.5);
    return t;
}

void BM_PumpCard(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    // One whole stroke: 225 samples at 30 Hz, 900 at 120 Hz and 3600 at 480 Hz.
    const int n = static_cast<int>(std::lround(60.0 / kSpm * rate));
    const TaperTable t = TenThousandFeet();
    std::vector<double> pos(n), load(n), work(n), dpos(n), dload(n);
    for (int i = 0; i < n; ++i) {
        // The curves are whole harmonics of the stroke, so sample n would equal sample 0 and the
        // cycle closes without a step at any rate.
        const double w = 2 * std::numbers::pi * i / n;
        pos[i] = 4.0 - 4.0 * std::cos(w) + 0.3 * std::sin(2 * w);
        load[i] = 18000 + 6000 * std::sin(w - 0.4) + 1200 * std::cos(3 * w);
    }
    DownholeCardInput in;
    in.sampleRate = rate;
    in.damping = 0.1;
    in.buoyantWeight = 15000;
    int steps = 0;
    // Called only for the number of depth steps it writes to steps, which the counter below needs;
    // its return value is dropped.
    CardDepthStep(t, rate, &steps);
    for (auto _ : state) {
        // The card function gets work through a writable pointer, so it is refilled from pos to
        // start each pass from the same positions. The sizes match, so the copy allocates nothing,
        // though its time is counted.
        work = pos;
        CalcDownholeCard(in, t, n, work.data(), load.data(), dpos.data(), dload.data());
        benchmark::DoNotOptimize(dload.data());
    }
    state.counters["steps"] = steps;
    state.counters["samples"] = n;
    // The rate is billions of step-samples a second, and kInvert turns it into nanoseconds for
    // one. For example, 1e8 step-samples in 0.1 s give 0.1 / 0.1 = 1, so 1 ns each.
    state.counters["ns_per_step_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * steps * n * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PumpCard)->Arg(30)->Arg(120)->Arg(480)->Unit(benchmark::kMicrosecond);

void BM_StrokeTorque(benchmark::State& state)
{
    // Must come before the well record is made.
    EnsureApp();
    const double rate = static_cast<double>(state.range(0));
    // Declared ahead of test, which gets a plain pointer to it, so the well is destroyed after the
    // test.
    auto well = std::make_unique<CWellData>();
    CBeamPump& pump = well->GetBeamPump();
    pump.SetManufacturer("MAKER");
    pump.SetApiDesignation("C-228D-173-74");
    pump.SetGeometryKind(CBeamPump::kConventional);
    pump.SetGeometry(111, 96, 114, 96, 150);
    const double holes[] = {32};
    pump.SetCrankHoles(holes, 1);
    pump.SetMaxStrokeLength(100);
    pump.SetStrokeLength(100);
    pump.SetGearboxRating(228000);
    pump.SetStructureRating(17300);
    pump.SetStructuralUnbalance(450);
    pump.SetCBE(9.0);
    // Runs once the geometry and stroke are set, and before the motion generator takes its
    // kinematics from the pump.
    pump.CalcKinematics();
    CTest test("DYNAMOMETER", "DYNA");
    test.SetWellData(well.get());
    CStrokeAnalysis s;
    s.SetTest(&test);
    CRodMotionGenerator motion;
    motion.SetSpm(kSpm);
    motion.SetSampleRate(rate);
    motion.SetStrokeLength(100);
    motion.UseKinematics(pump);
    // The generator gives the stroke's length in samples, and position and load are both made to
    // that length.
    const int n = static_cast<int>(std::lround(motion.GetSamplesPerStroke()));
    const std::vector<double> pos = motion.Positions(n);
    std::vector<double> load(n);
    for (int i = 0; i < n; ++i)
        load[i] = 11.0 + 4.0 * std::sin(2 * std::numbers::pi * i / n);
    CStrokeInfo info(0, n);
    info.SetPosition(pos.data(), n);
    s.SetSampleRate(rate);
    s.SetPosition(info);
    s.SetLoad(load.data(), n);
    // The inputs are set once outside the loop, so only the torque calculation is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.CalcTorque());
    state.counters["samples"] = n;
    // Read after the loop, so it is the count left by the last calculation.
    state.counters["iterations_balanced"] = s.GetTorqueIterations();
}
BENCHMARK(BM_StrokeTorque)->Arg(30)->Arg(480)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
