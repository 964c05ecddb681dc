// A shot whose trace comes from the simulator's acoustic generator: refreshed from its own
// acoustic analysis and carried through the traverse; reprocessing from a selected shot.
#include "../TransientFixture.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "calc/StaticBHP.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "support/ArchiveBytes.h"
#include "support/FolderBytes.h"

#include <cmath>
#include <string>

using transienttest::TransientFixture;

namespace {

struct SimulatedShot : TransientFixture {
    CDRAVTestAnalysis a;
    void SetUp() override
    {
        TransientFixture::SetUp();
        a.SetShotFileSite(site);
        a.m_TestStartTime.SetValue(46000.0);
    }
};

} // namespace

TEST_F(SimulatedShot, RefreshTakesTheAcousticResultsAndTheTraverseMatchesCalcBHP)
{
    CShotEntry* e = a.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_EQ(e->Recalculate(), 1);

    const std::unique_ptr<CTest> same = MakeShotTest();
    CQFTestAnalysis reference(same.get());
    reference.m_Depth.inputPressure = kMissingValue;
    reference.BuildResults();
    reference.Calculate(1);
    ASSERT_NE(reference.m_Depth.velocity, kMissingValue);

    EXPECT_EQ(e->m_bLiquidLevelFound, 1);
    EXPECT_DOUBLE_EQ(e->GetTimeToLiquid(), reference.m_Kick.timeToLiquid);
    EXPECT_DOUBLE_EQ(e->m_dMeasuredVelocity, reference.m_Depth.velocity);
    EXPECT_DOUBLE_EQ(e->m_dCollarsCounted, reference.m_Depth.percentCounted);
    const double depth = e->GetDepthToLiquid(false);
    EXPECT_NEAR(depth, reference.m_Depth.md, 0.01 * reference.m_Depth.md);
    EXPECT_NEAR(depth, acoustictest::DefaultShot().liquidDepth, 0.02 * 3900.0);

    // The producing shot's BHP is CalcBHP with the same inputs (the well's casing pressure,
    // as the shot measured none).
    ASSERT_TRUE(e->HasResults());
    const double casing = well.GetCasingPressure();
    EXPECT_EQ(e->GetCasingPressure(), casing);
    const double meanTemp = CalcMeanGasColumnTemp(&well, depth);
    const double gravity = well.IsUserEnteredSG() ? well.GetGasGravity()
                                                  : CalcGasGravityFromVelocity(e->GetFittedVelocity(), meanTemp, casing,
                                                                               well.GetAtmosphericPressure(), 0, 0, 0);
    double lf = kMissingValue, tf = kMissingValue, o[12];
    CalcBHP(&well, depth, e->m_dBuildUpRate, casing, gravity, true, true, false, 1.0, &lf, &tf, &o[0], &o[1], nullptr,
            nullptr, &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9]);
    EXPECT_DOUBLE_EQ(e->m_dBHP, o[5]);
    EXPECT_DOUBLE_EQ(e->m_Split[1], o[7]);
    EXPECT_EQ(e->m_bNeedsRecalc, 0);
}

