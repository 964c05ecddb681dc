// Pressure-transient series in the running program, a worker round at a time on a stepped
// program clock: the real USB driver on the simulated K3, the frame's dispatch of the
// driver's data to the shot state machine, the selected casing-pressure transducer sampled
// after each shot. The simulated instrument runs 20 times faster than real time during the
// shots; between them the program clock is stepped, so a day passes in seconds. Scripted
// faults of the simulated instrument end shots and runs as the operator is told they do.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CSensor.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/transient/CDravMgr.h"
#include "modules/transient/CShotEntry.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "modules/transient/SeriesReload.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace programtest;

namespace {

using Round = CDRAVThread::Round;


// Volts of the simulated "QF" bridge for a casing pressure, at the K3's 2.5 V excitation.
double BridgeVolts(double psig)
{
    return psig * CSimScenarioBuilder::kPressureMvPerVPerPsi * 2.5 / 1000.0;
}

struct DravRounds : ::testing::Test {
    std::unique_ptr<StartedProgram> run;
    CSession_Mgr* session = nullptr;
    CDravMgr* mgr = nullptr;
    CDRAVTestAnalysis* a = nullptr;
    CSimK3Device* k3 = nullptr;

    void SetUp() override
    {
        run = std::make_unique<StartedProgram>(
            std::string("drav-rounds-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
            std::vector<std::string>{"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode);
        ASSERT_EQ(run->started, 1);
        session = CSession_Mgr::GetSession_Mgr();
        files::CreateFolder(files::WorkspaceFolder() + "MyWells");
        ASSERT_EQ(session->NewWellFile("Rounds 3"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        session->GetWellData()->m_pdoDatumDepth = 3000.0;
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "Scenario", "acoustic"));
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "LiquidDepthFt", "1800"));
        // Keep-awake after 900 s.
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "AutoOffMinutes", "20"));
        run->app->RemoveSimulator();
        ASSERT_TRUE(run->app->InstallSimulator("Model K3", false));
        k3 = run->app->GetSimulator()->GetK3Device();
        ASSERT_NE(k3, nullptr);
        // The casing-pressure transducer: 500 psi per mV/V.
        CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->CreateSensor("PR2000", "QF");
        for (int i = 0; i < 3; ++i)
            sensor->SetCoefficient(i, i == 1 ? 500.0 : 0.0);
        CSensor_Mgr::GetSensor_Mgr()->SelectSensor("QF", "PR2000");
        CTimeScale::SetSpeed(20.0);
        CProgramClock::SetStepped(COleDateTime(2026, 6, 1, 8, 0, 0));

        mgr = CDravMgr::GetDravMgr();
        ASSERT_NE(mgr, nullptr);
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        ASSERT_NE(a, nullptr);
        a->m_Settings.deltaMin = 60;
    }
    void TearDown() override
    {
        if (mgr && mgr->IsBackgroundActive())
            mgr->OnStop();
        CProgramClock::SetRunning();
        CTimeScale::SetSpeed(1.0);
        if (run && run->started)
            run->app->ExitInstance();
        run.reset();
    }
    CDRAVThread& W() { return mgr->GetWorker(); }
    void Start()
    {
        ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
        W().BeginWork();
    }
    // One round; a shot it starts runs through the frame until its trace is cut (or the
    // pulse wait gives up), and the next round ends it.
    Round Shoot()
    {
        Round r = W().RunRound();
        if (r == Round::kContinue && W().IsBusy() && W().GetShotTest()) {
            EXPECT_TRUE(PumpUntil([this] { return !W().GetShotTest(); }, 60)) << "the shot never ended";
            r = W().RunRound();
        }
        return r;
    }
    CShotEntry* Last() const { return a->GetShotCount() > 0 ? a->GetShotEntry(a->GetShotCount() - 1) : nullptr; }
    // The run ended on its own: background off, the test kept for appending.
    void ExpectRunEndedForAppend() const
    {
        EXPECT_EQ(mgr->IsBackgroundActive(), 0);
        EXPECT_EQ(mgr->IsAppend(), 1);
        EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->IsBkgndActive(), 0);
    }
};

