// The recalculation of a shot series: new entries and the pressure-only decision, depths,
// the liquid correction worked by hand, afterflow and level velocity, the velocity fit with
// its spline against a hand-computed one, and the liquid one shot hands to the next.
#include "../TransientFixture.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "calc/LiquidColumns.h"
#include "calc/StaticBHP.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

#include <cmath>

using transienttest::TransientFixture;

namespace {

struct Recalc : TransientFixture {
    CDRAVTestAnalysis a;
    void SetUp() override
    {
        TransientFixture::SetUp();
        a.SetShotFileSite(site);
        a.m_TestStartTime.SetValue(46000.0);
    }
    // A soft shot at the given minutes with its acoustic values (joint length 32.5 ft).
    CShotEntry* Shot(double minutes, double velocity, double seconds, double casing = 100.0)
    {
        CShotEntry* s = a.NewShotEntry(0, 0);
        s->m_AcquisitionTime.SetValue(46000.0 + minutes / 1440.0);
        s->SetAcousticVelocity(velocity);
        s->SetTimeToLiquid(seconds, 1);
        s->m_bLiquidLevelFound = velocity != kMissingValue;
        if (casing != kMissingValue)
            s->SetCasingPressure(casing);
        return s;
    }
};

} // namespace

TEST_F(Recalc, NewEntriesAreLabelledAndAPreShotEmptiesTheList)
{
    EXPECT_EQ(a.NewShotEntry(0, 1)->m_strLabel, "Producing");
    EXPECT_EQ(a.NewShotEntry(1, 1)->m_strLabel, "Transient");
    EXPECT_EQ(a.GetCurrentShot(), a.GetShotEntry(1));
    CShotEntry* pre = a.NewShotEntry(2, 1);
    EXPECT_EQ(a.GetShotCount(), 1);
    EXPECT_EQ(pre->m_strLabel, "Producing");
    EXPECT_EQ(pre->m_ReferenceTime, pre->m_AcquisitionTime);
    EXPECT_EQ(pre->GetStatus(), 1);
    EXPECT_EQ(a.GetDisplayShotCount(), 0);
    EXPECT_EQ(a.NewShotEntry(0, 1)->m_strLabel, "Producing");
    EXPECT_EQ(a.NewShotEntry(0, 1)->m_strLabel, "Transient");
    EXPECT_EQ(a.GetShotEntry(2)->m_ReferenceTime, a.m_TestStartTime);
    EXPECT_EQ(a.GetDisplayShotCount(), 3);
    a.IncrementRunNumber();
    EXPECT_EQ(a.NewShotEntry(0, 0)->m_nRunNumber, 2);
}

TEST_F(Recalc, FallOffShotsStayPressureOnlyUntilTheSetPoint)
{
    a.m_Settings.testType = 1;
    EXPECT_TRUE(a.NewShotEntry(0, 1)->m_bSkipped);  // without auto-start always pressure-only
    a.m_Settings.autoStartShots = 1;
    a.m_Settings.shotStartPressure = 500.0;
    const double pressures[] = {620.0, 500.0, 540.0, 700.0};
    const int skipped[] = {1, 1, 0, 0};
    a.GetShotEntry(0)->SetCasingPressure(650.0);
    for (int i = 0; i < 4; ++i) {
        CShotEntry* s = a.NewShotEntry(0, 1);
        EXPECT_EQ(s->m_bSkipped, skipped[i]) << i;
        EXPECT_EQ(s->KeepsTrace(), 1 - skipped[i]) << i;
        s->SetCasingPressure(pressures[i]);
    }
    EXPECT_FALSE(a.UsesSetupShot());

    CDRAVTestAnalysis dry;
    dry.m_Settings.dryWellbore = 1;
    for (int i = 0; i < 3; ++i) {
        CShotEntry* s = dry.NewShotEntry(i == 0 ? 1 : 0, 1);
        EXPECT_EQ(s->m_bSkipped, 1);
        EXPECT_EQ(s->KeepsTrace(), 0);
    }
    EXPECT_FALSE(dry.AnyShotKeepsTrace());

    a.m_Settings.linearRate = 0.0;
    EXPECT_DOUBLE_EQ(a.GetLinearInterval(), 1.0 / 24.0);
    EXPECT_EQ(a.m_Settings.linearRate, 1.0);
}

