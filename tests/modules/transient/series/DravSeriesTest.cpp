// The pressure-transient series on a scripted instrument and a stepped clock: the schedule,
// the shot state machine on hand-made blocks, the failures that end a run, the watchdog of a
// lost instrument, keep-awake calls and a failed save.
#include "../SeriesFixture.h"
#include "../SeriesReload.h"

#include "support/ArchiveBytes.h"

#include "instrument/CSensor_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "modules/transient/series/CDravMgr.h"
#include "platform/sys/CProgramClock.h"

#include "platform/sys/CTimeScale.h"

#include <QCoreApplication>

#include <chrono>
#include <filesystem>

using transienttest::SeriesFixture;

namespace {

// Drives the series by hand: the test advances the clock, pushes sample blocks into the driver and
// calls the worker's rounds itself. The manager is an instance of the fixture's own, not the one
// from CreateDravMgr().
struct DravSeries : SeriesFixture {
    std::unique_ptr<CDravMgr> mgr;
    CDRAVTestAnalysis* a = nullptr;

    void SetUp() override
    {
        SeriesFixture::SetUp();
        mgr = std::make_unique<CDravMgr>();
        // Set before the series starts, so that rounds run only when a test calls RunRound() and
        // each step can be checked in between.
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        ASSERT_NE(a, nullptr);
    }
    // The manager goes first because its series works with the sensors and the session that are
    // taken down after it.
    void TearDown() override
    {
        mgr.reset();
        CSensor_Mgr::DeleteSensor_Mgr();
        SeriesFixture::TearDown();
    }
    CDRAVThread& W() { return mgr->GetWorker(); }
    // Starts the series and then calls BeginWork() by hand. The test that gives the worker its own
    // thread calls StartBackgroundAcq() alone.
    void Start()
    {
        ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
        W().BeginWork();
    }
    // Feeds blocks of n samples until the state machine is in `state` (or gives up).
    void FeedUntil(int state, int n = 100, int limit = 1000)
    {
        // Also ends when the shot is over or the limit is reached, and does so quietly, so a test
        // learns from its own later checks whether the state was reached.
        for (int i = 0; i < limit && W().GetShotState() != state && W().GetShotTest(); ++i) {
            ASSERT_TRUE(driver->Push(Noise(n)));
            // Push() hands the block to the driver, and this dispatch makes the shot take it in
            // before the next step.
            CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
        }
    }
    // Puts one sample of the given height into a block of noise. The position must be below n; 0
    // makes it the first sample after the previous block.
    void Pulse(int at, double volts, int n = 100)
    {
        auto block = Noise(n);
        block[static_cast<size_t>(at)] = volts;
        ASSERT_TRUE(driver->Push(block));
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    }
    // A whole shot: the due round, noise, the pulse, the trace, the round that ends it.
    void ShootOnce()
    {
        // A shot has to be due already, by the schedule or by RequestManualShot(). The round
        // starts it, and the samples that follow carry it on.
        ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
        ASSERT_NE(W().GetShotTest(), nullptr);
        FeedUntil(CShotAcqThread::kShotWaitPulse);
        Pulse(0, 1.0);
        // The shot test goes away once the trace is long enough, which ends this loop. The entry
        // is not finished until the round below.
        while (W().GetShotTest()) {
            ASSERT_TRUE(driver->Push(Noise(2000)));
            CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
        }
        ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    }
};

TEST_F(DravSeries, LogarithmicScheduleIsDueAtTheFirstShotThenByTheRule)
{
    a->m_Settings.scheduleType = 1;
    a->m_Settings.logRate = 10;
    Start();
    // The first due test after a start says yes, even with a shot marked as running.
    EXPECT_EQ(mgr->CShotSeriesMgr::IsShotDue(true), 1);
    // The first answer used up the start's free shot, so the schedule counts from here.
    EXPECT_EQ(mgr->IsShotDue(), 0);
    // The worked example: last scheduled shot at 10:40, ended 10:41.
    CProgramClock::Advance(40 * 60);
    ASSERT_NE(mgr->NextShotEntry(), nullptr);
    // The end at 10:41 must not shift the logarithmic rule, which counts from the scheduled time.
    // With 10 shots per log cycle the times since the start grow by 10^0.1, about 1.259, and 40
    // minutes become about 50 minutes 21 seconds.
    CProgramClock::Advance(60);
    mgr->FinishShot();
    // From 10:41 to 10:50:20 are 560 seconds.
    CProgramClock::Advance(50 * 60 + 20 - 41 * 60);
    EXPECT_EQ(mgr->IsShotDue(), 0) << "10:50:20";
    CProgramClock::Advance(1);
    EXPECT_EQ(mgr->IsShotDue(), 1) << "10:50:21";
}

// The recovery counts from the end of a shot's work: 60 shots an hour with a minute's
// recovery and shots of 20 s come every 80 s, which is what the schedule page shows.
TEST_F(DravSeries, TheLinearRecoveryStartsWhenAShotHasEnded)
{
    // 60 shots an hour are 60 seconds apart. A shot that ends at 20 seconds needs its recovery
    // until 20 + 60 = 80, and the later of the two times counts.
    a->m_Settings.scheduleType = 0;
    a->m_Settings.linearRate = 60.0;
    a->m_Settings.recoverTime = 60.0;
    Start();
    EXPECT_EQ(mgr->IsShotDue(), 1);
    // Before a shot has ended there is no duration to plan with, and the missing value says so.
    EXPECT_EQ(mgr->GetSchedule().GetLastShotSeconds(), kMissingValue);
    ASSERT_NE(mgr->NextShotEntry(), nullptr);
    CProgramClock::Advance(20);
    mgr->FinishShot();
    EXPECT_EQ(mgr->GetSchedule().GetLastShotSeconds(), 20.0);
    EXPECT_EQ(CShotSchedule::LinearSpacing(a->m_Settings, 20.0), 80.0);
    // 60 seconds after the shot began. The two steps that follow reach 79, not yet due, and 80,
    // due.
    CProgramClock::Advance(40);
    EXPECT_EQ(mgr->IsShotDue(), 0) << "the interval has passed, the recovery has not";
    CProgramClock::Advance(19);
    EXPECT_EQ(mgr->IsShotDue(), 0);
    CProgramClock::Advance(1);
    EXPECT_EQ(mgr->IsShotDue(), 1);
    // A short shot leaves the rate's interval as it is.
    EXPECT_EQ(CShotSchedule::LinearSpacing(a->m_Settings, 0.0), 60.0);
}

TEST_F(DravSeries, LinearRateZeroIsOnceAnHourAndTheMaximumIntervalBoundsTheLog)
{
    a->m_Settings.scheduleType = 0;
    // A rate of zero would make the interval endless. It is replaced by 1 in the settings
    // themselves, as the check below shows, so the next shot comes after 3600 seconds.
    a->m_Settings.linearRate = 0.0;
    Start();
    EXPECT_EQ(mgr->IsShotDue(), 1);
    ASSERT_NE(mgr->NextShotEntry(), nullptr);
    mgr->FinishShot();
    CProgramClock::Advance(3599);
    EXPECT_EQ(mgr->IsShotDue(), 0);
    EXPECT_EQ(a->m_Settings.linearRate, 1.0);
    CProgramClock::Advance(1);
    EXPECT_EQ(mgr->IsShotDue(), 1);

    a->m_Settings.scheduleType = 1;
    a->m_Settings.deltaMin = 1.0e7;  // the spacing rule never passes
    // The maximum interval is in hours: the shot is not due at 7199 seconds and is due at 7200,
    // although the spacing rule still says no.
    a->m_Settings.deltaMax = 2.0;
    ASSERT_NE(mgr->NextShotEntry(), nullptr);
    mgr->FinishShot();
    CProgramClock::Advance(7199);
    EXPECT_EQ(mgr->IsShotDue(), 0);
    CProgramClock::Advance(1);
    EXPECT_EQ(mgr->IsShotDue(), 1);
}

TEST_F(DravSeries, ManualShotsKeepTheScheduleAndSaveIntervalsPickHardShots)
{
    // Every third scheduled shot keeps its trace, beginning with the first: numbers 0, 3 and 6 of
    // the seven.
    a->m_Settings.saveInterval = 3;
    Start();
    std::vector<int> kept;
    for (int i = 0; i < 7; ++i) {
        kept.push_back(mgr->NextShotEntry()->KeepsTrace());
        mgr->FinishShot();
    }
    EXPECT_EQ(kept, (std::vector<int>{1, 0, 0, 1, 0, 0, 1}));
    // Remembered before the manual shot, which must leave both times alone. Otherwise asking for
    // an extra shot would delay the scheduled ones.
    const double scheduled = mgr->GetSchedule().GetLastScheduled();
    const double completed = mgr->GetSchedule().GetLastCompleted();
    // The clock moves so that a manual shot that wrongly updated these times would show in the
    // comparison.
    CProgramClock::Advance(30);
    mgr->RequestManualShot();
    EXPECT_EQ(mgr->IsShotDue(), 1);
    CShotEntry* manual = mgr->NextShotEntry();
    EXPECT_EQ(manual->m_nKind, CShotEntry::kManual);
    EXPECT_EQ(manual->KeepsTrace(), 1);
    // Taking the entry uses up the request. If it stayed, the next round would take another manual
    // shot.
    EXPECT_EQ(mgr->IsManualRequested(), 0);
    mgr->FinishShot();
    EXPECT_EQ(mgr->GetSchedule().GetLastScheduled(), scheduled);
    EXPECT_EQ(mgr->GetSchedule().GetLastCompleted(), completed);
    EXPECT_EQ(mgr->GetSchedule().GetScheduledCount(), 7);

    a->m_Settings.saveInterval = 0;  // every scheduled trace
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mgr->NextShotEntry()->KeepsTrace(), 1);
        mgr->FinishShot();
    }
}

