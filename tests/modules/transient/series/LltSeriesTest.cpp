// The liquid-level-tracking series on a scripted instrument: its battery rule, a link that
// does not start, the relay of a triggered alarm and the run's stop and restart.
#include "../SeriesFixture.h"

#include "modules/transient/series/CLLTMgr.h"

using transienttest::SeriesFixture;

namespace {

// Runs a liquid-level series against the fixture's scripted driver and checks both the stored shot
// entries and the driver's call log. SetUp leaves the series already started, so each test sets
// its driver or alarm conditions and then steps the worker itself with RunRound. Order is checked
// through positions in driver->calls, so a test notes the log's size before the round it examines.
struct LltSeries : SeriesFixture {
    std::unique_ptr<CLLTMgr> mgr;
    CLLTTestAnalysis* a = nullptr;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        mgr = std::make_unique<CLLTMgr>();
        // Rounds then run only when the test calls RunRound, which keeps the call log's order
        // repeatable.
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        ASSERT_NE(a, nullptr);
        a->m_Settings.scheduleType = 0;
        a->m_Settings.linearRate = 1.0;
        ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
    }
    void TearDown() override
    {
        // The manager goes first, while the fixture's own state is still set up.
        mgr.reset();
        SeriesFixture::TearDown();
    }
    CLLTThread& W() { return mgr->GetWorker(); }
};

TEST_F(LltSeries, ABatteryOfTenAndAHalfVoltsGivesErrorFiveAndNoShot)
{
    driver->battery = 10.5;
    W().RunRound();
    const CLLTShotEntry* shot = a->GetShotEntry(0);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetError(), 5);
    EXPECT_EQ(shot->GetStatusText(), "Low Battery");
    EXPECT_EQ(shot->GetStatus(), 7);
    EXPECT_EQ(driver->Count("StartAcq"), 0);
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);  // the series goes on
}

TEST_F(LltSeries, ALinkThatDoesNotStartIsErrorOneWithoutARetry)
{
    driver->startFailures = 1;
    W().RunRound();
    EXPECT_EQ(a->GetShotEntry(0)->GetError(), 1);
    EXPECT_EQ(driver->Count("ResetQZ"), 0);
    EXPECT_EQ(driver->Count("StartQZ failed"), 1);
}

TEST_F(LltSeries, TheRelayFollowsTheRequestAndIsDroppedBeforeTheNextShot)
{
    driver->battery = 10.0;  // the first shot ends at once
    W().RunRound();
    ASSERT_FALSE(W().IsBusy());
    CAlarm* alarm = mgr->GetAlarm();
    alarm->SetLowBound(2000.0);
    alarm->SetHighBound(3000.0);
    alarm->SetActionFlags(CAlarm::kHighRelay | CAlarm::kHighBeep | CAlarm::kHighEnabled);
    // 3150.5 lies above the high bound of 3000 with the high side enabled, so the alarm triggers.
    alarm->SetValue(3150.5);
    ASSERT_TRUE(mgr->IsAlarmTriggered());
    mgr->SetRelayRequest(1);
    const size_t mark = driver->calls.size();
    W().RunRound();  // within one poll
    EXPECT_EQ(W().IsRelayRaised(), 1);
    // The search begins at mark, so equality means StartQZ is the round's very first call; with 7
    // calls logged before, it sits at index 7 and OpenRelay at 8.
    EXPECT_EQ(driver->Find("StartQZ", mark), static_cast<int>(mark));
    EXPECT_EQ(driver->Find("OpenRelay", mark), static_cast<int>(mark) + 1);
    EXPECT_EQ(driver->IsConnectionActive(), 1);

    // The operator edits the alarm meanwhile: the relay still comes down with the link.
    alarm->SetActionFlags(0);
    mgr->RequestManualShot();
    const size_t shot = driver->calls.size();
    W().RunRound();
    const int closed = driver->Find("CloseRelay", shot);
    const int down = driver->Find("StopQZ", shot);
    const int up = driver->Find("StartQZ", static_cast<size_t>(down));
    // A negative index would pass the less-than check below, so the call's presence is established
    // first.
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, down);
    EXPECT_LT(down, up);
    EXPECT_EQ(mgr->GetRelayRequest(), 0);
    EXPECT_EQ(W().IsRelayRaised(), 0);
}

TEST_F(LltSeries, StopThenStartContinuesTheTestWithTheNextRunNumber)
{
    W().RunRound();
    const COleDateTime start = a->m_TestStartTime;
    EXPECT_EQ(da->GetBkgndMode(), CDA_Mgr::kBkgndLiquidLevelTracking);
    EXPECT_EQ(mgr->StopBackgroundAcq(), 1);
    EXPECT_EQ(mgr->IsPaused(), 1);
    EXPECT_EQ(da->IsBkgndActive(), 0);
    // Moves the clock on so that a start time taken afresh would differ from the saved one.
    CProgramClock::Advance(600);
    ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
    // SetUp's start was run 1.
    EXPECT_EQ(a->m_nRunNumber, 2);
    EXPECT_EQ(a->m_TestStartTime, start);
    EXPECT_EQ(da->IsBkgndActive(), 1);
}

} // namespace
