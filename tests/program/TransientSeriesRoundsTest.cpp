// Pressure-transient series in the running program, a worker round at a time on a stepped
// program clock: the real USB driver on the simulated K3, the frame's dispatch of the
// driver's data to the shot state machine, the selected casing-pressure transducer sampled
// after each shot. The simulated instrument runs 20 times faster than real time during the
// shots; between them the program clock is stepped, so a day passes in seconds. Scripted
// faults of the simulated instrument end shots and runs as the operator is told they do. A
// liquid-level-tracking series runs the same way through its acquisition sheet and is looked
// at again in recall mode. A day of shut-in build-up from the simulator's build-up is
// analysed from the frame and printed through its print command.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "../acoustic/GraphProbe.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "calc/CalcConstants.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/transient/sheet/CDravHornerPage.h"
#include "modules/transient/sheet/CDravMDHPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/sheet/CDravModuleAnalSheet.h"
#include "modules/transient/sheet/CShotEntryTablePage.h"
#include "modules/transient/dialogs/CEditShotEntryDlg.h"
#include "model/test/CAcqSet.h"
#include "selection/dialogs/CAcuClassSensorInfoDlg.h"
#include "app/session/CWS_Mgr.h"
#include "model/analysis/CTestAnalysis.h"
#include <algorithm>
#include "simulator/CBuildUpGenerator.h"
#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"
#include "modules/transient/dialogs/CLLTAlarmLogDlg.h"
#include "modules/transient/graphs/CLLTAnalGraph.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"
#include "modules/transient/sheet/CLLTModuleAnalSheet.h"
#include "modules/transient/sheet/CLLTShotHistoryPage.h"
#include "modules/transient/dialogs/CLLTSysAlarmDlg.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CRecordingDC.h"
#include "simulator/CShotGenerator.h"
#include "simulator/CSimScenario.h"
#include "modules/transient/shots/CShotEntry.h"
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
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>

using namespace programtest;

