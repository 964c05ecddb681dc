// The dynamometer analysis as a whole: synthetic records (the load of a damped rod string
// over a full pump card, the acceleration of the same motion) analysed end to end; stroke
// preparation (dead channels, the 30-minute split, 1000 and 1001 strokes, reuse by count,
// the stroke-length tolerance, the polished-rod transducer's shift); the well values (Fo from
// the valve check, Kt and Kr); the input lines; the stored form; the report items.
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "framework/data/CDataObject.h"
#include "model/well/CBeamPump.h"
#include "model/test/CSensor.h"
#include "model/MissingValue.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CRodMotionGenerator.h"
#include "simulator/CShotGenerator.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using testsupport::HandBytes;

namespace {

// Answers the stroke question as told and counts the questions.
class StrokeAnswer : public CAnalysisInteraction {
public:
    StrokeAnswer() : CAnalysisInteraction(IDNO) {}
    // Logs the unit's stroke and the measured stroke in that order, then gives the preset choice.
    // The pointers are ignored, so the size of `asked` tells a test whether the analysis asked
    // again or used an answer it already had.
    StrokeLengthChoice AskStrokeLength(CAcqSet*, CWellData*, CTest*, double unit, double measured) override
    {
        asked.push_back({unit, measured});
        return choice;
    }
    // Covers the two real answers. A cancelled question (NotAnswered) has to be set through
    // `choice` directly.
    void SetUseMeasured(bool measured)
    {
        choice = measured ? StrokeLengthChoice::Measured : StrokeLengthChoice::WellFile;
    }
    StrokeLengthChoice choice = StrokeLengthChoice::WellFile;
    std::vector<std::pair<double, double>> asked;
};

// A processor that reports `strokes` strokes of `length` samples each, every one a cosine
// of `travel` in.
class FixedStrokes : public CBaseStrokeProc {
public:
    // The values are fixed for the life of the processor; a different stroke count needs a new
    // processor, which FixedAnalysis makes on request.
    FixedStrokes(int strokes, int length, double travel) : m_strokes(strokes), m_length(length), m_travel(travel)
    {
        m_strName = "MethodB";
    }
    // The signal itself is ignored and `count` is not checked against the strokes reported, so a
    // test has to supply a record of at least strokes × length samples.
    bool LocateStrokes(const double*, int count, double dt) override
    {
        Reset();
        SetInterval(dt);
        m_nCount = count;
        std::vector<double> p(static_cast<size_t>(m_length));
        // One full cosine from 0 up to the travel and back. With 30 samples and 100 in, sample 15
        // gives 100 / 2 × (1 − cos π) = 100, so an even length samples the top exactly; an odd one
        // would miss it slightly.
        for (int i = 0; i < m_length; ++i)
            p[static_cast<size_t>(i)] = m_travel / 2 * (1 - std::cos(2 * std::numbers::pi * i / m_length));
        // Strokes lie back to back without gaps: with 30 samples each, stroke 3 starts at sample
        // 90 and ends at 119. The boundary checks count on this layout.
        for (int k = 0; k < m_strokes; ++k)
            AddStroke(k * m_length, m_length)->SetPosition(p.data(), m_length);
        return true;
    }

private:
    int m_strokes, m_length;
    double m_travel;
};

// Swaps the stroke detection for FixedStrokes through the factory method, so that the rest of the
// preparation runs on strokes whose count, length and travel the test knows.
class FixedAnalysis : public CDynTestAnalysis {
public:
    using CDynTestAnalysis::CDynTestAnalysis;
    // Read each time a processor is created, so a test may change them between two PreCalc calls.
    // The defaults take up 10 × 30 = 300 samples.
    int strokes = 10, length = 30;
    // Equals the unit's 100 in stroke, so the default gives no cause for the stroke-length
    // question.
    double travel = 100.0;

protected:
    std::unique_ptr<CBaseStrokeProc> CreateStrokeProcessor(const std::string&) const override
    {
        // Builds a new processor from the present field values whatever method name is passed in.
        return std::make_unique<FixedStrokes>(strokes, length, travel);
    }
};

// The defaults give 120 × 30 = 3600 samples, and at 8 strokes a minute a stroke lasts 7.5 s, or
// 225 samples.
struct Signals {
    double seconds = 120.0, rate = 30.0, spm = 8.0;
    bool power = false;
};

class DynTestAnalysisTest : public dynofixture::Environment {
protected:
    // The base environment has to be up before the well and the data set are touched, and the
    // analyses are registered before the test is added because Analysis() counts on the test
    // handing out a CDynTestAnalysis.
    void SetUp() override
    {
        Environment::SetUp();
        dynamometer::RegisterAnalyses();
        // One taper of 1 in rods, as the generator's string.
        Well().m_RodString.SetTaper(1, kMissingValue, kMissingValue, "");
        // Index 0 is the top taper. Its 5000 ft is also the length that the Kt check below divides
        // by.
        Well().m_RodString.SetTaper(0, 5000, 1.0, "D");
        test = AddTest("DYNAMOMETER", "DYNA", "DYNA");
        set = test->FindAcqSet("DYNA");
    }
    // Gives the analysis that belongs to the test and is saved with the data set. A FixedAnalysis
    // made on the same test is a separate object with its own strokes and settings.
    CDynTestAnalysis& Analysis() { return *dynamic_cast<CDynTestAnalysis*>(test->GetTestAnalysis()); }

    // LOAD (klbf) of a damped rod string lifting 3,000 lbf over a full card, ACCEL (in/s²)
    // of the same cosine motion, and optionally POWER (kW) and CURRENT (A) varying with it.
    void Record(const Signals& s = {})
    {
        dynofixture::RecordCard(set, s.seconds, s.rate, s.spm, s.power, &generatorBuoyantWeight);
    }
    // A conventional unit with every dimension the torque needs.
    void IdentifiedUnit() { dynofixture::IdentifiedUnit(Well().GetBeamPump()); }
    // Flat records for the fixed processor.
    void FlatRecord(int n, double rate = 30.0)
    {
        // The values carry no strokes; the channels just have to exist and be long enough, since
        // FixedStrokes supplies the positions.
        dynofixture::AddChannel(set, 10, "LOAD", std::vector<double>(static_cast<size_t>(n), 10.0), rate);
        dynofixture::AddChannel(set, 12, "ACCEL", std::vector<double>(static_cast<size_t>(n), 0.0), rate);
    }