TEST_F(DravSeries, TimerTexts)
{
    // Before the start there is no next shot, shown as dashes, while the elapsed time already
    // reads zero in days, hours, minutes and seconds.
    EXPECT_EQ(mgr->FormatTimeToNextShot(), "--:--:--");
    EXPECT_EQ(mgr->FormatElapsedTime(), "00-00:00:00");
    a->m_Settings.logRate = 10;
    Start();
    ASSERT_EQ(mgr->IsShotDue(), 1);
    mgr->NextShotEntry();
    mgr->FinishShot();
    EXPECT_EQ(mgr->FormatTimeToNextShot(), "00-00:02:00");  // the minimum interval
    // One day, 3 hours, 4 minutes and 5 seconds. The next shot is long overdue by then, and its
    // countdown stops at zero instead of going negative.
    CProgramClock::Advance(86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(mgr->FormatElapsedTime(), "01-03:04:05");
    EXPECT_EQ(mgr->FormatTimeToNextShot(), "00-00:00:00");
    mgr->OnStop();
    EXPECT_EQ(mgr->FormatTimeToNextShot(), "--:--:--");
    EXPECT_EQ(mgr->FormatElapsedTime(), "01-03:04:05");  // paused: still counted
}

TEST_F(DravSeries, ADayOfLogarithmicBuildUpSavesEveryShotAndReadsBackTheSame)
{
    a->m_Settings.logRate = 10;
    a->m_Settings.saveInterval = 3;
    Start();
    int manuals = 0;
    // 2880 rounds, 30 seconds apart. The clock moves only at the end of a pass, so a shot itself
    // takes no time on it.
    for (double t = 0.0; t < 24.0 * 3600.0; t += 30.0) {
        // Asks for one manual shot in the first pass after 2 hours and one in the first after 12
        // hours; the counter keeps each from being repeated.
        if ((manuals == 0 && t > 2 * 3600.0) || (manuals == 1 && t > 12 * 3600.0)) {
            mgr->RequestManualShot();
            ++manuals;
        }
        ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
        // In most passes no shot is due and the round leaves no shot test. When there is one, it
        // is fed to its end within the pass.
        if (W().GetShotTest()) {
            FeedUntil(CShotAcqThread::kShotWaitPulse);
            Pulse(0, 1.0);
            while (W().GetShotTest()) {
                ASSERT_TRUE(driver->Push(Noise(2000)));
                CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
            }
            ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
        }
        CProgramClock::Advance(30.0);
    }
    mgr->OnStop();
    const int count = a->GetShotCount();
    EXPECT_GT(count, 25);
    int hard = 0, manual = 0;
    for (int i = 0; i < count; ++i) {
        CShotEntry* shot = a->GetShotEntry(i);
        EXPECT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
        manual += shot->m_nKind == CShotEntry::kManual;
        if (shot->KeepsTrace()) {
            ++hard;
            EXPECT_TRUE(shot->ShotFileExists()) << i;
            // The last letter of the label tells the kind: M for a manual shot, H for a scheduled
            // one that keeps its trace.
            EXPECT_EQ(shot->FormatShotLabel(i).back(), shot->m_nKind == CShotEntry::kManual ? 'M' : 'H');
        } else {
            EXPECT_TRUE(shot->GetShotFileName().empty()) << i;
        }
    }
    EXPECT_EQ(manual, 2);
    // Both manual shots keep their trace, and of the scheduled ones every third from the first on,
    // so the quotient is rounded up. With 9 shots in all, 7 of them scheduled, that is 2 + 9 / 3 =
    // 5.
    EXPECT_EQ(hard, 2 + (count - 2 + 2) / 3);
    // The last hard shot's trace comes back from its file.
    for (int i = count - 1; i >= 0; --i)
        if (a->GetShotEntry(i)->KeepsTrace()) {
            CTest* trace = a->GetShotDataSet(i);
            ASSERT_NE(trace, nullptr);
            // 1500 samples from before the pulse, then the block of 100 with the pulse and five
            // blocks of 2000. Four blocks would give 8100, short of the 9009 a trace needs.
            EXPECT_EQ(trace->FindChannel("SHOT", "ACOUSTIC")->GetSignalData()->GetElementCount(), 1500 + 10100);
            break;
        }
    // Each shot was saved as it ended: the file read back holds the series as it is here.
    transienttest::ExpectReloadEqualsMemory(*session, *mgr, *a);
}

TEST_F(DravSeries, StartWithoutADataSetIsRefused)
{
    // Takes the session away while the manager lives on. The start must then return 0 and leave
    // neither the manager nor the acquisition active.
    CSession_Mgr::DeleteSession_Mgr();
    EXPECT_EQ(mgr->StartBackgroundAcq(), 0);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_EQ(da->IsBkgndActive(), 0);
}

TEST_F(DravSeries, TraceLengthsAndBuffersFollowTheFormationDepth)
{
    // 3000 and 20000 both give 3.003 samples per unit of depth. 500 would give about 1501 and gets
    // 2500 instead. Each buffer has room for the trace and the 1500 samples before the pulse, as
    // in 60060 + 1500 = 61560 against 76575.
    struct Case {
        double depth;
        int32_t trace;
        int32_t buffer;
    } cases[] = {{3000.0, 9009, 16500}, {20000.0, 60060, 76575}, {500.0, 2500, 16500}};
    for (const Case& c : cases) {
        // The depth is set before the round, because the lengths are worked out as the shot
        // starts.
        session->GetWellData()->m_pdoDatumDepth = c.depth;
        // Makes a shot due in each pass, whatever the schedule says after the earlier ones.
        mgr->RequestManualShot();
        if (!mgr->IsBackgroundActive())
            Start();
        ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
        EXPECT_EQ(W().GetTraceLength(), c.trace) << c.depth;
        CChannel* shot = W().GetShotSet()->FindChannelById(15);
        EXPECT_EQ(shot->GetSignalData()->GetCapacity(), c.buffer) << c.depth;
        EXPECT_EQ(W().GetPreTrigger(), 1500);
        EXPECT_EQ(W().GetSolenoidCloseCount(), 5000);
        // The limit for a pulse is counted in samples, and the test without a pulse feeds 201
        // blocks of 100 to get past it.
        EXPECT_EQ(W().GetPulseWaitLimit(), 20000);
        EXPECT_EQ(W().GetShotTest()->GetThresholdValue(), 100.0);
        mgr->StopBackgroundAcq();
    }
}

TEST_F(DravSeries, APulseAtTheStartOfTheFirstWaitingBlockKeepsThePreTriggerFromTheRing)
{
    Start();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    CShotEntry* shot = mgr->GetCurrentShot();
    ASSERT_EQ(shot->GetStatus(), 3);
    FeedUntil(CShotAcqThread::kShotWaitPulse);
    // The 16th block completed the 1.5 s of noise and opened the gun; its first sample fires.
    EXPECT_EQ(W().GetTotalSamples(), 1600);
    EXPECT_EQ(driver->Count("OpenSolenoid"), 1);
    EXPECT_EQ(script.Tones().size(), 1u);
    // A sample at zero is no pulse, so the shot keeps waiting and this block becomes part of what
    // lies before the real one.
    Pulse(0, 0.0);
    EXPECT_EQ(W().GetShotState(), CShotAcqThread::kShotWaitPulse);
    // The pulse is the first sample of its block, so the whole stretch before it has to come from
    // samples kept from earlier blocks.
    Pulse(0, 1.0);
    EXPECT_EQ(W().GetShotState(), CShotAcqThread::kShotRecording);
    EXPECT_EQ(shot->GetStatus(), 5);
    // Blocks of 100 end the trace at 9100, the first multiple past 9009.
    while (W().GetShotTest()) {
        ASSERT_TRUE(driver->Push(Noise(100)));
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    }
    CTest* trace = shot->GetAttachedTest();
    ASSERT_NE(trace, nullptr);
    CChannel* channel = trace->FindChannel("SHOT", "ACOUSTIC");
    const int32_t count = channel->GetSignalData()->GetElementCount();
    EXPECT_EQ(count, 1500 + 9100);  // 1.5 s before the pulse, then past 9009 samples
    std::vector<double> samples(static_cast<size_t>(count));
    channel->GetSignalSection(samples.data(), 0, count, true);
    // Index 1500 is the pulse, and 1499 is the last noise sample of the block before it. This
    // proves that no sample was lost or doubled where the kept samples meet the trace.
    EXPECT_EQ(samples[1500], 1.0);
    EXPECT_EQ(samples[1499], Noise(100)[99]);
    // The worker ends the shot: link down, the shot finished, written and saved.
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(shot->GetStatus(), 7);
    EXPECT_EQ(shot->GetError(), 0);
    EXPECT_EQ(driver->IsConnectionActive(), 0);
    EXPECT_TRUE(shot->ShotFileExists());
    EXPECT_EQ(mgr->GetCurrentShot(), nullptr);
    EXPECT_FALSE(W().IsBusy());
}

// The gun of the sensor configuration decides, also with a transducer selected whose own
// pulse flag says the other gun.
TEST_F(DravSeries, BothGunPolarities)
{
    for (int explosion : {0, 1}) {
        // Each pass begins with a new sensor manager, so the gun and transducer of the first pass
        // cannot decide the second.
        CSensor_Mgr::DeleteSensor_Mgr();
        CSensor_Mgr* sensors = CSensor_Mgr::CreateSensor_Mgr();
        // The gun type and the transducer's pulse flag are set against each other on purpose:
        // whichever one the worker follows shows in the state below.
        sensors->SetGunType(explosion ? 0 : 1);
        CSensor* transducer = sensors->CreateSensor("PR2000", "QF");
        if (explosion)
            transducer->SetImplosionPulse();
        else
            transducer->SetExplosionPulse();
        sensors->SelectSensor("QF", "PR2000");
        mgr->RequestManualShot();
        if (!mgr->IsBackgroundActive())
            Start();
        ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
        FeedUntil(CShotAcqThread::kShotWaitPulse);
        // A drop of one volt is a pulse for the explosion setting. With the other gun the same
        // sample leaves the shot waiting.
        Pulse(10, -1.0);
        EXPECT_EQ(W().GetShotState(), explosion ? CShotAcqThread::kShotRecording : CShotAcqThread::kShotWaitPulse)
            << explosion;
        // Ends the shot of this pass, so that the next one starts the series again with its own
        // sensors.
        mgr->StopBackgroundAcq();
    }
}

// The series test names the sensor of its shots, stored with it, so the select-test lists
// show its serial number instead of "Undefined".
TEST_F(DravSeries, TheSeriesTestKeepsTheSensorOfItsShots)
{
    CSensor_Mgr::DeleteSensor_Mgr();
    CSensor_Mgr* sensors = CSensor_Mgr::CreateSensor_Mgr();
    sensors->CreateSensor("PR2000", "QF");
    sensors->SelectSensor("QF", "PR2000");
    // No shot is taken, so starting alone must already note the sensor.
    Start();
    mgr->StopBackgroundAcq();
    CTest* test = mgr->GetSessionTest();
    ASSERT_NE(test->GetAcqSet(0), nullptr);
    EXPECT_EQ(test->GetAcqSet(0)->GetSensorSerial(), "PR2000");
    // The reload replaces the data set whose test the manager holds, so the manager lets go of it
    // first.
    mgr->ReleaseTest();
    ASSERT_EQ(session->ReloadDataSet(), 1);
    const CTest* back = session->GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAcqSet(0)->GetSensorSerial(), "PR2000");
}