namespace {

using Round = CDRAVThread::Round;


// Volts of the simulated "QF" bridge for a casing pressure, at the K3's 2.5 V excitation.
double BridgeVolts(double psig)
{
    return psig * CSimScenarioBuilder::kPressureMvPerVPerPsi * 2.5 / 1000.0;
}

// The gun's echo on the acoustic channel from the depth `level` gives when the gun fires
// (asked once a shot); a quiet channel before it fires.
void EchoFrom(CSimScenario& scenario, const CShotGenerator::Params& p, std::function<double()> level)
{
    CSimScenarioBuilder::ShotFromLevel(scenario, p, std::move(level), 1e-4);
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
        WriteScenario();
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
    // The simulated gun's echo from 1800 ft.
    virtual void WriteScenario()
    {
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "Scenario", "acoustic"));
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "LiquidDepthFt", "1800"));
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
    // pulse wait gives up), and the next round ends it. While the shot's samples come, the
    // instrument runs at kShotSpeed with its stream held to kAhead samples beyond what the
    // shot's state machine has taken (a busy machine slows the shot down rather than
    // overrunning its ring); the rounds' own instrument work runs at the fixture's speed.
    static constexpr double kShotSpeed = 200.0;
    static constexpr int kAhead = 2000;
    Round Shoot()
    {
        Round r = W().RunRound();
        if (r == Round::kContinue && W().IsBusy() && W().GetShotTest()) {
            const double speed = CTimeScale::GetSpeed();
            CTimeScale::SetSpeed(kShotSpeed);
            EXPECT_TRUE(PumpUntil(
                [this] {
                    k3->HoldStreamAt(W().GetTotalSamples() + kAhead);
                    return !W().GetShotTest();
                },
                60))
                << "the shot never ended";
            CTimeScale::SetSpeed(speed);
            k3->HoldStreamAt(-1);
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

// A shut-in build-up on the simulated K3: the casing pressure and the level follow the
// simulator's build-up (its bottom-hole pressure on a semilog line of 80 psi a log cycle,
// a gas-free water column), each shot's echo from where the liquid stands when the gun fires.
// A day of logarithmic shots is saved, read again and analysed from the frame: the default
// MDH and Horner windows find the simulator's slope; the pages print through the frame's
// print command; leaving the step saves the data set with the test current.
struct DravBuildUp : DravRounds {
    static constexpr double kSlope = 80.0;      // psi per log cycle
    static constexpr double kTolerance = 0.1;   // of the slope
    std::shared_ptr<CBuildUpGenerator> buildUp;

    CBuildUpGenerator::Params Params() const
    {
        CBuildUpGenerator::Params p;
        p.casingPsig = 120.0;
        p.slopePsiPerCycle = kSlope;
        p.storageHours = 0.02;
        p.liquidDepthFt = 1800.0;
        p.pumpDepthFt = 3000.0;  // the formation: the pressure the analysis works out
        p.liquidGradient = calc::kWaterGradient * session->GetWellData()->GetWaterSG();
        if (session->GetWellData()->GetGasGravity() > 0.0)
            p.gasGravity = session->GetWellData()->GetGasGravity();  // as the scenario takes it
        // The annulus of 5 1/2 in casing around 2 7/8 in tubing.
        p.annulusFt3PerFt = std::numbers::pi / 4.0 * (4.892 * 4.892 - 2.875 * 2.875) / 144.0;
        return p;
    }
    void WriteScenario() override
    {
        const CBuildUpGenerator::Params p = Params();
        // Little noise: a fresh stream from its first sample for each reading repeats its noise.
        const SimulatorSettings keys = {{"Scenario", "buildup"},
                                        {"NoiseVolts", "0.000002"},
                                        {"BuildUpMode", "shutin"},
                                        {"CasingPsig", std::to_string(p.casingPsig)},
                                        {"SlopePsiPerCycle", std::to_string(p.slopePsiPerCycle)},
                                        {"StorageHours", std::to_string(p.storageHours)},
                                        {"LiquidDepthFt", std::to_string(p.liquidDepthFt)},
                                        {"PumpDepthFt", std::to_string(p.pumpDepthFt)},
                                        {"LiquidPsiPerFt", std::to_string(p.liquidGradient)}};
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", key, value));
        CWellData* well = session->GetWellData();
        well->m_pdoPumpDepth = p.pumpDepthFt;
        well->m_pdoCsgPressure = p.casingPsig;
        well->m_pdoKellyBushing = 0.0;
        well->m_pdoTbgOD = 2.875;
        well->m_pdoTbgID = 2.441;
        well->m_pdoCsgOD = 5.5;
        well->m_pdoCsgID = 4.892;
        // The scenario's annulus holds water: the well makes water and no oil (a pumped well
        // without an oil rate would be taken to hold oil in its annulus).
        well->m_pdoBOPD = 0.0;
        well->m_pdoBWPD = 50.0;
    }
    void SetUp() override
    {
        DravRounds::SetUp();
        if (HasFatalFailure())
            return;
        // What the scenario plays, for the expected values (the stepped clock's seconds are
        // the scenario's, both from 0); its gun fires with the echo from the level at the firing.
        buildUp = std::make_shared<CBuildUpGenerator>(Params());
    }
    // Logarithmic shots from START for the seconds, a round each 30 s of the stepped clock.
    void RunLogarithmic(double seconds)
    {
        a->m_Settings.logRate = 20;
        a->m_Settings.saveInterval = 4;
        Start();
        for (double t = 0.0; t < seconds; t += 30.0) {
            ASSERT_EQ(Shoot(), Round::kContinue) << t;
            CProgramClock::Advance(30.0);
        }
        mgr->OnStop();
    }
    void RunADay() { RunLogarithmic(24.0 * 3600.0); }
    // The setup shot: the gun fires on the simulated instrument before the series starts.
    void FireTheSetupShot()
    {
        CSimScenario* scenario = run->app->GetSimulator()->GetScenario();
        scenario->OnSolenoid(0.0);
        (void)scenario->Sample(15, 0, 1000.0);
        scenario->OnSolenoid(-1.0);
    }
    // AnalyseSaved with each page of the sheet shown once, as an operator leafing through it.
    CDravModuleAnalSheet* AnalyseSavedOnEveryPage()
    {
        CDravModuleAnalSheet* sheet = AnalyseSaved();
        for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
            sheet->SetActivePage(i);
            QApplication::processEvents();
        }
        return sheet;
    }
    // The series saved, let go and read again, then Analyze Test from the frame: its sheet.
    CDravModuleAnalSheet* AnalyseSaved()
    {
        EXPECT_EQ(session->SaveDataSet(), 1);
        mgr->ReleaseTest();
        EXPECT_EQ(session->ReloadDataSet(), 1);
        CTest* test = session->GetDataSet() ? session->GetDataSet()->FindTest("DRAV", "DRAV") : nullptr;
        if (!test)
            return nullptr;
        session->SetModule("DRAV");
        session->SetTest("DRAV", test);
        CMainFrame* frame = run->app->GetMainFrame();
        frame->GetWidget()->resize(1100, 780);
        frame->GetWidget()->show();
        Command(frame, CMainFrame::ID_ACQ_ANALYZE);
        EXPECT_EQ(Shown(), 4);
        return dynamic_cast<CDravModuleAnalSheet*>(frame->GetView()->GetSheet());
    }
};

TEST_F(DravBuildUp, ADayOfShutInBuildUpAnalysedFromTheFrameGivesTheSimulatorsSemilogSlope)
{
    RunADay();
    ASSERT_FALSE(HasFatalFailure());
    const int count = a->GetShotCount();
    ASSERT_GT(count, 40);
    for (int i = 0; i < count; ++i) {
        CShotEntry* shot = a->GetShotEntry(i);
        ASSERT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
        const double seconds = shot->GetElapsedMinutes() * 60.0;
        EXPECT_NEAR(shot->GetCasingPressure(), buildUp->CasingPressure(seconds), 1.0) << i;
        EXPECT_TRUE(shot->m_bLiquidLevelFound) << i;
        EXPECT_NEAR(shot->GetDepthToLiquid(false), buildUp->LiquidDepth(seconds), 25.0) << i;
    }

    // Saved, let go and read again, then Analyze Test.
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    auto* sheet = AnalyseSaved();
    ASSERT_NE(sheet, nullptr);
    CTest* test = session->GetTest("DRAV");
    ASSERT_NE(test, nullptr);
    CMainFrame* frame = run->app->GetMainFrame();
    CkovView* view = frame->GetView();
    CDRAVTestAnalysis* analysis = sheet->GetAnalysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(analysis->GetShotCount(), count);

    // The frame prints the page in front: the PDF, and a picture of it for a person.
    auto print = [&](const std::string& name, int pages) {
        const std::string pdf = OutputFolder() + "/" + name + ".pdf";
        std::filesystem::remove(pdf);
        view->SetPrintFile(pdf);
        Command(frame, CMainFrame::ID_FILE_PRINT);
        EXPECT_EQ(view->GetLastPagesPrinted(), pages) << name;
        EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0u, 1000u) << name;
        if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
            const std::string png = OutputFolder() + "/" + name;
            EXPECT_EQ(std::system(("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
            EXPECT_TRUE(std::filesystem::exists(png + ".png")) << name;
        }
    };
    auto show = [&]<class Page>(Page*& page) {
        page = nullptr;
        for (int i = 0; i < sheet->GetPageCount() && !page; ++i)
            page = dynamic_cast<Page*>(sheet->GetPageAt(i));
        if (page)
            sheet->SetActivePage(page);
        QApplication::processEvents();
        return page != nullptr;
    };
    CShotEntryTablePage* table = nullptr;
    ASSERT_TRUE(show(table));
    print("drav_report_program_table", (count + 44) / 45);

    struct Method {
        const char* name;
        CSemiLogAnalysis& fit;
    };
    CDravMDHPage* mdh = nullptr;
    ASSERT_TRUE(show(mdh));
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/drav_anal_program_mdh.png")));
    print("drav_report_program_mdh", 1);
    CDravHornerPage* horner = nullptr;
    ASSERT_TRUE(show(horner));
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/drav_anal_program_horner.png")));
    print("drav_report_program_horner", 1);
    // The level as well as the slope: the bottom-hole pressure of each shot is the scenario's
    // (psig; the analysis gives psia), within 25 psi: the analysis counts the few percent of gas
    // in the liquid column that the scenario leaves out (a day's shots stay within 13 psi).
    const double atmosphere = session->GetWellData()->GetAtmosphericPressure();
    for (int i = 0; i < count; ++i) {
        CShotEntry* shot = analysis->GetShotEntry(i);
        ASSERT_TRUE(shot->HasResults()) << i;
        const double bhp = buildUp->BottomHolePressure(shot->GetElapsedMinutes() * 60.0);
        EXPECT_NEAR(shot->m_dBHP - atmosphere, bhp, 25.0) << i;
    }
    for (const Method& m : {Method{"MDH", analysis->m_MDH}, Method{"Horner", analysis->m_Horner}}) {
        ASSERT_NE(m.fit.m_dSlope, kMissingValue) << m.name << " " << m.fit.m_strErrors;
        EXPECT_NEAR(m.fit.m_dSlope, kSlope, kTolerance * kSlope) << m.name;
    }

    // The selected shot's depth determination, for a shot that kept its trace.
    int kept = count - 1;
    while (kept > 0 && !analysis->GetShotEntry(kept)->KeepsTrace())
        --kept;
    ASSERT_EQ(analysis->SelectShot(kept), 1);
    CACUVelocityPage* depth = nullptr;
    ASSERT_TRUE(show(depth));
    EXPECT_EQ(analysis->m_nPrintLayout, 4);
    ASSERT_NE(depth->GetAnalysis(), nullptr);
    EXPECT_GT(depth->GetAnalysis()->m_Trace.n, 1500) << "the shot worked before the page shows it";
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/drav_anal_program_depth.png")));
    print("drav_report_program_depth", 1);
    {
        // Below the header: the shot's method line and its three graphs inside the page area.
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        CPrintInfo info;
        CTestAnalysis::BeginPrinting(&dc, &info);
        info.m_nCurPage = 1;
        analysis->PrintPage(&dc, &info);
        CTestAnalysis::SetPageLayout();
        const CRect page = CTestAnalysis::GetPrintRect();
        CTestAnalysis::EndPrinting();
        const auto method = std::find_if(dc.Texts().begin(), dc.Texts().end(), [](const CRecordingDC::Text& t) {
            return t.text.rfind("Analysis Method:   ", 0) == 0;
        });
        ASSERT_NE(method, dc.Texts().end());
        EXPECT_GT(method->text.size(), std::string("Analysis Method:   ").size());
        const auto graphs = dc.ShapesOf(CRecordingDC::ShapeKind::MetaFile);
        EXPECT_GE(graphs.size(), 2u);
        for (const auto& g : graphs) {
            EXPECT_GE(g.rect.left, page.left + 1440);
            EXPECT_LE(g.rect.right, page.right - 1440);
            EXPECT_LE(g.rect.top, page.top - 1440);
            EXPECT_GE(g.rect.bottom, page.bottom + 2880 - 45);
        }
    }

    // The editor's "Acquisition Info..." on that shot: its transducer and the series' instrument.
    CShotEntryTablePage* entries = nullptr;
    ASSERT_TRUE(show(entries));
    bool informed = false;
    run->script.QueueDialog([&](CDialog& editor) {
        ASSERT_EQ(dynamic_cast<CEditShotEntryDlg*>(&editor) != nullptr, true);
        EXPECT_EQ(dynamic_cast<CEditShotEntryDlg&>(editor).GetEntryIndex(), kept);
        run->script.QueueDialog([&](CDialog& info) {
            auto* sensorInfo = dynamic_cast<CAcuClassSensorInfoDlg*>(&info);
            ASSERT_NE(sensorInfo, nullptr);
            EXPECT_EQ(sensorInfo->GetTest(), test);
            ASSERT_NE(sensorInfo->GetAcqSet(), nullptr);
            EXPECT_EQ(sensorInfo->GetAcqSet()->GetName(), "SHOT");
            EXPECT_EQ(info.GetDlgItemText(CAcqInfoDlg::IDC_MODEL), test->GetInstrument());
            EXPECT_EQ(info.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_C1 + 1), "500.00");
            EXPECT_EQ(info.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_C1 + 3), " ") << "a coefficient it lacks";
            informed = true;
            QApplication::processEvents();
            EXPECT_TRUE(info.GetWidget()->grab().toImage().save(
                QString::fromStdString(OutputFolder() + "/drav_anal_program_acq_info.png")));
            info.EndDialog(IDOK);
        });
        editor.SendMessage(WM_COMMAND, MAKEWPARAM(CEditShotEntryDlg::IDC_ACQ_INFO, BN_CLICKED), 0);
        editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    entries->SendMessage(WM_COMMAND, MAKEWPARAM(CShotEntryTablePage::IDC_EDIT_ENTRY, BN_CLICKED), 0);
    EXPECT_TRUE(informed);

    // Reprocessing from that shot steps the bar once for each entry to the last, then hides it.
    run->script.QueueDialog([](CDialog& options) { options.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    entries->SendMessage(WM_COMMAND, MAKEWPARAM(CShotEntryTablePage::IDC_REPROCESS, BN_CLICKED), 0);
    int lower = -1, upper = -1;
    entries->GetProgress().GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, count - kept);
    EXPECT_EQ(entries->GetProgress().GetPos(), count - kept);
    EXPECT_FALSE(entries->GetProgress().IsWindowVisible());
    EXPECT_NEAR(analysis->m_MDH.m_dSlope, kSlope, kTolerance * kSlope) << "reprocessed alike";

    // Leaving the step takes the sheet down: the data set saved with the test current.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    EXPECT_NE(Shown(), 4);
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back =
        reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), session->GetWS_Mgr()->GetGroup(), file);
    ASSERT_NE(back, nullptr);
    CTest* stored = back->FindTest("DRAV", "DRAV");
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(stored->GetTestAnalysis(), nullptr);
    EXPECT_EQ(stored->GetTestAnalysis()->IsCurrent(), 1);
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
        const CShotGenerator::Params p = CShotGenerator::FromWell(*session->GetWellData(), level->load());
        EchoFrom(*scenario, p, [at = level] { return at->load(); });
        mgr = CLLTMgr::GetLLTMgr();
        ASSERT_NE(mgr, nullptr);
        mgr->GetWorker().SetRoundsByCaller(true);
        mgr->CreateSessionTest();
        a = mgr->GetTestAnalysis();
        ASSERT_NE(a, nullptr);
        a->m_Settings.scheduleType = 0;
        a->m_Settings.linearRate = 12.0;
        // The speed of sound in this well's gas, as the setup shot would have set it in place
        // of a new analysis' 1140 ft/s.
        a->m_Template.methodVelocity = p.velocity;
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
        EXPECT_NEAR(shot->m_dLiquidDepth, 2000.0 - 5.0 * minutes, 25.0) << i;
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


// The simulator's own build-up with nothing but its reservoir given: a permeability of 4 md
// behind the well record's 20 ft of pay, 50 BWPD of water (Bw 1.02, 0.8 cp) after 300 hours of
// production. Its gun fires by itself and the level it echoes from rises with the pressure;
// a day of shots analysed from the frame gives the reservoir back. With gas from the formation
// bubbling up the annulus the column is gaseous: the shot table's gaseous-column correction
// (on unless the operator leaves it out) gives the reservoir back, and without it the gas in
// the column counts as liquid and the lines come out steep.
struct ReservoirCase {
    const char* name;
    double annularGasMscfd;  // into the simulated annulus
    double liquidDepthFt;    // at the shut-in
    int correction;          // the shot table's gaseous-column correction
};

struct DravReservoir : DravBuildUp, ::testing::WithParamInterface<ReservoirCase> {
    static constexpr double kPermeability = 4.0;  // md
    // 162.6 x 50 x 1.02 x 0.8 / (4 x 20) = 82.9 psi a log cycle.
    static constexpr double kReservoirSlope = 162.6 * 50.0 * 1.02 * 0.8 / (kPermeability * 20.0);
    void WriteScenario() override
    {
        DravBuildUp::WriteScenario();
        const ReservoirCase& c = GetParam();
        // The slope, storage and liquid from the well and its reservoir, not from the section.
        const SimulatorSettings keys = {{"SlopePsiPerCycle", ""},
                                        {"StorageHours", ""},
                                        {"LiquidPsiPerFt", ""},
                                        {"PermeabilityMd", "4"},
                                        {"LiquidDepthFt", std::to_string(c.liquidDepthFt)},
                                        {"AnnularGasMscfd", std::to_string(c.annularGasMscfd)}};
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", key, value));
        CWellData* well = session->GetWellData();
        well->m_pdoWaterBw = 1.02;
        well->m_pdoWaterVisc = 0.8;
        well->m_pdoNetPay = 20.0;
        well->m_pdoWellBoreRadius = 0.3;
        well->m_pdoReservoirPorosity = 0.15;
        well->m_pdoTotalCompressibilty = 1e-5;
    }
    // What the scenario plays for this reservoir.
    CBuildUpGenerator Scenario() const
    {
        CBuildUpGenerator::Params p = Params();
        p.slopePsiPerCycle = kReservoirSlope;
        p.storageHours = CSimScenarioBuilder::kReservoirStorageHours;
        p.producingHours = 300.0;
        p.liquidDepthFt = GetParam().liquidDepthFt;
        p.annularGasMscfPerDay = GetParam().annularGasMscfd;
        return CBuildUpGenerator(p);
    }
};

TEST_P(DravReservoir, ADayOnTheSimulatorGivesTheReservoirsPermeabilityByHornerAndMDH)
{
    const ReservoirCase& c = GetParam();
    EXPECT_EQ(a->m_Settings.applyGasCorrection, 1) << "a new test corrects for a gaseous column";
    a->m_Settings.applyGasCorrection = c.correction;
    RunADay();
    ASSERT_FALSE(HasFatalFailure());
    const int count = a->GetShotCount();
    ASSERT_GT(count, 40);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(a->GetShotEntry(i)->GetError(), 0) << i;
        EXPECT_TRUE(a->GetShotEntry(i)->m_bLiquidLevelFound) << i;
    }
    // The level rose: the last shot's liquid stands well above the first's.
    EXPECT_LT(a->GetShotEntry(count - 1)->GetDepthToLiquid(false), a->GetShotEntry(0)->GetDepthToLiquid(false) - 50.0);
    auto* sheet = AnalyseSaved();
    ASSERT_NE(sheet, nullptr);
    CDRAVTestAnalysis* analysis = sheet->GetAnalysis();
    ASSERT_NE(analysis, nullptr);
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        sheet->SetActivePage(i);
        QApplication::processEvents();
    }
    struct Method {
        const char* name;
        CSemiLogAnalysis& fit;
    };
    const Method methods[] = {{"MDH", analysis->m_MDH}, {"Horner", analysis->m_Horner}};
    for (const Method& m : methods) {
        ASSERT_NE(m.fit.m_dSlope, kMissingValue) << m.name << " " << m.fit.m_strErrors;
        EXPECT_NEAR(m.fit.m_dSlope, kReservoirSlope, 0.05 * kReservoirSlope) << m.name;
        ASSERT_NE(m.fit.m_dKw, kMissingValue) << m.name << " " << m.fit.m_strErrors;
        EXPECT_NEAR(m.fit.m_dKw, kPermeability, 0.05 * kPermeability) << m.name;
    }
    // Shot by shot the column is the scenario's: its liquid fraction, the gas flowing in (the
    // table's afterflow) and the bottom-hole pressure (psig in the scenario, psia here).
    const CBuildUpGenerator scenario = Scenario();
    const double atmosphere = session->GetWellData()->GetAtmosphericPressure();
    for (int i = 0; i < count; ++i) {
        const CShotEntry* shot = analysis->GetShotEntry(i);
        const double seconds = shot->GetElapsedMinutes() * 60.0;
        EXPECT_NEAR(shot->m_dLiquidCorrection / 100.0, scenario.LiquidFraction(seconds), 0.01) << i;
        EXPECT_NEAR(shot->m_dGasAfterflow, c.annularGasMscfd, 0.1 * c.annularGasMscfd) << i;
        EXPECT_NEAR(shot->m_dBHP - atmosphere, scenario.BottomHolePressure(seconds), 8.0) << i;
    }
    if (c.correction == 1) {
        // Left out, the same shots read the gas in the column as liquid: the pressure rises too
        // fast with the level, the lines come out steep and the permeability low.
        analysis->m_Settings.applyGasCorrection = 0;
        analysis->Calculate(1);
        for (const Method& m : methods) {
            ASSERT_NE(m.fit.m_dKw, kMissingValue) << m.name << " " << m.fit.m_strErrors;
            EXPECT_LT(m.fit.m_dKw, 0.95 * kPermeability) << m.name << ": the gas in the column taken for liquid";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, DravReservoir,
                         ::testing::Values(ReservoirCase{"GasFreeWithoutCorrection", 0.0, 1800.0, 0},
                                           ReservoirCase{"GaseousWithCorrection", 3.0, 2400.0, 1}),
                         [](const ::testing::TestParamInfo<ReservoirCase>& info) { return info.param.name; });
} // namespace
namespace {
// A well making oil and water, its reservoir of 20 md (the simulator's own) behind 30 ft of
// pay: 100 BWPD (Bw 1.0, 0.8 cp) and 50 BOPD (Bo 1.2). The setup shot is fired and START
// comes 16 minutes later, as an operator who looks at the setup shot's depth first does; the
// series runs its logarithmic schedule to 507 minutes. The build-up counts from START, so
// the default Horner and MDH windows give the reservoir back.
struct DravSetupShotFirst : DravBuildUp {
    static constexpr double kPermeability = 20.0;  // md, the scenario's own
    // 162.6 x 100 x 1.0 x 0.8 / (20 x 30) = 21.7 psi a log cycle.
    static constexpr double kReservoirSlope = 162.6 * 100.0 * 1.0 * 0.8 / (kPermeability * 30.0);
    void WriteScenario() override
    {
        DravBuildUp::WriteScenario();
        const SimulatorSettings keys = {{"SlopePsiPerCycle", ""}, {"StorageHours", ""}, {"LiquidPsiPerFt", ""}};
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", key, value));
        CWellData* well = session->GetWellData();
        well->m_pdoBWPD = 100.0;
        well->m_pdoWaterBw = 1.0;
        well->m_pdoWaterVisc = 0.8;
        well->m_pdoBOPD = 50.0;
        well->m_pdoOilBo = 1.2;
        well->m_pdoNetPay = 30.0;
        well->m_pdoWellBoreRadius = 0.3;
        well->m_pdoReservoirPorosity = 0.15;
        well->m_pdoTotalCompressibilty = 1e-5;
    }
};

TEST_F(DravSetupShotFirst, StartSixteenMinutesAfterTheSetupShotGivesTheReservoirsPermeability)
{
    FireTheSetupShot();
    CProgramClock::Advance(16.0 * 60.0);
    RunLogarithmic(507.0 * 60.0);
    ASSERT_FALSE(HasFatalFailure());
    auto* sheet = AnalyseSavedOnEveryPage();
    ASSERT_NE(sheet, nullptr);
    CDRAVTestAnalysis* analysis = sheet->GetAnalysis();
    ASSERT_NE(analysis, nullptr);
    for (CSemiLogAnalysis* fit : {&analysis->m_MDH, &analysis->m_Horner}) {
        ASSERT_NE(fit->m_dKw, kMissingValue) << fit->m_strErrors;
        EXPECT_NEAR(fit->m_dSlope, kReservoirSlope, 0.1 * kReservoirSlope) << (fit == &analysis->m_MDH ? "MDH" : "Horner");
        EXPECT_NEAR(fit->m_dKw, kPermeability, 0.1 * kPermeability) << (fit == &analysis->m_MDH ? "MDH" : "Horner");
    }
}
} // namespace
namespace {
// The same reservoir behind a well pumped at 4000 ft above its formation at 5000 ft, casing at
// 100 psi, the liquid from 2400 ft, the section's 2 Mscf/D of gas up the annulus: nothing but
// Scenario set. START comes an hour after the setup shot and the logarithmic schedule runs to
// nine hours. The column rises for about two hours and then the gas pushes it down again, the
// casing still rising; the bottom-hole pressure keeps rising with the reservoir. Each shot's
// pressure reads the simulated formation's from the first minute on to within what the table's
// method resolves: its liquid fraction in steps of 1.7 psi here, the rate of rise smoothed from
// levels measured to a few feet, the gas in the column left out (about 1 psi).
struct DravPumpAboveFormation : DravBuildUp {
    static constexpr double kPermeability = 20.0;  // md, the scenario's own
    static constexpr double kReservoirSlope = 162.6 * 100.0 * 1.0 * 0.8 / (kPermeability * 30.0);
    void WriteScenario() override
    {
        const SimulatorSettings keys = {{"Scenario", "buildup"}, {"NoiseVolts", "0.000002"}};
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", key, value));
        CWellData* well = session->GetWellData();
        well->m_pdoDatumDepth = 5000.0;
        well->m_pdoPumpDepth = 4000.0;
        well->m_pdoCsgPressure = 100.0;
        well->m_pdoKellyBushing = 0.0;
        well->m_pdoTbgOD = 2.875;
        well->m_pdoTbgID = 2.441;
        well->m_pdoCsgOD = 5.5;
        well->m_pdoCsgID = 4.892;
        well->m_pdoBWPD = 100.0;
        well->m_pdoWaterBw = 1.0;
        well->m_pdoWaterVisc = 0.8;
        well->m_pdoBOPD = 50.0;
        well->m_pdoOilBo = 1.2;
        well->m_pdoNetPay = 30.0;
        well->m_pdoWellBoreRadius = 0.3;
        well->m_pdoReservoirPorosity = 0.15;
        well->m_pdoTotalCompressibilty = 1e-5;
    }
};

TEST_F(DravPumpAboveFormation, EightHoursOfShotsReadTheSimulatedFormationsPressure)
{
    const std::shared_ptr<CBuildUpGenerator> played =
        CSimScenarioBuilder::BuildUpWell(run->app->Profile(), session->GetWellData());
    // The setup shot, then START an hour later.
    FireTheSetupShot();
    CProgramClock::Advance(60.0 * 60.0);
    RunLogarithmic(540.0 * 60.0);
    ASSERT_FALSE(HasFatalFailure());
    auto* sheet = AnalyseSavedOnEveryPage();
    ASSERT_NE(sheet, nullptr);
    CDRAVTestAnalysis* analysis = sheet->GetAnalysis();
    ASSERT_NE(analysis, nullptr);
    const double atmosphere = session->GetWellData()->GetAtmosphericPressure();
    const int count = analysis->GetShotCount();
    ASSERT_GT(count, 40);
    EXPECT_GT(analysis->GetShotEntry(count - 1)->GetElapsedMinutes(), 8.0 * 60.0);
    // The column fell back from its highest for hours before the end.
    EXPECT_LT(played->HighestColumnSeconds(), 3.0 * 3600.0);
    std::string shots;
    double worst = 0.0;
    for (int i = 0; i < count; ++i) {
        const CShotEntry* shot = analysis->GetShotEntry(i);
        const double seconds = shot->GetElapsedMinutes() * 60.0;
        if (shot->IsPreShot() || seconds < 60.0)
            continue;
        ASSERT_NE(shot->m_dBHP, kMissingValue) << i;
        const double off = shot->m_dBHP - atmosphere - played->BottomHolePressure(seconds);
        worst = std::max(worst, std::fabs(off));
        char line[160];
        std::snprintf(line, sizeof line, "\n%7.1f min: BHP %8.2f psig, simulated %8.2f, level %7.1f (%7.1f) ft",
                      seconds / 60.0, shot->m_dBHP - atmosphere, played->BottomHolePressure(seconds),
                      shot->GetDepthToLiquid(false), played->LiquidDepth(seconds));
        shots += line;
    }
    // 2.6 psi at most in this run, before the fraction's step at two and a half hours.
    EXPECT_LT(worst, 3.0) << shots;
    for (CSemiLogAnalysis* fit : {&analysis->m_MDH, &analysis->m_Horner}) {
        const char* name = fit == &analysis->m_MDH ? "MDH" : "Horner";
        ASSERT_NE(fit->m_dKw, kMissingValue) << fit->m_strErrors;
        EXPECT_NEAR(fit->m_dSlope, kReservoirSlope, 0.03 * kReservoirSlope) << name << shots;
        EXPECT_NEAR(fit->m_dKw, kPermeability, 0.03 * kPermeability) << name;
    }
}
} // namespace
