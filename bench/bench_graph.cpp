// Decimating and drawing a million points: the live queue, the draw-time reduction and a
// full render of a static graph into an image.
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

constexpr int kPoints = 1000000;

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

const Signal& TheSignal()
{
    static Signal s;
    return s;
}

void BM_DecimatingQueue(benchmark::State& state)
{
    const Signal& s = TheSignal();
    CDecimatingQueue q(static_cast<int32_t>(std::ceil(kPoints / 14000.0)));
    for (auto _ : state) {
        int32_t n = 0;
        for (int i = 0; i < kPoints; i += 3000) {
            q.Add(s.y.data() + i, std::min(3000, kPoints - i));
            auto out = q.TakeDecimated(n);
            benchmark::DoNotOptimize(out);
        }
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
        MinMaxReduce(s.x.data(), s.y.data(), kPoints, s.x.front(), s.x.back(), 14000, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MinMaxReduce)->Unit(benchmark::kMillisecond);

void BM_RenderStaticGraph(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_graph";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    Signal& s = const_cast<Signal&>(TheSignal());
    QCStaticData data(s.x.data(), s.y.data(), kPoints);
    QCGraphWnd graph; // described without a window; rendered straight into an image
    graph.SetPlotArea(0.1, 0.05, 0.95, 0.9, 16119285);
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

} // namespace