TEST_F(DravSeries, NoPulseIsErrorFourAndStopWhileWaitingClosesTheGunBeforeTheLink)
{
    Start();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    CShotEntry* first = mgr->GetCurrentShot();
    FeedUntil(CShotAcqThread::kShotWaitPulse);
    // 201 blocks of 100 are 20100 samples, just past the wait limit of 20000.
    for (int i = 0; i < 201 && W().GetShotTest(); ++i) {
        ASSERT_TRUE(driver->Push(Noise(100)));
        CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
    }
    EXPECT_EQ(first->GetError(), 4);
    EXPECT_EQ(W().GetShotTest(), nullptr);
    // The missing pulse has ended the acquisition, but the entry becomes finished only in this
    // round.
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(first->GetStatus(), 7);
    EXPECT_EQ(first->GetStatusText(), "No Shot Found");

    mgr->RequestManualShot();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    CShotEntry* second = mgr->GetCurrentShot();
    FeedUntil(CShotAcqThread::kShotWaitPulse);
    // Marks the end of the call log so far, so the searches below cannot hit the calls of the
    // first shot.
    const size_t mark = driver->calls.size();
    mgr->OnStop();
    // A stop gives the waiting shot an error of its own, 7, apart from the 4 of a pulse that did
    // not come.
    EXPECT_EQ(second->GetError(), 7);
    const int closed = driver->Find("CloseSolenoid", mark);
    const int down = driver->Find("StopQZ", mark);
    // Without this a missing close, found at -1, would count as coming before the link goes down.
    // A missing StopQZ fails the comparison below by itself.
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, down);
    EXPECT_EQ(mgr->IsAppend(), 1);
    EXPECT_EQ(da->IsBkgndActive(), 0);
}

