// The casing-pressure offset worksheet on a record with a step worked out by hand: markers,
// trend, offset, apply, reset and what OK writes into the shot entries.
#include "../TransientFixture.h"

#include "modules/transient/analysis/CCsgPresOffsetWorksheet.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"

using transienttest::TransientFixture;

namespace {

constexpr double kStart = 46000.0;

// Twelve shots ten minutes apart rising 2 psi each; from the seventh on the gauge reads 20 psi
// high, the seventh itself caught in the jump at 150.
struct Worksheet : TransientFixture {
    CDRAVTestAnalysis a;

    void SetUp() override
    {
        TransientFixture::SetUp();
        a.SetShotFileSite(site);
        a.m_TestStartTime.SetValue(kStart);
    }
    CShotEntry* Shot(double minutes, double psig, int kind = CShotEntry::kScheduled)
    {
        CShotEntry* s = a.AddShotEntry(kind, 0);
        s->m_ReferenceTime = a.m_TestStartTime;
        s->m_AcquisitionTime.SetValue(kStart + minutes / 1440.0);
        if (psig != kMissingValue)
            s->SetCasingPressure(psig);
        return s;
    }
    void Record()
    {
        for (int k = 0; k < 12; ++k)
            Shot(10.0 * k, k == 6 ? 150.0 : 100.0 + 2.0 * k + (k > 6 ? 20.0 : 0.0));
    }
};

} // namespace

TEST_F(Worksheet, MarkersOpenInTheMiddleAndStayOnThePoints)
{
    Record();
    CCsgPresOffsetWorksheet w(&a);
    ASSERT_EQ(w.GetPointCount(), 12);
    EXPECT_EQ(w.GetY1(), 6);
    EXPECT_EQ(w.GetY2(), 7);
    EXPECT_EQ(w.GetMarkerMode(), CCsgPresOffsetWorksheet::kY1);
    while (w.MoveLeft()) {
    }
    EXPECT_EQ(w.GetY1(), 0);
    w.SetMarkerMode(CCsgPresOffsetWorksheet::kBoth);
    EXPECT_FALSE(w.MoveLeft());  // Y1 at 0: neither moves
    EXPECT_EQ(w.GetY2(), 7);
    w.SetMarkerMode(CCsgPresOffsetWorksheet::kY2);
    while (w.MoveRight()) {
    }
    EXPECT_EQ(w.GetY2(), 11);
    while (w.MoveLeft()) {
    }
    EXPECT_EQ(w.GetY2(), 1);  // stops just right of Y1
    w.SetMarkerMode(CCsgPresOffsetWorksheet::kBoth);
    EXPECT_TRUE(w.MoveRight());
    EXPECT_EQ(w.GetY1(), 1);
    EXPECT_EQ(w.GetY2(), 2);
}

// Y1 on the fifth shot (t 50, 110 psig) and Y2 on the eighth (t 70, 134): the trend through
// the fourth and fifth is 0.2 psi/min, 114 at t 70, so the step is 20; the jumping shot goes
// onto the trend (112 at t 60) and every shot from Y2 on comes down 20.
TEST_F(Worksheet, TheStepComesFromTheTrendBeforeY1)
{
    Record();
    CCsgPresOffsetWorksheet w(&a);
    ASSERT_TRUE(w.MoveLeft());
    EXPECT_EQ(w.GetY1(), 5);
    EXPECT_DOUBLE_EQ(w.ExtrapolateTrend(7), 114.0);
    EXPECT_DOUBLE_EQ(w.GetOffset(), 20.0);
    const CCsgPresOffsetWorksheet::Readouts r = w.GetReadouts();
    EXPECT_DOUBLE_EQ(r.markerTime, 50.0 * 60.0);
    EXPECT_DOUBLE_EQ(r.markerPressure, 110.0);
    EXPECT_DOUBLE_EQ(r.deltaPressure, 24.0);
    EXPECT_DOUBLE_EQ(r.deltaTime, 20.0 * 60.0);
    EXPECT_DOUBLE_EQ(r.correction, 20.0);

    w.ApplyCorrection();
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(w.GetCorrected()[k], 100.0 + 2.0 * k, 1e-9) << k;

    // A second press shifts again; OK stores offsets of twice the step for those shots.
    w.ApplyCorrection();
    w.Commit();
    EXPECT_DOUBLE_EQ(a.GetShotEntry(6)->GetCasingPressureOffset(), 38.0);
    EXPECT_DOUBLE_EQ(a.GetShotEntry(6)->GetCasingPressure(), 112.0);
    EXPECT_DOUBLE_EQ(a.GetShotEntry(9)->GetCasingPressureOffset(), 40.0);
    EXPECT_DOUBLE_EQ(a.GetShotEntry(9)->GetCasingPressure(), 98.0);
    EXPECT_EQ(a.GetShotEntry(3)->GetCasingPressureOffset(), 0.0);
}