    // Both point into the data set, so they go stale when its tests are deleted and have to be
    // fetched again then.
    CTest* test = nullptr;
    CAcqSet* set = nullptr;
    double generatorBuoyantWeight = 0.0;
};

// ---- end to end --------------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, ASyntheticRecordGivesItsStrokesSpmAndPumpCard)
{
    Record();
    CDynTestAnalysis& a = Analysis();
    // The catalogue's rods weigh more than the generator's bare steel, so the card sits lower:
    // Fo between the two averages does not depend on that.
    a.SetDownStrokeMethod("DS_Average");
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    // 16 strokes of 7.5 s in 120 s; the processor keeps whole strokes only.
    EXPECT_GE(a.GetStrokeCount(), 14);
    // Part strokes at the start and the end of the record may be lost, hence a range of 14 to 16
    // and not an exact count.
    EXPECT_LE(a.GetStrokeCount(), 16);
    EXPECT_NEAR(a.GetAverageSpm(), 8.0, 0.1);
    // Neighbouring strokes share a boundary, so n strokes have n + 1: each start, plus the end of
    // the last one.
    EXPECT_EQ(a.GetBoundaryCount(), a.GetStrokeCount() + 1);
    for (int i = 0; i < a.GetStrokeCount(); ++i) {
        const CStrokeAnalysis* s = a.GetStroke(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(s->GetSpm(), 8.0, 0.2);
        EXPECT_NEAR(s->GetStrokeLength(), 100.0, 1e-9) << "scaled to the unit's stroke";
        EXPECT_EQ(s->GetCardFlag() != 0, true);
        // The pump card carries the fluid load the generator put on the plunger.
        EXPECT_NEAR(s->GetPeakPumpLoad() - s->GetMinPumpLoad(), 3.0, 0.4);
        // Fo is in lbf while the pump loads above are in klbf, so 3.0 there and 3000 here are the
        // same fluid load.
        EXPECT_NEAR(s->GetFo(), 3000.0, 400.0);
    }
    // The calculated stroke is kept beside the unit's own. It may differ by up to 10 in here, a
    // tenth of 100 in, without replacing the unit's stroke.
    EXPECT_NEAR(Well().GetBeamPump().GetAnalysisStrokeLength(), a.GetStroke(0)->GetStrokeLength(), 10.0);
    EXPECT_EQ(Well().GetBeamPump().GetStrokeLength(), 100.0) << "within a tenth: the unit's stroke stays";

    // Extremes over all strokes.
    double peak = -1e300, low = 1e300;
    // Works out the extremes again from the single strokes, so that a stroke left out of the
    // totals would show.
    for (int i = 0; i < a.GetStrokeCount(); ++i) {
        peak = std::max(peak, a.GetStroke(i)->GetPPRL());
        low = std::min(low, a.GetStroke(i)->GetMinPumpLoad());
    }
    // Exact comparison is right here: the total is picked from the strokes' own values, with no
    // arithmetic that could round.
    EXPECT_EQ(a.GetSurfaceExtremes().peakLoad, peak);
    EXPECT_EQ(a.GetPumpExtremes().minLoad, low);
    EXPECT_NEAR(a.GetSurfaceExtremes().highPosition, 100.0, 1e-9);
}

// The cards are solved side by side for all strokes at once: each stroke's pump card and the
// stresses at the top of its second taper are those the stroke works out alone, to the bit.
TEST_F(DynTestAnalysisTest, CardsSolvedTogetherAreTheCardsEachStrokeSolvesAlone)
{
    // Two tapers of 2500 ft keep the string at 5000 ft, and the change of size gives the second
    // taper a stress of its own to compare.
    Well().m_RodString.SetTaper(0, 2500, 1.0, "D");
    Well().m_RodString.SetTaper(1, 2500, 0.875, "D");
    Record();
    CDynTestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    ASSERT_GE(a.GetStrokeCount(), 14);
    for (int i = 0; i < a.GetStrokeCount(); ++i) {
        CStrokeAnalysis* s = a.GetStroke(i);
        SCOPED_TRACE(i);
        // Copies, not references: CalcPumpCard below works the card out again in the same stroke,
        // and a reference would then compare the new card with itself.
        const std::vector<double> load = s->GetDownholeLoad(), position = s->GetDownholePosition();
        const double low = s->GetTaperLowStress(1), high = s->GetTaperHighStress(1);
        ASSERT_FALSE(load.empty());
        // Solves this stroke's card by itself, replacing the one from the common solution.
        ASSERT_NE(s->CalcPumpCard(), 0);
        EXPECT_EQ(s->GetDownholeLoad(), load);
        EXPECT_EQ(s->GetDownholePosition(), position);
        // The taper stresses are worked out anew as well; otherwise the next two checks would
        // compare the stored values with themselves.
        s->CalcRodLoading();
        EXPECT_EQ(s->GetTaperLowStress(1), low);
        EXPECT_EQ(s->GetTaperHighStress(1), high);
        // Guards the equality checks above, which would also hold if both runs had left the stress
        // missing.
        EXPECT_NE(low, kMissingValue);
    }
}

// Checks that a record with power leads to a power analysis tied to the current stroke, and that
// its averages are really filled in.
TEST_F(DynTestAnalysisTest, APowerRecordGivesEveryStrokeItsPowerAnalysis)
{
    Signals s;
    s.power = true;
    Record(s);
    Well().m_pdoMotorType = 0;
    CDynTestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1);
    ASSERT_GT(a.GetStrokeCount(), 0);
    CPwrTestAnalysis* power = a.GetCurrentPowerAnalysis();
    ASSERT_NE(power, nullptr);
    // The power analysis works on the samples of one stroke, not on the whole record, so its count
    // has to match the current stroke's.
    EXPECT_EQ(power->GetStrokeSampleCount(), a.GetCurrentStroke()->GetCount());
    EXPECT_EQ(power->GetTest(), test);
    EXPECT_NE(power->GetEconomics().powerAvg, kMissingValue);
}

// ---- stroke preparation --------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, DeadPowerAndCurrentChannelsAreDropped)
{
    // Every sample but the last counts.
    const struct {
        // Power stays with a peak of at least 1.0 and a range of at least 0.5, and current then
        // stays too, even at a mean of 0.2. Without power, current needs a mean of at least 1.0.
        // In the third row the range is 5.0 − 4.6 = 0.4, and the mean of 0.99 falls just short, so
        // both go.
        double powerHigh, powerLow, currentMean;
        bool powerKept, currentKept;
    } cases[] = {
        {1.0, 0.5, 0.2, true, true},     // exactly at both power limits; current stays with it
        {0.99, 0.0, 1.0, false, true},   // exactly at the current limit
        {5.0, 4.6, 0.99, false, false},  // too little range
    };
    for (const auto& c : cases) {
        // Each case gets a test of its own, because the preparation deletes channels from the set.
        CTest* t = AddTest("DYNAMOMETER", "DYNA", "DYNA");
        CAcqSet* s = t->FindAcqSet("DYNA");
        std::vector<double> kw(100), amps(100, c.currentMean);
        for (int i = 0; i < 100; ++i)
            kw[static_cast<size_t>(i)] = i % 2 ? c.powerHigh : c.powerLow;
        // The last sample is made large so that counting it would change the result: in the second
        // case the peak would be 50 and the power channel would stay.
        kw.back() = 50.0;
        // Likewise for the current: in the third case the mean would rise from 0.99 to (99 × 0.99
        // + 50) / 100 = 1.48, above the limit.
        amps.back() = 50.0;
        dynofixture::AddChannel(s, 0, "POWER", kw, 30);
        dynofixture::AddChannel(s, 9, "CURRENT", amps, 30);
        dynofixture::AddChannel(s, 12, "ACCEL", std::vector<double>(100, 0.0), 30);
        CDynTestAnalysis a(t);
        EXPECT_EQ(a.ProcessChannelData(0), 1);
        EXPECT_EQ(s->FindChannel("POWER") != nullptr, c.powerKept) << c.powerHigh;
        EXPECT_EQ(s->FindChannel("CURRENT") != nullptr, c.currentKept) << c.currentMean;
        // The acceleration is found although the set has no LOAD channel; the preparation does not
        // stop at that.
        EXPECT_NE(a.GetAccelChannel(), nullptr);
    }
}

// At 30 samples a second, 30 minutes are 30 × 60 × 30 = 54000 samples. A record of exactly that
// length stays whole, and one sample more starts a second test.
TEST_F(DynTestAnalysisTest, ARecordOverThirtyMinutesIsSplitIntoTests)
{
    test->SetDescription("Well 7");
    const struct {
        int samples, tests;
    } cases[] = {{54000, 1}, {54001, 2}};
    for (const auto& c : cases) {
        // Removes the test added by the split in the round before. `test` and `set` are stale
        // after this, so both are assigned again below.
        dataSet.DeleteAllTests();
        test = AddTest("DYNAMOMETER", "DYNA", "DYNA");
        test->SetDescription("Well 7");
        set = test->FindAcqSet("DYNA");
        FlatRecord(c.samples);
        FixedAnalysis a(test);
        a.PrepareData(1);
        ASSERT_EQ(dataSet.GetTestCount(), c.tests) << c.samples;
        if (c.tests == 1) {
            EXPECT_EQ(test->GetDescription(), "Well 7");
            continue;
        }
        // The prefix gives the start and end of the part in minutes, each padded to six characters
        // with two decimals, followed by the old description.
        EXPECT_EQ(test->GetDescription(), "  0.00 -  30.00: Well 7");
        CTest* added = dataSet.GetTest(1);
        // The second part holds one sample, 1/30 s or about 0.0006 minutes, so its end also rounds
        // to 30.00.
        EXPECT_EQ(added->GetDescription(), " 30.00 -  30.00: Well 7");
        EXPECT_EQ(test->FindChannel("DYNA", "LOAD")->GetSignalCount(), 54000);
        EXPECT_EQ(added->FindChannel("DYNA", "LOAD")->GetSignalCount(), 1);
        // The analysis carries on with the shortened first part, not with the length it was given.
        EXPECT_EQ(a.GetAnalysedSampleCount(), 54000);
    }
}

// Pins the upper limit on strokes: 1000 are built, while 1001 leave nothing at all, not the first
// 1000.
TEST_F(DynTestAnalysisTest, AThousandStrokesAreAnalysedAndOneMoreAreNot)
{
    const struct {
        int strokes;
        int built;
    } cases[] = {{1000, 1}, {1001, 0}};
    for (const auto& c : cases) {
        // 30040 samples, enough for 1001 strokes of 30 (30030), so that the refusal comes from the
        // number of strokes and not from a short record.
        FlatRecord(30 * 1001 + 10);
        FixedAnalysis a(test);
        a.strokes = c.strokes;
        EXPECT_EQ(a.PreCalc(1), c.built) << c.strokes;
        if (c.built) {
            EXPECT_EQ(a.GetStrokeCount(), 1000);
            EXPECT_EQ(a.GetBoundaryCount(), 1001);
            // The last boundary is the last sample of the last stroke, 999 × 30 + 29 = 29999, and
            // not the first sample after it.
            EXPECT_EQ(a.GetBoundary(1000), 999 * 30 + 29);
        } else {
            EXPECT_EQ(a.GetStrokeCount(), 0);
            // The boundaries are emptied together with the strokes; a leftover one would break the
            // rule of one more boundary than strokes.
            EXPECT_EQ(a.GetBoundaryCount(), 0);
            EXPECT_EQ(a.GetMessages(), std::string(CDynTestAnalysis::kNoStrokesNotice) +
                                           "\r\n==> Unable to locate strokes in data!\r\n\r\n");
        }
        // The next round records again into the same set, so the old channels have to go first.
        set->DeleteAllChannels();
    }
}

// Each channel is tried alone. FixedStrokes would report strokes for any signal, so the refusal
// has to come from the analysis itself.
TEST_F(DynTestAnalysisTest, WithoutLoadOrAccelerationThereAreNoStrokes)
{
    for (const char* channel : {"LOAD", "ACCEL"}) {
        set->DeleteAllChannels();
        dynofixture::AddChannel(set, 1, channel, std::vector<double>(3000, 1.0), 30);
        FixedAnalysis a(test);
        EXPECT_EQ(a.Calculate(1), 0) << "only " << channel;
        EXPECT_EQ(a.GetStrokeCount(), 0);
        // The notice text is 16 characters long counting the leading line break; the wording after
        // it is not checked here.
        EXPECT_EQ(a.GetMessages().substr(0, 16), "\r\n*** NOTICE ***");
    }
}

// Strokes carry the user's choices, such as the pump fillage, so locating them again must not
// throw them away while the count is unchanged.
TEST_F(DynTestAnalysisTest, StoredStrokesAreReusedWhenTheCountIsTheSame)
{
    FlatRecord(3000);
    FixedAnalysis a(test);
    ASSERT_EQ(a.PreCalc(1), 1);
    CStrokeAnalysis* first = a.GetStroke(0);
    first->SetPumpFillage(0.42);  // a stored choice of that stroke
    ASSERT_EQ(a.PreCalc(1), 1);
    // The same address shows that the list itself was kept and not rebuilt with copied values.
    EXPECT_EQ(a.GetStroke(0), first);
    EXPECT_EQ(a.GetStroke(0)->GetStoredPumpFillage(), 0.42);
    // The next PreCalc creates a new processor, which reads this value. With 9 strokes instead of
    // 10 the stored list no longer fits, and `first` must not be used after that.
    a.strokes = 9;
    ASSERT_EQ(a.PreCalc(1), 1);
    EXPECT_EQ(a.GetStrokeCount(), 9);
    EXPECT_EQ(a.GetStroke(0)->GetStoredPumpFillage(), kMissingValue) << "a new list";
}

// The measured stroke is compared with the unit's: a difference of up to a tenth is accepted
// silently, a larger one is put to the user, and a missing unit stroke takes the measured one
// without a question.
TEST_F(DynTestAnalysisTest, TheUnitsStrokeChangesOnlyBeyondATenthAndWhenTheUserTakesTheMeasuredOne)
{
    const struct {
        double unit, measured;
        bool useMeasured, asked;
        // The unit's stroke expected afterwards. For example 100 − 89 = 11 in is more than a tenth
        // of 100, so the question comes and the answer decides between 89 and 100.
        double after;
    } cases[] = {
        {100.0, 90.0, true, false, 100.0},  // exactly a tenth off: no question
        {100.0, 89.0, true, true, 89.0},
        {100.0, 89.0, false, true, 100.0},
        {100.0, 111.0, true, true, 111.0},
        {kMissingValue, 64.0, false, false, 64.0},  // no unit stroke: the measured one
    };
    for (const auto& c : cases) {
        FlatRecord(3000);
        Well().GetBeamPump().SetStrokeLength(c.unit);
        // A fresh object for each case, because answers are remembered in it by test and unit
        // length. With a shared one the answer of the second case would serve the third and
        // fourth, and no question would be counted.
        StrokeAnswer answer;
        answer.SetUseMeasured(c.useMeasured);
        FixedAnalysis a(test);
        a.SetInteraction(&answer);
        a.travel = c.measured;
        ASSERT_EQ(a.PreCalc(1), 1);
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(answer.asked.size(), c.asked ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Well().GetBeamPump().GetStrokeLength(), c.after);
        // The calculated stroke is stored as measured whatever the user answers.
        EXPECT_DOUBLE_EQ(Well().GetBeamPump().GetAnalysisStrokeLength(), c.measured) << "the calculated stroke";
        // The highest position may not be worked out yet, in which case it is calculated first. It
        // has to equal the stroke in force: a measured 89 in with the well file's 100 in kept is
        // stretched to 100.
        EXPECT_DOUBLE_EQ(a.GetStroke(3)->GetHighestPosition() == kMissingValue
                             ? (a.GetStroke(3)->CalcSurfaceExtremes(), a.GetStroke(3)->GetHighestPosition())
                             : a.GetStroke(3)->GetHighestPosition(),
                         c.after);
        set->DeleteAllChannels();
    }
}

// Follows one answer object through several runs, a reread analysis, a second test and an edited
// unit stroke. The length of `asked` tells at each step whether the remembered answer was used.
TEST_F(DynTestAnalysisTest, TheStrokeLengthAnswerIsKeptForTheSessionByTestAndUnitLength)
{
    using Choice = CAnalysisInteraction::StrokeLengthChoice;
    FlatRecord(3000);
    Well().GetBeamPump().SetStrokeLength(100.0);
    StrokeAnswer answer;
    FixedAnalysis a(test);
    a.SetInteraction(&answer);
    // 80 in against the unit's 100 in is well beyond a tenth, so each run without a remembered
    // answer has to ask.
    a.travel = 80.0;

    // Cancel (no answer) is not kept: the next run asks again.
    answer.choice = Choice::NotAnswered;
    // A cancelled question does not stop the preparation; it still returns 1.
    ASSERT_EQ(a.PreCalc(1), 1);
    EXPECT_EQ(a.GetStrokeLengthChoice(), Choice::NotAnswered);
    EXPECT_FALSE(answer.StrokeAnswers().Find(test).has_value());
    answer.choice = Choice::WellFile;
    ASSERT_EQ(a.PreCalc(1), 1);
    ASSERT_EQ(answer.asked.size(), 2u);
    EXPECT_EQ(a.GetStrokeLengthChoice(), Choice::WellFile);
    // The unit length is kept with the answer, because the answer is valid for that length alone.
    EXPECT_EQ(a.GetStrokeChoiceUnitLength(), 100.0);

    // The answer holds on every later run, also for the test read back from its stored bytes
    // (which do not carry it) in the same session.
    ASSERT_EQ(a.PreCalc(1), 1);
    FixedAnalysis reread(test);
    ASSERT_EQ(testsupport::LoadBody(reread, testsupport::StoreBody(a)), 0u);
    EXPECT_EQ(reread.GetStrokeLengthChoice(), Choice::NotAnswered) << "not in the stored form";
    // The answer comes back through the interaction object, which finds it by the test. `reread`
    // is built on the same test, so it matches.
    reread.SetInteraction(&answer);
    reread.travel = 80.0;
    ASSERT_EQ(reread.PreCalc(1), 1);
    EXPECT_EQ(answer.asked.size(), 2u) << "asked once only";
    EXPECT_DOUBLE_EQ(Well().GetBeamPump().GetStrokeLength(), 100.0);

    // Another test of the data set has an answer of its own.
    CTest* second = AddTest("DYNAMOMETER", "DYNA", "DYNA");
    // The second test needs a record of its own; without load and acceleration there would be no
    // strokes and thus no question.
    dynofixture::AddChannel(second->FindAcqSet("DYNA"), 10, "LOAD", std::vector<double>(3000, 10.0), 30.0);
    dynofixture::AddChannel(second->FindAcqSet("DYNA"), 12, "ACCEL", std::vector<double>(3000, 0.0), 30.0);
    FixedAnalysis other(second);
    other.SetInteraction(&answer);
    other.travel = 80.0;
    ASSERT_EQ(other.PreCalc(1), 1);
    EXPECT_EQ(answer.asked.size(), 3u) << "the second test is asked";

    // A well file whose stroke was edited since asks again.
    Well().GetBeamPump().SetStrokeLength(120.0);
    // The remembered answer was given for 100 in and the unit now has 120, so it no longer
    // applies. Taking the measured stroke this time sets the unit to 80.
    answer.choice = Choice::Measured;
    ASSERT_EQ(reread.PreCalc(1), 1);
    EXPECT_EQ(answer.asked.size(), 4u);
    EXPECT_DOUBLE_EQ(Well().GetBeamPump().GetStrokeLength(), 80.0);
    EXPECT_EQ(reread.GetStrokeLengthChoice(), Choice::Measured);
    // Keeps the 120 in that the question was about, not the 80 in that the answer put in its
    // place.
    EXPECT_EQ(reread.GetStrokeChoiceUnitLength(), 120.0);
    set->DeleteAllChannels();
    second->FindAcqSet("DYNA")->DeleteAllChannels();
}

// Runs the same record twice with a polished-rod transducer as load sensor: the loads are shifted
// by an offset kept in the well, and the torque appears once the preference allows it.
TEST_F(DynTestAnalysisTest, APolishedRodTransducersLoadsAreShiftedAndItsTorqueLeftOut)
{
    Record();
    // With a complete unit, a missing torque can be put down to the transducer and not to an
    // absent dimension.
    IdentifiedUnit();
    set->CreateSensor("PR1001", "LOAD");
    CDynTestAnalysis& a = Analysis();
    ASSERT_EQ(a.Calculate(1), 1) << a.GetMessages();
    EXPECT_EQ(a.IsPrtAdjustPending(), 0);
    EXPECT_NE(Well().GetLoadOffset(), 0.0);
    // After the shift the pump card's load at the fillage line is (nearly) zero.
    EXPECT_NEAR(a.GetStroke(0)->GetStoredLoadAtFillage(), 0.0, 0.05);
    EXPECT_EQ(a.CanAnalyseTorque(), 0) << "a transducer's torque is left out";
    EXPECT_EQ(a.GetStroke(0)->GetPeakExistingTorque(), kMissingValue);

    CProfileMgr* profile = CProfileMgr::CreateProfileMgr(testing::TempDir() + "prt_torque.ini");
    profile->SetAllowPRTTorque(1);
    // The preference is taken into account during a calculation, so a full run is needed before
    // the torque appears.
    EXPECT_EQ(a.Calculate(1), 1);
    EXPECT_EQ(a.CanAnalyseTorque(), 1) << "unless the preference lets it through";
    EXPECT_NE(a.GetStroke(0)->GetPeakExistingTorque(), kMissingValue);
    // The profile manager is shared by the whole process; left in place, its preference would
    // reach the tests that follow.
    CProfileMgr::DeleteProfileMgr();
}

// The shift is taken from the pump card. When there is none, PreCalc has to fail without leaving a
// half-made offset, and the next run must not take the strokes as finished.
TEST_F(DynTestAnalysisTest, AFailedTransducerShiftLocatesTheStrokesAgainNextTime)
{
    FlatRecord(3000);
    set->CreateSensor("PR1001", "LOAD");
    Well().m_pdoPumpDepth = kMissingValue;  // no pump card
    FixedAnalysis a(test);
    std::string message;
    // PreCalc is called directly here, without Calculate, so the inputs are checked by hand first;
    // that check finds that no card can be worked out.
    a.CheckInputs(message);
    EXPECT_EQ(a.PreCalc(1), 0);
    EXPECT_EQ(Well().GetLoadOffset(), 0.0);
    // The strokes were found before the shift failed, so this flag alone does not mean that the
    // preparation succeeded.
    EXPECT_EQ(a.IsStrokesLocated(), 1);
    EXPECT_EQ(a.PreCalc(0), 0) << "located again, built again, failed again";
    // The second run replaces the strokes: there are 10 again, not 20.
    EXPECT_EQ(a.GetStrokeCount(), 10);
}

// ---- the well values ---------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, KtAndKrDependOnTheAnchorDecidedOnce)
{
    Record();
    Well().m_pdoTbgOD = 2.875;
    Well().m_pdoTbgID = 2.441;
    // Tubing as a spring: steel cross-section times 2.96e7 over the length in inches. Here
    // (8.265625 − 5.958481) × 0.7854 = 1.812 in², and 1.812 × 2.96e7 / 60000 is about 894 lbf per
    // inch.
    const double kt = (2.875 * 2.875 - 2.441 * 2.441) * 0.7853981633974483 * 2.96e7 / (12.0 * 5000);
    const double rods = Well().GetRodString().GetSpringConstant();
    // Anchored tubing does not stretch, so Kr is the rods' own constant. With the anchor at 0 or
    // missing, rods and tubing act as springs in series, and the result is softer than either of
    // them.
    const struct {
        double anchor;
        double kr;
    } cases[] = {{4900, rods}, {0, 1 / (1 / rods + 1 / kt)}, {kMissingValue, 1 / (1 / rods + 1 / kt)}};
    for (const auto& c : cases) {
        Well().m_pdoAnchorDepth = c.anchor;
        // A new analysis for each case, since the decision about the anchor lasts as long as the
        // object.
        CDynTestAnalysis a(test);
        // Kt has to come first: the combined constant is built from it.
        a.CalcTubingStretchConstant();
        a.CalcCombinedStretchConstant();
        EXPECT_DOUBLE_EQ(a.GetKt(), kt);
        EXPECT_DOUBLE_EQ(a.GetKr(), c.kr) << c.anchor;
        EXPECT_EQ(a.IsAnchorUndecided(), 0);
        Well().m_pdoAnchorDepth = c.anchor == 4900 ? 0 : 4900;  // decided: a later change counts not
        a.CalcTubingStretchConstant();
        a.CalcCombinedStretchConstant();
        EXPECT_DOUBLE_EQ(a.GetKr(), c.kr);
    }
    // Without tubing sizes Kt is missing, and Kr stays the rods' own.
    Well().m_pdoTbgOD = kMissingValue;
    Well().m_pdoTbgID = kMissingValue;
    // An anchor depth of 0 would put the tubing in series with the rods, so the missing Kt is what
    // keeps Kr at the rods' value.
    Well().m_pdoAnchorDepth = 0;
    CDynTestAnalysis a(test);
    a.CalcTubingStretchConstant();
    a.CalcCombinedStretchConstant();
    EXPECT_EQ(a.GetKt(), kMissingValue);
    EXPECT_DOUBLE_EQ(a.GetKr(), rods);
}

// Covers each way the chosen source can fail: no valve test, no acoustic test, and a valve test
// that has lost its loads.
TEST_F(DynTestAnalysisTest, TheValveCheckGivesFoAndAMissingTestFallsBackToThePumpCard)
{
    Record();
    CDynTestAnalysis& a = Analysis();
    a.SetPipSource("PIP_CALC_VALVECHECK");
    a.Calculate(0);
    // The fallback overwrites the chosen source, which is why it has to be set again below once a
    // valve test exists.
    EXPECT_EQ(a.GetPipSource(), "PIP_CALC_PUMPCARD");
    EXPECT_EQ(a.GetValveFo(), kMissingValue);
    a.SetPipSource("PIP_CALC_QF_PIP");
    a.Calculate(0);
    EXPECT_EQ(a.GetPipSource(), "PIP_CALC_PUMPCARD") << "no acoustic test either";

    CTest* valve = AddTest("DYNAMOMETER", "VALVE", "VALVE");
    std::vector<double> load(900, 8.0);
    // The first 450 samples are at 8.0 and the rest at 3.0. These become the TV and SV loads in
    // klbf, so Fo is (8.0 − 3.0) × 1000 = 5000 lbf.
    std::fill(load.begin() + 450, load.end(), 3.0);
    dynofixture::AddChannel(valve->FindAcqSet("VALVE"), 10, "LOAD", load, 30);
    a.SetPipSource("PIP_CALC_VALVECHECK");
    a.Calculate(0);
    EXPECT_EQ(a.GetPipSource(), "PIP_CALC_VALVECHECK");
    EXPECT_DOUBLE_EQ(a.GetValveTVLoad(), 8.0);
    EXPECT_DOUBLE_EQ(a.GetValveSVLoad(), 3.0);
    EXPECT_DOUBLE_EQ(a.GetValveFo(), 5000.0);
    EXPECT_DOUBLE_EQ(a.GetFoFromValve(), 5000.0);

    // A valve check without its SV load leaves the Fo missing.
    auto* va = dynamic_cast<CValveTestAnalysis*>(valve->GetTestAnalysis());
    valve->FindAcqSet("VALVE")->DeleteAllChannels();
    // Makes the valve analysis take notice that its channel is gone; the dynamometer analysis
    // reads its results and not the record.
    va->PrepareData(1);
    a.Calculate(0);
    // With a load missing the difference must not be formed, or the marker for a missing value
    // would go into the result as a number.
    EXPECT_EQ(a.GetValveFo(), kMissingValue);
}

// Takes a synthetic shot through the acoustic analysis and checks that its intake pressure reaches
// the dynamometer analysis and gives the fluid load by the plain pressure balance.
TEST_F(DynTestAnalysisTest, TheFluidLevelShotGivesTheIntakePressureAndItsFo)
{
    Record();
    CWellData& w = Well();
    w.m_pdoDatumDepth = 6000;
    w.m_pdoSurfaceTemp = 80;
    w.m_pdoBHTemp = 160;
    w.m_pdoAvgJointLength = 32.5;
    w.m_pdoSG_Gas = 0.75;
    w.m_pdoTbgOD = 2.875;
    w.m_pdoCsgOD = 5.5;
    w.m_strArtLiftType = "Rod Pump";
    CTest* shot = AddTest("ACCOUSTIC", "SINGLESHOT", "SHOT");
    CShotGenerator::Params p;
    p.duration = 20;
    p.jointLength = 32.5;
    // The liquid stands above the pump, which is at 5000 ft, so there is a column of fluid over
    // the intake.
    p.liquidDepth = 3900.0;
    const std::vector<double> x = CShotGenerator(p).Generate();
    CChannel* channel = shot->FindAcqSet("SHOT")->AddChannel(15, "ACOUSTIC", 1000.0, 1.0, 1.0, 1.0);
    const auto n = static_cast<int32_t>(x.size());
    channel->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode)->SetDoubles(x.data(), 0, n);
    auto sensor = std::make_unique<CSensor>();
    sensor->SetExplosionPulse();
    shot->FindAcqSet("SHOT")->SetSensor(std::move(sensor));

