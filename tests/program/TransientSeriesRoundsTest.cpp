// Pressure-transient series in the running program, a worker round at a time on a stepped
// program clock: the real USB driver on the simulated K3, the frame's dispatch of the
// driver's data to the shot state machine, the selected casing-pressure transducer sampled
// after each shot. The simulated instrument runs 20 times faster than real time during the
// shots; between them the program clock is stepped, so a day passes in seconds. Scripted
// faults of the simulated instrument end shots and runs as the operator is told they do. A
// liquid-level-tracking series runs the same way through its acquisition sheet and is looked
// at again in recall mode.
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
#include "../acoustic/GraphProbe.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "modules/transient/CDravMgr.h"
#include "modules/transient/CLLTAcqCtrlPage.h"
#include "modules/transient/CLLTAlarmLogDlg.h"
#include "modules/transient/CLLTAnalGraph.h"
#include "modules/transient/CLLTMgr.h"
#include "modules/transient/CLLTModuleAcqSheet.h"
#include "modules/transient/CLLTModuleAnalSheet.h"
#include "modules/transient/CLLTShotHistoryPage.h"
#include "modules/transient/CLLTSysAlarmDlg.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"
#include "simulator/CShotGenerator.h"
#include "simulator/CSimScenario.h"
#include "modules/transient/CShotEntry.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "modules/transient/SeriesReload.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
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

// The running program on the simulated K3 with a well file open, the program clock stepped
// and the instrument 20 times faster than real time.
struct SimulatedSeries : ::testing::Test {
    std::unique_ptr<StartedProgram> run;
    CSession_Mgr* session = nullptr;
    CSimK3Device* k3 = nullptr;

