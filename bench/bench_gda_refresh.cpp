// Eight simulated hours of general acquisition at the top rate (480 Hz) on eight channels,
// refreshed as the live pages refresh them: each full display window (5 s) every channel's
// page takes the window's new samples into its record overview and fills its record and
// snapshot graphs. The clock is the loop's (a window every step), so eight hours take seconds;
// the record itself stays in the channels' buffers and is not part of the refresh.
// Prints the mean cost of one refresh of all eight pages in the first and in the last hour
// (they must match: the cost is flat in the record's length) and the longest refresh, which
// must stay inside a 60 Hz frame (16.7 ms) for the event loop never to block longer.
#include "app/graphs/CSnapShotGraph.h"
#include "app/graphs/CStaticGraph.h"
#include "modules/gda/acquisition/CGdaRecordOverview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 480;
constexpr int kChannels = 8;
constexpr double kWindowSeconds = 5.0;
constexpr int kWindow = static_cast<int>(kRate * kWindowSeconds);
constexpr int kHours = 8;

struct Page {
    std::vector<double> arrived = std::vector<double>(kWindow);  // the window's new samples
    CGdaRecordOverview overview;
    CStaticGraph recordGraph;
    CSnapShotGraph snapshot;

    void Refresh()
    {
        overview.Append(arrived.data(), kWindow);
        const std::vector<double>& newest = overview.GetNewest();
        snapshot.SetSeconds(kWindowSeconds);
        snapshot.SetSampleRate(kRate);
        snapshot.SetPointCount(static_cast<int>(newest.size()));
        snapshot.SetSource(newest.data());
        snapshot.FreeData(kGraphPageVisible);
        snapshot.AllocateData(kGraphPageVisible);
        const std::vector<double>& points = overview.GetPoints();
        recordGraph.SetSeconds(0.0);
        recordGraph.SetSampleRate(kRate / overview.GetSamplesPerPoint());
        recordGraph.SetPointCount(static_cast<int>(points.size()));
        recordGraph.SetSource(points.data());
        recordGraph.FreeData(kGraphPageVisible);
        recordGraph.AllocateData(kGraphPageVisible);
    }
};

void BM_GdaEightHoursAt480HzOnEightChannels(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int windows = kHours * 3600 / static_cast<int>(kWindowSeconds);
    const int perHour = 3600 / static_cast<int>(kWindowSeconds);
    double firstHour = 0.0, lastHour = 0.0, longest = 0.0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Page>> pages;
        for (int c = 0; c < kChannels; ++c) {
            pages.push_back(std::make_unique<Page>());
            pages.back()->overview.Reset(kWindow);
        }
        firstHour = lastHour = longest = 0.0;
        for (int w = 0; w < windows; ++w) {
            for (int c = 0; c < kChannels; ++c)
                for (int i = 0; i < kWindow; ++i) {
                    const double t = static_cast<double>(int64_t{w} * kWindow + i) / kRate;
                    pages[static_cast<size_t>(c)]->arrived[static_cast<size_t>(i)] = std::sin(t * (0.1 + c));
                }
            const auto start = Clock::now();
            for (auto& page : pages)
                page->Refresh();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            if (w < perHour)
                firstHour += ms;
            if (w >= windows - perHour)
                lastHour += ms;
        }
        benchmark::DoNotOptimize(pages.front()->overview.GetPoints().data());
    }
    state.counters["refresh_ms_first_hour"] = firstHour / perHour;
    state.counters["refresh_ms_last_hour"] = lastHour / perHour;
    state.counters["refresh_ms_longest"] = longest;
    state.counters["frame_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_GdaEightHoursAt480HzOnEightChannels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
