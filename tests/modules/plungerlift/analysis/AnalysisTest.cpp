// The plunger-lift analysis on records built in the test: loading the three signals (floats in
// place, copies while recording), the record length, marker [A]'s placement, the marker
// naming and the annotation list.
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "model/well/CWellData.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets its own CTest, built as a member before SetUp runs, so the sample heap comes
// after the test object but before any samples. Tests fill channels with AddChannel, fetch the
// analysis through Analysis() and call ProcessChannelData to load them.
class PLiftAnalysis : public testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override
    {
        // The test and its channels go before the heap is destroyed, so no channel outlives the
        // heap its samples were created under.
        test.reset();
        // The query is static, not part of one analysis, so one installed by a test would still
        // answer in the tests that follow.
        CPLiftTestAnalysis::SetAcquiringQuery(nullptr);
        DestroySampleHeap();
    }
    // A channel of the "PLIFT" set with n engineering samples 100 + i, as floats or doubles.
    CChannel* AddChannel(int number, int n, bool doubles = false)
    {
        // Later calls find the set the first one made, so the channels of a test end up side by
        // side in one set.
        CAcqSet* set = test->FindAcqSet("PLIFT");
        if (!set)
            set = test->AddNewAcqSet("PLIFT");
        CChannel* channel = set->AddChannel(number, "C", 30.0, 1.0, 1.0, 1.0);
        // With n = 0 the channel is in the set but has no engineering data, which is a different
        // case from a channel that was never added.
        if (n == 0)
            return channel;
        CXData* data = channel->CreateEngineeringData(0, doubles ? CXData::kDouble : CXData::kFloat,
                                                       CXData::kGrowingMode);
        std::vector<double> d(static_cast<size_t>(n));
        std::vector<float> f(static_cast<size_t>(n));
        // Small whole numbers are exact in both float and double, so the tests can compare samples
        // with EXPECT_EQ in either kind.
        for (int i = 0; i < n; ++i)
            d[static_cast<size_t>(i)] = f[static_cast<size_t>(i)] = 100.0f + static_cast<float>(i);
        if (doubles)
            data->SetDoubles(d.data(), 0, n);
        else
            data->SetFloats(f.data(), 0, n);
        return channel;
    }
    // The reference belongs to the current test object. Once `test` is replaced it is dead and has
    // to be fetched again.
    CPLiftTestAnalysis& Analysis() { return *dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis()); }

    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
};

} // namespace

TEST_F(PLiftAnalysis, TheRecordIsTheShortestSignalThatHasSamples)
{
    struct Case {
        int tubing, casing, acoustic, points;
    };
    // A signal without samples is left out of the minimum instead of making it 0: lengths 1000, 0
    // and 900 give 900 points, and marker [A] lands at 450. Only when all three are empty is the
    // record empty.
    for (const Case c : {Case{1000, 0, 900, 900}, Case{0, 0, 0, 0}, Case{500, 800, 0, 500}, Case{0, 0, 70, 70}}) {
        SCOPED_TRACE(c.points);
        // A new test for each case keeps the channels and the marker position of the case before
        // from carrying over.
        test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
        AddChannel(10, c.tubing);
        AddChannel(12, c.casing);
        AddChannel(15, c.acoustic);
        CPLiftTestAnalysis& a = Analysis();
        a.ProcessChannelData(1);
        EXPECT_EQ(a.GetNumPoints(), c.points);
        // [A] starts in the middle of the record (at 0 for an empty one).
        EXPECT_EQ(a.GetMarkerAIndex(), c.points / 2);
    }
}

TEST_F(PLiftAnalysis, MissingChannelsAndIndexesOutsideTheRecordHaveNoValue)
{
    AddChannel(10, 10);
    CPLiftTestAnalysis& a = Analysis();
    a.ProcessChannelData(1);
    EXPECT_TRUE(a.IsTubingOn());
    EXPECT_FALSE(a.IsCasingOn());  // not in the set: switched off
    EXPECT_FALSE(a.IsAcousticOn());
    // Ten samples run from 100 to 109, so index 9 is the last valid one and 10 is just past the
    // end.
    EXPECT_EQ(a.GetTubingValue(9), 109.0);
    EXPECT_EQ(a.GetTubingValue(10), kMissingValue);
    EXPECT_EQ(a.GetTubingValue(-1), kMissingValue);
    EXPECT_EQ(a.GetCasingValue(0), kMissingValue);
    // The acoustic getter gives 0.0 for an absent channel, where the casing getter gives
    // kMissingValue, so a caller cannot detect a missing acoustic signal by that constant.
    EXPECT_EQ(a.GetAcousticValue(0), 0.0);
    EXPECT_EQ(a.GetCasingData(), nullptr);

    // A test without the set has no signals at all.
    CTest empty("PLUNGER_LIFT", "PLIFT");
    CPLiftTestAnalysis& b = *dynamic_cast<CPLiftTestAnalysis*>(empty.GetTestAnalysis());
    b.ProcessChannelData(1);
    EXPECT_EQ(b.GetNumPoints(), 0);
    EXPECT_FALSE(b.IsTubingOn() || b.IsCasingOn() || b.IsAcousticOn());
}

