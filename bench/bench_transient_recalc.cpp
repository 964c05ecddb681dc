// The recalculation of a whole pressure-transient series of soft shots, as every Calculate of
// the analysis sheet runs it: 500 and 2,000 shots (their ratio shows whether it grows
// linearly; 2,000 shots should stay well under a second).
#include "BenchGoals.h"
#include "model/well/CWellData.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

#include <benchmark/benchmark.h>

namespace {

void FillWell(CWellData& well)
{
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
}

void BM_CalculateSoftShots(benchmark::State& state)
{
    CWellData well;
    FillWell(well);
    CShotFileSite site;
    site.wellData = &well;
    CDRAVTestAnalysis a;
    a.SetShotFileSite(site);
    a.m_TestStartTime.SetValue(46000.0);
    a.m_nFitType = 2;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        CShotEntry* s = a.NewShotEntry(0, 0);
        const double minutes = 2.0 * i;
        s->m_AcquisitionTime.SetValue(46000.0 + minutes / 1440.0);
        s->SetAcousticVelocity(1170.0 + 0.01 * i);
        s->SetTimeToLiquid(6.6 - 0.0005 * i, 1);
        s->m_bLiquidLevelFound = 1;
        s->SetCasingPressure(50.0 + 0.05 * i);
        s->m_bFitPoint = i % 50 == 0;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(a.Calculate(1));
    state.SetLabel(std::to_string(n) + " shots");
}

} // namespace

BENCHMARK(BM_CalculateSoftShots)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_LIMITS_MAIN({"BM_CalculateSoftShots/2000", "", 1000.0, "2,000 shots under a second"});
