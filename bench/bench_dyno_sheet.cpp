// The dynamometer analysis sheet on a 30-minute record at 480 Hz (about 240 strokes of 8 SPM):
// building the sheet, which runs the whole analysis (forced each time, as after a change of
// the well), and showing its card page, which works the current stroke's pump card out again.
#include "DynoBenchSession.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "modules/dynamometer/sheet/CPumpCardPage.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr double kSpm = 8.0;

using Clock = std::chrono::steady_clock;

void BM_DynSheet30Minutes480Hz(benchmark::State& state)
{
    dynobench::Session s("bench_dyno_sheet", kSpm);
    double build = 0.0, cards = 0.0;
    int strokes = 0;
    for (auto _ : state) {
        s.session->SetChanged(); // the analysis runs in full, as after an edit of the well
        const auto t0 = Clock::now();
        auto sheet = std::make_unique<CDynModuleAnalSheet>(nullptr, 0);
        sheet->Create(nullptr);
        const auto t1 = Clock::now();
        int page = -1;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (dynamic_cast<CPumpCardPage*>(sheet->GetPageAt(i)))
                page = i;
        if (page < 0) {
            state.SkipWithError("no card page");
            return;
        }
        sheet->SetActivePage(page);
        QApplication::processEvents();
        const auto t2 = Clock::now();
        state.PauseTiming();
        strokes = sheet->GetDynAnalysis() ? sheet->GetDynAnalysis()->GetStrokeCount() : 0;
        build += std::chrono::duration<double>(t1 - t0).count();
        cards += std::chrono::duration<double>(t2 - t1).count();
        sheet->DestroyWindow();
        sheet.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["strokes"] = strokes;
    state.counters["build_ms"] = build / runs * 1e3;
    state.counters["card_page_ms"] = cards / runs * 1e3;
}
BENCHMARK(BM_DynSheet30Minutes480Hz)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