    CDynTestAnalysis& a = Analysis();
    a.SetPipSource("PIP_CALC_QF_PIP");
    ASSERT_EQ(a.Calculate(1), 1);
    auto* acoustic = dynamic_cast<CQFTestAnalysis*>(shot->GetTestAnalysis());
    ASSERT_NE(acoustic, nullptr);
    const double pip = acoustic->m_Pressures.pip;
    // Asserted before the comparisons, which would also hold if both sides were missing.
    ASSERT_NE(pip, kMissingValue) << "the shot gives a pump intake pressure";
    EXPECT_EQ(a.GetFluidLevelIntakePressure(), pip);
    EXPECT_EQ(a.GetFluidLevelGasGravity(), acoustic->m_Pressures.gasGravity);
    EXPECT_EQ(a.GetPipSource(), "PIP_CALC_QF_PIP") << "kept while the data set has the shot";
    // Pressure above the plunger (liquid column down to the pump plus tubing pressure) less the
    // intake pressure below it, times the plunger area. The result is in lbf.
    const double fo = (w.GetLiquidGradient() * w.GetPumpDepth(1) + w.GetTubingPressure() - pip) * w.GetPlungerArea();
    EXPECT_DOUBLE_EQ(a.CalcFoFromFluidLevel(), fo);