TEST_F(Worksheet, WithoutATrendTheStepIsThePlainDifference)
{
    struct Case {
        const char* name;
        int leftMoves, y2RightMoves;
    };
    for (Case c : {Case{"Y1 = 1", 5, 0}, Case{"Y2 last", 0, 4}}) {
        a.ClearShotEntries();
        Record();
        CCsgPresOffsetWorksheet w(&a);
        for (int i = 0; i < c.leftMoves; ++i)
            w.MoveLeft();
        w.SetMarkerMode(CCsgPresOffsetWorksheet::kY2);
        for (int i = 0; i < c.y2RightMoves; ++i)
            w.MoveRight();
        const double u1 = w.GetUncorrected()[w.GetY1()], u2 = w.GetUncorrected()[w.GetY2()];
        EXPECT_DOUBLE_EQ(w.GetOffset(), u2 - u1) << c.name;
        w.ApplyCorrection();
        for (int j = w.GetY1() + 1; j < w.GetY2(); ++j)
            EXPECT_EQ(w.GetCorrected()[j], w.GetUncorrected()[j]) << c.name << j;
    }
}

TEST_F(Worksheet, OKKeepsAnEarlierCorrectionAndWritesOnlyItsPoints)
{
    Shot(-5.0, 90.0, CShotEntry::kPreShot);
    Record();
    Shot(130.0, kMissingValue);
    a.GetShotEntry(2)->SetCasingPressureOffset(3.0);  // an earlier worksheet's correction
    a.GetShotEntry(2)->SetCasingPressureInUse(99.0);
    CCsgPresOffsetWorksheet w(&a);
    ASSERT_EQ(w.GetPointCount(), 12);
    EXPECT_EQ(w.GetShotIndices().front(), 1);
    w.Commit();
    EXPECT_EQ(a.GetShotEntry(2)->GetCasingPressureOffset(), 3.0);
    EXPECT_EQ(a.GetShotEntry(2)->GetCasingPressure(), 99.0);
    EXPECT_EQ(a.GetShotEntry(0)->GetCasingPressure(), 90.0);
    EXPECT_EQ(a.GetShotEntry(13)->GetCasingPressure(), kMissingValue);
    EXPECT_EQ(a.GetShotEntry(13)->GetCasingPressureOffset(), 0.0);
}

TEST_F(Worksheet, ResetDataWritesTheMeasuredPressuresAtOnce)
{
    Record();
    a.GetShotEntry(4)->SetCasingPressureOffset(5.0);
    a.GetShotEntry(4)->SetCasingPressureInUse(103.0);
    {
        CCsgPresOffsetWorksheet w(&a);
        w.ApplyCorrection();
        w.ResetData();
        EXPECT_EQ(w.GetCorrected(), w.GetUncorrected());
    }  // cancelled
    EXPECT_EQ(a.GetShotEntry(4)->GetCasingPressure(), 108.0);
    EXPECT_EQ(a.GetShotEntry(4)->GetCasingPressureOffset(), 0.0);
}

TEST_F(Worksheet, UnderThreePointsNothingCanBeCorrected)
{
    Shot(0.0, 100.0);
    Shot(10.0, 102.0);
    CCsgPresOffsetWorksheet w(&a);
    EXPECT_EQ(w.GetPointCount(), 2);
    EXPECT_FALSE(w.CanCorrect());
    EXPECT_EQ(w.GetY1(), -1);
    EXPECT_FALSE(w.MoveLeft());
    EXPECT_FALSE(w.MoveRight());
    EXPECT_EQ(w.GetOffset(), kMissingValue);
    w.ApplyCorrection();
    EXPECT_EQ(w.GetCorrected(), (std::vector<double>{100.0, 102.0}));
    EXPECT_EQ(w.GetReadouts().correction, kMissingValue);

    // Two shots of one minute before Y1 give no slope: the plain difference, no NaN.
    a.ClearShotEntries();
    for (double t : {0.0, 10.0, 10.0, 20.0, 30.0, 40.0})
        Shot(t, 100.0 + t);
    CCsgPresOffsetWorksheet same(&a);
    EXPECT_EQ(same.GetY1(), 3);
    same.MoveLeft();
    EXPECT_DOUBLE_EQ(same.GetOffset(), 20.0);  // U[Y2] - U[Y1] = 130 - 110
}
