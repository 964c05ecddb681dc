// One plunger cycle built in the test at 30 Hz with linear pressure pieces and collars at a
// constant fall speed: events, phases at every boundary, durations, the build-up rate of a
// ramp, the plunger's depth and velocity, rise velocity, load factors and efficiency, worked
// by hand here.
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/plungerlift/CPLiftTestAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double r = 30.0;

// Valve opens at [A] = 900, liquid arrives [1] = 1800, plunger arrives [2] = 2700, valve
// closes [B] = 9000, plunger hits liquid [3] = 14400, on bottom [4] = 16200, next opening
// [C] = 27000 (a 14 min 30 s cycle... counted in samples at 30 Hz). The tubing builds at
// 2 psi a minute from [B]; the casing is 300 psi less 1 psi a minute.
class Cycle : public testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        test->SetWellData(&well);
        well.m_pdoPumpDepth = 6000.0;  // the tubing intake
        const int n = 30000;
        std::vector<float> tubing(n), casing(n), acoustic(n, 0.0f);
        for (int i = 0; i < n; ++i) {
            tubing[static_cast<size_t>(i)] = i < 9000 ? 100.0f : static_cast<float>(100.0 + 2.0 * (i - 9000) / (60.0 * r));
            casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / (60.0 * r));
        }
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        auto add = [&](int number, const std::vector<float>& v) {
            set->AddChannel(number, "C", r, 1.0, 1.0, 1.0)
                ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
                ->SetFloats(v.data(), 0, n);
        };
        add(10, tubing);
        add(12, casing);
        add(15, acoustic);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->ClearSecondaryMarkers();
        a->SetMarkerAIndex(900);
        a->SetMarker1Index(1800);
        a->SetMarker2Index(2700);
        a->SetMarkerBIndex(9000);
        a->SetMarker3Index(14400);
        a->SetMarker4Index(16200);
        a->SetMarkerCIndex(27000);
        // Collars every 31.7 ft at 600 ft/min falling: one every 95.1 samples from [B] + 300.
        a->InitCollarView();
        a->m_nFallEnd = 14400;
        for (int k = 0; k < 10; ++k) {
            a->m_CollarCursor.SetIndex(9300 + static_cast<int>(k * 95.1 + 0.5));
            a->AddCollar();
        }
    }
    void TearDown() override
    {
        test.reset();
        DestroySampleHeap();
    }
    CWellData well;
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
};

} // namespace

TEST_F(Cycle, EventsAndPhasesAtEveryBoundary)
{
    EXPECT_EQ(a->GetValveClosesIndex(), 9000);
    EXPECT_EQ(a->GetHitsLiquidIndex(), 14400);
    EXPECT_EQ(a->GetValveOpensIndex(), 27000);
    struct Case {
        int i;
        const char* phase;
    };
    for (const Case c : {Case{900, "Unloading"}, Case{2699, "Unloading"}, Case{2700, "Shut-In"}, Case{2701, "After-Flow"},
                         Case{8999, "After-Flow"}, Case{9000, "Shut-In"}, Case{26999, "Shut-In"}})
        EXPECT_EQ(a->GetPhaseText(c.i - 900), c.phase) << c.i;
    a->m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    EXPECT_EQ(a->GetPhaseText(9000 - 900), "After-Flow");  // at [B] itself
    EXPECT_EQ(a->GetPhaseText(9001 - 900), "Unloading");
    EXPECT_EQ(a->GetPhaseText(16200 - 900), "After-Flow");
    EXPECT_EQ(a->GetPhaseText(100), "Shut-In");
}

TEST_F(Cycle, DurationsAndTimes)
{
    EXPECT_EQ(a->GetUnloadingDurationText(), "01:00");    // 1800 samples
    EXPECT_EQ(a->GetAfterFlowDurationText(), "03:30");    // 6300
    EXPECT_EQ(a->GetShutInDurationText(), "10:00");       // 18000
    EXPECT_EQ(a->GetPhase3DurationText(), "10:00");
    EXPECT_EQ(a->GetCycleSteps(), 14);                    // 26100 samples of 60 s steps
    a->SetMarkerCIndex(9000 + static_cast<int>((75 * 60 + 3) * r));
    EXPECT_EQ(a->GetShutInDurationText(), "75:03");
}

TEST_F(Cycle, TheBuildUpRateOfARampIsItsSlope)
{
    // 2 psi a minute through the shut-in, also at the ends where two points fall together.
    EXPECT_NEAR(a->GetDpDt(12000 - 900), 2.0, 1e-3);
    EXPECT_NEAR(a->GetDpDt(27000 - 900), 2.0, 1e-3);
    EXPECT_EQ(a->GetDpDt(5000 - 900), kMissingValue);  // the valve is open
}