    // The Fo Up limit of the current stroke is the greatest of its peak pump load and, in
    // klbf, the Fo from the shot, from the valve check (none) and the largest fluid load.
    a.SetFoUpLimit();
    a.SetFoDownLimit();
    const CStrokeAnalysis* s = a.GetCurrentStroke();
    EXPECT_DOUBLE_EQ(s->GetFoUpLimit(), std::max({s->GetPeakPumpLoad(), fo / 1000.0, a.GetFoMax() / 1000.0}));
    // Taking the smaller of the lowest pump load and 0 keeps the zero load line inside the limits,
    // even when the whole card lies above it.
    EXPECT_DOUBLE_EQ(s->GetFoDownLimit(), std::min(s->GetMinPumpLoad(), 0.0));
}

// The analysis holds the user's Fo levels in lbf and the strokes hold them in klbf, so they are
// divided by 1000 on the way.
TEST_F(DynTestAnalysisTest, UserFoLevelsReachTheStrokesInThousands)
{
    Record();
    CDynTestAnalysis& a = Analysis();
    a.SetUpStrokeMethod("US_User");
    a.SetDownStrokeMethod("DS_User");
    a.SetUserFoUp(4200);
    // The missing marker has to arrive unchanged; divided by 1000 it would pass for a real load.
    a.SetUserFoDown(kMissingValue);
    ASSERT_EQ(a.Calculate(1), 1);
    a.ApplyFoMethodsToStrokes();  // the card step keeps a user level inside its limits
    EXPECT_EQ(a.GetStroke(0)->GetUserFoUp(), 4.2);
    EXPECT_EQ(a.GetStroke(0)->GetUserFoDown(), kMissingValue);
    a.SetDownStrokeMethod("DS_Minimum");
    a.SetUnaccountedFriction(250);
    a.Calculate(0);  // already calculated: only the Fo inputs are refreshed
    // The friction is handed on in lbf as it stands, unlike the Fo levels.
    EXPECT_EQ(a.GetStroke(1)->GetUnaccountedFriction(), 250);
    EXPECT_EQ(a.GetStroke(1)->GetFoDownMethod(), "DS_Minimum");
}

