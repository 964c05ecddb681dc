// The pictures of an acoustic test: the depth graph of a 60-s shot at 1000 Hz built in its
// window and drawn (what the depth page does on every rebuild; it should stay under 20 ms),
// beside a whole first page of the printed report with its five kinds of graphs.
#include "BenchGoals.h"
#include "app/graphs/CExQCGraph.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/acoustic/graphs/CDetermineDepthGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/ui/windows/CWnd.h"
#include "simulator/CShotGenerator.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The environment variable has to be set before the application is constructed, as Qt picks its
// platform then. QApplication keeps references to argc and argv, so these are static and live as
// long as it does. Later calls construct nothing.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_acoustic_pictures";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// A 60-s shot with the liquid deep, analysed once.
struct AnalysedShot {
    // Members are destroyed in reverse order: the analysis goes before the test it was given, and
    // the test before the well whose address it holds. Keep this order.
    CWellData well;
    std::unique_ptr<CTest> test;
    std::unique_ptr<CQFTestAnalysis> analysis;

    AnalysedShot()
    {
        CreateSampleHeap();
        well.m_strArtLiftType = "Rod Pump";
        well.m_pdoAvgJointLength = 31.0;
        well.m_pdoDatumDepth = 12000;
        well.m_pdoPumpDepth = 11000;
        well.m_pdoSG_Gas = 0.7;
        well.m_pdoSurfaceTemp = 70;
        well.m_pdoBHTemp = 200;
        CShotGenerator::Params shot;
        shot.duration = 60.0;
        shot.jointLength = 31.0;
        // The liquid at 10000 lies above the pump at 11000, and the shot's joints match the well's
        // average of 31.
        shot.liquidDepth = 10000.0;
        const std::vector<double> samples = CShotGenerator(shot).Generate();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(&well);
        CChannel* trace = test->AddNewAcqSet("SHOT")->AddChannel(15, "ACOUSTIC", 1000.0, 1.0, 1.0, 1.0);
        trace->CreateSignalData(static_cast<int32_t>(samples.size()), CXData::kDouble, CXData::kFixedMode)
            ->SetDoubles(samples.data(), 0, static_cast<int32_t>(samples.size()));
        test->FindAcqSet("SHOT")->SetSensor(std::make_unique<CSensor>());
        analysis = std::make_unique<CQFTestAnalysis>(test.get());
        (void)analysis->Calculate(1);
    }
};

// Built on the first call and shared by both benchmarks, so generating and analysing the shot
// stays outside the timed loops. Call EnsureApp first: the application is then also destroyed
// after the shot.
AnalysedShot& Shot()
{
    static AnalysedShot shot;
    return shot;
}

void BM_DepthGraphBuildAndDraw(benchmark::State& state)
{
    EnsureApp();
    AnalysedShot& shot = Shot();
    CWnd parent;
    auto* widget = new QWidget;
    widget->resize(1000, 360);
    parent.Own(widget);
    for (auto _ : state) {
        // The graph is local to the pass, so its destruction is timed too, while the parent window
        // is reused.
        CDetermineDepthGraph graph(shot.analysis.get());
        graph.Create(&parent);
        const QImage image = graph.GetChart()->RenderImage(1000, 360);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DepthGraphBuildAndDraw)->Unit(benchmark::kMillisecond);

void BM_ReportFirstPage(benchmark::State& state)
{
    EnsureApp();
    AnalysedShot& shot = Shot();
    CRecordingDC dc;
    CPrintInfo info;
    CTestAnalysis::BeginPrinting(&dc, &info);
    for (auto _ : state) {
        dc.Clear();
        // Set again on each pass, so the first page is printed whatever the last pass left in
        // info.
        info.m_nCurPage = 1;
        shot.analysis->PrintPage(&dc, &info);
        benchmark::DoNotOptimize(dc.Texts().size());
    }
    CTestAnalysis::EndPrinting();
}
BENCHMARK(BM_ReportFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

// The empty counter name selects the mean real time in milliseconds: 20.0 passes, 20.1 misses and
// makes the program exit 1. The report page has no limit, so its time is only shown.
BENCHMARK_LIMITS_MAIN({"BM_DepthGraphBuildAndDraw", "", 20.0, "the depth graph built and drawn under 20 ms"});
