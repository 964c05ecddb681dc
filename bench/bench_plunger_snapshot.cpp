// The continuous graph of a live plunger-lift page at a snapshot: the record so far at 30 Hz
// (the top rate) built into its frame (the new samples converted, the plotted set and its
// ranges made) and then painted, at the end of the first hour and of the eighth. Each channel
// page builds one at every snapshot, so a snapshot costs up to three of these; each must stay
// far inside a 60 Hz frame (16.7 ms). The goals: every snapshot (build and paint), the longest
// included, inside the frame, and the median snapshot in the eighth hour at most twice the median
// one in the first, for eight times the record. Counters: build_ms and paint_ms (means),
// median_ms and longest_ms a snapshot, and samples, the record's length a channel at the end.
#include "BenchGoals.h"
#include "PlungerBench.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"
#include "platform/ui/windows/CWnd.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHour = 3600 * 30;
constexpr double kGoalGrowth = 2.0;
constexpr double kFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

// Milliseconds a snapshot (build and paint) by the hour of record it was taken at.
std::map<int, double>& SnapshotMs()
{
    static std::map<int, double> ms;
    return ms;
}

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_ContinuousGraphAtASnapshot(benchmark::State& state)
{
    pliftbench::StartOffscreen();
    const int hours = static_cast<int>(state.range(0));
    const int n = hours * kHour;
    std::vector<float> tubing(static_cast<size_t>(n)), casing(static_cast<size_t>(n));
    // Three waves over the record whatever its length, so both records draw the same picture
    // and only their lengths differ.
    const double perSample = 3.0 * 2.0 * M_PI / n;
    const auto tubingAt = [perSample](int i) { return static_cast<float>(100.0 + 40.0 * std::sin(i * perSample)); };
    for (int i = 0; i < n; ++i) {
        tubing[static_cast<size_t>(i)] = tubingAt(i);
        casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / 1800.0);
    }
    CTest test("PLUNGER_LIFT", "PLIFT");
    plifttest::AddPLiftSet(test, tubing, casing, nullptr);
    CChannel* channel = test.FindAcqSet("PLIFT")->FindChannelById(10);
    CWnd frame;
    auto* widget = new QWidget;
    widget->resize(700, 180);
    frame.Own(widget);
    widget->show();
    CPLiftContinuousGraph graph(nullptr, true);
    graph.SetSeconds(60.0);
    graph.SetSampleRate(30.0);
    graph.SetChannel(channel);
    // The snapshot's new minute arrives between builds, as in a live recording.
    constexpr int kInterval = 60 * 30;
    std::vector<float> minute(kInterval);
    graph.Create(&frame);
    // The page was painted when it was shown, before its first snapshot (the program's first
    // paint sets up the fonts and the window's backing store once).
    benchmark::DoNotOptimize(widget->grab());
    double build = 0.0, paint = 0.0;
    std::vector<double> snapshots, builds, paints;
    for (auto _ : state) {
        state.PauseTiming();
        const int have = channel->GetEngineeringData()->GetElementCount();
        for (int i = 0; i < kInterval; ++i)
            minute[static_cast<size_t>(i)] = tubingAt(have + i);
        CXData* data = channel->GetEngineeringData();
        (void)data->SetFloats(minute.data(), have, kInterval);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        graph.Create(&frame);
        const auto t1 = Clock::now();
        // Paints the frame and the chart in it (offscreen, into a picture of the window).
        benchmark::DoNotOptimize(widget->grab());
        const auto t2 = Clock::now();
        build += Ms(t0, t1);
        paint += Ms(t1, t2);
        snapshots.push_back(Ms(t0, t2));
        builds.push_back(Ms(t0, t1));
        paints.push_back(Ms(t1, t2));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / runs;
    state.counters["paint_ms"] = paint / runs;
    std::sort(builds.begin(), builds.end());
    std::sort(paints.begin(), paints.end());
    state.counters["build_median_ms"] = builds[builds.size() / 2];
    state.counters["paint_median_ms"] = paints[paints.size() / 2];
    state.counters["samples"] = channel->GetEngineeringData()->GetElementCount();
    state.counters["frame_ms"] = kFrameMs;
    std::sort(snapshots.begin(), snapshots.end());
    state.counters["median_ms"] = snapshots[snapshots.size() / 2];
    state.counters["longest_ms"] = snapshots.back();
    SnapshotMs()[hours] = snapshots[snapshots.size() / 2];
    char longest[160];
    std::snprintf(longest, sizeof longest,
                  "bench_plunger_snapshot: every snapshot at hour %d inside a 60 Hz frame (longest %.1f ms)", hours,
                  snapshots.back());
    benchgoals::Check(snapshots.back() <= kFrameMs, longest);
}

// The end of the first hour and of the eighth.
BENCHMARK(BM_ContinuousGraphAtASnapshot)->Arg(1)->Arg(8)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!benchgoals::Run(argc, argv))
        return 1;
    const auto& ms = SnapshotMs();
    if (ms.count(1) && ms.count(8)) {
        const double growth = ms.at(8) / ms.at(1);
        std::printf("median snapshot in the eighth hour over the first's: %.2f (%.3f ms, %.3f ms)\n", growth,
                    ms.at(8), ms.at(1));
        benchgoals::Check(growth <= kGoalGrowth,
                          "bench_plunger_snapshot: a snapshot in the eighth hour at most twice one in the first");
    }
    return benchgoals::Report();
}