// ---- the input lines -----------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, EveryMissingInputHasItsLine)
{
    // The record includes power, so that the motor lines are produced and not the single line
    // saying that no power data was acquired.
    Record({.power = true});
    CWellData& w = Well();
    w.GetBeamPump().SetStrokeLength(kMissingValue);
    w.m_pdoPumpDepth = kMissingValue;
    w.m_pdoMotorType = 0;
    w.m_pdoMotorRating = kMissingValue;
    w.m_pdoRunTime = kMissingValue;
    w.m_pdoFullLoadAmps = kMissingValue;
    w.m_pdoVoltage = kMissingValue;
    w.m_pdoPowerCostConsumption = kMissingValue;
    w.m_pdoPowerCostDemand = kMissingValue;
    w.m_pdoRatedRPM = kMissingValue;
    // Integer fields have a missing marker of their own, separate from kMissingValue.
    w.m_pdoHerz = CDataInfo::kMissingInt;
    w.m_pdoPhase = CDataInfo::kMissingInt;
    CDynTestAnalysis& a = Analysis();
    std::string message;
    // Missing inputs are no failure: the check returns 1 and lists them. It returns 0 further
    // down, where the analysis has no well to check.
    EXPECT_EQ(a.CheckInputs(message), 1);
    // The order is part of the check: unit and torque, then pump depth and card, then motor and
    // costs. A line starting with ==> closes the group whose results are lost or reduced.
    EXPECT_EQ(a.GetMessages(),
              "Missing: Surface Unit Stroke Length, using calculated\r\n"
              "Missing: No Surface Unit Selected\r\n"
              "\r\n==> Unable to perform Torque Analysis!\r\n\r\n"
              "Missing: Pump Depth\r\n"
              "\r\n==> Unable to perform Dyna Card Analysis!\r\n\r\n"
              "Missing: Motor Rating\r\n"
              "Missing: Run Time\r\n"
              "\r\n==> Some Motor Analysis Results will be unavailable!\r\n\r\n"
              "Missing: Full Load Amps\r\n"
              "Missing:  Motor Voltage.\r\nDefaulting to 480 V in the calculations.\r\n"
              "Missing: Power Cost Consumption.\r\nDefaulting to 5 cents in the calculations.\r\n"
              "Missing: Power Cost Demand.\r\nDefaulting to 8 cents in the calculations.\r\n"
              "Warning: Rated RPM not entered\r\n"
              "Missing: Hertz, 50 or 60.\r\nDefaulting to 60 Hz in the calculations.\r\n"
              "Missing: Motor Phase, either single or three phase.\r\nDefaulting to 3 phase in the calculations.\r\n");
    EXPECT_EQ(message, a.GetMessages());
    EXPECT_EQ(a.CanAnalyseCard(), 0);
    EXPECT_EQ(a.CanAnalyseTorque(), 0);
    EXPECT_EQ(a.CanAnalysePower(), 1) << "power works with the defaults the lines name";

    set->DeleteChannelByName("POWER");
    a.CheckInputs(message);
    EXPECT_NE(a.GetMessages().find("Power/Current data not acquired.\r\n"), std::string::npos);
    test->SetWellData(nullptr);
    // Built without a test, so there is no well to read; both calls have to stop with 0.
    CDynTestAnalysis alone;
    EXPECT_EQ(alone.CheckInputs(message), 0);
    EXPECT_EQ(alone.Calculate(1), 0);
}

