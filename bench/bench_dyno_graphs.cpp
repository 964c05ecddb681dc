// The dynamometer graphs on 30-minute records at 480 Hz: the raw-data graph of the whole load
// record (864,000 points) built and drawn offscreen, the overlay of 1,000 strokes built and
// drawn, and the printed report of the record written to a PDF. Each should stay well under a
// second; the counters give the milliseconds of each step.
#include "DynoBenchSession.h"
#include "model/CAnalysisPrintJob.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/CAnnoStrokesGraph.h"
#include "modules/dynamometer/graphs/COverlayGraph.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

CDynTestAnalysis* Analysed(dynobench::Session& s)
{
    auto* a = dynamic_cast<CDynTestAnalysis*>(s.test->GetTestAnalysis());
    if (a && a->Calculate(1) != 1)
        return nullptr;
    return a;
}

// Builds the graph in a window of the screen's size and draws it once.
template <class Graph>
void BuildAndDraw(Graph& graph, CWnd& parent)
{
    graph.Create(&parent);
    parent.GetWidget()->grab();
}

void BM_RawLoadGraph864kPoints(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_graphs", 8.0);
    CDynTestAnalysis* a = Analysed(s);
    CChannel* load = s.test->FindAcqSet("DYNA")->FindChannel("LOAD");
    if (!a || !load) {
        state.SkipWithError("no analysis");
        return;
    }
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(1000, 600);
    for (auto _ : state) {
        CAnnoStrokesGraph graph(a, load);
        graph.m_bEngineeringUnits = 1;
        BuildAndDraw(graph, parent);
        state.PauseTiming();
        graph.Detach();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(load->GetSignalCount());
}
BENCHMARK(BM_RawLoadGraph864kPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Overlay1000Strokes(benchmark::State& state)
{
    // 34 strokes a minute for thirty minutes: more strokes than the overlay draws.
    dynobench::Session s("bench_dyno_overlay", 34.0);
    CDynTestAnalysis* a = Analysed(s);
    if (!a) {
        state.SkipWithError("no analysis");
        return;
    }
    a->SetOverlayStrokeIndex(a->GetStrokeCount() - 1);  // "Show All"
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(1000, 600);
    for (auto _ : state) {
        COverlayGraph graph(a);
        BuildAndDraw(graph, parent);
        state.PauseTiming();
        graph.Detach();
        state.ResumeTiming();
    }
    state.counters["strokes"] = a->GetStrokeCount();
}
BENCHMARK(BM_Overlay1000Strokes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DynReportToPdf(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_report", 8.0);
    CDynTestAnalysis* a = Analysed(s);
    if (!a) {
        state.SkipWithError("no analysis");
        return;
    }
    const std::string pdf = path::Join(files::RuntimeFolder(), "bench_dyno_report/report.pdf");
    CAnalysisPrintJob job(*a);
    int pages = 0;
    for (auto _ : state) {
        std::string error;
        if (CPrintJob::PrintToPdf(job, pdf, true, &error) != 1) {
            state.SkipWithError(error.c_str());
            return;
        }
        CPrintInfo info;
        a->PreparePrinting(&info);
        pages = static_cast<int>(info.GetMaxPage());
    }
    state.counters["pages"] = pages;
    state.counters["strokes"] = a->GetStrokeCount();
}
BENCHMARK(BM_DynReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
