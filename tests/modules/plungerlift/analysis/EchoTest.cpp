// Plunger echoes tied to the collars before them, the velocity they give, and the pressure
// averages of one step.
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

// Shared set-up for the echo tests: collars are placed by hand on a silent trace, so the gaps
// between them fix every velocity and depth that the echoes draw on.
class Echoes : public testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override
    {
        // The test owns the channel data made while the sample heap existed, so it has to go
        // before the heap does.
        test.reset();
        DestroySampleHeap();
    }
    // A record of n samples at 30 Hz: the casing a ramp of 1 psi a sample from 100, an
    // acoustic trace, collars at 3000, 3030, 3062.
    CPLiftTestAnalysis& Make(int n)
    {
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        std::vector<float> ramp(static_cast<size_t>(n)), flat(static_cast<size_t>(n), 0.0f);
        // Sample i holds 100 + i, so the mean over a window is the mean of its two end values and
        // can be worked out by hand.
        for (int i = 0; i < n; ++i)
            ramp[static_cast<size_t>(i)] = 100.0f + static_cast<float>(i);
        set->AddChannel(12, "Casing Pressure", 30.0, 1.0, 1.0, 1.0)
            ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
            ->SetFloats(ramp.data(), 0, n);
        set->AddChannel(15, "Acoustic Signal", 30.0, 1.0, 1.0, 1.0)
            ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
            ->SetFloats(flat.data(), 0, n);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        a->ProcessChannelData(1);
        // Secondary markers are cleared after the processing, so that the fall is bounded by the
        // markers set here.
        a->ClearSecondaryMarkers();
        a->SetMarkerAIndex(100);
        a->SetMarkerBIndex(2000);
        a->InitCollarView();
        // Gaps of 30 and 32 samples with joints of 31.7 ft put the collars at 0, 31.7 and 63.4 ft.
        for (int c : {3000, 3030, 3062}) {
            a->m_CollarCursor.SetIndex(c);
            a->AddCollar();
        }
        // Echo steps stop at the end of the view, so it is widened to the last sample.
        a->m_nViewEnd = n - 1;
        return *a;
    }
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis* a = nullptr;
    UiScript script;
};

} // namespace

TEST_F(Echoes, OneEchoACollarAndTheVelocityOfTheEchoPath)
{
    CPLiftTestAnalysis& an = Make(9000);
    an.m_EchoCursor.SetIndex(3045);  // after collar 1 (31.7 ft, -1902 ft/min)
    an.AddEcho();
    ASSERT_EQ(an.GetEchoCount(), 1);
    const CEchoMarker& echo = *an.GetEchoes()[0];
    EXPECT_EQ(echo.m_nCollar, 1);
    EXPECT_EQ(echo.GetLabel(), "E1");
    // From collar 1 at 3030 to the echo at 3045 is 15 samples, half a second at 30 Hz.
    const double dt = 15 / 30.0;
    EXPECT_DOUBLE_EQ(echo.m_dAcousticVel, 2.0 * (31.7 - 1902.0 * dt / 60.0) / dt);
    EXPECT_DOUBLE_EQ(an.m_dEchoAcousticVel, echo.m_dAcousticVel);
    EXPECT_EQ(an.m_EchoCursor.GetIndex(), 3075);  // one second on
    // 3050 still lies before collar 2 at 3062, so this echo would be a second one for collar 1 and
    // is refused.
    an.m_EchoCursor.SetIndex(3050);
    an.AddEcho();
    EXPECT_EQ(script.BoxTexts().back(), "Echo has already been defined for the current collar");
    EXPECT_EQ(an.GetEchoCount(), 1);
}

TEST_F(Echoes, AnEchoOnTheFirstCollarIsLeftOutOfTheMean)
{
    CPLiftTestAnalysis& an = Make(9000);
    an.m_EchoCursor.SetIndex(3010);  // after collar 0: no depth
    an.AddEcho();
    EXPECT_EQ(an.GetEchoes()[0]->m_dAcousticVel, kMissingValue);
    EXPECT_EQ(an.m_dEchoAcousticVel, kMissingValue);
    an.m_EchoCursor.SetIndex(3045);
    an.AddEcho();
    // Two echoes exist now, but the one without a velocity does not count, so the mean equals the
    // other's value.
    EXPECT_DOUBLE_EQ(an.m_dEchoAcousticVel, an.GetEchoes()[1]->m_dAcousticVel);
    an.SelectEcho(0);
    an.DeleteEcho();
    EXPECT_EQ(an.GetEchoCount(), 1);
    // Deleting takes the cursor back to the removed echo's place, away from where the last add had
    // left it.
    EXPECT_EQ(an.m_EchoCursor.GetIndex(), 3010);
}

TEST_F(Echoes, StepAveragesAndTheCasingAtShutIn)
{
    CPLiftTestAnalysis& an = Make(9000);
    // A ramp's average over a whole step is its middle value; at 0 the window starts at 0.
    EXPECT_DOUBLE_EQ(an.GetAvgCasingPressure(5000), 100.0 + 5000 - 0.5);
    // A step is 1800 samples: around 5000 it covers 4100 to 5899, mean index 4999.5. At 0 only
    // samples 0 to 899 remain, with values 100 to 999 and mean 549.5.
    EXPECT_DOUBLE_EQ(an.GetAvgCasingPressure(0), 100.0 + 899 / 2.0);
    EXPECT_EQ(an.GetAvgTubingPressure(5000), 0.0);  // no tubing channel
    EXPECT_DOUBLE_EQ(an.GetCasingPressureAtShutIn(), an.GetAvgCasingPressure(2000));
}

TEST_F(Echoes, TheEchoCursorAndEchoesStepInsideTheirLimits)
{
    CPLiftTestAnalysis& an = Make(9000);
    // With no view start, the calls below must supply it: the fall starts at [B], 2000, and the
    // cursor lands 30 seconds later at 2900.
    an.m_nViewStart = CDataInfo::kMissingInt;
    an.InitEchoView();
    an.ShowEchoViewStart();
    EXPECT_EQ(an.m_nViewStart, an.GetFallStart());
    EXPECT_EQ(an.m_EchoCursor.GetIndex(), an.GetFallStart() + 900);
    an.m_EchoCursor.SetIndex(an.m_nViewEnd - 5);
    EXPECT_FALSE(an.StepEchoCursorForward(1));
    EXPECT_EQ(script.BoxTexts().back(), "Can not Increment Cursor has reached max");
    an.m_EchoCursor.SetIndex(3045);
    // Fixed limits for the echo steps below, whatever view the calls above left.
    an.m_nViewStart = 2000;
    an.m_nViewEnd = 3800;
    an.AddEcho();
    an.SelectEcho(0);
    // Size 1 moves the echo ten samples, well inside the view.
    EXPECT_TRUE(an.StepEchoForward(1));
    EXPECT_EQ(an.GetEcho(0)->GetIndex(), 3055);
    EXPECT_EQ(an.CountEchoesInView(), 1);
    an.SelectEcho(0);
    // Only 745 samples remain from 3055 to the view end at 3800, fewer than a step of size 3.
    EXPECT_FALSE(an.StepEchoForward(3));  // past the view end
    EXPECT_EQ(script.BoxTexts().back(), "Can not Increment Echo has reached max");
}
