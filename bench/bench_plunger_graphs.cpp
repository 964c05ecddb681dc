// The Select Cycle graph of an eight-hour plunger-lift record at 30 Hz: a full rebuild of the
// chart (every trace read, reduced and converted) against a refresh of the marker overlay
// alone (markers, cursor, annotation marks). Counters: rebuild_ms, overlay_ms and their
// ratio.
#include "PlungerBench.h"

#include "model/test/CTest.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "platform/ui/windows/CWnd.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Eight hours of 3600 s at 30 samples a second make 864,000 samples.
constexpr int kEightHours = 8 * 3600 * 30;

// The constructor fills the channels, has the analysis process them, then sets markers and
// annotations, so a graph built on the record has everything to draw. The plain pointer a comes
// from test and is used only while test lives.
struct Record {
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;

    Record()
    {
        const int n = kEightHours;
        std::vector<float> tubing(n), casing(n), acoustic(n);
        for (int i = 0; i < n; ++i) {
            // The pressures repeat every hour without a jump: tubing falls from 250 to 150 in the
            // first 600 s, then gains 3000 / 30 = 100 and is back at 250; casing goes from 400 to
            // 340 and back.
            const double t = std::fmod(i / 30.0, 3600.0);
            tubing[static_cast<size_t>(i)] = static_cast<float>(t < 600 ? 250.0 - t / 6.0 : 150.0 + (t - 600) / 30.0);
            casing[static_cast<size_t>(i)] = static_cast<float>(t < 600 ? 400.0 - t / 10.0 : 340.0 + (t - 600) / 50.0);
            // One sample in 30 is a 0.5 spike over a ripple of at most 0.01, which gives the trace
            // narrow peaks.
            acoustic[static_cast<size_t>(i)] = i % 30 == 0 ? 0.5f : 0.01f * static_cast<float>(std::sin(i * 0.7));
        }
        plifttest::AddPLiftSet(*test, tubing, casing, &acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->BuildResults();
        // A and C enclose the second hour, samples 108,000 to 216,000, with B 400 s into it.
        a->SetMarkerAIndex(30 * 3600);
        a->SetMarkerBIndex(30 * 4000);
        a->SetMarkerCIndex(30 * 7200);
        a->m_bShowAnnotations = 1;
        for (int k = 1; k < 40; ++k)
            a->AddAnnotation("note", "N", k * 20000);
    }
};

void BM_SelectCycleGraphOfEightHours(benchmark::State& state)
{
    pliftbench::StartOffscreen();
    // Static, so the costly filling happens once and stays outside the timed loop.
    static Record record;
    CWnd parent;
    auto* widget = new QWidget;
    widget->resize(900, 400);
    parent.Own(widget);
    CSelectCycleGraph graph(record.a);
    graph.SetOwnerPage([] {});
    graph.SetViewWindow(0, kEightHours);
    double rebuild = 0.0, overlay = 0.0;
    int selection = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        graph.Create(&parent);  // a new chart window: the whole graph built again
        auto t1 = std::chrono::steady_clock::now();
        // The selection steps through 0, 1, 2, 0, 1 over the five runs, so successive refreshes
        // differ.
        record.a->m_nPrimaryMarkerSel = selection++ % 3;
        graph.RefreshMarkers();
        auto t2 = std::chrono::steady_clock::now();
        rebuild += std::chrono::duration<double, std::milli>(t1 - t0).count();
        overlay += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rebuild_ms"] = rebuild / runs;
    state.counters["overlay_ms"] = overlay / runs;
    state.counters["ratio"] = overlay > 0.0 ? rebuild / overlay : 0.0;
    state.counters["reduction"] = graph.GetReduction();
}

} // namespace

BENCHMARK(BM_SelectCycleGraphOfEightHours)->Iterations(5)->Unit(benchmark::kMillisecond);