// ---- the stored form -----------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, VersionTenWithoutStrokesByHandAndOlderAndNewerVersionsReadTheirRows)
{
    // Each setting below differs from its default where possible, so that a field written in the
    // wrong place or left out shows in the bytes.
    CDynTestAnalysis a(test);
    a.SetCurrent(1);
    a.SetOverlayStrokeIndex(0);
    a.SetUnaccountedFriction(150.0);
    a.SetWorksheetOption(1, 1);
    a.SetUserFoUp(4000);
    a.SetOverlayComment("after workover");
    // Set on purpose although version 10 has no place for it: the byte comparison below proves
    // that it is left out.
    a.SetStrokeLengthChoice(CAnalysisInteraction::StrokeLengthChoice::WellFile, 86.0);
    // The version number is the one thing that varies, since version 11 has the same rows and adds
    // two fields at the end.
    const auto rows = [](uint32_t version) {
        return HandBytes()
            .U32(2).I32(1)                      // the analysis base
            .U32(version).I32(0).I32(0)         // version, overlay stroke, no strokes
            .D(testsupport::kMissingBits)       // average SPM
            .I32(1).I32(0)                      // overlay power, current stroke
            .I32(3).I32(5).I32(20)              // plot axes
            .F64(150.0)
            .Str("US_Average").Str("DS_Zero Line").Str("PIP_CALC_PUMPCARD")
            .I32(0).I32(1).I32(0)               // worksheet options
            .F64(4000).D(testsupport::kMissingBits)
            .I32(1).I32(0).I32(0)               // anchor undecided, anchored, stretch
            .Str("after workover");
    };
    // Version 10 whole, and nothing after the comment: the stroke-length answer is not stored.
    EXPECT_EQ(testsupport::StoreBody(a), rows(10).Bytes());

    // A version-11 file (the answer and its unit stroke after the comment) reads whole.
    const HandBytes v11 = rows(11).I32(1).F64(86.0);  // well file, for 86 in
    CDynTestAnalysis eleven(test);
    EXPECT_EQ(testsupport::LoadBody(eleven, v11.Bytes()), 0u);
    EXPECT_EQ(eleven.GetOverlayComment(), "after workover");
    EXPECT_EQ(eleven.GetStrokeLengthChoice(), CAnalysisInteraction::StrokeLengthChoice::WellFile);
    EXPECT_EQ(eleven.GetStrokeChoiceUnitLength(), 86.0);
    EXPECT_EQ(testsupport::StoreBody(eleven), rows(10).Bytes()) << "written back as version 10";
    CDynTestAnalysis unknown(test);
    // 7 is not a known answer. It has to be read as no answer, so that the question is asked again
    // instead of an undefined choice being used.
    EXPECT_EQ(testsupport::LoadBody(unknown, rows(11).I32(7).F64(86.0).Bytes()), 0u);
    EXPECT_EQ(unknown.GetStrokeLengthChoice(), CAnalysisInteraction::StrokeLengthChoice::NotAnswered);

    CDynTestAnalysis loaded(test);
    // Changes the friction and the axes before reading, so that the defaults found afterwards must
    // come from the load and not from the constructor.
    loaded.SetUnaccountedFriction(1.0);
    loaded.SetPlotAxes({7, 8, 9});
    // Version 1 ends after the second number that follows the version. The fields added later are
    // not in the data and have to be set to their defaults.
    const HandBytes v1 = HandBytes().U32(2).I32(1).U32(1).I32(0).I32(0);
    EXPECT_EQ(testsupport::LoadBody(loaded, v1.Bytes()), 0u);
    EXPECT_EQ(loaded.IsCurrent(), 1) << "the current flag read stays";
    EXPECT_EQ(loaded.GetUnaccountedFriction(), kMissingValue);
    EXPECT_EQ(loaded.GetPlotAxes().horizontal, 3);
    EXPECT_EQ(loaded.GetPlotAxes().secondVertical, 20);
    EXPECT_EQ(loaded.GetUpStrokeMethod(), "US_Average");
    EXPECT_EQ(loaded.IsAnchorUndecided(), 1);
    EXPECT_EQ(loaded.GetOverlayComment(), "");
}