TEST_F(DravSeries, ARetriedLinkClearsErrorOneAndTwoFailuresEndTheRun)
{
    Start();
    // The first attempt at the link fails, the instrument is reset once and the second attempt
    // works, so the shot goes on with its error cleared.
    driver->startFailures = 1;
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(mgr->GetCurrentShot()->GetError(), 0);
    EXPECT_EQ(driver->Count("ResetQZ"), 1);
    mgr->StopBackgroundAcq();

    mgr->SetPaused(1);
    Start();
    // Now the retry fails too. The round ends the run, but the shot is still finished and stays in
    // the list with error 1, and the series can be appended to later.
    driver->startFailures = 2;
    EXPECT_EQ(W().RunRound(), CDRAVThread::Round::kEnd);
    const CShotEntry* failed = a->GetShotEntry(a->GetShotCount() - 1);
    EXPECT_EQ(failed->GetError(), 1);
    EXPECT_EQ(failed->GetStatus(), 7);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_EQ(mgr->IsAppend(), 1);
    EXPECT_EQ(da->IsBkgndActive(), 0);
}

TEST_F(DravSeries, NoBatteryReadingEndsTheRunWithErrorEight)
{
    Start();
    // Set after the start, so it is the round that meets the failure and must end the run.
    driver->batteryReadable = false;
    EXPECT_EQ(W().RunRound(), CDRAVThread::Round::kEnd);
    EXPECT_EQ(a->GetShotEntry(0)->GetError(), 8);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
}

