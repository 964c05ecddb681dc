// A recorded cycle of the simulator's plunger-lift well, marked at the generator's events,
// with the first two collar strikes marked by hand and the rest auto-selected: every collar
// lands on its strike, none below the liquid, and the fall speeds through the gas and the
// liquid and the rise speed come out as the generator's, at a slow and a fast fall.
#include "../PLiftFixture.h"

#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "simulator/CPlungerLiftGenerator.h"

#include <cmath>
#include <cstdio>

using namespace plifttest;

namespace {

struct Speeds {
    double fall, liquidFall, rise;  // ft/min
};

class SimulatedCycle : public PLiftFixture, public testing::WithParamInterface<Speeds> {};

} // namespace

TEST_P(SimulatedCycle, MarkedAndAutoSelectedGivesTheGeneratorsFallAndRiseSpeeds)
{
    {
        const Speeds speeds = GetParam();
        char extra[160];
        std::snprintf(extra, sizeof extra,
                      "FallFtPerMin=%g\nLiquidFallFtPerMin=%g\nRiseFtPerMin=%g\nShutInMinutes=5\nAfterflowMinutes=5\n",
                      speeds.fall, speeds.liquidFall, speeds.rise);
        Scenario(extra, "0.0001");
        CPlungerLiftGenerator::Params p;
        p.fallFtPerMin = speeds.fall;
        p.liquidFallFtPerMin = speeds.liquidFall;
        p.riseFtPerMin = speeds.rise;
        p.shutInMinutes = p.afterflowMinutes = 5.0;
        const CPlungerLiftGenerator gen(p);
        const double r = 30.0;
        const double inGas = (p.depthFt - p.liquidFt) / p.fallFtPerMin * 60.0;
        const double fall = inGas + p.liquidFt / p.liquidFallFtPerMin * 60.0, shutIn = p.shutInMinutes * 60.0;
        const double rise = p.depthFt / p.riseFtPerMin * 60.0;
        const double cycle = gen.CycleSeconds();
        // The first opening and the cycle after it.
        const auto at = [r](double seconds) { return static_cast<int>(std::lround(seconds * r)); };
        const int opens = at(fall + shutIn), arrives = at(gen.ArrivalOffset()), closes = at(cycle);
        const int hitsLiquid = at(cycle + inGas), onBottom = at(cycle + fall), opensAgain = at(cycle + fall + shutIn);
        ASSERT_NEAR(gen.HitsLiquidOffset(), inGas, 1e-9);

        manager->CreateTest();
        manager->PrepareAcqSets();
        manager->BeginAcquisition();
        for (int64_t i = 0; i < opensAgain + 3000; i += 3) {
            Feed(i, 3);
            manager->ProcessData();
        }
        CTest* test = manager->GetTest();
        ASSERT_NE(test->GetWellData(), nullptr);
        test->GetWellData()->m_pdoPumpDepth = p.depthFt;
        CPLiftTestAnalysis& a = *manager->GetTestAnalysis();
        manager->StopDevice();
        manager->SetCompleted();
        a.PrepareData(1);
        a.SetMarkerAIndex(opens);
        a.SetMarker1Index(arrives - at(10.0));
        a.SetMarker2Index(arrives);
        a.SetMarkerBIndex(closes);
        a.SetMarker3Index(hitsLiquid);
        a.SetMarker4Index(onBottom);
        a.SetMarkerCIndex(opensAgain);
        a.InitCollarView();
        for (int k : {1, 2}) {
            a.m_CollarCursor.SetIndex(closes + at(gen.CollarStrikeOffset(k)));
            a.AddCollar();
        }
        a.AutoSelectCollars();
        a.CalcCollarVelocities();
        // One collar a joint down to the liquid, each at the generator's strike (auto-select
        // adds a find one sample late), none past [3].
        const int strikes = static_cast<int>((p.depthFt - p.liquidFt) / p.jointFt);
        EXPECT_NEAR(a.GetCollarCount(), strikes, 1);
        for (int k = 0; k < a.GetCollarCount(); ++k) {
            EXPECT_NEAR(a.GetCollars()[static_cast<size_t>(k)]->GetIndex(), closes + gen.CollarStrikeOffset(k + 1) * r, 2.5)
                << "collar " << k;
            EXPECT_LT(a.GetCollars()[static_cast<size_t>(k)]->GetIndex(), a.GetMarker3Index());
        }
        EXPECT_NEAR(a.m_dGasAvgPlungerVel, -p.fallFtPerMin, 0.01 * p.fallFtPerMin);
        // Depths count from the first marked collar, one joint below the top: the liquid stands
        // a joint deeper than the analysis reckons, and the fall through it seems that much longer.
        EXPECT_NEAR(a.m_dDepthAtLiquid, p.depthFt - p.liquidFt - p.jointFt, 0.5 * p.jointFt);
        const double liquidFall = (p.liquidFt + p.jointFt) / p.liquidFt * p.liquidFallFtPerMin;
        EXPECT_NEAR(a.m_dLiqAvgPlungerVel, -liquidFall, 0.02 * liquidFall);
        EXPECT_NEAR(a.GetAvgRiseVelocity(), p.riseFtPerMin, 0.01 * p.riseFtPerMin);
        EXPECT_NEAR(rise, (arrives - opens) / r, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(SlowAndFastFall, SimulatedCycle, testing::Values(Speeds{200.0, 100.0, 800.0}, Speeds{3000.0, 500.0, 1200.0}));