// Lays out one stroke byte by byte: a 16-bit element count, then a class tag with its schema and
// name, then the stroke's own fields.
TEST_F(DynTestAnalysisTest, TheStrokeListIsAnArrayOfTaggedStrokes)
{
    FlatRecord(300);
    FixedAnalysis a(test);
    a.strokes = 1;
    ASSERT_EQ(a.PreCalc(1), 1);
    const uint64_t missing = testsupport::kMissingBits;
    const HandBytes bytes = HandBytes()
                                .U32(2).I32(0).U32(10).I32(0).I32(1)  // base, version, overlay, built
                                .U16(1)                                // one element
                                .NewClass(4, "CStrokeAnalysis")
                                .U32(2).I32(0).U32(4).D(missing).I32(0).I32(0).D(missing).D(missing)
                                .F64(a.GetAverageSpm())
                                .I32(1).I32(0).I32(3).I32(5).I32(20)
                                .D(missing).Str("US_Average").Str("DS_Zero Line").Str("PIP_CALC_PUMPCARD")
                                .I32(0).I32(0).I32(0).D(missing).D(missing).I32(1).I32(0).I32(0).Str("");
    EXPECT_EQ(testsupport::StoreBody(a), bytes.Bytes());
    CDynTestAnalysis loaded(test);
    EXPECT_EQ(testsupport::LoadBody(loaded, bytes.Bytes()), 0u);
    ASSERT_EQ(loaded.GetStrokeCount(), 1);
    // The bytes hold no link to the test; the loading analysis has to give it to each stroke.
    EXPECT_EQ(loaded.GetStroke(0)->GetTest(), test);
    EXPECT_EQ(loaded.IsStrokesBuilt(), 1);
    // A damaged count is refused, not read past the end.
    std::vector<uint8_t> cut = bytes.Truncated(bytes.Size() - 22);
    CDynTestAnalysis damaged(test);
    EXPECT_ANY_THROW(testsupport::LoadBody(damaged, cut));
}

// Saves a calculated data set to memory and reads it into a second one, then checks the state
// twice: as loaded, and again after the first calculation.
TEST_F(DynTestAnalysisTest, ADataSetSavedAndReopenedKeepsStrokesChoicesAxesAndTheCurrentTest)
{
    Record();
    CDynTestAnalysis& a = Analysis();
    a.SetDownStrokeMethod("DS_Average");
    a.SetPipSource("PIP_CALC_VALVECHECK");
    a.SetPlotAxes({4, 6, 21});
    ASSERT_EQ(a.Calculate(1), 1);
    // A choice on one stroke in the middle, which shows both that strokes keep their own values
    // and that they come back in the right order.
    a.GetStroke(2)->SetPumpFillage(0.8);
    a.SetCurrentStrokeIndex(2);
    dataSet.SetCurrentTest(test);
    const int strokes = a.GetStrokeCount();

    std::vector<uint8_t> bytes;
    {
        CArchive ar(bytes);
        dataSet.Serialize(ar);
        // Closed before the bytes are used, so that everything written has reached the vector.
        ar.Close();
    }
    CDataSet reopened;
    {
        CArchive ar(bytes.data(), bytes.size());
        // The same Serialize stores or loads; the archive built over existing bytes makes it load.
        reopened.Serialize(ar);
    }
    CTest* t = reopened.FindTest("DYNAMOMETER", "DYNA");
    ASSERT_NE(t, nullptr);
    auto* b = dynamic_cast<CDynTestAnalysis*>(t->GetTestAnalysis());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(t->IsCurrent(), 1);
    // No calculation has run on the reopened data set yet, so these strokes come from the stored
    // list.
    EXPECT_EQ(b->GetStrokeCount(), strokes);
    EXPECT_EQ(b->GetCurrentStrokeIndex(), 2);
    EXPECT_EQ(b->GetStroke(2)->GetStoredPumpFillage(), 0.8);
    EXPECT_EQ(b->GetStroke(2)->GetTest(), t);
    EXPECT_EQ(b->GetDownStrokeMethod(), "DS_Average");
    EXPECT_EQ(b->GetPlotAxes().secondVertical, 21);
    // The first calculation reuses the stored strokes: same count, same stored choice.
    ASSERT_EQ(b->Calculate(0), 1);
    EXPECT_EQ(b->GetStroke(2)->GetStoredPumpFillage(), 0.8);
    EXPECT_EQ(b->GetPipSource(), "PIP_CALC_PUMPCARD") << "the reopened data set has no valve check";
    reopened.DeleteAllTests();
}