TEST_F(DravSeries, AShotWhoseSamplesStopEndsAsInstrumentLostAndTheSeriesGoesOn)
{
    Start();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    CShotEntry* lost = mgr->GetCurrentShot();
    FeedUntil(CShotAcqThread::kShotWaitPulse);
    // No samples arrive from here on. One second before the watchdog's limit the shot must still
    // count as running.
    CProgramClock::Advance(W().GetWatchdogSeconds() - 1);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_TRUE(W().IsBusy());
    // This goes one second past the limit. Only the shot is given up; the round returns kContinue
    // and the manager stays active.
    CProgramClock::Advance(2);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(lost->GetError(), 9);
    EXPECT_EQ(lost->GetStatusText(), "Instrument Lost");
    EXPECT_FALSE(W().IsBusy());
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);
    mgr->RequestManualShot();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    // The next shot gets index 1, so the lost one keeps its place in the list.
    EXPECT_EQ(mgr->GetCurrentShotIndex(), 1);
}

TEST_F(DravSeries, KeepAwakeCallsAndTheBatteryEndingTheRun)
{
    // Pressure-only shots (a dry build-up) and one shot in ten hours leave the wait between.
    a->m_Settings.dryWellbore = 1;
    a->m_Settings.scheduleType = 0;
    // 0.1 shots an hour are ten hours between shots, so within the waits below a StartQZ can come
    // only from keeping the instrument awake.
    a->m_Settings.linearRate = 0.1;
    driver->autoOffMinutes = 0;
    Start();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);  // the first (skipped) shot
    EXPECT_EQ(a->GetShotEntry(0)->m_bSkipped, 1);
    const int starts = driver->Count("StartQZ");
    CProgramClock::Advance(5 * 3600);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(driver->Count("StartQZ"), starts);  // 0 minutes: never
    mgr->StopBackgroundAcq();

    driver->autoOffMinutes = 20;
    mgr->SetPaused(1);
    Start();
    // An instrument that turns itself off after 20 minutes, 1200 seconds, is called after 900,
    // which leaves five minutes to spare.
    EXPECT_EQ(W().GetKeepAwakeLimit(), 900);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    const int before = driver->Count("StartQZ");
    // Exactly 900 seconds is not yet over the limit. The call comes with the second after that.
    CProgramClock::Advance(900);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(driver->Count("StartQZ"), before);
    CProgramClock::Advance(1);
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(driver->Count("StartQZ"), before + 1);
    // The link is taken down again after the call and does not stay up until the next shot.
    EXPECT_EQ(driver->IsConnectionActive(), 0);

    // The call that keeps the instrument awake also looks at the battery, so a low one ends the
    // run although no shot is due.
    driver->battery = 8.0;
    CProgramClock::Advance(901);
    EXPECT_EQ(W().RunRound(), CDRAVThread::Round::kEnd);
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_EQ(mgr->IsAppend(), 1);
}