TEST_F(DravRounds, ADayOfLogarithmicBuildUpWithManualShotsAndTheCasingPressureOfEachShot)
{
    a->m_Settings.logRate = 10;
    a->m_Settings.saveInterval = 3;
    // Each pressure sample reads the next scripted pressure: 100, 101, 102, ... psig.
    std::vector<double> script;
    for (int i = 0; i < 200; ++i)
        script.push_back(BridgeVolts(100.0 + i));
    k3->SetScriptedVolts(4, script);
    Start();
    int manuals = 0;
    for (double t = 0.0; t < 24.0 * 3600.0; t += 30.0) {
        if ((manuals == 0 && t > 2 * 3600.0) || (manuals == 1 && t > 12 * 3600.0)) {
            mgr->RequestManualShot();
            ++manuals;
        }
        ASSERT_EQ(Shoot(), Round::kContinue) << t;
        CProgramClock::Advance(30.0);
    }
    mgr->OnStop();

    const int count = a->GetShotCount();
    EXPECT_GT(count, 25);
    int hard = 0, manual = 0;
    for (int i = 0; i < count; ++i) {
        CShotEntry* shot = a->GetShotEntry(i);
        ASSERT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
        EXPECT_NEAR(shot->GetCasingPressure(), 100.0 + i, 0.5) << i;
        EXPECT_NE(shot->m_dBatteryVoltage, kMissingValue);
        manual += shot->m_nKind == CShotEntry::kManual;
        if (shot->KeepsTrace()) {
            ++hard;
            EXPECT_EQ(shot->FormatShotLabel(i).back(), shot->m_nKind == CShotEntry::kManual ? 'M' : 'H') << i;
            EXPECT_TRUE(shot->ShotFileExists()) << i;
        } else {
            EXPECT_TRUE(shot->GetShotFileName().empty()) << i;
        }
    }
    EXPECT_EQ(manual, 2);
    EXPECT_GT(hard, 2);
    // The link, zero, acquisition and solenoid calls of one shot, then the pressure sample.
    const std::string calls = k3->GetCallRecord();
    EXPECT_NE(calls.find("WZAsSaSAaw"), std::string::npos) << calls.substr(0, 80);

    // Hard shots read back from their own files with their traces.
    for (int i : {0, count - 1}) {
        if (!a->GetShotEntry(i)->KeepsTrace())
            continue;
        CTest* trace = a->GetShotDataSet(i);
        ASSERT_NE(trace, nullptr) << i;
        EXPECT_GE(trace->FindChannel("SHOT", "ACOUSTIC")->GetSignalData()->GetElementCount(), 1500 + 9009);
        EXPECT_TRUE(a->GetShotEntry(i)->m_bLiquidLevelFound) << i;
    }
    // Every shot was saved as it ended: the data set read back holds the series in memory.
    transienttest::ExpectReloadEqualsMemory(*session, *mgr, *a);
}

// A link that fails once is started again after a reset and the shot is whole (error 1 gone,
// its pressure sampled); one that fails twice ends the run with error 1 kept.
TEST_F(DravRounds, ALinkFailingOnceIsRetriedAndTwiceEndsTheRun)
{
    k3->SetScriptedVolts(4, {BridgeVolts(250.0)});
    Start();
    k3->FailLinkStarts(1);
    ASSERT_EQ(Shoot(), Round::kContinue);
    ASSERT_EQ(a->GetShotCount(), 1);
    EXPECT_EQ(Last()->GetError(), 0) << Last()->GetErrorText();
    EXPECT_NEAR(Last()->GetCasingPressure(), 250.0, 1.0);

    k3->FailLinkStarts(2);
    mgr->RequestManualShot();
    EXPECT_EQ(Shoot(), Round::kEnd);
    ASSERT_EQ(a->GetShotCount(), 2);
    EXPECT_EQ(Last()->GetError(), 1);
    EXPECT_EQ(Last()->GetStatus(), 7);
    ExpectRunEndedForAppend();
}