// ---- the report items ----------------------------------------------------------------------------

TEST_F(DynTestAnalysisTest, TheReportItemsExistBeforeAnyCalculationAndFollowTheCurrentStroke)
{
    Record();
    CDynTestAnalysis& a = Analysis();
    a.BuildResults();
    a.BuildResults();  // a second build replaces the first
    const char* names[] = {"m_pdoOverlayComment", "m_pdoPPRL", "m_pdoWeightOfCounterBalance",
                           "m_pdoTopRodLoadCol4", "m_pdoRodLoadTpr6", "m_pdoStressMinTpr6", "m_pdoStrokeIndex"};
    for (const char* name : names)
        EXPECT_NE(a.FindDataObject(name), nullptr) << name;
    // An item without a value shows empty text, so a report can be laid out before the first
    // calculation.
    EXPECT_EQ(a.FindDataObject("m_pdoPPRL")->GetText(), "") << "no stroke yet";
    // The first taper is called Top in its caption; the later ones go by number.
    EXPECT_EQ(a.FindDataObject("m_pdoRodLoadTpr1")->GetCaption(), "% of Goodman Top Taper S.F.");
    EXPECT_EQ(a.FindDataObject("m_pdoRodLoadTpr3")->GetCaption(), "% of Goodman Taper 3 S.F.");

    // The items listed for printing, in their order. Others, such as m_pdoOverlayComment and
    // m_pdoStressMinTpr6, can be found by name but are not in this list.
    const std::vector<std::string> printed{
        "m_pdoDynDate", "m_pdoPPRL", "m_pdoMPRL", "m_pdoPPMPL", "m_pdoMPMPL", "m_pdoPoslishedRodHP",
        "m_pdoPolRodMotorEff", "m_pdoPlungerStrokeLength", "m_pdoSPM", "m_pdoFillage", "m_pdoEffPlungerStroke",
        "m_pdoPumpCapacity", "m_pdoUnAcctFriction", "m_pdoGBXPeakExisting", "m_pdoGBXPeakBalanced",
        "m_pdoBeamLoading", "m_pdoRodLoadTpr1", "m_pdoRodLoadTpr2", "m_pdoRodLoadTpr3", "m_pdoRodLoadTpr4",
        "m_pdoRodLoadTpr5", "m_pdoRodLoadTpr6", "m_pdoThermalAmps", "m_pdoHPRequired", "m_pdoCostwGenCredit",
        "m_pdoCostwNGenCredit", "m_pdoDemandCost", "m_pdoOilProdCost", "m_pdoAveGenCredit", "m_pdoAveNGenCredit",
        "m_pdoAvePowerFactor", "m_pdoAveSystemEff", "m_pdoMotorInputPower", "m_pdoStrokeIndex"};
    std::vector<std::string> listed;
    for (const CDataObject* object : a.GetDataObjects())
        listed.push_back(object->GetName());
    EXPECT_EQ(listed, printed);

    ASSERT_EQ(a.Calculate(1), 1);
    // Makes sure that PPRL has been worked out for both strokes before their texts are compared.
    a.GetStroke(0)->CalcSurfaceExtremes();
    a.GetStroke(1)->CalcSurfaceExtremes();
    CDataObject* pprl = a.FindDataObject("m_pdoPPRL");
    CDataObject* index = a.FindDataObject("m_pdoStrokeIndex");
    // Shown in the category's current unit (the test has no unit catalogue: klb).
    const auto pprlOf = [&](int i) { return pprl->FormatNumber(pprl->StorageToDisplay(a.GetStroke(i)->GetPPRL())); };
    EXPECT_EQ(pprl->GetText(), pprlOf(0));
    a.SetCurrentStrokeIndex(1);
    // Changing the current stroke does not refresh the items by itself; this call binds them to
    // the new stroke.
    a.UpdateReportValues();
    // The index is shown counted from zero, so the second stroke reads 1.
    EXPECT_EQ(index->GetText(), "1");
    EXPECT_EQ(pprl->GetText(), pprlOf(1));
    a.GetStroke(1)->SetPumpFillage(0.5);
    // Shown in percent: 0.5 becomes 50.00. No update call comes between the change and this check.
    EXPECT_EQ(a.FindDataObject("m_pdoFillage")->GetText(), "50.00") << "bound to the stroke itself";
    EXPECT_EQ(a.FindDataObject("m_pdoDynDate")->GetText(), test->FormatTime("%m/%d/%y - %H:%M"));
}

TEST_F(DynTestAnalysisTest, FoMethodTextsCursorStepsAndFoLimits)
{
    const struct {
        const char* key;
        const char* text;
        // Chooses which of the two describing functions is asked. The keys are case-sensitive, so
        // us_average counts as no selection.
        bool up;
    } methods[] = {
        {"US_Average", "Average of Up Stroke Loads", true}, {"US_Maximum", "Maximum Up Stroke Load", true},
        {"US_Fill Line", "Load at Pump Fillage Line", true}, {"US_User", "User Input", true},
        {"us_average", "A selection was not made", true}, {"DS_Zero Line", "Zero Load Line", false},
        {"DS_Minimum", "Minimum Down Stroke Load", false}, {"DS_Average", "Average of Down Stroke Load", false},
        {"DS_User", "User Input", false}, {"", "A selection was not made", false},
    };
    for (const auto& m : methods)
        EXPECT_EQ(m.up ? CDynTestAnalysis::DescribeUpStrokeMethod(m.key) : CDynTestAnalysis::DescribeDownStrokeMethod(m.key),
                  m.text) << m.key;

    FlatRecord(3000);
    FixedAnalysis a(test);
    // Without strokes there are no samples to move over, so the call has to return before it uses
    // a current stroke.
    EXPECT_EQ(a.MoveCursor(1), 0.0) << "no stroke: nothing moves";
    EXPECT_EQ(a.GetPlotCursor(), 0);
    ASSERT_EQ(a.PreCalc(1), 1);  // strokes of 30 samples
    const struct {
        // Valid positions are 0 to 29. Stepping past the end stops there (28 + 2 gives 29), a step
        // of 0 moves by 1, direction 0 jumps to the middle (30 / 2 = 15), and an unknown direction
        // such as 7 leaves the cursor alone. Going back 2 from 3 lands on 0, while from 5 it lands
        // on 3.
        int from, step, direction, to;
    } cases[] = {{3, 2, -1, 0}, {5, 2, -1, 3}, {28, 2, 1, 29}, {10, 0, 1, 11}, {10, 3, 0, 15}, {10, 3, 7, 10}};
    for (const auto& c : cases) {
        // The cursor and the step keep their values between calls, so both are set anew for each
        // row.
        a.SetPlotCursor(c.from);
        a.SetPlotCursorStep(c.step);
        EXPECT_EQ(a.MoveCursor(c.direction), 0.0);
        EXPECT_EQ(a.GetPlotCursor(), c.to) << c.from << " " << c.direction;
    }
}

} // namespace