TEST_F(Cycle, PlungerDepthAndVelocityThroughTheCycle)
{
    const double d = 6000.0;
    // Rising at a constant speed from D at [A] to the surface at [2].
    EXPECT_NEAR(a->GetPlungerDepth(0), d, 1e-9);
    EXPECT_NEAR(a->GetPlungerDepth(900), d / 2, 1e-9);
    EXPECT_DOUBLE_EQ(a->GetPlungerVelocity(900), 60.0 * r * d / 1800);
    EXPECT_DOUBLE_EQ(a->GetAvgRiseVelocity(), 6000.0);
    EXPECT_EQ(a->GetPlungerDepth(5000 - 900), 0.0);
    // Falling through the collars at 600 ft/min: one joint a collar.
    const auto& c = a->GetCollars();
    EXPECT_NEAR(c[5]->m_dVelocity, -600.0, 10.0);
    EXPECT_NEAR(a->GetPlungerDepth(c[5]->GetIndex() - 900), c[5]->m_dDepth, 1.0);
    EXPECT_NEAR(a->GetPlungerVelocity(c[5]->GetIndex() + 10 - 900), c[5]->m_dVelocity, 15.0);
    // On bottom.
    EXPECT_EQ(a->GetPlungerDepth(20000 - 900), d);
    EXPECT_EQ(a->GetPlungerVelocity(20000 - 900), 0.0);
    // The liquid: from the last collar at its speed to [3].
    const double dl = a->GetDepthAtLiquid();
    EXPECT_NEAR(dl, c.back()->m_dDepth + std::fabs(c.back()->m_dVelocity) / (60 * r) * (14400 - c.back()->GetIndex()), 1e-6);
    EXPECT_NEAR(a->GetPlungerVelocity(15000 - 900), -60.0 * r * (d - dl) / 1800, 1e-6);
}

TEST_F(Cycle, LoadFactorsAndVogelEfficiency)
{
    // At the next opening: casing 285, tubing 120; tubing at liquid arrival 100.
    EXPECT_NEAR(a->GetLoadFactorAtOpening(), (285.0 - 120.0) / (285.0 - 100.0), 1e-3);
    well.m_pdoStaticBHP = 1000.0;
    well.m_pdoBOPD = 35.0;
    a->m_dPBHP = 400.0;
    a->m_dAvgPBHP = 500.0;  // half the static pressure
    a->CalcProductionEfficiency();
    EXPECT_DOUBLE_EQ(a->m_dPBHP_SBHP, 0.5);
    EXPECT_DOUBLE_EQ(a->m_dProdEfficiency, 70.0);  // Vogel: 1 - 0.1 - 0.2
    EXPECT_DOUBLE_EQ(a->m_dOilProdPotential, 50.0);
    a->m_strIPRMethod = "Straight Line";
    a->CalcProductionEfficiency();
    EXPECT_DOUBLE_EQ(a->m_dProdEfficiency, 50.0);
    // An average above the static pressure: no efficiency and no potentials.
    a->m_dAvgPBHP = 1200.0;
    a->CalcProductionEfficiency();
    EXPECT_EQ(a->m_dProdEfficiency, 0.0);
    EXPECT_EQ(a->m_dOilProdPotential, kMissingValue);
}

TEST_F(Cycle, CurrentValuesAndTheGaugeBottomHolePressure)
{
    well.m_pdoDatumDepth = 6500.0;
    well.m_pdoSurfaceTemp = 80;
    well.m_pdoBHTemp = 160;
    well.m_pdoKellyBushing = 0;
    well.m_pdoTbgOD = 2.375;
    well.m_pdoTbgID = 1.995;
    well.m_pdoCsgOD = 5.5;
    well.m_pdoCsgID = 4.892;
    well.m_pdoBOPD = 10;
    well.m_pdoBWPD = 10;
    well.m_pdoMCF = 100;
    well.m_pdoOilAPI = 35;
    well.m_pdoSG_Water = 1.05;
    well.m_dAtmosphericPressure = 14.7;
    well.m_strArtLiftType = "Plunger Lift";
    a->m_dGasGravity = 0.7;
    a->m_nCurrentStep = 2;  // two minutes after [A]: the after-flow
    a->CalcCurrentValues(1);
    EXPECT_EQ(a->m_strOperationCycle, "After-Flow");
    EXPECT_EQ(a->m_strElapsedTime, "00:02:00");
    const int i = 900 + 2 * 60 * 30;
    EXPECT_NEAR(a->m_dCasingPressure, 300.0 - (i - 0.5) / 1800.0, 1e-3);
    EXPECT_NEAR(a->m_dTubingPressure, 100.0, 1e-6);
    // Gauge pressures: at the tubing intake the casing plus its gas column, at the formation
    // the liquid below added.
    ASSERT_NE(a->m_dPBHP, kMissingValue);
    ASSERT_NE(a->m_dTubingIntake, kMissingValue);
    EXPECT_GT(a->m_dTubingIntake, a->m_dCasingPressure);
    EXPECT_LT(a->m_dTubingIntake, a->m_dCasingPressure * 1.25);
    EXPECT_GT(a->m_dPBHP, a->m_dTubingIntake);
    EXPECT_NE(a->m_dAvgCasingPressure, kMissingValue);
    EXPECT_EQ(a->m_dPlungerDepth, 0.0);  // at the surface during the after-flow
    // Past [C] the step goes back to the start.
    a->m_nCurrentStep = 100;
    a->CalcCurrentValues(0);
    EXPECT_EQ(a->m_nCurrentStep, 0);
}

TEST_F(Cycle, SpansAndLabels)
{
    EXPECT_EQ(a->GetUnloadingSpan().GetTotalSeconds(), 60);
    EXPECT_EQ(a->GetShutInSpan().GetTotalSeconds(), 600);
    EXPECT_EQ(a->GetValveOpenSpan().GetTotalSeconds(), 270);
    EXPECT_EQ(a->GetUnloadingStartLabel(), "[A]");
    EXPECT_EQ(a->GetOnBottomLabel(), "[4]");
}
