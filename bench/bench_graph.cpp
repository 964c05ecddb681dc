// Decimating and drawing a million points: the live queue, the draw-time reduction and a
// full render of a static graph into an image; a redraw of 500 chart objects and a mouse round
// trip (press, hit-test, drag, release, redraw) on a 100,000-point chart, both of which must
// fit a 60 Hz frame (16.7 ms).
#include "BenchGoals.h"
#include "app/graphs/CDecimatingQueue.h"
#include "platform/chart/MinMaxReduce.h"
#include "platform/chart/QCGraphWnd.h"
#include "platform/chart/QCStaticData.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Times the charting code on synthetic data. A million-point signal, built on first use, is shared
// read-only by the queue, reduction and static graph benchmarks, while the two interactive ones
// make their own smaller traces. Each chart is described once before the timing loop and then
// rendered into a 1200 x 600 image, so the loop holds the drawing and, in the round trip, the
// mouse calls. The chart benchmarks call EnsureApp first, because painting text needs a running Qt
// application. The macro at the end holds the interactive pair to their limits.
constexpr int kPoints = 1000000;

// x runs from 0 to 999.999 in steps of 0.001. y is a slow sine with 5.0 added at every 9973rd
// sample from index 0, which gives 101 spikes one sample wide; y therefore stays between -1 and 6.
struct Signal {
    std::vector<double> x, y;
    Signal() : x(kPoints), y(kPoints)
    {
        for (int i = 0; i < kPoints; ++i) {
            x[i] = i * 0.001;
            y[i] = std::sin(i * 0.0001) + ((i % 9973) == 0 ? 5.0 : 0.0);
        }
    }
};

// Built on the first call, which each caller makes before its timing loop, so filling the arrays
// is not measured.
const Signal& TheSignal()
{
    static Signal s;
    return s;
}