TEST_F(Recalc, ScheduleLimitsRefuseAZeroDensityAndAnInvertedInterval)
{
    TransientSettings s;
    EXPECT_EQ(s.CheckSchedule(), "");
    s.logRate = 0.0;
    s.deltaMax = 0.0;
    EXPECT_NE(s.CheckSchedule().find("log cycle"), std::string::npos);
    EXPECT_NE(s.CheckSchedule().find("above 0"), std::string::npos);
    s.logRate = 1.0;
    s.deltaMax = 0.01;  // 36 s, below the 120 s minimum
    EXPECT_NE(s.CheckSchedule().find("shorter than the minimum"), std::string::npos);
}

TEST_F(Recalc, DepthRules)
{
    well.m_pdoPumpDepth = 5500;
    well.m_pdoDatumDepth = 6000;
    CShotEntry* s = Shot(10.0, 1170.0, 6.0);
    EXPECT_NEAR(s->GetDepthToLiquid(false), 1170.0 * 6.0 / 2.0, 1e-9);
    s->m_bSkipped = 1;
    EXPECT_EQ(s->GetDepthToLiquid(false), std::max(well.GetPumpDepth(0), well.GetFormationDepth(0)));
    a.m_Settings.testType = 1;
    EXPECT_EQ(s->GetDepthToLiquid(false), 0.0);  // a fall-off pressure-only shot
    s->m_bSkipped = 0;
    s->SetTimeToLiquid(kMissingValue, 0);
    EXPECT_EQ(s->GetDepthToLiquid(false), 0.0);
    a.m_Settings.testType = 0;
    EXPECT_EQ(s->GetDepthToLiquid(false), kMissingValue);
    s->SetAcousticVelocity(1170.0);
    s->SetVelocityOverride(0.005);  // too small to be an edit: the measured one counts
    EXPECT_EQ(s->GetEffectiveVelocity(), 1170.0);
    EXPECT_NEAR(s->GetJointsPerSec(), 1170.0 / 65.0, 1e-12);
}

TEST(CorrectionFactors, ThreePointsWorkedByHand)
{
    // r0 = 100/-20*110 + 1000*(-10)/-20 = -50; r1 = 100/-20*120 + 900*(-10)/-20 = -150;
    // r2 = mean(r1, r0) = -100. Knots: (0, -50), (30, mean(-150, -100) = -125), closed at 40.
    const auto r = CDRAVTestAnalysis::CalcCorrectionFactors({1000, 900, 800}, {100, 110, 120}, {0, 20, 40});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0], -50.0 / 1000.0, 1e-12);
    EXPECT_NEAR(r[1], -100.0 / 900.0, 1e-12);
    EXPECT_NEAR(r[2], -125.0 / 800.0, 1e-12);

    // A point without depth (a fall-off pressure-only shot) is left out, not divided by.
    const auto withDry = CDRAVTestAnalysis::CalcCorrectionFactors({0, 1000, 900, 800}, {130, 100, 110, 120},
                                                                  {-5, 0, 20, 40});
    ASSERT_EQ(withDry.size(), 4u);
    EXPECT_EQ(withDry[0], 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(withDry[i + 1], r[i], 1e-12);
    // Fewer than two usable points: every rate 0.
    for (const auto& one : {CDRAVTestAnalysis::CalcCorrectionFactors({1000}, {100}, {0}),
                            CDRAVTestAnalysis::CalcCorrectionFactors({0, 900}, {100, 110}, {0, 20})})
        for (double v : one)
            EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(CDRAVTestAnalysis::CalcCorrectionFactors({}, {}, {}).empty());
}

TEST_F(Recalc, CorrectionOffOrIncompleteLeavesEveryRateZero)
{
    Shot(0.0, 1170.0, 6.0);
    Shot(20.0, 1170.0, 5.5);
    CShotEntry* third = Shot(40.0, 1170.0, 5.0);
    a.m_Settings.applyGasCorrection = 1;
    a.ComputeLiquidCorrection();
    EXPECT_NE(third->m_dBuildUpRate, 0.0);
    a.m_Settings.applyGasCorrection = 0;
    a.ComputeLiquidCorrection();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.GetShotEntry(i)->m_dBuildUpRate, 0.0);
    a.m_Settings.applyGasCorrection = 1;
    third->SetCasingPressure(kMissingValue);
    well.m_pdoCsgPressure = 50;
    a.ComputeLiquidCorrection();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.GetShotEntry(i)->m_dBuildUpRate, 0.0);
}

