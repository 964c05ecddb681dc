// The counterbalance-effect test: where the cursor starts and how far it steps, the stored
// cursor, records without a load or shorter than a stored cursor, and the result texts.
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"

#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <cstdio>

using testsupport::HandBytes;

namespace {

class CounterbalanceEffect : public dynofixture::Environment {
protected:
    // The analyses are registered before the test is added, so that the test can be given its CBE
    // analysis when one is asked for.
    void SetUp() override
    {
        Environment::SetUp();
        dynamometer::RegisterAnalyses();
        test = AddTest("DYNAMOMETER", "CBE", "CBE");
    }
    CCBETestAnalysis& Analysis() { return *dynamic_cast<CCBETestAnalysis*>(test->GetTestAnalysis()); }
    // A load rising 0.01 klbf a sample.
    void Record(int n, double rate = 30.0)
    {
        // The slope makes each load identify its sample: 13.0 can only be sample 300, and 10.39
        // sample 39.
        std::vector<double> load(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            load[static_cast<size_t>(i)] = 10.0 + 0.01 * i;
        dynofixture::AddChannel(test->FindAcqSet("CBE"), 10, "LOAD", load, rate);
    }
    CTest* test = nullptr;
};

TEST_F(CounterbalanceEffect, EveryOtherDynamometerSubTypeGetsThisAnalysis)
{
    CTest* other = AddTest("DYNAMOMETER", "CBE2", "CBE");
    EXPECT_NE(dynamic_cast<CCBETestAnalysis*>(other->GetTestAnalysis()), nullptr);
    EXPECT_EQ(Analysis().GetTypeName(), "CBE");
}

TEST_F(CounterbalanceEffect, TheCursorStartsInTheMiddleAndStepsAQuarterSecondTimesFour)
{
    // The middle of 601 samples is 601 / 2 = 300. A quarter second at 30 Hz is 7.5 samples, cut to
    // 7, and times four a move is 28 samples: 300 goes to 328, returned in seconds.
    Record(601);
    CCBETestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.GetCursor(), 300);
    EXPECT_DOUBLE_EQ(a.GetMeasuredLoad(), 13.0);
    EXPECT_EQ(a.GetCursorStep(), 7);
    EXPECT_DOUBLE_EQ(a.MoveCursor(1), 328 / 30.0);
    // From 572 a move lands exactly on the last sample, 600, and is kept, but 590 + 28 = 618
    // overshoots and stops one short of it, at 599. Downwards 10 - 28 is negative and stops at 1,
    // while 29 and 30 land on 1 and 2 unaided.
    const struct {
        int from, direction, to;
    } cases[] = {{590, 1, 599}, {572, 1, 600}, {10, -1, 1}, {29, -1, 1}, {30, -1, 2}};
    for (const auto& c : cases) {
        a.SetCursor(c.from);
        a.MoveCursor(c.direction);
        EXPECT_EQ(a.GetCursor(), c.to) << c.from << " " << c.direction;
    }
    a.SetCursorStepMultiplier(0);
    a.SetCursor(100);
    a.MoveCursor(1);
    EXPECT_EQ(a.GetCursor(), 101) << "without a multiplier a step is one sample";
}

TEST_F(CounterbalanceEffect, NoLoadFailsAndAStoredCursorStaysInsideTheRecord)
{
    CCBETestAnalysis& a = Analysis();
    EXPECT_EQ(a.Calculate(1), 0) << "no LOAD channel";
    EXPECT_EQ(a.GetMeasuredLoad(), kMissingValue);
    EXPECT_EQ(a.MoveCursor(1), kMissingValue);

    Record(40);
    // A cursor already set is not moved back to the middle, only pulled in to the last sample, 40
    // - 1 = 39.
    a.SetCursor(5000);  // as stored for a longer record
    ASSERT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.GetCursor(), 39);
    EXPECT_DOUBLE_EQ(a.GetMeasuredLoad(), 10.39);
}

TEST_F(CounterbalanceEffect, AOneSampleRecordNeverStepsBelowSampleZero)
{
    // With one sample the usual stops fall outside the record: one short of the last would be -1,
    // and the lower stop 1 is past the end. Both directions have to settle on 0.
    Record(1);
    CCBETestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1);
    for (int direction : {1, -1, 1}) {
        a.MoveCursor(direction);
        EXPECT_EQ(a.GetCursor(), 0);
        a.UpdateCursorValues();
        EXPECT_EQ(a.GetMeasuredLoad(), 10.0);
    }
}

TEST_F(CounterbalanceEffect, StoresVersionOne)
{
    Record(100);
    CCBETestAnalysis& a = Analysis();
    a.Calculate(1);
    a.SetCursorStepMultiplier(2);
    // Written out by hand so that storing and loading are each checked against fixed bytes, and a
    // matching change in both cannot pass unnoticed. The 50 is the cursor in the middle of 100
    // samples, the final 7 and 2 the step and its multiplier.
    const HandBytes bytes = HandBytes().U32(2).I32(0).U32(1).I32(50).I32(1).I32(7).I32(2);
    EXPECT_EQ(testsupport::StoreBody(a), bytes.Bytes());
    CCBETestAnalysis loaded;
    EXPECT_EQ(testsupport::LoadBody(loaded, bytes.Bytes()), 0u);
    EXPECT_EQ(loaded.GetCursor(), 50);
    EXPECT_EQ(loaded.GetCursorStep(), 7);
    EXPECT_EQ(loaded.GetCursorStepMultiplier(), 2);
}

TEST_F(CounterbalanceEffect, ResultsByNameAndNumber)
{
    Record(100);
    CCBETestAnalysis& a = Analysis();
    a.Calculate(1);
    double weight = 0, withFluid = 0;
    // The expected weights come from the same well through the shared calculation, so this test
    // checks which result each name and number leads to, not the weights themselves.
    ASSERT_TRUE(CalcBuoyantRodWeight(Well(), &weight, &withFluid));
    char text[64];
    std::snprintf(text, sizeof text, "%lg", weight);
    EXPECT_EQ(a.GetResultText("Buoyant Rod Weight"), text);
    // Values and item names are numbered differently: value 23 is the quantity that item name 2
    // describes.
    EXPECT_EQ(a.GetResultValue(23), withFluid);
    EXPECT_EQ(a.GetResultValue(21), a.GetMeasuredLoad());
    EXPECT_EQ(a.GetResultText("Counter Balance"), "");
    EXPECT_EQ(CCBETestAnalysis::GetResultItemName(2), "Buoyant Rod Weight + Fluid Load");
    EXPECT_EQ(CCBETestAnalysis::GetResultItemName(3), "ITEM NOT FOUND");
    EXPECT_DOUBLE_EQ(a.GetBuoyantWeightKlbs(), weight / 1000.0);
}

} // namespace