// One shot of a well at rest gives one bottom-hole pressure, in the series as in its acoustic
// test: the series' traverse counts its depths from the Kelly bushing too. Water only, no
// build-up (no gas into the annulus) and the well's gas of 0.75: by hand, the gas column from
// the wellhead (50 psig, 80 F) to the liquid at md, its mean temperature half way along the
// well's gradient of 80 F over the formation depth, p = p0 exp(0.01877 g h / (z T)) with the
// z-factor at the column's mean; then water, 0.433 x 1.05 psi/ft, down to the formation. A
// Kelly bushing with the well record's depths moved by it leaves the pressure as it was; one
// under the same well record's depths puts the formation 15 ft nearer the wellhead, 6.8 psi
// less water.
TEST_F(SimulatedShot, OneShotGivesOnePressureInTheSeriesAsInItsAcousticTest)
{
    well.m_pdoBOPD = 0.0;
    well.m_pdoDeltaPressure = 0.0;
    well.m_pdoDeltaTime = 0.0;
    well.SetUseGasAnalysisForBHP(1);
    well.m_pdoUserEnteredSG = 1;
    auto byHand = [](double md, double formationBelowWellhead, double formationMd) {
        const double t = 80.0 + 80.0 / formationMd * md / 2.0 + 460.0;
        const double p0 = 50.0 + 14.7;
        double p = p0;
        for (int i = 0; i < 20; ++i) {
            const double z = CalcZFactor(t - 460.0, (p0 + p) / 2.0, 0.75);
            p = p0 * std::exp(0.01877 * 0.75 * md / (z * t));
        }
        return p + 0.433 * 1.05 * (formationBelowWellhead - md);
    };
    struct Case {
        double kb, moved;  // Kelly bushing, and how far the well record's depths moved with it
    };
    for (const Case c : {Case{0.0, 0.0}, Case{15.0, 15.0}, Case{15.0, 0.0}}) {
        well.m_pdoKellyBushing = c.kb;
        well.m_pdoDatumDepth = 6000.0 + c.moved;
        well.m_pdoPumpDepth = 5500.0 + c.moved;
        CDRAVTestAnalysis series;
        series.SetShotFileSite(site);
        series.m_TestStartTime.SetValue(46000.0);
        series.m_Settings.applyGasCorrection = 0;
        CShotEntry* producing = series.NewShotEntry(0, 1);
        CShotEntry* transient = series.NewShotEntry(0, 1);
        ASSERT_TRUE(producing->IsProducing());
        ASSERT_FALSE(transient->IsProducing());
        for (CShotEntry* e : {producing, transient}) {
            e->SetTest(MakeShotTest().release());
            ASSERT_EQ(e->RefreshFromAcoustic(), 1);
        }
        ASSERT_EQ(series.RecalculateAll(), 1);
        auto* acoustic = dynamic_cast<CQFTestAnalysis*>(producing->GetAttachedTest()->GetTestAnalysis());
        ASSERT_NE(acoustic, nullptr);
        const double md = producing->GetDepthToLiquid(false);
        ASSERT_NEAR(md, acoustic->m_Depth.md, 1e-6);
        const double hand = byHand(md, 6000.0 + c.moved - c.kb, 6000.0 + c.moved);
        const std::string what = "Kelly bushing " + std::to_string(c.kb) + ", depths moved " + std::to_string(c.moved);
        ASSERT_TRUE(producing->HasResults()) << what;
        ASSERT_TRUE(transient->HasResults()) << what;
        EXPECT_NEAR(producing->m_dBHP, hand, 0.1) << what;
        EXPECT_NEAR(transient->m_dBHP, hand, 0.1) << what << ": the column at rest is the same";
        EXPECT_NEAR(producing->m_dBHP, acoustic->m_Pressures.pbhp, 1e-6) << what;
        EXPECT_NEAR(producing->m_Split[0], acoustic->m_Pressures.gasFreeLevelDepth, 1e-6) << what;
    }
}

// A time to liquid and a velocity typed for a hard shot stay when its trace is loaded and
// refreshed again; the measured copies come from the trace.
TEST_F(SimulatedShot, ARefreshKeepsTypedValues)
{
    CShotEntry* e = a.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_EQ(e->Recalculate(), 1);
    const double measuredTime = e->m_dMeasuredTimeToLiquid, measuredVelocity = e->m_dMeasuredVelocity;
    ASSERT_NE(measuredVelocity, kMissingValue);
    e->m_dTimeToLiquid = measuredTime + 0.25;
    e->m_nTimeSource = 0;
    e->SetVelocityOverride(measuredVelocity + 40.0);
    e->m_dMeasuredTimeToLiquid = e->m_dMeasuredVelocity = kMissingValue;  // renewed by the refresh
    ASSERT_EQ(e->Recalculate(), 1);
    EXPECT_EQ(e->m_dMeasuredTimeToLiquid, measuredTime);
    EXPECT_EQ(e->m_dMeasuredVelocity, measuredVelocity);
    EXPECT_EQ(e->GetTimeToLiquid(), measuredTime + 0.25);
    EXPECT_EQ(e->m_nTimeSource, 0);
    EXPECT_EQ(e->GetEffectiveVelocity(), measuredVelocity + 40.0);
    EXPECT_NEAR(e->GetDepthToLiquid(false), (measuredVelocity + 40.0) * (measuredTime + 0.25) / 2.0, 1e-6);

    // Values not typed follow the trace.
    e->m_dTimeToLiquid = e->m_dMeasuredTimeToLiquid;
    e->m_dAcousticVelocity = e->m_dMeasuredVelocity;
    ASSERT_EQ(e->Recalculate(), 1);
    EXPECT_EQ(e->GetTimeToLiquid(), measuredTime);
    EXPECT_EQ(e->GetEffectiveVelocity(), measuredVelocity);
}