// The instrument stops sending in the middle of a shot: the watchdog ends it as lost, the
// link goes down and the next shot runs as usual.
TEST_F(DravRounds, AStreamStoppingMidShotIsInstrumentLostAndTheSeriesGoesOn)
{
    Start();
    k3->StopNextStreamAt(1000);
    ASSERT_EQ(W().RunRound(), Round::kContinue);
    ASSERT_TRUE(W().IsBusy());
    ASSERT_TRUE(PumpUntil([this] { return k3->GetWordsSent() >= 1000; }, 20));
    PumpUntil([] { return false; }, 1);  // nothing more comes
    ASSERT_NE(W().GetShotTest(), nullptr);
    ASSERT_EQ(W().RunRound(), Round::kContinue);
    EXPECT_TRUE(W().IsBusy()) << "not before the watchdog has run out";
    CProgramClock::Advance(W().GetWatchdogSeconds() + 1.0);
    ASSERT_EQ(W().RunRound(), Round::kContinue);
    EXPECT_FALSE(W().IsBusy());
    ASSERT_EQ(a->GetShotCount(), 1);
    EXPECT_EQ(Last()->GetError(), 9);
    EXPECT_EQ(Last()->GetErrorText(), "Instrument Lost");
    EXPECT_FALSE(CDA_Mgr::GetDA_Mgr()->IsConnected());
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);

    mgr->RequestManualShot();
    ASSERT_EQ(Shoot(), Round::kContinue);
    ASSERT_EQ(a->GetShotCount(), 2);
    EXPECT_EQ(Last()->GetError(), 0) << Last()->GetErrorText();
}

// Between shots the keep-awake call finds the battery too low to run the instrument: the
// run ends, kept for appending. A battery that cannot be read ends a shot with error 8.
TEST_F(DravRounds, TheBatteryEndsTheRunAtKeepAwakeAndAnUnreadableOneAtAShot)
{
    a->m_Settings.scheduleType = 0;
    a->m_Settings.linearRate = 1.0;  // the next shot an hour after the first
    // The worker takes the instrument's power-off time when it starts: known once the link
    // has been up (as for a setup shot).
    ASSERT_EQ(CDA_Mgr::GetDA_Mgr()->StartQZ(), 1);
    CDA_Mgr::GetDA_Mgr()->StopQZ();
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetAutoOffMinutes(), 20);
    Start();
    ASSERT_EQ(Shoot(), Round::kContinue);
    ASSERT_EQ(a->GetShotCount(), 1);
    const std::string before = k3->GetCallRecord();
    k3->SetBatteryVolts(7.5);
    CProgramClock::Advance(899.0);
    ASSERT_EQ(Shoot(), Round::kContinue);
    EXPECT_EQ(k3->GetCallRecord(), before) << "no keep-awake call before 900 s";
    CProgramClock::Advance(2.0);
    EXPECT_EQ(Shoot(), Round::kEnd);
    EXPECT_EQ(k3->GetCallRecord(), before + "Ww");
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetBatteryState(), CDA_Mgr::kBatteryTooLow);
    EXPECT_EQ(a->GetShotCount(), 1);
    ExpectRunEndedForAppend();

    k3->SetBatteryVolts(12.5);
    k3->SetBatteryUnreadable(true);
    Start();
    mgr->RequestManualShot();
    EXPECT_EQ(Shoot(), Round::kEnd);
    ASSERT_EQ(a->GetShotCount(), 2);
    EXPECT_EQ(Last()->GetError(), 8);
    ExpectRunEndedForAppend();
}

// A save that fails marks the shot "Disk Full" and keeps the series going, the trace kept in
// memory; the next save after the folder is back writes the trace and takes the mark off.
TEST_F(DravRounds, AFailedSaveIsDiskFullUntilTheNextSave)
{
    Start();
    const std::string group = files::WorkspaceFolder() + "MyWells";
    std::filesystem::rename(group, files::WorkspaceFolder() + "Away");
    ASSERT_EQ(Shoot(), Round::kContinue);
    ASSERT_EQ(a->GetShotCount(), 1);
    EXPECT_EQ(Last()->GetError(), 6);
    EXPECT_EQ(Last()->GetStatusText(), "Disk Full");
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);
    std::filesystem::rename(files::WorkspaceFolder() + "Away", group);
    mgr->RequestManualShot();
    ASSERT_EQ(Shoot(), Round::kContinue);
    CShotEntry* first = a->GetShotEntry(0);
    EXPECT_EQ(first->GetError(), 0);
    EXPECT_EQ(Last()->GetError(), 0);
    ASSERT_TRUE(first->ShotFileExists());
    EXPECT_EQ(first->GetAttachedTest(), nullptr) << "let go once written";
    CTest* trace = a->GetShotDataSet(0);
    ASSERT_NE(trace, nullptr);
    EXPECT_GE(trace->FindChannel("SHOT", "ACOUSTIC")->GetSignalData()->GetElementCount(), 1500 + 9009);
}

} // namespace