// The correction follows the gas above the liquid, absolute pressure times its depth. Gas only
// compressed by the rising liquid (p d fixed) flows in at no rate, and the column stays gas
// free; gas growing by a fixed amount a minute gives that amount over each shot's depth.
TEST_F(Recalc, TheCorrectionCountsTheGasAboveTheLiquidInAbsolutePressure)
{
    const double atmosphere = well.GetAtmosphericPressure();
    const double gas = 134.7 * 2340.0;  // psia ft above the liquid at the first shot
    const double minutes[] = {0.0, 5.0, 10.0, 20.0, 40.0, 60.0};
    const double seconds[] = {4.0, 3.9, 3.8, 3.7, 3.6, 3.5};  // to liquid at 1170 ft/s
    for (int i = 0; i < 6; ++i) {
        const double depth = 1170.0 * seconds[i] / 2.0;
        Shot(minutes[i], 1170.0, seconds[i], gas / depth - atmosphere);
    }
    a.m_Settings.applyGasCorrection = 1;
    ASSERT_EQ(a.RecalculateAll(), 1);
    for (int i = 0; i < 6; ++i) {
        const CShotEntry* s = a.GetShotEntry(i);
        EXPECT_NEAR(s->m_dBuildUpRate, 0.0, 1e-9) << i;
        EXPECT_EQ(s->m_dLiquidCorrection, 100.0) << i;
    }

    const double perMinute = 500.0;  // psia ft
    for (int i = 0; i < 6; ++i) {
        CShotEntry* s = a.GetShotEntry(i);
        const double depth = s->GetDepthToLiquid(true);
        s->SetCasingPressure((gas + perMinute * minutes[i]) / depth - atmosphere);
    }
    ASSERT_EQ(a.RecalculateAll(), 1);
    for (int i = 0; i < 6; ++i) {
        const CShotEntry* s = a.GetShotEntry(i);
        EXPECT_NEAR(s->m_dBuildUpRate, perMinute / s->GetDepthToLiquid(true), 1e-9) << i;
        EXPECT_LT(s->m_dLiquidCorrection, 100.0) << i;
    }
}

TEST(ShotRates, AfterflowAndLevelVelocity)
{
    EXPECT_NEAR(CDRAVTestAnalysis::CalcLiquidAfterflow(10.0, 0.5), 85.5, 0.05);
    EXPECT_EQ(CDRAVTestAnalysis::CalcLiquidAfterflow(10.0, 1e-7), 0.0);
    // The liquid 120 ft higher after 60 minutes: positive while it rises.
    EXPECT_DOUBLE_EQ(CDRAVTestAnalysis::CalcLevelVelocity(3880.0, 4000.0, 60.0), 2.0);
    EXPECT_EQ(CDRAVTestAnalysis::CalcLevelVelocity(3880.0, 4000.0, 0.0), kMissingValue);
}

