// Stroke location of long dynamometer records: 5 and 30 minutes at 480 Hz located by methods
// B, C and D, in samples per second. The 30-minute record should cost about six times the
// 5-minute one (at most about seven): the location is linear in the record's length.
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "simulator/CRodMotionGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const char* const kMethods[] = {"MethodB", "MethodC", "MethodD"};

const std::vector<double>& Record(int minutes)
{
    static std::vector<double> five, thirty;
    std::vector<double>& record = minutes == 5 ? five : thirty;
    if (record.empty()) {
        CRodMotionGenerator g;
        g.SetSpm(7.3);
        g.SetSampleRate(480);
        g.SetStrokeLength(100);
        g.AddHarmonic(2, 0.05);
        g.SetNoise(0.05, 11);
        record = g.Accelerations(minutes * 60 * 480);
    }
    return record;
}

void BM_LocateStrokes(benchmark::State& state)
{
    const char* method = kMethods[state.range(0)];
    const int minutes = static_cast<int>(state.range(1));
    const std::vector<double>& record = Record(minutes);
    auto proc = CBaseStrokeProc::Create(method);
    int strokes = 0;
    for (auto _ : state) {
        proc->LocateStrokes(record.data(), static_cast<int>(record.size()), 1.0 / 480);
        strokes = proc->GetStrokeCount();
        benchmark::DoNotOptimize(strokes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(record.size()));
    state.SetLabel(std::string(method) + ", " + std::to_string(minutes) + " min, " + std::to_string(strokes) + " strokes");
}

BENCHMARK(BM_LocateStrokes)
    ->ArgsProduct({{0, 1, 2}, {5, 30}})
    ->Unit(benchmark::kMillisecond);

} // namespace