TEST_F(PLiftAnalysis, MarkerABeyondTheRecordMovesToItsMiddle)
{
    AddChannel(10, 1000);
    CPLiftTestAnalysis& a = Analysis();
    // The marker is set before any record is loaded, and the load corrects it: 5000 is past 1000
    // points, so it becomes 1000 / 2 = 500.
    a.SetMarkerAIndex(5000);
    a.ProcessChannelData(1);
    EXPECT_EQ(a.GetMarkerAIndex(), 500);
    // Inside the record it stays, and the markers take the record's rate for their texts.
    a.SetMarkerAIndex(990);
    a.ProcessChannelData(1);
    EXPECT_EQ(a.GetMarkerAIndex(), 990);
    EXPECT_EQ(a.m_MarkerB.GetRate(), 30.0);
}

TEST_F(PLiftAnalysis, DoublesBecomeFloatsInTheChannelItselfButNotWhileRecording)
{
    CChannel* tubing = AddChannel(10, 5, true);
    CPLiftTestAnalysis& a = Analysis();
    a.ProcessChannelData(1);
    ASSERT_EQ(tubing->GetEngineeringData()->GetKind(), CXData::kFloat);
    // Equal pointers show that the analysis reads the channel's own buffer, so OwnsData is false
    // and the channel must outlive that use.
    EXPECT_EQ(a.GetTubingData(), tubing->GetEngineeringBuffer());  // no copy
    EXPECT_FALSE(a.OwnsData());
    EXPECT_EQ(a.GetTubingValue(4), 104.0);
    EXPECT_NE(tubing->GetEngineeringData()->GetFlags() & CXData::kPersistent, 0u);

    // While the manager records into the test, the analysis reads copies, and the channel's
    // buffer keeps the kind it had.
    CChannel* casing = AddChannel(12, 5, true);
    CPLiftTestAnalysis::SetAcquiringQuery([](const CPLiftTestAnalysis*) { return true; });
    // The first load ran without channel 12, which leaves casing switched off, so it is switched
    // on by hand before the second load.
    a.m_bCasingOn = 1;
    a.ProcessChannelData(1);
    EXPECT_TRUE(a.OwnsData());
    EXPECT_EQ(casing->GetEngineeringData()->GetKind(), CXData::kDouble);
    // Tubing already holds floats after the first load and is still copied: recording decides
    // this, not the kind of the samples.
    EXPECT_NE(a.GetTubingData(), tubing->GetEngineeringBuffer());
    EXPECT_EQ(a.GetCasingValue(3), 103.0);
    a.FreeChannelData();
    EXPECT_EQ(a.GetCasingData(), nullptr);
    // A positive point count therefore does not prove that there is data; after FreeChannelData
    // the pointers have to be checked too.
    EXPECT_EQ(a.GetNumPoints(), 5);  // the counts stay
}

TEST_F(PLiftAnalysis, MarkersAreNamedByThePattern)
{
    CPLiftTestAnalysis& a = Analysis();
    a.ClearSecondaryMarkers();
    EXPECT_TRUE(a.IsCycleStartValveOpen());
    EXPECT_EQ(a.GetMarkerBDescription(), "Valve Closes (Shut In Begins)");
    EXPECT_EQ(a.GetMarker3Description(), "Plunger Hits Liquid");
    // Any other text counts as the valve-closes pattern.
    a.m_strMarkerPattern = "something else";
    // Assigning the pattern is a plain member write, so both naming calls follow it to bring the
    // descriptions in line.
    a.NameMarkersByPattern();
    a.NameSecondaryMarkers();
    EXPECT_FALSE(a.IsCycleStartValveOpen());
    EXPECT_EQ(a.GetMarkerADescription(), "Valve Closes (Shut In Begins)");
    // The same event was marker 3 under the valve-open pattern, so a marker number means nothing
    // without its pattern.
    EXPECT_EQ(a.GetMarker1Description(), "Plunger Hits Liquid");
    EXPECT_EQ(a.GetMarker4Description(), "Plunger Arrives");
    EXPECT_EQ(a.GetMarker2Label(), "[2]");
}

TEST_F(PLiftAnalysis, MarkerStepsAndQueries)
{
    CAnnotation m("[1]", "x", 500, 30.0);
    m.StepBack(4);
    // The argument picks a step size and is not a sample count: choice 4 moves 10000 samples, so
    // 500 - 10000 = -9500. The index is not clamped at 0, and a negative one counts as not set.
    EXPECT_EQ(m.GetIndex(), -9500);
    EXPECT_FALSE(m.IsSet());
    EXPECT_EQ(m.GetTimeText(), "");
    m.SetIndex(0);
    m.StepForward(3);
    m.StepForward(9);  // not a choice: stays
    EXPECT_EQ(m.GetIndex(), 1000);

    CPLiftTestAnalysis& a = Analysis();
    a.SetMarker1Index(10);
    a.SetMarker2Index(20);
    a.SetMarker3Index(30);
    EXPECT_FALSE(a.AreSecondaryMarkersSet());
    a.SetMarker4Index(40);
    EXPECT_TRUE(a.AreSecondaryMarkersSet());
    EXPECT_FALSE(a.IsCycleDefined());  // no collar yet
}