TEST_F(DravSeries, AFailedSaveMarksTheShotAndTheNextSaveTakesTheMarkOff)
{
    a->m_Settings.dryWellbore = 1;  // pressure-only shots: no shot files
    Start();
    const std::string group = ws + "MyWells";
    // With its folder moved away the data set cannot be written, so each save fails until the
    // folder is back.
    std::filesystem::rename(group, ws + "Away");
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    mgr->RequestManualShot();
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    const CShotEntry* first = a->GetShotEntry(0);
    const CShotEntry* second = a->GetShotEntry(1);
    ASSERT_NE(second, nullptr);
    // The first shot is still marked after the second failed save, since it is in no file yet
    // either.
    EXPECT_EQ(first->GetError(), 6);
    EXPECT_EQ(second->GetError(), 6);
    EXPECT_EQ(second->GetStatusText(), "Disk Full");
    std::filesystem::rename(ws + "Away", group);
    mgr->RequestManualShot();
    // A save writes the whole data set, so one that succeeds covers the earlier shots too and
    // takes the mark off both.
    ASSERT_EQ(W().RunRound(), CDRAVThread::Round::kContinue);
    EXPECT_EQ(first->GetError(), 0);
    EXPECT_EQ(second->GetError(), 0);
}

TEST_F(DravSeries, ShotFilesNoEntryNamesAreRemovedWhenTheSeriesIsOpenedAgain)
{
    Start();
    for (int i = 0; i < 2; ++i) {
        mgr->RequestManualShot();  // a manual shot keeps its trace
        ShootOnce();
        CProgramClock::Advance(30.0);
    }
    mgr->OnStop();
    // Folder and name are copied now, because the analysis they come from is given up with
    // ReleaseTest().
    const std::string group = a->GetShotFileSite().folder;
    const std::string stem = a->GetShotFileSite().dataSetFileName;
    ASSERT_EQ(a->GetShotEntry(1)->GetShotFileName(), stem + "e002");
    // A shot killed after its file was written and before the data set named it, a later one,
    // and files outside the series' pattern that stay.
    for (const char* name : {"e003", "e010", "e0004", "E005", "e003.tmp", "x001"})
        ASSERT_TRUE(files::Copy(group + stem + "e002", group + stem + name, true)) << name;
    ASSERT_TRUE(files::Copy(group + stem + "e002", group + "Other.001e001", true));

    // Released before the reload, so the manager does not hold a test of the data set that is
    // replaced.
    mgr->ReleaseTest();
    ASSERT_EQ(session->ReloadDataSet(), 1);
    CTest* test = session->GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(test, nullptr);
    // Attaching does the cleaning. It removes numbered files of this series that no entry names,
    // and it must leave alone files with four digits, a capital letter, another ending or another
    // data set's name.
    mgr->AttachTest(test);
    for (const char* name : {"e001", "e002", "e0004", "E005", "e003.tmp", "x001"})
        EXPECT_TRUE(files::Exists(group + stem + name)) << name;
    EXPECT_TRUE(files::Exists(group + "Other.001e001"));
    EXPECT_FALSE(files::Exists(group + stem + "e003"));
    EXPECT_FALSE(files::Exists(group + stem + "e010"));
    // The freed number is the next shot's.
    EXPECT_EQ(mgr->GetTestAnalysis()->GetShotEntry(0)->MakeShotFileName(1), stem + "e003");
    // The entry that is named in the data set still opens its trace after the cleaning.
    EXPECT_NE(mgr->GetTestAnalysis()->GetShotDataSet(1), nullptr);
}

