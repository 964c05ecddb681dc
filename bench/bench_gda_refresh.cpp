// Eight simulated hours of general acquisition at the top rate (480 Hz) on eight channels,
// refreshed and painted as the live pages are: each full display window (5 s) every channel's
// page takes the window's new samples into its record overview, sets its snapshot and record
// graphs from it and builds both again in their frames (Create), as CGdaAcqQCPage does. At 5 s,
// 4, 20 and 60 minutes and 8 hours of record each of the eight pages (1000 x 560, its record
// graph above, its snapshot below) is painted offscreen as well. The clock is the loop's (a
// window every step), so eight hours take seconds; the record itself stays in the channels'
// buffers and is not part of the refresh.
// Prints the mean refresh of all eight pages in the first and the last hour and the longest,
// and the median paint of a page at each length. The goals: a page paints within a 60 Hz frame
// (16.7 ms) at every length, the mean refresh of the eight pages stays within a frame, and the
// last hour's refresh costs at most twice the first's (flat in the record's length).
#include "BenchGoals.h"
#include "app/graphs/CSnapShotGraph.h"
#include "app/graphs/CStaticGraph.h"
#include "modules/gda/acquisition/CGdaRecordOverview.h"
#include "platform/ui/windows/CWnd.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 480;
constexpr int kChannels = 8;
constexpr double kWindowSeconds = 5.0;
constexpr int kWindow = static_cast<int>(kRate * kWindowSeconds);
constexpr int kHours = 8;
constexpr double kFrameMs = 1000.0 / 60.0;
// Record lengths, in windows, at which every page is painted.
constexpr int kPaintedAt[] = {1, 48, 240, 720, kHours * 720};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_gda_refresh";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// A child frame of the page's window, as the template's static that a graph is built in.
std::unique_ptr<CWnd> Frame(QWidget* page, int x, int y, int w, int h)
{
    auto frame = std::make_unique<CWnd>();
    auto* widget = new QWidget(page);
    widget->setGeometry(x, y, w, h);
    frame->Own(widget);
    widget->show();
    return frame;
}

struct Page {
    std::vector<double> arrived = std::vector<double>(kWindow);  // the window's new samples
    CGdaRecordOverview overview;
    CStaticGraph recordGraph;
    CSnapShotGraph snapshot;
    CWnd window;
    std::unique_ptr<CWnd> recordFrame, snapshotFrame;

    Page()
    {
        auto* widget = new QWidget;
        widget->resize(1000, 560);
        window.Own(widget);
        recordFrame = Frame(widget, 8, 8, 984, 270);
        snapshotFrame = Frame(widget, 8, 286, 488, 266);
        widget->show();
        overview.Reset(kWindow);
    }

    // CGdaAcqQCPage::RefreshRecordGraphs on the window's samples.
    void Refresh()
    {
        overview.Append(arrived.data(), kWindow);
        const std::vector<double>& newest = overview.GetNewest();
        snapshot.SetSeconds(kWindowSeconds);
        snapshot.SetSampleRate(kRate);
        snapshot.SetPointCount(static_cast<int>(newest.size()));
        snapshot.SetSource(newest.empty() ? nullptr : newest.data());
        const std::vector<double>& points = overview.GetPoints();
        recordGraph.SetSeconds(0.0);
        recordGraph.SetSampleRate(kRate / overview.GetSamplesPerPoint());
        recordGraph.SetPointCount(static_cast<int>(points.size()));
        recordGraph.SetSource(points.empty() ? nullptr : points.data());
        snapshot.Create(snapshotFrame.get());
        recordGraph.Create(recordFrame.get());
    }

    // Paints the page's window and the graphs in it, as the screen would.
    void Paint() { benchmark::DoNotOptimize(window.GetWidget()->grab()); }
};

void BM_GdaEightHoursAt480HzOnEightChannels(benchmark::State& state)
{
    EnsureApp();
    const int windows = kHours * 3600 / static_cast<int>(kWindowSeconds);
    const int perHour = 3600 / static_cast<int>(kWindowSeconds);
    double firstHour = 0.0, lastHour = 0.0, longest = 0.0;
    bool paintsInAFrame = true;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Page>> pages;
        for (int c = 0; c < kChannels; ++c)
            pages.push_back(std::make_unique<Page>());
        firstHour = lastHour = longest = 0.0;
        for (int w = 0; w < windows; ++w) {
            for (int c = 0; c < kChannels; ++c)
                for (int i = 0; i < kWindow; ++i) {
                    const double t = static_cast<double>(int64_t{w} * kWindow + i) / kRate;
                    pages[static_cast<size_t>(c)]->arrived[static_cast<size_t>(i)] =
                        std::sin(t * (0.1 + c)) + 0.2 * std::sin(t * 37.0);
                }
            const auto start = Clock::now();
            for (auto& page : pages)
                page->Refresh();
            const double ms = Ms(start, Clock::now());
            longest = std::max(longest, ms);
            if (w < perHour)
                firstHour += ms;
            if (w >= windows - perHour)
                lastHour += ms;
            if (std::find(std::begin(kPaintedAt), std::end(kPaintedAt), w + 1) == std::end(kPaintedAt))
                continue;
            std::vector<double> paints;
            for (auto& page : pages) {
                const auto t0 = Clock::now();
                page->Paint();
                paints.push_back(Ms(t0, Clock::now()));
            }
            std::sort(paints.begin(), paints.end());
            const double median = paints[paints.size() / 2];
            const double seconds = (w + 1) * kWindowSeconds;
            std::printf("record %6.0f s: a page paints in %.2f ms (median of eight, longest %.2f ms)\n", seconds,
                        median, paints.back());
            state.counters["paint_ms_at_" + std::to_string(static_cast<int>(seconds)) + "s"] = median;
            paintsInAFrame = paintsInAFrame && median < kFrameMs;
        }
        benchmark::DoNotOptimize(pages.front()->overview.GetPoints().data());
    }
    const double first = firstHour / perHour, last = lastHour / perHour;
    state.counters["refresh_ms_first_hour"] = first;
    state.counters["refresh_ms_last_hour"] = last;
    state.counters["refresh_ms_longest"] = longest;
    state.counters["frame_ms"] = kFrameMs;
    std::printf("refresh of eight pages: %.2f ms in the first hour, %.2f ms in the last, longest %.2f ms\n", first,
                last, longest);
    benchgoals::Check(paintsInAFrame, "bench_gda_refresh: a page paints within a frame at every record length");
    benchgoals::Check(last < kFrameMs, "bench_gda_refresh: a refresh of eight pages within a frame");
    benchgoals::Check(last <= 2.0 * first, "bench_gda_refresh: the last hour's refresh at most twice the first's");
}
BENCHMARK(BM_GdaEightHoursAt480HzOnEightChannels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_GOALS_MAIN();
