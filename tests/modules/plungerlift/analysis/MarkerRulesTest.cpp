// Where the cycle markers may go: the ranges, placing by a click, stepping, the checks and
// questions of the secondary markers, and what a primary change does to the secondary ones.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/ui/dialogs/UiScript.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The analysis of a record of n points at 30 Hz, every marker unset, times in points.
class MarkerRules : public testing::Test {
protected:
    // The heap has to exist before Points stores its samples. The CTest member is already built by
    // then, which is fine because it holds no channel yet.
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override
    {
        // The test goes before the heap, so its samples are released while the heap still exists.
        // The pointer a is of no use after this.
        test.reset();
        DestroySampleHeap();
    }
    // Each test calls this first, because a is null until then. The samples are a flat 100, so
    // only their number matters to the marker rules. With the time unit in points, message texts
    // show plain sample indices, and -1 leaves [A] unset.
    void Points(int n)
    {
        CChannel* tubing = test->AddNewAcqSet("PLIFT")->AddChannel(10, "Tubing Pressure", 30.0, 1.0, 1.0, 1.0);
        const std::vector<float> samples(static_cast<size_t>(n), 100.0f);
        tubing->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)->SetFloats(samples.data(), 0, n);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->SetTimeUnit(CPLiftTestAnalysis::kPoints);
        a->SetMarkerAIndex(-1);
    }
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
    UiScript script;
};

} // namespace

TEST_F(MarkerRules, RangesFollowTheSetNeighbours)
{
    Points(9000);
    int low = 0, high = 0;
    // With only [C] set, [A] may range from the start of the record to 6000. Once [B] is set at
    // 3000 it is the nearer neighbour and becomes the upper end.
    a->SetMarkerCIndex(6000);
    a->GetMarkerALimits(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 6000));
    a->SetMarkerBIndex(3000);
    a->GetMarkerALimits(low, high);
    EXPECT_EQ(high, 3000);
    // Nothing follows [C], so its upper end is the number of points, 9000.
    a->GetMarkerCLimits(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(3000, 9000));
    a->SetMarkerAIndex(1000);
    a->SetMarker2Index(2000);
    a->GetMarker1Limits(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(1000, 2000));
    // [3] is unset, so the lower end for [4] falls back to [B] at 3000.
    a->GetMarker4Limits(low, high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(3000, 6000));
}

TEST_F(MarkerRules, AClickOnANeighbourIsRefusedWithItsTimes)
{
    Points(9000);
    a->SetMarkerAIndex(1000);
    // Selection 1 is [B]. Only [A] is set, so its range runs from 1000 to the record's end at
    // 9000, and a click on 1000 itself is outside it.
    a->m_nPrimaryMarkerSel = 1;
    a->SetPrimaryMarker(1000);  // the range is open
    EXPECT_FALSE(a->IsMarkerBSet());
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0], "Marker [B]'s time need to be between 1000 points and 9000 points.");
    a->SetPrimaryMarker(4000);
    EXPECT_EQ(a->GetMarkerBIndex(), 4000);
}

TEST_F(MarkerRules, SteppingStaysInsideTheRange)
{
    Points(9000);
    a->SetMarkerAIndex(4500);
    // Step size 4 would carry the marker from 4500 to the end of the range or past it, so it stays
    // where it was. Step size 3 moves it by 1000 points, to 5500.
    EXPECT_FALSE(a->StepMarkerAForward(4));
    EXPECT_EQ(script.BoxTexts().back(), "Can not Increment Primary Marker One has reached max");
    EXPECT_EQ(a->GetMarkerAIndex(), 4500);
    EXPECT_TRUE(a->StepMarkerAForward(3));
    EXPECT_EQ(a->GetMarkerAIndex(), 5500);
    // From index 1 even step size 0 would land at 0 or below, and the range does not include its
    // lower end.
    a->SetMarkerAIndex(1);
    EXPECT_FALSE(a->StepMarkerABack(0));
    EXPECT_EQ(script.BoxTexts().back(), "Can not Decrement Primary One has reached min");
}

TEST_F(MarkerRules, SecondaryChecksAndTheirQuestions)
{
    Points(9000);
    a->SetMarkerAIndex(1000);
    a->SetMarkerBIndex(4000);
    a->SetMarkerCIndex(8000);
    a->SetMarker2Index(2000);
    int low = 0, high = 0;
    a->GetMarker1Limits(low, high);  // (1000, 2000) before the move
    // [1] moved past [2] but not past [B]: asked; No keeps both and the move stands.
    a->SetMarker1Index(2500);
    // The answer is queued before the check, because the question is asked and answered inside
    // that call.
    script.QueueAnswer(IDNO);
    EXPECT_EQ(a->CheckMarker1(low, high), 1);
    EXPECT_EQ(script.BoxTexts().back(), "Do you want to Set Marker Two to -*-?");
    EXPECT_TRUE(a->IsMarker2Set());
    // No left [2] in place, so the same check asks again, and Yes now unsets [2] at 2000.
    script.QueueAnswer(IDYES);
    EXPECT_EQ(a->CheckMarker1(low, high), 1);
    EXPECT_FALSE(a->IsMarker2Set());
    // Past [B]: refused.
    a->SetMarker1Index(4500);
    // 4500 lies past [B] at 4000. A primary marker is a hard bound: the check returns 0 and offers
    // no choice, unlike the passing of [2].
    EXPECT_EQ(a->CheckMarker1(low, high), 0);
    EXPECT_EQ(script.BoxTexts().back(), "Can not set Marker to new value because greater than Marker [B].");
    // Below [A]: refused.
    a->SetMarker1Index(500);
    EXPECT_EQ(a->CheckMarker1(low, high), 0);
    EXPECT_EQ(script.BoxTexts().back(), "Can not set Marker to new value because less than Marker [A].");
    // [4] before [B]: refused; [3] past [C]: refused.
    a->SetMarker4Index(3500);
    EXPECT_EQ(a->CheckMarker4(5000, 8000), 0);
    EXPECT_EQ(script.BoxTexts().back(), "Can not set Marker to new value because less than Marker [B].");
    a->SetMarker3Index(8500);
    EXPECT_EQ(a->CheckMarker3(4000, 8000), 0);
    EXPECT_EQ(script.BoxTexts().back(), "Can not set Marker to new value because greater than Marker [C].");
}

TEST_F(MarkerRules, APrimaryMoveUnsetsSecondaryMarkersNoLongerInsideAndPlacingFindsTheMiddle)
{
    Points(9000);
    a->SetMarkerAIndex(1000);
    a->SetMarkerBIndex(4000);
    a->SetMarkerCIndex(8000);
    a->SetMarker3Index(5000);
    a->SetMarker4Index(7000);
    a->m_nPrimaryMarkerSel = 1;
    // [B] may pass [3], since only primary markers bound a primary one. [3] at 5000 is then no
    // longer between [B] and [C] and is unset, while [4] at 7000 still lies between 6000 and 8000.
    a->SetPrimaryMarker(6000);  // [B] past [3]
    EXPECT_FALSE(a->IsMarker3Set());
    EXPECT_TRUE(a->IsMarker4Set());

    a->SetMarkerAIndex(100);
    a->SetMarkerBIndex(301);
    a->m_nSecondaryMarkerSel = 0;
    a->SetMarker1Index(-1);
    // With [2] unset, [1] is bounded by [A] and [B]. The middle is (100 + 301) / 2 in whole
    // samples, 200.
    a->SetMarker2Index(-1);
    a->PlaceSecondaryMarker();
    EXPECT_EQ(a->GetMarker1Index(), 200);
}