TEST_F(SimulatedShot, ReprocessingLeavesEarlierEntriesUnchanged)
{
    for (int i = 0; i < 3; ++i) {
        CShotEntry* e = a.NewShotEntry(0, 1);
        e->m_AcquisitionTime.SetValue(46000.0 + i * 30.0 / 1440.0);
        e->SetTest(MakeShotTest().release());
        a.FinishCurrentShot(0);
    }
    a.Calculate(1);
    const std::vector<uint8_t> first = testsupport::StoreBody(*a.GetShotEntry(0));
    ASSERT_EQ(a.SelectShot(1), 1);
    a.GetShotEntry(1)->m_dAcousticVelocity = 900.0;  // an edit the reprocessing replaces
    ASSERT_EQ(a.ReprocessShotTraces(), 1);
    EXPECT_EQ(testsupport::StoreBody(*a.GetShotEntry(0)), first);
    EXPECT_NE(a.GetShotEntry(1)->m_dAcousticVelocity, 900.0);
    EXPECT_EQ(a.GetSelectedShotIndex(), 1);
    EXPECT_NE(a.GetLoadedShotTest(1), nullptr);
    EXPECT_EQ(a.GetLoadedShotTest(2), nullptr);
}

// Reprocessing called off after any of its shots puts back the series and every shot file as
// they were, with no copy left beside them; let run to the end it replaces what it reprocesses.
TEST_F(SimulatedShot, CalledOffReprocessingPutsTheSeriesAndItsFilesBack)
{
    for (int i = 0; i < 4; ++i) {
        CShotEntry* e = a.NewShotEntry(0, 1);
        e->m_AcquisitionTime.SetValue(46000.0 + i * 30.0 / 1440.0);
        e->SetTest(MakeShotTest().release());
        a.FinishCurrentShot(0);
    }
    a.GetShotEntry(2)->m_dAcousticVelocity = 900.0;  // an edit reprocessing replaces
    a.Calculate(1);
    // Shot 1 selected with a setting changed, which reprocessing hands to the shots after it;
    // what it holds in memory is written to its file (reprocessing writes it first, as a change
    // of selection would).
    ASSERT_EQ(a.SelectShot(1), 1);
    dynamic_cast<CQFTestAnalysis*>(a.GetLoadedShotTest(1)->GetTestAnalysis())->m_Kick.windowHalfWidth = 0.75;
    ASSERT_EQ(a.GetShotEntry(1)->StoreTest(false), 1);
    const std::vector<uint8_t> series = testsupport::StoreBody(a);
    const auto files = testsupport::FolderBytes(folder);
    ASSERT_EQ(files.size(), 4u);

    for (int stopAt : {1, 2, 3}) {  // from the selected shot: three entries to go
        SCOPED_TRACE(stopAt);
        int steps = 0;
        EXPECT_EQ(a.ReprocessShotTracesOrPutBack([&] { return ++steps < stopAt; }),
                  CDRAVTestAnalysis::ReprocessOutcome::Cancelled);
        EXPECT_EQ(steps, stopAt);
        EXPECT_TRUE(testsupport::StoreBody(a) == series) << "the entries, settings and selection";
        EXPECT_TRUE(testsupport::FolderBytes(folder) == files) << "the shot files";
        EXPECT_EQ(a.GetSelectedShotIndex(), 1);
        EXPECT_NE(a.GetLoadedShotTest(1), nullptr);
    }
    int steps = 0;
    EXPECT_EQ(a.ReprocessShotTracesOrPutBack([&] { return ++steps > 0; }), CDRAVTestAnalysis::ReprocessOutcome::Done);
    EXPECT_EQ(steps, 3);
    EXPECT_NE(a.GetShotEntry(2)->m_dAcousticVelocity, 900.0);
    const auto after = testsupport::FolderBytes(folder);
    EXPECT_EQ(after.size(), 4u) << "no copy left";
    EXPECT_TRUE(after.at("Well A.003e003") != files.at("Well A.003e003")) << "shot 2 took the selected shot's setting";
    EXPECT_TRUE(after.at("Well A.003e004") != files.at("Well A.003e004")) << "shot 3 took the selected shot's setting";
}
