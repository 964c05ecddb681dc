// Collars of the plunger fall on acoustic traces built in the test: the fall window by the
// marker pattern, the view and cursor, adding and deleting, the velocities and depths, and
// auto select on a clean periodic strike signal.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Collars : public testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override
    {
        test.reset();
        DestroySampleHeap();
    }
    // An acoustic trace of n samples at 30 Hz, a strike of 1 V every `period` samples from
    // `first` on (none with period 0).
    CPLiftTestAnalysis& Trace(int n, int first = 0, int period = 0)
    {
        std::vector<float> x(static_cast<size_t>(n), 0.0f);
        for (int i = first; period > 0 && i < n; i += period)
            x[static_cast<size_t>(i)] = 1.0f;
        CChannel* acoustic = test->AddNewAcqSet("PLIFT")->AddChannel(15, "Acoustic Signal", 30.0, 1.0, 1.0, 1.0);
        acoustic->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)->SetFloats(x.data(), 0, n);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        a->ClearSecondaryMarkers();
        return *a;
    }
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
    UiScript script;
};

} // namespace

TEST_F(Collars, VelocitiesAndDepthsFromTheCollarTimes)
{
    CPLiftTestAnalysis& an = Trace(9000);
    an.SetMarkerAIndex(100);
    an.SetMarkerBIndex(2000);
    an.InitCollarView();
    for (int c : {3000, 3030, 3062}) {
        an.m_CollarCursor.SetIndex(c);
        an.m_nFallEnd = 8999;
        an.AddCollar();
    }
    // No well record: joints of 31.7 ft.
    ASSERT_EQ(an.GetCollarCount(), 3);
    const auto& k = an.GetCollars();
    EXPECT_EQ(k[0]->m_dVelocity, 0.0);
    EXPECT_DOUBLE_EQ(k[1]->m_dVelocity, -1902.0);
    EXPECT_DOUBLE_EQ(k[2]->m_dVelocity, -1783.125);
    EXPECT_DOUBLE_EQ(k[2]->m_dDepth, 63.4);
    EXPECT_EQ(k[2]->GetLabel(), "C2");
    EXPECT_DOUBLE_EQ(an.m_dGasAvgPlungerVel, (-1902.0 - 1783.125) / 2);
    // A second add at a collar's place changes nothing at all.
    k[1]->m_dDepth = 999.0;
    an.m_CollarCursor.SetIndex(3030);
    an.AddCollar();
    EXPECT_EQ(an.GetCollarCount(), 3);
    EXPECT_EQ(k[1]->m_dDepth, 999.0);
    // Deleting puts the cursor where the collar was.
    an.SelectCollar(1);
    an.DeleteCollar();
    EXPECT_EQ(an.GetCollarCount(), 2);
    EXPECT_EQ(an.m_CollarCursor.GetIndex(), 3030);
    EXPECT_EQ(an.GetCollars()[1]->GetLabel(), "C1");
}

TEST_F(Collars, TheFallWindowFollowsThePattern)
{
    CPLiftTestAnalysis& an = Trace(9000);
    an.SetMarkerAIndex(100);
    an.SetMarkerBIndex(2000);
    an.SetMarker4Index(5000);
    an.CalcFallWindow();
    EXPECT_EQ(an.GetFallStart(), 2000);
    EXPECT_EQ(an.GetFallEnd(), 5000);  // [3] unset: [4]
    an.SetMarker4Index(-1);
    an.CalcFallWindow();
    EXPECT_EQ(an.GetFallEnd(), 8999);  // the last acoustic sample
    an.m_strMarkerPattern = CPLiftTestAnalysis::kValveCloses;
    an.SetMarker1Index(1500);
    an.CalcFallWindow();
    EXPECT_EQ(an.GetFallStart(), 100);
    EXPECT_EQ(an.GetFallEnd(), 1500);
}

TEST_F(Collars, TheCursorStepsInsideTheFallAndScrollsTheView)
{
    CPLiftTestAnalysis& an = Trace(9000);
    an.SetMarkerAIndex(10);
    an.SetMarkerBIndex(1000);
    an.SetMarker3Index(4000);
    an.InitCollarView();
    EXPECT_EQ(an.GetViewScrollPos(), 0);
    EXPECT_EQ(an.GetViewWidth(), 1800);
    EXPECT_EQ(an.m_CollarCursor.GetIndex(), 1900);
    an.m_CollarCursor.SetIndex(3950);
    EXPECT_EQ(an.StepCollarCursorForward(2), 0);  // would reach the fall end
    an.m_CollarCursor.SetIndex(2750);
    EXPECT_EQ(an.StepCollarCursorForward(2), 1);  // leaves the view: it scrolls by 2/3 minute
    EXPECT_EQ(an.m_nViewStart, 1000 + 1200);
    EXPECT_EQ(an.m_CollarCursor.GetIndex(), 2850);
    EXPECT_EQ(an.StepCollarCursorForward(3), 0);  // 1000 samples is not a collar step
}

TEST_F(Collars, AutoSelectFollowsAPeriodicStrikeToTheEnd)
{
    CPLiftTestAnalysis& an = Trace(3000, 1000, 30);
    an.SetMarkerAIndex(10);
    an.SetMarkerBIndex(900);
    an.InitCollarView();
    EXPECT_EQ(an.AutoSelectCollars(), 0);
    EXPECT_EQ(script.BoxTexts().back(), "Please select at least the first two collars before using autoselect.");
    for (int c : {1000, 1030}) {
        an.m_CollarCursor.SetIndex(c);
        an.AddCollar();
    }
    an.AutoSelectCollars();
    EXPECT_EQ(script.BoxTexts().size(), 1u);  // no second message
    const auto& k = an.GetCollars();
    ASSERT_GT(k.size(), 50u);
    // Each strike found is added one sample after it.
    for (size_t i = 2; i + 1 < k.size(); ++i)
        EXPECT_EQ(k[i]->GetIndex(), 1000 + 30 * static_cast<int>(i) + 1) << i;
}

TEST_F(Collars, AutoSelectGivesUpAfterTenThousandAndOnePasses)
{
    // A strike every 30 samples for longer than 10,001 of them.
    CPLiftTestAnalysis& an = Trace(1000 + 30 * 10100, 1000, 30);
    an.SetMarkerAIndex(10);
    an.SetMarkerBIndex(900);
    an.InitCollarView();
    an.m_nFallEnd = an.GetNumPoints() - 1;
    for (int c : {1000, 1030}) {
        an.m_CollarCursor.SetIndex(c);
        an.AddCollar();
    }
    EXPECT_EQ(an.AutoSelectCollars(), 10001);
    EXPECT_EQ(script.BoxTexts(),
              (std::vector<std::string>{"Please remove your collar markers, and set initial markers better, if this "
                                        "problem persists, data is to noisy to use autoselect."}));
    // Two placed, and the strikes of passes 1 to 10,000 added at the start of the next pass.
    EXPECT_EQ(an.GetCollarCount(), 2 + 10000);
}
