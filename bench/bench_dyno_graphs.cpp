// The dynamometer graphs on 30-minute records at 480 Hz: the processed-data graphs of the whole
// record (864,000 points: the load channel, and the strokes' positions spread over the record)
// built and drawn offscreen, the overlay of 1,000 strokes (the most an analysis keeps) built and
// drawn, and the printed report of the record written to a PDF. Each should stay well under a
// second.
#include "BenchGoals.h"
#include "DynoBenchSession.h"
#include "model/print/CAnalysisPrintJob.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/graphs/record/CAnnoStrokesGraph.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/record/CPositionDataGraph.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/ui/windows/CWnd.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The test's analysis calculated; null (the reason in why) when it could not be.
CDynTestAnalysis* Analysed(dynobench::Session& s, std::string& why)
{
    auto* a = dynamic_cast<CDynTestAnalysis*>(s.test->GetTestAnalysis());
    if (!a) {
        why = "no analysis";
        return nullptr;
    }
    if (a->Calculate(1) != 1) {
        why = a->GetMessages().empty() ? "the analysis failed" : a->GetMessages();
        return nullptr;
    }
    return a;
}

// Each pass makes a graph, builds it in a window of the screen's size and draws it once.
template <class Make>
void BuildAndDrawEachPass(benchmark::State& state, Make make)
{
    CWnd parent;
    parent.Own(new QWidget);
    parent.GetWidget()->resize(1000, 600);
    for (auto _ : state) {
        auto graph = make();
        graph->Create(&parent);
        parent.GetWidget()->grab();
        state.PauseTiming();
        graph->Detach();
        state.ResumeTiming();
    }
}

void BM_RawLoadGraph864kPoints(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_graphs", 8.0);
    std::string why;
    CDynTestAnalysis* a = Analysed(s, why);
    CChannel* load = s.test->FindAcqSet("DYNA")->FindChannel("LOAD");
    if (!a || !load) {
        state.SkipWithError(why.c_str());
        return;
    }
    BuildAndDrawEachPass(state, [&] {
        auto graph = std::make_unique<CAnnoStrokesGraph>(a, load);
        graph->m_bEngineeringUnits = 1;
        return graph;
    });
    state.counters["points"] = static_cast<double>(load->GetSignalCount());
}
BENCHMARK(BM_RawLoadGraph864kPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PositionGraph864kPoints(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_graphs", 8.0);
    std::string why;
    CDynTestAnalysis* a = Analysed(s, why);
    if (!a) {
        state.SkipWithError(why.c_str());
        return;
    }
    BuildAndDrawEachPass(state, [&] { return std::make_unique<CPositionDataGraph>(a); });
    state.counters["points"] = a->GetAnalysedSampleCount();
    state.counters["strokes"] = a->GetStrokeCount();
}
BENCHMARK(BM_PositionGraph864kPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OverlayOf1000Strokes(benchmark::State& state)
{
    // 33.38 strokes a minute for thirty minutes: the stroke location finds 1,000 whole strokes
    // in the generator's record (a little faster and it finds more than an analysis keeps).
    dynobench::Session s("bench_dyno_overlay", 33.38);
    std::string why;
    CDynTestAnalysis* a = Analysed(s, why);
    if (!a) {
        state.SkipWithError(why.c_str());
        return;
    }
    a->SetOverlayStrokeIndex(a->GetStrokeCount() - 1);  // "Show All"
    BuildAndDrawEachPass(state, [&] { return std::make_unique<COverlayGraph>(a); });
    state.counters["strokes"] = a->GetStrokeCount();
}
BENCHMARK(BM_OverlayOf1000Strokes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DynReportToPdf(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_report", 8.0);
    std::string why;
    CDynTestAnalysis* a = Analysed(s, why);
    if (!a) {
        state.SkipWithError(why.c_str());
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

BENCHMARK_LIMITS_MAIN({"BM_", "", 1000.0, "under a second"});