TEST_F(PLiftAnalysis, AnnotationsKeepIndexOrderAndEqualIndexesTheirInsertionOrder)
{
    CPLiftTestAnalysis& a = Analysis();
    a.AddAnnotation("second", "2", 200);
    a.AddAnnotation("first", "1", 100);
    // This one shares index 200 with "second" and must land behind it, yet ahead of any higher
    // index.
    a.AddAnnotation("also second", "2b", 200);
    a.AddAnnotation("last", "3", 300);
    ASSERT_EQ(a.GetAnnotationCount(), 4);
    EXPECT_EQ(a.GetAnnotation(0)->GetDescription(), "first");
    EXPECT_EQ(a.GetAnnotation(1)->GetDescription(), "second");
    EXPECT_EQ(a.GetAnnotation(2)->GetDescription(), "also second");
    EXPECT_EQ(a.GetAnnotation(3)->GetDescription(), "last");
    // Index 200 at 30 Hz is 6.67 s; the fraction is dropped and the fields are not padded with
    // zeros.
    EXPECT_EQ(a.GetAnnotation(1)->GetTimeText(), "0:0:6");  // at the analysis' 30 Hz
    a.ClearAnnotations();
    EXPECT_EQ(a.GetAnnotationCount(), 0);
}

// The figures need the formation depth and the tubing intake: the check names each one missing,
// and passes with both (a depth under 0.01 ft counts as none).
TEST_F(PLiftAnalysis, TheInputCheckWantsTheFormationDepthAndTheTubingIntake)
{
    CPLiftTestAnalysis& a = Analysis();
    std::string message;
    EXPECT_EQ(a.CheckInputs(message), 0) << "no well record";
    EXPECT_EQ(message, "Need to enter the Formation Depth\r\nNeed to enter the Tubing Intake Depth\r\n");
    CWellData well;
    test->SetWellData(&well);
    const struct {
        double formation, intake;
        const char* message;
    } cases[] = {
        {kMissingValue, kMissingValue, "Need to enter the Formation Depth\r\nNeed to enter the Tubing Intake Depth\r\n"},
        {6500.0, kMissingValue, "Need to enter the Tubing Intake Depth\r\n"},
        {0.005, 6000.0, "Need to enter the Formation Depth\r\n"},
        {6500.0, 6000.0, ""},
    };
    for (const auto& c : cases) {
        well.m_pdoDatumDepth = c.formation;
        well.m_pdoPumpDepth = c.intake;
        // The text put in beforehand shows that CheckInputs appends to the caller's string, while
        // GetMessageText holds just the analysis' own lines.
        message = "before: ";
        EXPECT_EQ(a.CheckInputs(message), c.message[0] ? 0 : 1) << c.formation << " " << c.intake;
        EXPECT_EQ(message, std::string("before: ") + c.message) << "appended";
        EXPECT_EQ(a.GetMessageText(), c.message);
        EXPECT_EQ(a.HasInputs(), !c.message[0]);
    }
    well.m_pdoDatumDepth = well.m_pdoPumpDepth = kMissingValue;
    // The note separates its lines with a bare \n and has none at the end, unlike the message,
    // which closes each line with \r\n.
    EXPECT_EQ(a.GetInputsNote(), "Need to enter the Formation Depth\nNeed to enter the Tubing Intake Depth");
    // The well is a local that dies with this body, while the fixture's test lives on until
    // TearDown, so the pointer is taken back first.
    test->SetWellData(nullptr);
}

TEST_F(PLiftAnalysis, ResultsGroupBindsTheMembers)
{
    CPLiftTestAnalysis& a = Analysis();
    // The group does not exist until BuildResults makes it, and InvalidateResults drops it again,
    // so code that wants the group must build first and allow for null.
    EXPECT_EQ(a.GetGroup(), nullptr);
    a.BuildResults();
    ASSERT_NE(a.GetGroup(), nullptr);
    CDataObject* step = a.FindDataObject("m_pdoStepIncrement");
    ASSERT_NE(step, nullptr);
    EXPECT_NE(a.FindDataObject("m_pdoFasAvgPlungerVel"), nullptr);
    EXPECT_NE(a.FindDataObject("m_pdoMethAVGasGravity"), nullptr);
    a.InvalidateResults();
    EXPECT_EQ(a.GetGroup(), nullptr);
    EXPECT_EQ(a.IsResultsBuilt(), 0);
}
