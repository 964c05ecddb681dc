// The acoustic analysis of a whole shot, as the analysis sheet runs it on opening and the
// pressure-transient series runs it for each of its shots, and one kick step, as the
// operator's every press of the kick buttons recalculates the results.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "simulator/CShotGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Shot {
    CWellData well;
    std::unique_ptr<CTest> test;

    explicit Shot(double seconds)
    {
        CreateSampleHeap();
        well.m_pdoDatumDepth = 6000;
        well.m_pdoPumpDepth = 5500;
        well.m_pdoSurfaceTemp = 80;
        well.m_pdoBHTemp = 160;
        well.m_pdoAvgJointLength = 32.5;
        well.m_pdoSG_Gas = 0.75;
        well.m_pdoCsgPressure = 50;
        well.m_pdoTbgOD = 2.875;
        well.m_pdoCsgOD = 5.5;
        well.m_pdoBOPD = 50;
        well.m_pdoBWPD = 50;
        well.m_pdoMCF = 100;
        well.m_strArtLiftType = "Rod Pump";
        CShotGenerator::Params p;
        p.duration = seconds;
        p.jointLength = 32.5;
        p.liquidDepth = seconds > 30 ? 9000.0 : 3900.0;
        const std::vector<double> x = CShotGenerator(p).Generate();
        test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(&well);
        CAcqSet* set = test->AddNewAcqSet("SHOT");
        CChannel* channel = set->AddChannel(15, "ACOUSTIC", 1000.0, 1.0, 1.0, 1.0);
        const auto n = static_cast<int32_t>(x.size());
        channel->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode)->SetDoubles(x.data(), 0, n);
        auto sensor = std::make_unique<CSensor>();
        sensor->SetExplosionPulse();
        set->SetSensor(std::move(sensor));
    }
};

void BM_CalculateShot(benchmark::State& state)
{
    Shot shot(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        CQFTestAnalysis a(shot.test.get());
        benchmark::DoNotOptimize(a.Calculate(1));
    }
    state.SetLabel(std::to_string(state.range(0)) + " s shot");
}
BENCHMARK(BM_CalculateShot)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

// A series of 100 shots analysed one after the other costs 100 single shots.
void BM_SeriesOfShots(benchmark::State& state)
{
    Shot shot(20.0);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            CQFTestAnalysis a(shot.test.get());
            a.m_nAnalysisMode = 1;
            benchmark::DoNotOptimize(a.Calculate(1));
        }
    }
}
BENCHMARK(BM_SeriesOfShots)->Unit(benchmark::kMillisecond);

// One kick step: the results recalculated (well under 100 ms).
void BM_KickStep(benchmark::State& state)
{
    Shot shot(20.0);
    CQFTestAnalysis a(shot.test.get());
    a.Calculate(1);
    a.m_Kick.stepIndex = 0;
    int direction = 1;
    for (auto _ : state) {
        a.StepKick(direction);
        direction = -direction;
    }
}
BENCHMARK(BM_KickStep)->Unit(benchmark::kMillisecond);

} // namespace