TEST_F(DravSeries, UndoCopiesAKilledReprocessingLeftArePutBackWhenTheSeriesIsOpenedAgain)
{
    Start();
    for (int i = 0; i < 2; ++i) {
        mgr->RequestManualShot();
        ShootOnce();
        CProgramClock::Advance(30.0);
    }
    mgr->OnStop();
    const std::string group = a->GetShotFileSite().folder;
    const std::string stem = a->GetShotFileSite().dataSetFileName;
    // The bytes of both shot files are kept to compare with what is there after the series is
    // attached again.
    std::string first, second;
    ASSERT_TRUE(files::ReadFile(group + stem + "e001", first));
    ASSERT_TRUE(files::ReadFile(group + stem + "e002", second));
    // Killed while reprocessing: e001 rewritten with its copy beside it; the copy of another
    // data set's shot file, and a link under the name of e002's copy that is no copy at all.
    ASSERT_TRUE(files::Copy(group + stem + "e001", group + "." + stem + "e001.undo", true));
    ASSERT_TRUE(files::WriteFileAtomic(group + stem + "e001", "half reprocessed"));
    ASSERT_TRUE(files::WriteFileAtomic(group + ".Other.001e001.undo", "another data set's copy"));
    ASSERT_TRUE(files::WriteFileAtomic(group + "elsewhere.txt", "the user's file"));
    std::filesystem::create_symlink(group + "elsewhere.txt", group + "." + stem + "e002.undo");

    mgr->ReleaseTest();
    ASSERT_EQ(session->ReloadDataSet(), 1);
    CTest* test = session->GetDataSet()->FindTest("DRAV", "DRAV");
    ASSERT_NE(test, nullptr);
    // Attaching puts the undo copy back over the half-written file and removes the copy. The link
    // must be removed without being followed, or the user's file would end up as a shot.
    mgr->AttachTest(test);
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(group + stem + "e001", bytes));
    // Compared inside EXPECT_TRUE so that a failure does not print the binary content.
    EXPECT_TRUE(bytes == first);
    ASSERT_TRUE(files::ReadFile(group + stem + "e002", bytes));
    EXPECT_TRUE(bytes == second);
    EXPECT_FALSE(files::Exists(group + "." + stem + "e001.undo"));
    // is_symlink() looks at the link itself and not at its target, so this tells that the link is
    // gone even while the target exists.
    EXPECT_FALSE(std::filesystem::is_symlink(group + "." + stem + "e002.undo"));
    ASSERT_TRUE(files::ReadFile(group + "elsewhere.txt", bytes));
    EXPECT_EQ(bytes, "the user's file");
    // The copy of another data set's shot file is not this series' to put back or to delete.
    EXPECT_TRUE(files::Exists(group + ".Other.001e001.undo"));
    EXPECT_NE(mgr->GetTestAnalysis()->GetShotDataSet(1), nullptr);
}

} // namespace