TEST_F(Recalc, EveryShotGetsTheTraverseAndTheLiquidOfTheShotBefore)
{
    a.m_Settings.applyGasCorrection = 0;
    CShotEntry* p = Shot(0.0, 1170.0, 6.4);
    CShotEntry* lost = Shot(30.0, 1170.0, 6.3);
    CShotEntry* t = Shot(60.0, 1170.0, 6.2);
    lost->m_bComputeGasGravity = 0;  // no gravity: its traverse cannot run
    ASSERT_EQ(a.RecalculateAll(), 1);
    ASSERT_TRUE(p->HasResults());
    EXPECT_FALSE(lost->HasResults());
    ASSERT_TRUE(t->HasResults()) << "a shot without results must not cut off the ones after it";
    // The later shot starts from the producing shot's liquid, not from the lost one's nothing.
    EXPECT_EQ(t->m_PrevSplit[0], p->m_Split[0]);
    EXPECT_EQ(t->m_PrevSplit[1], p->m_Split[1]);
    EXPECT_EQ(t->m_PrevSplit[2], p->m_Split[2]);

    // The producing shot's pressure worked out down the well. The pump (5500 ft) lies above the
    // formation (6000 ft) and the level above the pump; the shot went down the annulus of a
    // pumped well, with no build-up, so the whole liquid column is liquid (f = 1). Down to the
    // level the casing pressure carries a gas column; in the annulus down to the pump the
    // liquid is oil (a pumped well's annulus holds its oil); below the tubing end it is water
    // (the shot series takes the liquid there as all water). Vertical well: heights are depths.
    const double level = 1170.0 * 6.4 / 2.0;  // half the echo time at the shot's velocity: 3744 ft
    ASSERT_NEAR(p->GetDepthToLiquid(false), level, 1e-9);
    const double gradientF = (160.0 - 80.0) / 6000.0;  // the well's temperature per foot
    const double gravity = CalcGasGravityFromVelocity(1170.0, 80.0 + gradientF * level / 2.0, 100.0, 14.7, 0, 0, 0);
    const double atLevel = 100.0 + CalcGasColumnPressure(&well, 100.0, level, gravity);  // psig
    const double oilHeight = 5500.0 - level, waterHeight = 6000.0 - 5500.0;
    const double oilTemp = 80.0 + gradientF * (5500.0 - oilHeight / 2.0);  // at the middle of the oil
    const double oil = CalcOilColumnGradient(&well, oilTemp, well.GetOilGradient(), gravity, oilHeight, atLevel + 14.7);
    const double water = 0.433 * 1.05;  // psi/ft of the well's water
    EXPECT_GT(oil, 0.30);  // a 35 API oil with gas in it, lighter than its 0.368 psi/ft dead
    EXPECT_LT(oil, 0.368);
    EXPECT_NEAR(p->m_dBHP, atLevel + oil * oilHeight + water * waterHeight + 14.7, 1e-6);
    EXPECT_EQ(p->m_dGasAfterflow, 0.0) << "no casing-pressure rise, no gas inflow";
    // Level velocity between the shots with results, and the earlier shot's afterflow.
    EXPECT_NEAR(t->m_dLiquidLevelVelocity, -(t->GetDepthToLiquid(false) - lost->GetDepthToLiquid(false)) / 30.0, 1e-9);
    EXPECT_NEAR(p->m_dLiquidAfterflow,
                CDRAVTestAnalysis::CalcLiquidAfterflow(lost->GetLiquidVolume() - p->GetLiquidVolume(), 0.5), 1e-9);
}

TEST_F(Recalc, StraightSegmentsTreatATinyChangeAsFlat)
{
    a.m_nFitType = 1;
    CShotEntry* first = Shot(0.0, 10.0000 * 65.0, 6.0);
    Shot(30.0, 10.0002 * 65.0, 6.0);
    CShotEntry* last = Shot(60.0, 10.0005 * 65.0, 6.0);
    ASSERT_TRUE(a.BuildVelocityPoints());
    EXPECT_EQ(first->m_bFitPoint, 1);
    EXPECT_EQ(last->m_bFitPoint, 1);
    ASSERT_EQ(a.ApplyVelocityFit(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.GetShotEntry(i)->m_dFitSlope, 0.0);
        EXPECT_NEAR(a.GetShotEntry(i)->m_dFitIntercept, 10.0005, 1e-9);
        EXPECT_EQ(a.GetShotEntry(i)->m_bFitApplied, 1);
    }
}

TEST_F(Recalc, FitPointsAtOneMinuteAreMerged)
{
    for (int fit : {1, 2}) {
        SCOPED_TRACE(fit);
        a.ClearShotEntries();
        a.m_nFitType = fit;
        const double minutes[] = {0, 10, 10, 20, 30, 40};
        for (double m : minutes)
            Shot(m, 1170.0 + m, 6.0)->m_bFitPoint = 1;
        for (int i = 0; i < a.GetShotCount(); ++i)
            a.GetShotEntry(i)->m_dFitPointVelocity = a.GetShotEntry(i)->GetJointsPerSec();
        ASSERT_TRUE(a.BuildVelocityPoints());
        ASSERT_EQ(a.ApplyVelocityFit(), 1);
        for (int i = 0; i < a.GetShotCount(); ++i)
            EXPECT_TRUE(std::isfinite(a.GetShotEntry(i)->GetFittedJointsPerSec())) << i;
    }
}

TEST_F(Recalc, NoSplineUnderFivePoints)
{
    a.m_nFitType = 2;
    for (double m : {0.0, 10.0, 20.0, 30.0})
        Shot(m, 1170.0 + 2.0 * m, 6.0)->m_bFitPoint = 1;
    for (int i = 0; i < 4; ++i)
        a.GetShotEntry(i)->m_dFitPointVelocity = 20.0;
    ASSERT_TRUE(a.BuildVelocityPoints());
    ASSERT_EQ(a.ApplyVelocityFit(), 1);
    for (int i = 0; i < 4; ++i) {
        CShotEntry* s = a.GetShotEntry(i);
        EXPECT_EQ(s->m_dSplineVelocity, kMissingValue);
        EXPECT_EQ(s->GetFittedJointsPerSec(), s->GetJointsPerSec());
    }
}