void BM_DecimatingQueue(benchmark::State& state)
{
    const Signal& s = TheSignal();
    // Rounded up, 1,000,000 / 14,000 = 71.4 becomes 72; 1,000,000 / 72 is then 13,889, just under
    // 14,000.
    CDecimatingQueue q(static_cast<int32_t>(std::ceil(kPoints / 14000.0)));
    for (auto _ : state) {
        int32_t n = 0;
        for (int i = 0; i < kPoints; i += 3000) {
            // 333 blocks are full and the last holds only 1,000 samples, so the minimum keeps the
            // read inside the array.
            q.Add(s.y.data() + i, std::min(3000, kPoints - i));
            auto out = q.TakeDecimated(n);
            benchmark::DoNotOptimize(out);
        }
        // Empties the queue so that every iteration starts from the same state.
        q.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DecimatingQueue)->Unit(benchmark::kMillisecond);

void BM_MinMaxReduce(benchmark::State& state)
{
    const Signal& s = TheSignal();
    std::vector<QPointF> out;
    for (auto _ : state) {
        // The range is the signal's full extent, so no point is left out by the limits; 14,000 is
        // the figure the queue's factor is derived from.
        MinMaxReduce(s.x.data(), s.y.data(), kPoints, s.x.front(), s.x.back(), 14000, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MinMaxReduce)->Unit(benchmark::kMillisecond);

void EnsureApp()
{
    // Qt keeps references to argc and argv for the application's life, so they are static. The
    // platform variable must be set before the application is constructed; later calls find it
    // already built.
    static int argc = 1;
    static char name[] = "bench_graph";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

void BM_RenderStaticGraph(benchmark::State& state)
{
    EnsureApp();
    // The cast only satisfies the data object's pointer parameters; the arrays are shared with the
    // other benchmarks and must not be written through it.
    Signal& s = const_cast<Signal&>(TheSignal());
    QCStaticData data(s.x.data(), s.y.data(), kPoints);
    QCGraphWnd graph; // described without a window; rendered straight into an image
    graph.SetPlotArea(0.1, 0.05, 0.95, 0.9, 16119285);
    // The scale encloses the whole signal, spikes included: x up to 999.999 and y from -1 to 6.
    graph.ScalePlotArea(0.0, -2.0, 1000.0, 6.0);
    graph.SetAxesIntercepts(0.0, -2.0);
    graph.AxisLabels(graph.LinearAxis(100.0, 1, 0), 0, 0, 1, 0, nullptr);
    graph.AxisLabels(graph.LinearAxis(1.0, 1, 1), 1, 0, 1, 0, nullptr);
    graph.PlotLine(&data, 2, 1);
    QImage image(1200, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        graph.Render(painter, QRectF(0, 0, 1200, 600));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_RenderStaticGraph)->Unit(benchmark::kMillisecond);

// A shot-trace-like chart with 500 objects: lines, texts (a fifth of them rotated), bands and
// markers, over a 6,000-point trace.
void BM_Redraw500Objects(benchmark::State& state)
{
    EnsureApp();
    std::vector<double> x(6000), y(6000);
    for (int i = 0; i < 6000; ++i) {
        x[i] = i;
        y[i] = std::sin(i * 0.05) * std::exp(-i / 3000.0);
    }
    QCStaticData data(x.data(), y.data(), 6000);
    QCGraphWnd graph;
    graph.SetPlotArea(0.06, 0.08, 0.99, 0.92, 15);
    graph.ScalePlotArea(0.0, -1.0, 6000.0, 1.0);
    graph.PlotLine(&data, 0, 1);
    for (int k = 0; k < 500; ++k) {
        // Spreads the objects along the trace: the first is at 10 and the last, k = 499, at
        // 5948.1, inside the scale's 6000.
        const double at = 10.0 + k * 11.9;
        // The remainder gives 100 objects of each kind; k = 7, for example, is a text at 93.3.
        // Band colours run through 16 to 23.
        switch (k % 5) {
        case 0: graph.AddBand(nullptr, nullptr, at, 1.0, at + 5.0, -1.0, 16 + k % 8); break;
        case 1: graph.AddLine(nullptr, nullptr, at, -1.0, at, 1.0); break;
        case 2: graph.AddText(nullptr, nullptr, " 12", at, -0.9, 8, 0); break;
        case 3: graph.AddText(nullptr, nullptr, "-LL", at, 0.9, 0, 900); break;
        default: graph.AddMarker(nullptr, nullptr, at, 0.0, 2, 8, 4); break;
        }
    }
    QImage image(1200, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        graph.Render(painter, QRectF(0, 0, 1200, 600));
    }
    state.counters["objects"] = static_cast<double>(graph.GetObjects().size());
}
BENCHMARK(BM_Redraw500Objects)->Unit(benchmark::kMillisecond);

// Press on a draggable cursor line, hit-test, drag it 40 pixels, release, redraw: on a chart
// of 100,000 points.
void BM_InteractionRoundTrip(benchmark::State& state)
{
    EnsureApp();
    constexpr int n = 100000;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = std::sin(i * 0.001) + 0.1 * std::sin(i * 0.37);
    }
    QCStaticData data(x.data(), y.data(), n);
    QCGraphWnd graph;
    graph.SetPlotArea(0.1, 0.05, 0.95, 0.9, 16119285);
    graph.ScalePlotArea(0.0, -1.5, n, 1.5);
    graph.AxisLabels(graph.LinearAxis(0.0, 1, 0), 0, 0, -1, 0, nullptr);
    graph.AxisLabels(graph.LinearAxis(0.0, 1, 1), 1, 0, -1, 0, nullptr);
    graph.PlotLine(&data, 2, 1);
    // Labels stand at 2,000 to 78,000, at height 1.2, above the curve, which cannot exceed 1.1.
    for (int k = 0; k < 20; ++k)
        graph.AddText(nullptr, nullptr, "[A]", 2000.0 + k * 4000.0, 1.2, 14, 0);
    QCObject* cursor = graph.AddLine(nullptr, nullptr, 30000.0, -1.5, 30000.0, 1.5);
    graph.SetDraggable(cursor, QCDragMode::Horizontal);
    QImage image(1200, 600, QImage::Format_RGB32);
    {
        // Draws once outside the timing, so the first press meets a chart already rendered at the
        // size the loop uses.
        QPainter painter(&image);
        graph.Render(painter, QRectF(0, 0, 1200, 600));
    }
    bool right = true;
    for (auto _ : state) {
        // The press point is taken afresh from the cursor's current x1, so it follows the line to
        // wherever the last drag left it.
        const QPointF at = graph.WorldToPixel(nullptr, cursor->x1, 0.0);
        const QPointF to = at + QPointF(right ? 40.0 : -40.0, 0.0);
        // Alternating 40 pixels right and left keeps the cursor near its start however many
        // iterations are run.
        right = !right;
        graph.TrackMouse(WM_LBUTTONDOWN, at);
        benchmark::DoNotOptimize(graph.HitTest(at));
        // One move halfway, 20 pixels from the press, comes before the release at the full
        // distance.
        graph.TrackMouse(WM_MOUSEMOVE, (at + to) / 2);
        graph.TrackMouse(WM_LBUTTONUP, to);
        QPainter painter(&image);
        graph.Render(painter, QRectF(0, 0, 1200, 600));
    }
}
BENCHMARK(BM_InteractionRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

// Limits are in milliseconds, 1000 / 60 = 16.67, the unit both benchmarks are registered with.
BENCHMARK_LIMITS_MAIN({"BM_Redraw500Objects", "", 1000.0 / 60.0, "within a 60 Hz frame"},
                      {"BM_InteractionRoundTrip", "", 1000.0 / 60.0, "within a 60 Hz frame"});
