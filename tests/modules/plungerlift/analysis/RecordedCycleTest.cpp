// A recorded cycle of the simulator's plunger-lift well, marked at the generator's events,
// with the first two collar strikes marked by hand and the rest auto-selected: the fall and
// rise speeds come out as the generator's, within one percent.
#include "../PLiftFixture.h"

#include "model/CTest.h"
#include "model/CWellData.h"
#include "simulator/CPlungerLiftGenerator.h"

#include <cmath>

using namespace plifttest;

TEST_F(PLiftFixture, MarkedSimulatedCycleGivesTheGeneratorsFallAndRiseSpeeds)
{
    Scenario("", "0.0001");
    const CPlungerLiftGenerator::Params p;
    const CPlungerLiftGenerator gen(p);
    const double r = 30.0;
    const double fall = p.depthFt / p.fallFtPerMin * 60.0, shutIn = p.shutInMinutes * 60.0;
    const double rise = p.depthFt / p.riseFtPerMin * 60.0;
    const double cycle = gen.CycleSeconds();
    // The first opening and the cycle after it.
    const auto at = [r](double seconds) { return static_cast<int>(std::lround(seconds * r)); };
    const int opens = at(fall + shutIn), arrives = at(gen.ArrivalOffset()), closes = at(cycle);
    const int onBottom = at(cycle + fall), opensAgain = at(cycle + fall + shutIn);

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
    a.SetMarker3Index(onBottom - at(30.0));
    a.SetMarker4Index(onBottom);
    a.SetMarkerCIndex(opensAgain);
    a.InitCollarView();
    for (int k : {1, 2}) {
        a.m_CollarCursor.SetIndex(closes + at(gen.CollarStrikeOffset(k)));
        a.AddCollar();
    }
    a.AutoSelectCollars();
    ASSERT_GT(a.GetCollarCount(), 150);
    a.CalcCollarVelocities();
    EXPECT_NEAR(a.m_dGasAvgPlungerVel, -p.fallFtPerMin, 0.01 * p.fallFtPerMin);
    EXPECT_NEAR(a.GetAvgRiseVelocity(), p.riseFtPerMin, 0.01 * p.riseFtPerMin);
    EXPECT_NEAR(rise, (arrives - opens) / r, 0.1);
}