TEST(Spline, MatchesANaturalSplineWorkedByHand)
{
    // Natural spline through (0,0) (1,1) (2,0) (3,1): 4 m1 + m2 = -12, m1 + 4 m2 = 12, so the
    // second derivatives are 0, -4, 4, 0; at 0.5 the value is 0.5 + (0.375 * 4) / 6 = 0.75.
    const std::vector<double> x{0, 1, 2, 3}, y{0, 1, 0, 1};
    const auto y2 = CDRAVTestAnalysis::SplineSecondDerivs(x, y);
    ASSERT_EQ(y2.size(), 4u);
    EXPECT_NEAR(y2[0], 0.0, 1e-12);
    EXPECT_NEAR(y2[1], -4.0, 1e-12);
    EXPECT_NEAR(y2[2], 4.0, 1e-12);
    EXPECT_NEAR(y2[3], 0.0, 1e-12);
    double v = -1;
    CDRAVTestAnalysis::SplineEval(x, y, y2, 0.5, v);
    EXPECT_NEAR(v, 0.75, 1e-12);
    CDRAVTestAnalysis::SplineEval(x, y, y2, 2.0, v);
    EXPECT_NEAR(v, 0.0, 1e-12);

    double intercept = 0, slope = 0;
    const double lx[] = {1, 2, 3, 4}, ly[] = {3, 5, 7, 9};
    EXPECT_EQ(CDRAVTestAnalysis::FitLogLine(lx, ly, 4, intercept, slope), 1);
    EXPECT_DOUBLE_EQ(slope, 2.0);
    EXPECT_DOUBLE_EQ(intercept, 1.0);
}

TEST_F(Recalc, EditingTheFitOnTheVelocityPage)
{
    a.m_nFitType = 1;
    for (double m : {0.0, 10.0, 20.0, 30.0})
        Shot(m, 1170.0 + 2.0 * m, 6.0);
    ASSERT_TRUE(a.BuildVelocityPoints());
    a.ApplyVelocityFit();
    EXPECT_EQ(a.MoveVelSelection(-3), 0);
    a.ToggleFitPoint();  // the first point stays a fit point
    EXPECT_EQ(a.GetShotEntry(0)->m_bFitPoint, 1);
    EXPECT_EQ(a.MoveVelSelection(2), 2);
    EXPECT_EQ(a.m_Vel.markerLabel, "000002-S");
    a.ToggleFitPoint();
    EXPECT_EQ(a.GetShotEntry(2)->m_bFitPoint, 1);
    EXPECT_EQ(a.m_Vel.fitCount, 3);
    const double before = a.GetShotEntry(2)->m_dFitPointVelocity;
    a.AdjustFitPointVelocity(3);
    EXPECT_NEAR(a.GetShotEntry(2)->m_dFitPointVelocity, before + 3 * a.m_Vel.step, 1e-12);
    EXPECT_NEAR(a.m_Vel.markerJts, before + 3 * a.m_Vel.step, 1e-12);
    EXPECT_EQ(a.MoveVelSelection(9), 3);
    EXPECT_EQ(a.GetVelSelectedShot(), a.GetShotEntry(3));
}

TEST_F(Recalc, TrackingShotsTakeTheirDepthFromVelocityAndTime)
{
    CLLTTestAnalysis t;
    t.SetShotFileSite(site);
    CLLTShotEntry* s = t.NewShotEntry(0, 0);
    s->SetAcousticVelocity(1170.0);
    s->SetTimeToLiquid(6.0, 1);
    s->m_dAcousticVelocity = 0.005;  // too small to be an edit
    EXPECT_EQ(s->GetEffectiveVelocity(), 1170.0);
    EXPECT_NEAR(s->GetDepthToLiquid(false), 3510.0, 1e-9);
    EXPECT_EQ(s->FormatDepthToLiquid(), "3510.0");
    t.m_Settings.dryWellbore = 1;
    EXPECT_EQ(s->GetDepthToLiquid(false), std::max(well.GetPumpDepth(0), well.GetFormationDepth(0)));
    EXPECT_EQ(t.IsShotSkipped(), false);
    EXPECT_EQ(t.NewShotEntry(0, 1)->m_bHasTrace, 1);
}