namespace {

// The worker on its own thread: every change of the shot list reaches the user-interface
// thread as a queued call, which the test's event loop runs.
TEST_F(DravSeries, OnItsOwnThreadTheWorkerHandsTheShotListToTheEventLoop)
{
    // The clock has to run by itself here, since no test code advances it while the worker is on
    // its own thread. The speed of 100 keeps the waits short.
    CProgramClock::SetRunning();
    CTimeScale::SetSpeed(100.0);
    // Replaces the fixture's manager with one that is not set to rounds by the caller. The pointer
    // to the analysis is fetched again because the old one belongs to the former manager's test.
    mgr = std::make_unique<CDravMgr>();
    mgr->CreateSessionTest();
    a = mgr->GetTestAnalysis();
    a->m_Settings.dryWellbore = 1;  // pressure-only shots, no acquisition
    ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
    auto runUntilDone = [this](int shots) {
        // The deadline uses the real clock, because the program's clock is sped up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The count is tested before the entry is looked up, so an entry that does not exist yet
        // is not used. The wait also covers the current shot being released.
        while (std::chrono::steady_clock::now() < until &&
               (a->GetShotCount() < shots || a->GetShotEntry(shots - 1)->GetStatus() != 7 || mgr->GetCurrentShot()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    runUntilDone(1);
    mgr->RequestManualShot();
    runUntilDone(2);
    // Ends the test here if the deadline passed first, before entry 1 is read.
    ASSERT_GE(a->GetShotCount(), 2);
    EXPECT_EQ(a->GetShotEntry(0)->GetStatus(), 7);
    EXPECT_EQ(a->GetShotEntry(1)->GetStatus(), 7);
    mgr->OnStop();
    // The worker must have come to rest when OnStop() returns, without another pass of the event
    // loop.
    EXPECT_EQ(mgr->GetWorker().GetState(), CBkgSchedThread::kStateIdle);
    // The speed applies to the whole program and would otherwise carry over into the tests that
    // follow.
    CTimeScale::SetSpeed(1.0);
}

} // namespace