    void SetUp() override
    {
        run = std::make_unique<StartedProgram>(
            std::string("series-rounds-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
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
    }
    void TearDown() override
    {
        CProgramClock::SetRunning();
        CTimeScale::SetSpeed(1.0);
        if (run && run->started)
            run->app->ExitInstance();
        run.reset();
    }
};

struct DravRounds : SimulatedSeries {
    CDravMgr* mgr = nullptr;
    CDRAVTestAnalysis* a = nullptr;

    void SetUp() override
    {
        SimulatedSeries::SetUp();
        if (HasFatalFailure())
            return;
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
        SimulatedSeries::TearDown();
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

// A liquid-level-tracking series through the acquisition sheet on the simulated K3: the
// liquid rises 5 ft a minute from 2000 ft, a shot every 5 minutes, past the shallow bound of
// the alarm, whose raises are disarmed by the button or by the next shot. Stopped, saved and
// opened again in recall mode, the analysis shows the stored levels against minutes since
// the test's start between both bounds, its alarm log holds every raise, and the printed page
// draws the same graph.
struct LltRounds : SimulatedSeries {
    static constexpr double kShallow = 1850.0;
    static constexpr double kDeep = 2300.0;
    CLLTMgr* mgr = nullptr;
    CLLTTestAnalysis* a = nullptr;
    std::shared_ptr<std::atomic<double>> level = std::make_shared<std::atomic<double>>(2000.0);
    std::unique_ptr<CLLTModuleAcqSheet> sheet;
    CLLTAcqCtrlPage* progress = nullptr;

    void SetUp() override
    {
        SimulatedSeries::SetUp();
        if (HasFatalFailure())
            return;
        // The gun's echo from wherever the liquid stands when it fires.
        CSimScenario* scenario = run->app->GetSimulator()->GetScenario();
        CShotGenerator::Params p = CShotGenerator::FromWell(*session->GetWellData(), level->load());
        p.shotIndex = 0;
        p.duration = 1e9;
        scenario->SetGenerator(15, [p, scenario, at = level](int64_t i, double rate) {
            const double shot = scenario->GetShotSeconds();
            const auto first = static_cast<int64_t>(std::llround(shot * rate));
            if (shot < 0.0 || i < first)
                return (i % 2 ? 1e-4 : -1e-4);
            CShotGenerator::Params q = p;
            q.sampleRate = rate;
            q.liquidDepth = at->load();
            return CShotGenerator(q).Sample(i - first);
        });
        mgr = CLLTMgr::GetLLTMgr();
        ASSERT_NE(mgr, nullptr);
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        ASSERT_NE(a, nullptr);
        a->m_Settings.scheduleType = 0;
        a->m_Settings.linearRate = 12.0;
        // What the alarm dialog's OK stores: the alarm's bounds and actions and the test's.
        CAlarm* alarm = mgr->GetAlarm();
        ASSERT_EQ(alarm->GetName(), CAlarm::kLiquidDepth);
        alarm->SetLowBound(kShallow);
        alarm->SetHighBound(kDeep);
        alarm->SetActionFlags(CAlarm::kLowEnabled | CAlarm::kLowVisual | CAlarm::kLowRelay | CAlarm::kHighEnabled |
                              CAlarm::kHighVisual);
        a->m_dShallowBound = kShallow;
        a->m_dDeepBound = kDeep;
    }
    void TearDown() override
    {
        if (mgr && mgr->IsBackgroundActive())
            mgr->StopBackgroundAcq();
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        SimulatedSeries::TearDown();
    }
    CLLTThread& W() { return mgr->GetWorker(); }
    void Shoot()
    {
        W().RunRound();
        if (W().IsBusy() && W().GetShotTest()) {
            EXPECT_TRUE(PumpUntil([this] { return !W().GetShotTest(); }, 60)) << "the shot never ended";
            W().RunRound();
        }
        for (int i = 0; i < 3; ++i)
            PumpPostedMessages();
    }
};

TEST_F(LltRounds, ALevelRisingPastTheShallowBoundIsAlarmedStoredAndRecalled)
{
    sheet = std::make_unique<CLLTModuleAcqSheet>(nullptr, 0);
    ASSERT_TRUE(sheet->Create(nullptr));
    sheet->GetWidget()->resize(900, 660);
    sheet->GetWidget()->show();
    progress = sheet->GetProgressPage();
    sheet->SetActivePage(progress);
    ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetBkgndMode(), CDA_Mgr::kBkgndLiquidLevelTracking);

    int raised = 0, byButton = 0;
    for (int minute = 0; minute <= 60; ++minute) {
        level->store(2000.0 - 5.0 * minute);
        const int before = a->GetShotCount();
        Shoot();
        // A raise by the shot just ended (the next shot's progress ends an earlier one).
        if (CLLTSysAlarmDlg* window = progress->GetAlarmWindow(); window && a->GetShotCount() > before) {
            ++raised;
            EXPECT_NE(window->GetText().find("Shallow"), std::string::npos) << window->GetText();
            EXPECT_EQ(mgr->GetRelayRequest(), 1);
            if (raised == 1) {
                QApplication::processEvents();
                EXPECT_TRUE(sheet->GetWidget()->grab().toImage().save(
                    QString::fromStdString(OutputFolder() + "/llt_acq_program.png")));
            }
            // Every other raise is disarmed at once; the rest end with the next shot.
            if (raised % 2 == 1) {
                progress->SendMessage(WM_COMMAND, MAKEWPARAM(CLLTAcqCtrlPage::IDC_DISARM, BN_CLICKED), 0);
                EXPECT_EQ(progress->GetAlarmWindow(), nullptr);
                EXPECT_EQ(mgr->GetRelayRequest(), 0);
                ++byButton;
            }
        }
        CProgramClock::Advance(60.0);
    }
    progress->OnStop();
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->IsBkgndActive(), 0);
    sheet->DestroyWindow();
    sheet.reset();

    const int count = a->GetShotCount();
    ASSERT_GE(count, 12);
    int shallower = 0;
    for (int i = 0; i < count; ++i) {
        const CLLTShotEntry* shot = a->GetShotEntry(i);
        ASSERT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
        ASSERT_NE(shot->m_dLiquidDepth, kMissingValue) << i;
        const double minutes = (shot->m_AcquisitionTime.GetValue() - a->m_TestStartTime.GetValue()) * 1440.0;
        EXPECT_NEAR(shot->m_dLiquidDepth, 2000.0 - 5.0 * minutes, 100.0) << i;  // within 5 %
        shallower += shot->m_dLiquidDepth < kShallow;
    }
    EXPECT_GE(raised, 2);
    EXPECT_EQ(raised, shallower);
    EXPECT_GE(byButton, 1);
    const std::string log = a->m_strAlarmLog;
    int entries = 0;
    for (size_t at = log.find("SYSTEM ALARM"); at != std::string::npos; at = log.find("SYSTEM ALARM", at + 1))
        ++entries;
    for (size_t at = log.find("USER ALARM"); at != std::string::npos; at = log.find("USER ALARM", at + 1))
        ++entries;
    EXPECT_EQ(entries, raised) << log;

    // Saved, then opened again in recall mode; the test attached as the recall page does.
    std::vector<std::pair<double, double>> stored;
    for (int i = 0; i < count; ++i) {
        const CLLTShotEntry* shot = a->GetShotEntry(i);
        stored.emplace_back((shot->m_AcquisitionTime.GetValue() - a->m_TestStartTime.GetValue()) * 1440.0, shot->m_dLiquidDepth);
    }
    ASSERT_EQ(session->SaveDataSet(), 1);
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    CMainFrame* frame = run->app->GetMainFrame();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_RECALL_MODE, 0), 0);
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
    ASSERT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kRecallMode);
    EXPECT_EQ(mgr->GetSessionTest(), nullptr);
    session->GetDataSet_Mgr()->SetFileName(file);
    ASSERT_EQ(session->OpenDataSet(), 1);
    CTest* test = session->GetDataSet()->FindTest("LIQLEVTRACK", "LLT");
    ASSERT_NE(test, nullptr);
    mgr->AttachTest(test);
    session->SetTest("LIQLEVTRACK", test);
    CLLTTestAnalysis* recalled = mgr->GetTestAnalysis();
    ASSERT_NE(recalled, nullptr);
    ASSERT_EQ(recalled->GetShotCount(), count);
    EXPECT_EQ(recalled->m_strAlarmLog, log);

    CLLTModuleAnalSheet anal(nullptr, 0);
    ASSERT_TRUE(anal.Create(nullptr));
    anal.GetWidget()->resize(960, 700);
    anal.GetWidget()->show();
    ASSERT_EQ(anal.GetPageCount(), 1);
    auto* page = dynamic_cast<CLLTShotHistoryPage*>(anal.GetPageAt(0));
    ASSERT_NE(page, nullptr);
    anal.SetActivePage(page);
    std::vector<double> t, d;
    page->GetGraph()->CollectPoints(t, d);
    const size_t shown = std::min<size_t>(stored.size(), CLLTTestAnalysis::kDefaultShotDisplayCount);
    ASSERT_EQ(t.size(), shown);
    for (size_t i = 0; i < shown; ++i) {
        EXPECT_NEAR(t[i], stored[stored.size() - shown + i].first, 1e-6) << i;
        EXPECT_EQ(d[i], stored[stored.size() - shown + i].second) << i;
    }
    EXPECT_LE(page->GetGraph()->GetTop(), kShallow);
    EXPECT_GE(page->GetGraph()->GetBottom(), kDeep);
    EXPECT_NE(acoustictest::FindText(page->GetGraph()->GetChart(), "Shallow Depth Alarm Bound"), nullptr);
    EXPECT_NE(acoustictest::FindText(page->GetGraph()->GetChart(), "Deep Depth Alarm Bound"), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(anal.GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/llt_anal_program.png")));

    std::string shownLog;
    run->script.QueueDialog([&shownLog](CDialog& dlg) {
        shownLog = dlg.GetDlgItemText(CLLTAlarmLogDlg::IDC_LOG);
        dlg.EndDialog(IDOK);
    });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CLLTShotHistoryPage::IDC_ALARM_LOG, BN_CLICKED), 0);
    EXPECT_EQ(shownLog, log);

    // The printed page draws the graph the page shows, in its frame.
    CLLTAnalGraph printed(recalled);
    acoustictest::GraphWindow window(700, 420);
    ASSERT_TRUE(printed.Create(&window.wnd));
    std::vector<double> pt, pd;
    printed.CollectPoints(pt, pd);
    EXPECT_EQ(pt, t);
    EXPECT_EQ(pd, d);
    EXPECT_EQ(printed.GetTop(), page->GetGraph()->GetTop());
    EXPECT_EQ(printed.GetBottom(), page->GetGraph()->GetBottom());
    CPrintInfo info;
    ASSERT_EQ(recalled->PreparePrinting(&info), 1);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CTestAnalysis::BeginPrinting(&dc, &info);
    info.m_nCurPage = 1;
    recalled->PrintPage(&dc, &info);
    const CRect frameRect = recalled->GetGraphRect();
    CTestAnalysis::EndPrinting();
    const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0].rect.left, frameRect.left);
    EXPECT_EQ(graphs[0].rect.top, frameRect.top);
    EXPECT_EQ(graphs[0].rect.right, frameRect.right);
    EXPECT_EQ(graphs[0].rect.bottom, frameRect.bottom);

    anal.DestroyWindow();
}

} // namespace
