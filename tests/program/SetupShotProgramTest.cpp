// The setup shot of the pressure-transient and liquid-level-tracking sheets, fired from the
// running program's Acquire Data step on the simulated K3: the recorded shot becomes the
// test's pre shot and the sheet moves on; a gun that does not fire gives the pulse box and no
// entry; after a start the tracking sheet keeps its "Setup Shot" tab. A series started from
// the sheets keeps its completed shots when the main window is closed while it runs.
#include "ProgramPages.h"
#include "TransducerSteps.h"

#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/session/CProfileMgr.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/ui/lists/CListCtrl.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/pages/CDravPage.h"
#include "welleditor/pages/CWellborePage.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/transient/acquisition/CDravAcqShotPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/analysis/CSemiLogAnalysis.h"
#include "modules/transient/sheet/CDravModuleAnalSheet.h"
#include "modules/transient/sheet/CShotEntryTablePage.h"
#include "modules/transient/dialogs/CDravExportDlg.h"
#include "io/dos/CExport_Mgr.h"
#include "platform/sys/files/PathUtil.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"
#include "modules/transient/acquisition/CLLTAcqShotPage.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"
#include "framework/controls/CControlManager.h"
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CBuildUpGenerator.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "platform/sys/CProgramClock.h"
#include "simulator/CSimulatedInstrument.h"
#include "modules/transient/series/CBkgSchedThread.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

using namespace programtest;

namespace {

// The ways out of the program: the main window closed as its title bar's button closes it
// (QWidget::close()), File > Exit, and the desktop session's end as the toolkit delivers it
// (the session manager's "die" sends the application a Quit event).
enum class WayOut { CloseTheWindow, FileExit, SessionEnd };

struct SetupShot : ::testing::Test {
    std::unique_ptr<StartedProgram> run;
    CSession_Mgr* session = nullptr;
    CMainFrame* frame = nullptr;

    // The program on the simulated K3 with the scenario, a well of the formation depth and,
    // for the pressure transient, a casing-pressure transducer of 500 psi per mV/V.
    void Begin(const char* scenario, double formationFt, bool transducer)
    {
        run = std::make_unique<StartedProgram>(
            std::string("setup-shot-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
            std::vector<std::string>{"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode);
        ASSERT_EQ(run->started, 1);
        frame = run->app->GetMainFrame();
        session = CSession_Mgr::GetSession_Mgr();
        files::CreateFolder(files::WorkspaceFolder() + "MyWells");
        ASSERT_EQ(session->NewWellFile("Setup 1"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        session->GetWellData()->m_pdoDatumDepth = formationFt;
        session->GetWellData()->m_pdoCsgPressure = 150.0;
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "Scenario", scenario));
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "LiquidDepthFt", "1800"));
        ASSERT_TRUE(run->app->Profile().WriteProfileString("Simulator", "CasingPsig", "150"));
        run->app->RemoveSimulator();
        ASSERT_TRUE(run->app->InstallSimulator("Model K3", false));
        if (transducer) {
            CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->CreateSensor("PR2000", "QF");
            for (int i = 0; i < 3; ++i)
                sensor->SetCoefficient(i, i == 1 ? 500.0 : 0.0);
            CSensor_Mgr::GetSensor_Mgr()->SelectSensor("QF", "PR2000");
        }
        CTimeScale::SetSpeed(40.0);
    }
    void TearDown() override
    {
        CTimeScale::SetSpeed(1.0);
        if (run && run->started)
            run->app->ExitInstance();
        run.reset();
    }
    // Acquire Data for the module's session test.
    template <class Sheet>
    Sheet* AcquireData(const char* module)
    {
        session->SetModule(module);
        Command(frame, CMainFrame::ID_KEY_F2 + 3);
        auto* sheet = dynamic_cast<Sheet*>(frame->GetView()->GetSheet());
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }
    // Shows the page and waits until FIRE is enabled (the link up, the monitor running).
    static bool ReadyToFire(CPropertySheet& sheet, CBaseShotAcqPage* page)
    {
        sheet.SetActivePage(page);
        return uitest::WaitFor([&] { return page->GetDlgItem(CBaseShotAcqPage::IDC_FIRE)->IsWindowEnabled() != 0; },
                               20000);
    }
    // Acquire Data of a new pressure-transient test, its setup-shot page ready to fire.
    CDravAcqShotPage* DravSetupPage(CDravModuleAcqSheet*& sheet)
    {
        CDravMgr::GetDravMgr()->CreateSessionTest();
        sheet = AcquireData<CDravModuleAcqSheet>("DRAV");
        auto* page = sheet ? dynamic_cast<CDravAcqShotPage*>(sheet->GetSetupShotPage()) : nullptr;
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_EQ(sheet->GetPageIndex(page), 1);
            EXPECT_TRUE(ReadyToFire(*sheet, page));
        }
        return page;
    }
    // The sheet's third page is the liquid-level page in the mode on the selected shot's test,
    // the manager's active page.
    static void ExpectSeriesPageOnTheShot(CPropertySheet& sheet, int mode, CTest* shot, void* active)
    {
        auto* level = dynamic_cast<CSelectFluidLevelPage*>(sheet.GetPage(2));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetSeriesMode(), mode);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(level->GetTest(), shot);
        EXPECT_EQ(active, level);
        EXPECT_NE(dynamic_cast<CACUVelocityPage*>(sheet.GetPage(3)), nullptr);
    }
    // The way out taken from inside the program's message loop, the loop run until it ends,
    // and the shut-down after it.
    void EndTheProgram(WayOut way)
    {
        QWidget* window = frame->GetWidget();
        bool taken = false;
        QTimer::singleShot(0, [&] {
            switch (way) {
            case WayOut::CloseTheWindow: taken = window->close(); break;
            case WayOut::FileExit: taken = ProgramDriver::Menu(frame, CMainFrame::ID_APP_EXIT); break;
            case WayOut::SessionEnd: {
                QEvent quit(QEvent::Quit);
                taken = QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                break;
            }
            }
        });
        const int code = ProgramDriver::RunLoopToItsEnd();
        ASSERT_TRUE(taken);
        ASSERT_EQ(code, 0) << "the program did not end";
        EXPECT_FALSE(window->isVisible());
        run->app->ExitInstance();
        run->started = 0;
        frame = nullptr;
        session = nullptr;
    }
    // The data-set file as the program started again on the same home reads it.
    std::unique_ptr<CDataSet> ReadBack(const std::string& group, const std::string& fileName)
    {
        run->app.reset();
        run->app = std::make_unique<CkovApp>(HiddenOn(QDate(2026, 6, 1), &run->steps));
        run->started = run->app->InitInstance({});
        if (!run->started)
            return nullptr;
        session = CSession_Mgr::GetSession_Mgr();
        frame = run->app->GetMainFrame();
        return session->GetDataSet_Mgr()->LoadDataSet(files::WorkspaceFolder(), group, fileName);
    }
    void Picture(const std::string& name)
    {
        frame->GetWidget()->resize(1000, 760);
        frame->GetWidget()->show();
        QApplication::processEvents();
        EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name)));
    }
};

TEST_F(SetupShot, APressureTransientSetupShotIsThePreShotWithItsCasingPressure)
{
    Begin("acoustic", 3000.0, true);
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    CDravModuleAcqSheet* sheet = nullptr;
    CDravAcqShotPage* page = DravSetupPage(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetInstructions(), CDravAcqShotPage::kInstructions);
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetBatteryVolts() > 0.0; }, 20000));
    Picture("drav_acq_setup_shot.png");
    const double battery = page->GetBatteryVolts();

    page->SendMessage(CBaseShotAcqPage::WM_FIRE_OR_ABORT);
    ASSERT_TRUE(uitest::WaitFor([&] { return mgr->HasSetupShot() == 1; }, 30000));
    CShotEntry* shot = mgr->GetTestAnalysis()->GetShotEntry(0);
    EXPECT_EQ(shot->m_nKind, CShotEntry::kPreShot);
    EXPECT_EQ(shot->GetStatus(), 7);
    EXPECT_EQ(shot->GetError(), 0) << shot->GetErrorText();
    EXPECT_NEAR(shot->GetCasingPressure(), 150.0, 3.0);
    // The PR2000 has no temperature bridge (range class 2): no transducer temperature is measured.
    EXPECT_EQ(shot->m_dTransducerTemp, kMissingValue);
    EXPECT_DOUBLE_EQ(shot->m_dBatteryVoltage, battery);
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    ExpectSeriesPageOnTheShot(*sheet, CAcuShotSource::kModeTransient, mgr->GetTestAnalysis()->GetShotDataSet(0),
                              mgr->GetActivePage());
    EXPECT_EQ(page->GetShotGraphRescales(), 1);
    EXPECT_FALSE(CDA_Mgr::GetDA_Mgr()->IsConnected());
    CTest* trace = shot->GetAttachedTest();
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->GetDescription(), "Pressure Transient Test");
    EXPECT_GE(trace->FindChannelById("SHOT", 15)->GetSignalCount(), 1500 + 9009);
    EXPECT_TRUE(shot->m_bLiquidLevelFound);
}

// A real click as the windowing system delivers it: to the window, at the widget's middle.
void RealClick(QWidget* target)
{
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(window, target->rect().center()));
    QApplication::processEvents();
}

// The operator clicks into the setup shot's depth and leaves the page without typing; the
// series then selects its first shot, which lets the setup shot's test go, and END is
// clicked with that field still the last one focused. Nothing of the page stayed bound to
// the freed shot: no box about a field never typed in, and the focus moving on writes
// nothing (under AddressSanitizer a write through a freed object stops the test).
TEST_F(SetupShot, EndingASeriesLeftFromTheDepthPageTouchesNoFreedShot)
{
    Begin("acoustic", 3000.0, true);
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    CDravModuleAcqSheet* sheet = nullptr;
    CDravAcqShotPage* page = DravSetupPage(sheet);
    ASSERT_NE(page, nullptr);
    CDRAVTestAnalysis* a = mgr->GetTestAnalysis();
    a->m_Settings.autoShowRecent = 1;
    a->m_Settings.deltaMin = 3600;
    page->SendMessage(CBaseShotAcqPage::WM_FIRE_OR_ABORT);
    ASSERT_TRUE(uitest::WaitFor([&] { return mgr->HasSetupShot() == 1 && sheet->GetActiveIndex() == 2; }, 30000));
    frame->GetWidget()->resize(1000, 760);
    uitest::ShowActive(frame->GetWidget());

    auto* depth = dynamic_cast<CACUVelocityPage*>(sheet->GetPage(3));
    ASSERT_NE(depth, nullptr);
    sheet->SetActivePage(depth);
    QApplication::processEvents();
    QWidget* field = depth->GetDlgItem(CACUVelocityPage::IDC_DEPTH)->GetWidget();
    uitest::Focus(field);
    ASSERT_NE(CControlManager::GetFocusControl(), nullptr);

    CDravAcqCtrlPage* progress = sheet->GetProgressPage();
    sheet->SetActivePage(progress);
    QApplication::processEvents();
    EXPECT_EQ(CControlManager::GetControlCount(depth), 0u) << "controls left bound to the setup shot";
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    ASSERT_TRUE(uitest::WaitFor(
        [&] {
            return a->GetShotCount() >= 2 && !mgr->GetCurrentShot() && a->GetShotEntry(1)->GetStatus() == 7;
        },
        60000));
    EXPECT_EQ(a->GetSelectedShotIndex(), 1);
    EXPECT_EQ(a->GetShotEntry(0)->GetAttachedTest(), nullptr) << "the setup shot's test was let go";

    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    uitest::Focus(field);
    uitest::Focus(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    for (const auto& box : run->script.Boxes())
        EXPECT_EQ(box.text.find("can contain only numeric characters"), std::string::npos) << box.text;
    mgr->OnStop();
}

// A pressure-transient series started from the Progress page after its setup shot, its
// first scheduled shot acquiring on the simulated K3; the test then makes the instrument's
// acoustic channel slow (each sample waits on `Slow`). A timer on the user-interface thread
// notes the longest time the event loop went without answering.
struct SlowInstrumentStop : SetupShot {
    struct Slow {
        std::mutex lock;
        std::condition_variable changed;
        int sampleMs = 0;        // each sample takes this long
        bool held = false;       // each sample waits until let go
        void Set(int ms, bool hold)
        {
            std::lock_guard<std::mutex> g(lock);
            sampleMs = ms;
            held = hold;
            changed.notify_all();
        }
        void Sample()
        {
            std::unique_lock<std::mutex> g(lock);
            if (sampleMs > 0)
                changed.wait_for(g, std::chrono::milliseconds(sampleMs), [this] { return sampleMs == 0; });
            changed.wait_for(g, std::chrono::seconds(60), [this] { return !held; });
        }
    };
    std::shared_ptr<Slow> slow = std::make_shared<Slow>();
    CDravMgr* mgr = nullptr;
    CDravModuleAcqSheet* sheet = nullptr;
    CDravAcqCtrlPage* progress = nullptr;
    QTimer beat;
    std::chrono::steady_clock::time_point lastBeat;
    std::chrono::milliseconds longestGap{0};

    void TearDown() override
    {
        slow->Set(0, false);
        beat.stop();
        if (mgr && mgr->IsBackgroundActive())
            mgr->OnStop();
        if (mgr)
            uitest::WaitFor([this] { return !mgr->GetWorker().IsEnding(); }, 60000);
        SetupShot::TearDown();
    }
    // The setup shot, START, and the first scheduled shot's acquisition running.
    void StartSeries()
    {
        Begin("acoustic", 3000.0, true);
        mgr = CDravMgr::GetDravMgr();
        CDravAcqShotPage* page = DravSetupPage(sheet);
        ASSERT_NE(page, nullptr);
        mgr->GetTestAnalysis()->m_Settings.deltaMin = 3600;
        page->SendMessage(CBaseShotAcqPage::WM_FIRE_OR_ABORT);
        ASSERT_TRUE(uitest::WaitFor([&] { return mgr->HasSetupShot() == 1 && sheet->GetActiveIndex() == 2; }, 30000));
        frame->GetWidget()->resize(1000, 760);
        uitest::ShowActive(frame->GetWidget());
        progress = sheet->GetProgressPage();
        sheet->SetActivePage(progress);
        QApplication::processEvents();
        RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
        ASSERT_EQ(mgr->IsBackgroundActive(), 1);
        ASSERT_TRUE(uitest::WaitFor(
            [&] { return mgr->GetCurrentShot() && mgr->GetCurrentShot()->GetStatus() >= 3 && mgr->GetWorker().IsBusy(); },
            60000));
        CSimScenario* scenario = run->app->GetSimulator()->GetScenario();
        scenario->SetGenerator(15, [s = slow](int64_t, double) {
            s->Sample();
            return 0.0;
        });
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [this] {
            const auto now = std::chrono::steady_clock::now();
            longestGap = std::max(longestGap, std::chrono::duration_cast<std::chrono::milliseconds>(now - lastBeat));
            lastBeat = now;
        });
        lastBeat = std::chrono::steady_clock::now();
        beat.start();
    }
};

// END while the instrument's samples come slowly: the window keeps answering while the series
// lets the instrument go, and the stop ends with the shot aborted and the link down.
TEST_F(SlowInstrumentStop, EndWhileTheSamplesComeSlowlyKeepsTheWindowAnsweringAndEnds)
{
    StartSeries();
    ASSERT_FALSE(HasFatalFailure());
    CShotEntry* shot = mgr->GetCurrentShot();
    slow->Set(5, false);
    // The instrument falls behind the program's clock, and the status bar says so.
    EXPECT_TRUE(uitest::WaitFor(
        [&] { return frame->GetStatusText().find("s behind the program's clock") != std::string::npos; }, 5000))
        << frame->GetStatusText();
    EXPECT_EQ(frame->GetStatusText().rfind(CkovApp::SimulatorStatusText("Model K3") + ": ", 0), 0u);
    longestGap = std::chrono::milliseconds(0);
    lastBeat = std::chrono::steady_clock::now();
    const auto clicked = std::chrono::steady_clock::now();
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(CBkgSchedThread::kStopWaitSeconds + 2));
    uitest::WaitFor([] { return false; }, 50);
    EXPECT_LT(longestGap.count(), 1000) << "the window went unanswered";
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_FALSE(mgr->GetWorker().IsEnding());
    EXPECT_FALSE(mgr->GetWorker().IsBusy());
    EXPECT_EQ(shot->GetError(), 7) << shot->GetErrorText();
    EXPECT_FALSE(CDA_Mgr::GetDA_Mgr()->IsConnected());
    for (const auto& box : run->script.Boxes())
        EXPECT_EQ(box.text.find("did not stop"), std::string::npos) << box.text;
    // Nothing streams any more: the status bar names the instrument alone again.
    EXPECT_TRUE(uitest::WaitFor([&] { return frame->GetStatusText() == CkovApp::SimulatorStatusText("Model K3"); }, 3000))
        << frame->GetStatusText();
}

// END while the instrument does not answer at all: after the wait the operator is told, the
// window was never left unanswered, a new START is refused until the instrument has let go,
// and once it answers the stop finishes by itself.
TEST_F(SlowInstrumentStop, AStopThatDoesNotEndInSecondsIsToldAndFinishedWhenTheInstrumentAnswers)
{
    StartSeries();
    ASSERT_FALSE(HasFatalFailure());
    CShotEntry* shot = mgr->GetCurrentShot();
    slow->Set(0, true);
    uitest::WaitFor([] { return false; }, 300);
    longestGap = std::chrono::milliseconds(0);
    lastBeat = std::chrono::steady_clock::now();
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    uitest::WaitFor([] { return false; }, 50);
    EXPECT_LT(longestGap.count(), 1000) << "the window went unanswered";
    ASSERT_FALSE(run->script.Boxes().empty());
    EXPECT_NE(run->script.Boxes().back().text.find("did not stop within 5 seconds"), std::string::npos)
        << run->script.Boxes().back().text;
    EXPECT_EQ(mgr->IsBackgroundActive(), 0);
    EXPECT_TRUE(mgr->GetWorker().IsEnding());
    const size_t boxes = run->script.Boxes().size();
    EXPECT_EQ(mgr->StartBackgroundAcq(), 0);
    ASSERT_EQ(run->script.Boxes().size(), boxes + 1);
    EXPECT_EQ(run->script.Boxes().back().text, CBkgSchedThread::kStillStoppingText);

    slow->Set(0, false);
    ASSERT_TRUE(uitest::WaitFor([&] { return !mgr->GetWorker().IsEnding(); }, 30000));
    EXPECT_FALSE(mgr->GetWorker().IsBusy());
    EXPECT_EQ(shot->GetError(), 7) << shot->GetErrorText();
    EXPECT_FALSE(CDA_Mgr::GetDA_Mgr()->IsConnected());
}

// The window closed while a stop still waits for an instrument that does not answer: the
// program's end waits for the worker to let the instrument go, then finishes the stop, before
// it frees anything the worker used; the shot cut short is kept with its error.
TEST_F(SlowInstrumentStop, AProgramClosedWhileTheStopStillWaitsEndsOnceTheInstrumentAnswers)
{
    StartSeries();
    ASSERT_FALSE(HasFatalFailure());
    const int shots = mgr->GetTestAnalysis()->GetShotCount();  // the setup shot and the one acquiring
    slow->Set(0, true);
    uitest::WaitFor([] { return false; }, 300);
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    ASSERT_TRUE(mgr->GetWorker().IsEnding());
    const std::string group = session->GetWS_Mgr()->GetGroup();
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    mgr = nullptr;  // deleted by the shut-down
    beat.stop();
    // The instrument answers again a second after the close.
    std::thread answers([s = slow] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        s->Set(0, false);
    });
    EndTheProgram(WayOut::CloseTheWindow);
    answers.join();
    ASSERT_FALSE(HasFatalFailure());

    std::unique_ptr<CDataSet> dataSet = ReadBack(group, file);
    ASSERT_NE(dataSet, nullptr);
    auto* a = dynamic_cast<CDRAVTestAnalysis*>(dataSet->FindTest("DRAV", "DRAV")->GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetShotCount(), shots);
    EXPECT_EQ(a->GetShotEntry(0)->GetError(), 0);
    EXPECT_EQ(a->GetShotEntry(shots - 1)->GetError(), 7) << a->GetShotEntry(shots - 1)->GetErrorText();
}

// The general scenario's gun never fires (its casing holds still): 120 s of waiting, the box,
// the monitor again and no entry. A record of 30,000 samples or more is never rescaled.
TEST_F(SetupShot, AGunThatDoesNotFireGivesThePulseBoxAndNoEntry)
{
    Begin("general", 10000.0, false);
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    CDravModuleAcqSheet* sheet = nullptr;
    CDravAcqShotPage* page = DravSetupPage(sheet);
    ASSERT_NE(page, nullptr);
    page->SendMessage(CBaseShotAcqPage::WM_FIRE_OR_ABORT);
    EXPECT_EQ(page->GetRecordLength(), 30030);
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == CBaseShotAcqPage::kWaitingForPulse; }, 10000));
    EXPECT_FALSE(page->OnKillActive()) << "the page is not left during a shot";
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetState() == CBaseShotAcqPage::kMonitoring; }, 30000));
    ASSERT_FALSE(run->script.Boxes().empty());
    EXPECT_EQ(run->script.Boxes().back().text,
              "SHOT PULSE Was Not Dectected!\n\nWaited 120.00 seconds for the detection of PULSE.");
    EXPECT_EQ(mgr->GetTestAnalysis()->GetShotCount(), 0);
    EXPECT_EQ(page->GetShotGraphRescales(), 0);
}

// The tracking setup shot: a record as long as the test's acquisition time, only the battery
// on the entry; after the start the tab stays.
TEST_F(SetupShot, ALiquidLevelTrackingSetupShotAndTheTabKeptAfterStart)
{
    Begin("acoustic", 3000.0, false);
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    mgr->CreateSessionTest();
    mgr->GetTestAnalysis()->m_dAcqTime = 6.0;
    auto* sheet = AcquireData<CLLTModuleAcqSheet>("LIQLEVTRACK");
    ASSERT_NE(sheet, nullptr);
    auto* page = dynamic_cast<CLLTAcqShotPage*>(sheet->GetSetupShotPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ReadyToFire(*sheet, page));
    EXPECT_EQ(page->GetInstructions(), CLLTAcqShotPage::kInstructions);
    EXPECT_FALSE(page->GetDlgItem(CBaseShotAcqPage::IDC_PRESSURE)->IsWindowVisible());
    page->SendMessage(CBaseShotAcqPage::WM_FIRE_OR_ABORT);
    EXPECT_EQ(page->GetRecordLength(), 6000);
    ASSERT_TRUE(uitest::WaitFor([&] { return mgr->HasSetupShot() == 1; }, 30000));
    CLLTShotEntry* shot = mgr->GetTestAnalysis()->GetShotEntry(0);
    EXPECT_EQ(shot->GetStatus(), 7);
    EXPECT_NE(shot->m_dBatteryVoltage, kMissingValue);
    EXPECT_EQ(shot->GetAttachedTest()->GetDescription(), "Liquid Level Track");
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    ExpectSeriesPageOnTheShot(*sheet, CAcuShotSource::kModeTracking, mgr->GetTestAnalysis()->GetShotDataSet(0),
                              mgr->GetActivePage());
    Picture("llt_acq_after_setup_shot.png");

    CLLTAcqCtrlPage* progress = sheet->GetProgressPage();
    sheet->SetActivePage(progress);
    progress->OnStart();
    EXPECT_EQ(mgr->IsBackgroundActive(), 1);
    EXPECT_EQ(sheet->GetPageIndex(page), 1);
    progress->OnStop();
}

// A newcomer's series on the simulator as it comes: an empty home, `/simulate` and no simulator
// keys, and everything typed as the pages ask, through the real events only. The pressure
// transient module is shown (Options > User Help Level); a new well (Base Wellfile, New) gets
// 5000 ft of 2 7/8 in tubing in 5 1/2 in 17 lb casing (picked from the casing table) pumped at
// 4000 ft on the Wellbore page, the formation depth, 100 psig on the casing and 100 BWPD on
// the Conditions page (the production date asked for is taken as offered), and Bw 1.0, 0.8 cp,
// 30 ft of pay, a 0.3 ft wellbore, porosity 0.15 and a total compressibility of 1e-5 /psi (in
// the page's unit, 1/psi E-6) on the pressure transient page; with `Production::WaterAndOil`
// also 50 BOPD with Bo 1.2. The casing transducer PT2000 is made on Setup with the
// coefficients the README names (C1 0, C2 500, C3 0). Acquire Data restarts the simulator on
// the series' build-up and this well; the setup shot is fired from its page and START clicked
// on the Progress page some simulated minutes later.
struct SeriesAsItComes : SetupShot {
    static constexpr double kSpeed = 100.0;
    std::unique_ptr<Speed> speed;

    enum class Production { Water, WaterAndOil };
    // A value typed into a field of a well-data page, taken with the key, and what the well
    // record then holds.
    struct Typed {
        int field;
        const char* text;
        Qt::Key take;
        double CWellData::*member;
        double value;
    };

    std::vector<Typed> typed;  // what BeginAsItComes typed into the well's pages
    std::string netPayText;    // the net pay as typed

    void TearDown() override
    {
        if (CDravMgr* drav = CDravMgr::GetDravMgr(); drav && drav->IsBackgroundActive())
            drav->OnStop();
        if (CLLTMgr* llt = CLLTMgr::GetLLTMgr(); llt && llt->IsBackgroundActive())
            llt->StopBackgroundAcq();
        speed.reset();
        SetupShot::TearDown();
    }
    // The well of the level-tracking test, with its water alone or with oil, and its net pay
    // (ft) as typed.
    void BeginAsItComes(Production production = Production::Water, double netPayFt = 30.0)
    {
        run = std::make_unique<StartedProgram>(
            std::string("series-as-it-comes-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
            std::vector<std::string>{"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode);
        ASSERT_EQ(run->started, 1);
        ASSERT_TRUE(run->app->Profile().GetProfileString("Simulator", "Scenario", "").empty());
        frame = run->app->GetMainFrame();
        session = CSession_Mgr::GetSession_Mgr();
        frame->GetWidget()->resize(1000, 760);
        uitest::ShowActive(frame->GetWidget());
        ASSERT_NO_FATAL_FAILURE(ShowTransientModule());
        ASSERT_NO_FATAL_FAILURE(TypeWell(production == Production::WaterAndOil, netPayFt));
        CSensor* sensor = NewPressureTransducer(frame, run->script);
        ASSERT_NE(sensor, nullptr) << ::testing::PrintToString(run->script.BoxTexts());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sensor->GetCoefficient(i), i == 1 ? 500.0 : 0.0) << "C" << i + 1;
        EXPECT_EQ(CSensor_Mgr::GetSensor_Mgr()->GetSelectedSensorName("QF"), "PT2000");
        ExpectTheTypedWell();
        EXPECT_EQ(run->script.BoxTexts(), std::vector<std::string>{});
        EXPECT_EQ(run->script.Dialogs().size(), 6u)
            << "notice, help level, new well, casing table, production date, new transducer";
        speed = std::make_unique<Speed>(kSpeed);
    }
    // Options > User Help Level: "Pressure Transient Test" checked, OK.
    void ShowTransientModule()
    {
        ProgramDriver::OnNextDialog(run->script, [](CDialog& d) {
            ASSERT_EQ(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_DRAV), BST_UNCHECKED);
            ProgramDriver::Click(d, CHelpLevel_Dlg::IDC_DRAV);
            ProgramDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(ProgramDriver::Menu(frame, CMainFrame::ID_USER_HELP_LEVEL));
        ASSERT_EQ(CProfileMgr::GetProfileMgr()->GetShowDravModule(), 1);
    }
    // The values typed into the page's fields, in order.
    template <class Page>
    void TypeInto(const std::vector<Typed>& values)
    {
        auto* page = ShowPage<Page>(frame);
        ASSERT_NE(page, nullptr);
        for (const Typed& t : values) {
            QWidget* field = ProgramDriver::Item(*page, t.field);
            ASSERT_NE(field, nullptr) << t.field;
            ProgramDriver::TypeOver(field, t.text);
            ProgramDriver::Key(frame->GetWidget(), t.take);
        }
    }
    // Base Wellfile (F3): the well made with its dialog and typed into its pages, each value
    // typed noted.
    void TypeWell(bool oil, double netPayFt)
    {
        char pay[32];
        std::snprintf(pay, sizeof pay, "%g", netPayFt);
        netPayText = pay;
        ProgramDriver::Key(frame->GetWidget(), Qt::Key_F3);
        auto* files = ShowPage<CWellFileMgmtPage>(frame);
        ASSERT_NE(files, nullptr);
        ProgramDriver::OnNextDialog(run->script, [](CDialog& d) {
            ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewWellFileDlg::IDC_NAME), "Build 4");
            ProgramDriver::Click(d, IDOK);
        });
        ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
        CWellData* well = session->GetWellData();
        ASSERT_NE(well, nullptr) << ::testing::PrintToString(run->script.BoxTexts());

        // The casing from the casing table, the 17 lb row of 5 1/2 in.
        auto* wellbore = ShowPage<CWellborePage>(frame);
        ASSERT_NE(wellbore, nullptr);
        ProgramDriver::OnNextDialog(run->script, [](CDialog& d) {
            auto& dlg = static_cast<CPipeSelectionDlg&>(d);
            ProgramDriver::Click(d, CPipeSelectionDlg::IDC_TABLE);
            QTreeWidget* rows = dlg.GetList()->Tree();
            QTreeWidgetItem* row = nullptr;
            for (int r = 0; r < rows->topLevelItemCount() && !row; ++r)
                if (rows->topLevelItem(r)->text(0) == "5.5" && rows->topLevelItem(r)->text(2) == "17.00")
                    row = rows->topLevelItem(r);
            ASSERT_NE(row, nullptr);
            ProgramDriver::ClickRow(rows, row);
            ProgramDriver::Click(d, IDOK);
        });
        ProgramDriver::Click(*wellbore, CWellborePage::IDC_CASING_TABLE);
        const std::vector<Typed> wellboreValues = {
            {CWellborePage::IDC_TUBING_OD, "2.875", Qt::Key_Return, &CWellData::m_pdoTbgOD, 2.875},
            {CWellborePage::IDC_KB, "0", Qt::Key_Return, &CWellData::m_pdoKellyBushing, 0.0},
            {CWellborePage::IDC_PUMP_DEPTH, "4000", Qt::Key_Tab, &CWellData::m_pdoPumpDepth, 4000.0},
        };
        ASSERT_NO_FATAL_FAILURE(TypeInto<CWellborePage>(wellboreValues));

        // The first rate asks for the production date: the date offered is taken.
        ProgramDriver::OnNextDialog(run->script, [](CDialog& d) { ProgramDriver::Click(d, IDOK); });
        const std::vector<Typed> conditionsValues = {
            {CConditionsPage::IDC_DATUM_DEPTH, "5000", Qt::Key_Return, &CWellData::m_pdoDatumDepth, 5000.0},
            {CConditionsPage::IDC_CASING_PRESSURE, "100", Qt::Key_Return, &CWellData::m_pdoCsgPressure, 100.0},
            {CConditionsPage::IDC_OIL, oil ? "50" : "0", Qt::Key_Return, &CWellData::m_pdoBOPD, oil ? 50.0 : 0.0},
            {CConditionsPage::IDC_WATER, "100", Qt::Key_Tab, &CWellData::m_pdoBWPD, 100.0},
        };
        ASSERT_NO_FATAL_FAILURE(TypeInto<CConditionsPage>(conditionsValues));

        std::vector<Typed> reservoirValues = {
            {CDravPage::IDC_WATER_BW, "1.0", Qt::Key_Return, &CWellData::m_pdoWaterBw, 1.0},
            {CDravPage::IDC_WATER_VISC, "0.8", Qt::Key_Return, &CWellData::m_pdoWaterVisc, 0.8},
            {CDravPage::IDC_NET_PAY, netPayText.c_str(), Qt::Key_Return, &CWellData::m_pdoNetPay, netPayFt},
            {CDravPage::IDC_RADIUS, "0.3", Qt::Key_Return, &CWellData::m_pdoWellBoreRadius, 0.3},
            {CDravPage::IDC_POROSITY, "0.15", Qt::Key_Return, &CWellData::m_pdoReservoirPorosity, 0.15},
            // The page asks for the compressibility in 1/psi E-6.
            {CDravPage::IDC_COMPRESSIBILITY, "10", Qt::Key_Tab, &CWellData::m_pdoTotalCompressibilty, 1e-5},
        };
        if (oil)
            reservoirValues.insert(reservoirValues.begin(),
                                   Typed{CDravPage::IDC_OIL_BO, "1.2", Qt::Key_Return, &CWellData::m_pdoOilBo, 1.2});
        ASSERT_NO_FATAL_FAILURE(TypeInto<CDravPage>(reservoirValues));
        EXPECT_EQ(ShowPage<CDravPage>(frame)->GetDlgItemText(CDravPage::IDC_COMPRESSIBILITY_UNIT), "1/psi E-6");

        for (const std::vector<Typed>* values : {&wellboreValues, &conditionsValues, &std::as_const(reservoirValues)})
            typed.insert(typed.end(), values->begin(), values->end());
    }
    // The well record, once its pages have gone, holds each value typed, the tubing's nominal
    // ID and the casing row's.
    void ExpectTheTypedWell() const
    {
        const CWellData* well = session->GetWellData();
        ASSERT_NE(well, nullptr);
        for (const Typed& t : typed)
            EXPECT_DOUBLE_EQ(well->*t.member, t.value) << "typed " << t.text << " into " << t.field;
        EXPECT_DOUBLE_EQ(well->m_pdoTbgID, 2.441);
        EXPECT_DOUBLE_EQ(well->m_pdoCsgOD, 5.5);
        EXPECT_DOUBLE_EQ(well->m_pdoCsgID, 4.892);
    }
    // Fires the setup shot from the sheet's page and waits until it is the test's pre shot.
    template <class Sheet, class Mgr>
    static bool FireSetupShot(Sheet& sheet, Mgr& mgr)
    {
        auto* page = dynamic_cast<CBaseShotAcqPage*>(sheet.GetSetupShotPage());
        if (!page || !ReadyToFire(sheet, page))
            return false;
        RealClick(page->GetDlgItem(CBaseShotAcqPage::IDC_FIRE)->GetWidget());
        return uitest::WaitFor([&] { return mgr.HasSetupShot() == 1 && sheet.GetActiveIndex() == 2; }, 60000);
    }
    // The clock of a series between its shots: while no shot is on its way, a multiple of
    // kSpeed that leaves kLeadSeconds of real time to the next shot (at most kBetweenShots
    // times real time), so the clock is back at kSpeed before the shot is due; kSpeed while a
    // shot is on its way or the next one's time is not known. Each shot runs and is timed as
    // at kSpeed throughout; the hours between the shots pass in seconds.
    static constexpr double kBetweenShots = 5000.0;
    static constexpr double kLeadSeconds = 0.1;
    template <class Mgr, class Analysis>
    static void PaceBetweenShots(Mgr& mgr, Analysis& a)
    {
        double speed = kSpeed;
        if (!mgr.GetCurrentShot() && !mgr.IsAcquiringShot() && !mgr.GetWorker().IsBusy())
            speed = std::clamp(mgr.GetSchedule().SecondsToNext(a.m_Settings) / kLeadSeconds, kSpeed, kBetweenShots);
        CTimeScale::SetSpeed(speed);
    }
    // The program clock runs on for the simulated seconds.
    static void Wait(double seconds)
    {
        const double until = CProgramClock::Monotonic() + seconds;
        uitest::WaitFor([until] { return CProgramClock::Monotonic() >= until; }, static_cast<int>(seconds * 1000.0));
    }
};

// Level tracking: START five simulated minutes after the setup shot, a shot every five
// minutes for an hour, END: each shot's liquid level lies within one joint of where the
// simulator's build-up has the liquid when the gun fires.
TEST_F(SeriesAsItComes, LevelTrackingFindsTheSimulatedLevelWithinAJoint)
{
    BeginAsItComes();
    ASSERT_FALSE(HasFatalFailure());
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    mgr->CreateSessionTest();
    auto* sheet = AcquireData<CLLTModuleAcqSheet>("LIQLEVTRACK");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(run->app->GetSimulator()->GetScenarioKind(), "buildup");
    ASSERT_TRUE(FireSetupShot(*sheet, *mgr));
    Wait(5.0 * 60.0);
    CLLTTestAnalysis* a = mgr->GetTestAnalysis();
    a->m_Settings.scheduleType = 0;
    a->m_Settings.linearRate = 12.0;
    CLLTAcqCtrlPage* progress = sheet->GetProgressPage();
    sheet->SetActivePage(progress);
    QApplication::processEvents();
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    ASSERT_TRUE(uitest::WaitFor(
        [&] {
            PaceBetweenShots(*mgr, *a);
            const int n = a->GetShotCount();
            return n > 1 && a->GetShotEntry(n - 1)->GetElapsedMinutes() >= 60.0 && !mgr->GetCurrentShot();
        },
        120000))
        << a->GetShotCount();
    CTimeScale::SetSpeed(kSpeed);
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 0);

    // What the simulator plays for this well, from its START.
    const std::shared_ptr<CBuildUpGenerator> played =
        CSimScenarioBuilder::BuildUpWell(run->app->Profile(), session->GetWellData());
    const double joint = session->GetWellData()->GetAvgJointLength();
    ASSERT_GT(joint, 20.0);
    const int count = a->GetShotCount();
    EXPECT_GE(count, 12);
    for (int i = 1; i < count; ++i) {
        CLLTShotEntry* shot = a->GetShotEntry(i);
        ASSERT_EQ(shot->GetError(), 0) << i;
        ASSERT_TRUE(shot->m_bLiquidLevelFound) << i;
        const double seconds = shot->GetElapsedMinutes() * 60.0;
        EXPECT_NEAR(shot->GetDepthToLiquid(false), played->LiquidDepth(seconds), joint) << i << " at " << seconds << " s";
    }
    EXPECT_LT(a->GetShotEntry(count - 1)->GetDepthToLiquid(false), a->GetShotEntry(1)->GetDepthToLiquid(false))
        << "the level rose";
}

// Level tracking after a build-up on the same well, as a newcomer runs them: the build-up's
// setup shot, START, five simulated minutes, END, its BHP export looked at; then the tracking
// test's Acquire Data. The
// simulated well starts again for the new kind of test, so the tracking setup shot sees the
// producing well its series starts from; a new tracking test reads the setup shot's depth at
// its starting velocity (Depth Determination shows "Acoustic Velocity"), within a
// joint of the simulated level and of the first series shot.
TEST_F(SeriesAsItComes, ALevelTrackingSetupShotAfterABuildUpIsTheProducingWellsLevel)
{
    BeginAsItComes(Production::WaterAndOil);
    ASSERT_FALSE(HasFatalFailure());
    CDravMgr* drav = CDravMgr::GetDravMgr();
    drav->CreateSessionTest();
    auto* dravSheet = AcquireData<CDravModuleAcqSheet>("DRAV");
    ASSERT_NE(dravSheet, nullptr);
    ASSERT_TRUE(FireSetupShot(*dravSheet, *drav));
    CDravAcqCtrlPage* dravProgress = dravSheet->GetProgressPage();
    dravSheet->SetActivePage(dravProgress);
    QApplication::processEvents();
    RealClick(dravProgress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    ASSERT_EQ(drav->IsBackgroundActive(), 1);
    Wait(5.0 * 60.0);
    ASSERT_TRUE(uitest::WaitFor([&] { return !drav->GetCurrentShot(); }, 20000));
    RealClick(dravProgress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    ASSERT_EQ(drav->IsBackgroundActive(), 0);

    // F6, Shot Entries, "Export BHP Data...", Standard BHP Format, Export: the file chooser
    // opens in the export folder (a newcomer's is his home), looked at and cancelled.
    Command(frame, CMainFrame::ID_KEY_F6);
    auto* analysis = dynamic_cast<CDravModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(ProgramDriver::ClickTab(analysis->GetWidget(), "Shot Entries"));
    auto* table = dynamic_cast<CShotEntryTablePage*>(analysis->GetActivePage());
    ASSERT_NE(table, nullptr);
    ProgramDriver::OnNextDialog(run->script, [&](CDialog& d) {
        ASSERT_EQ(d.IsDlgButtonChecked(CDravExportDlg::IDC_STANDARD), 1);
        run->script.QueueFile(std::nullopt);
        ProgramDriver::Click(d, IDOK);
        ProgramDriver::Click(d, IDCANCEL);
    });
    ProgramDriver::Click(*table, CShotEntryTablePage::IDC_EXPORT);
    ASSERT_EQ(run->script.FileChooserStarts().size(), 1u);
    EXPECT_EQ(run->script.FileChooserStarts().back(), CExport_Mgr::GetExport_Mgr()->GetExportPath());
    EXPECT_EQ(CExport_Mgr::GetExport_Mgr()->GetExportPath(), path::WithSeparator(std::getenv("HOME")));

    // F4, the tracking test, F5.
    Command(frame, CMainFrame::ID_KEY_F2 + 2);
    CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    mgr->CreateSessionTest();
    auto* sheet = AcquireData<CLLTModuleAcqSheet>("LIQLEVTRACK");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(std::isfinite(run->app->GetSimulator()->GetScenario()->GetSeriesStart()))
        << "the build-up's shut-in carried over";
    const std::shared_ptr<CBuildUpGenerator> played =
        CSimScenarioBuilder::BuildUpWell(run->app->Profile(), session->GetWellData());
    const double joint = session->GetWellData()->GetAvgJointLength();
    ASSERT_TRUE(FireSetupShot(*sheet, *mgr));
    ASSERT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), "Depth Determination"));
    auto* depthPage = dynamic_cast<CACUVelocityPage*>(sheet->GetPage(3));
    ASSERT_NE(depthPage, nullptr);
    auto* method = qobject_cast<QComboBox*>(ProgramDriver::Item(*depthPage, CACUVelocityPage::IDC_METHOD));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->currentText().toStdString(), "Acoustic Velocity");
    CLLTTestAnalysis* a = mgr->GetTestAnalysis();
    // The depth the shot list shows for the setup shot.
    const double setupDepth = a->GetShotEntry(0)->m_dLiquidDepth;
    EXPECT_NEAR(setupDepth, played->LiquidDepth(0.0), joint);
    EXPECT_NEAR(std::stod(depthPage->GetDlgItemText(CACUVelocityPage::IDC_DEPTH)), setupDepth, 0.1);

    // The Progress list shows it before START; START at once: the first series shot sees the
    // well still producing.
    CLLTAcqCtrlPage* progress = sheet->GetProgressPage();
    ASSERT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), "Progress"));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%6.1f", setupDepth);
    EXPECT_EQ(progress->GetList()->GetItemText(0, 2), shown);
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    ASSERT_TRUE(uitest::WaitFor([&] { return a->GetShotCount() > 1 && !mgr->GetCurrentShot(); }, 30000));
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 0);
    ASSERT_TRUE(a->GetShotEntry(1)->m_bLiquidLevelFound);
    EXPECT_NEAR(a->GetShotEntry(1)->GetDepthToLiquid(false), setupDepth, joint);
}

// A pressure build-up as a newcomer runs it: the well of the level-tracking test making 50 BOPD
// (Bo 1.2) beside its 100 BWPD from 10 ft of pay, typed into its pages, the setup shot fired
// from its page, START clicked six simulated minutes later, the logarithmic schedule a new test
// has, END after eight hours, F6. The simulator's reservoir is 20 md:
// 162.6 x 100 x 1.0 x 0.8 / (20 x 10) = 65 psi a log cycle, which the Horner and MDH lines give
// back with their default windows. (The gaseous column's liquid fraction comes in steps of
// about 0.0016 from its curve, some 1.7 psi at this column: a tenth of a thinner pay's 22 psi
// cycle, a fortieth of this one's.)
TEST_F(SeriesAsItComes, ABuildUpGivesTheReservoirsPermeabilityByHornerAndMDH)
{
    constexpr double kPayFt = 10.0;
    BeginAsItComes(Production::WaterAndOil, kPayFt);
    ASSERT_FALSE(HasFatalFailure());
    constexpr double kPermeability = 20.0;
    const double slope = 162.6 * 100.0 * 1.0 * 0.8 / (kPermeability * kPayFt);
    // What the simulator plays for this well from START (the analysis later writes its own
    // results into the well record).
    const std::shared_ptr<CBuildUpGenerator> played =
        CSimScenarioBuilder::BuildUpWell(run->app->Profile(), session->GetWellData());
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    mgr->CreateSessionTest();
    auto* sheet = AcquireData<CDravModuleAcqSheet>("DRAV");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(run->app->GetSimulator()->GetScenarioKind(), "buildup");
    ASSERT_TRUE(FireSetupShot(*sheet, *mgr));
    Wait(6.0 * 60.0);
    CDRAVTestAnalysis* a = mgr->GetTestAnalysis();
    EXPECT_EQ(a->m_Settings.scheduleType, 1) << "a new test shoots on the logarithmic schedule";
    CDravAcqCtrlPage* progress = sheet->GetProgressPage();
    sheet->SetActivePage(progress);
    QApplication::processEvents();
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 1);
    constexpr double kEndMinutes = 480.0;
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(uitest::WaitFor(
        [&] {
            PaceBetweenShots(*mgr, *a);
            const int n = a->GetShotCount();
            return n > 1 && a->GetShotEntry(n - 1)->GetElapsedMinutes() >= kEndMinutes && !mgr->GetCurrentShot();
        },
        900000))
        << a->GetShotCount();
    CTimeScale::SetSpeed(kSpeed);
    std::printf("%d shots in %.0f simulated minutes: %.1f s\n", a->GetShotCount(), kEndMinutes,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    RealClick(progress->GetDlgItem(CShotProgressPage::IDC_STOP)->GetWidget());
    ASSERT_EQ(mgr->IsBackgroundActive(), 0);

    // F6: the analysis of the test just recorded, each of its pages shown.
    Command(frame, CMainFrame::ID_KEY_F6);
    auto* analysis = dynamic_cast<CDravModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(analysis, nullptr);
    for (int i = 0; i < analysis->GetPageCount(); ++i) {
        analysis->SetActivePage(i);
        QApplication::processEvents();
    }
    CDRAVTestAnalysis* result = analysis->GetAnalysis();
    ASSERT_NE(result, nullptr);
    // The shots against the simulated well, for a person reading a failure.
    std::string shots;
    const double joint = session->GetWellData()->GetAvgJointLength();
    for (int i = 0; i < result->GetShotCount(); ++i) {
        const CShotEntry* shot = result->GetShotEntry(i);
        const double seconds = shot->GetElapsedMinutes() * 60.0;
        char line[260];
        const CBuildUpGenerator::Annulus an = played->AnnulusAt(seconds);
        std::snprintf(line, sizeof line, "\n%8.2f min: level %7.1f ft (played %7.1f), casing %7.2f (played %7.2f), BHP %8.2f (played %8.2f) f %.4f (%.4f) r %.4f (%.4f)",
                      shot->GetElapsedMinutes(), shot->GetDepthToLiquid(false), played->LiquidDepth(seconds),
                      shot->GetCasingPressure(), played->CasingPressure(seconds), shot->m_dBHP, played->BottomHolePressure(seconds),
                      shot->m_dLiquidCorrection / 100.0, an.liquidFraction, shot->m_dBuildUpRate, an.risePsiPerMin);
        shots += line;
        if (i > 0)
            EXPECT_EQ(shot->GetError(), 0) << i;
        // A shot's time is its schedule's and its gun fires a little later: on the sped-up clock
        // that is some simulated seconds, tens of feet of level in the first seconds after START
        // (more in a slower build), a foot or two from the first minutes on.
        if (seconds >= 60.0)
            EXPECT_NEAR(shot->GetDepthToLiquid(false), played->LiquidDepth(seconds), joint) << i;
    }
    for (CSemiLogAnalysis* fit : {&result->m_MDH, &result->m_Horner}) {
        const char* name = fit == &result->m_MDH ? "MDH" : "Horner";
        ASSERT_NE(fit->m_dKw, kMissingValue) << name << " " << fit->m_strErrors;
        EXPECT_NEAR(fit->m_dSlope, slope, 0.1 * slope) << name << shots;
        EXPECT_NEAR(fit->m_dKw, kPermeability, 0.1 * kPermeability) << name;
    }
    Picture("drav_buildup_as_it_comes.png");
}

// Every way out of the program while a series runs, during a shot or between two. The program
// ends through its shut-down, which stops the series before it frees anything the series uses
// (under AddressSanitizer a read of a freed shot entry or analysis stops the test), and the
// data-set file, read by the program started again, holds every shot completed before the end
// with its shot file.
enum class SeriesKind { PressureTransient, LevelTracking };
struct SeriesEnd {
    const char* name;
    SeriesKind kind;
    bool duringAShot;
    WayOut way;
};

void PrintTo(const SeriesEnd& c, std::ostream* os)
{
    *os << c.name;
}

struct ProgramEndedDuringASeries : SeriesAsItComes, ::testing::WithParamInterface<SeriesEnd> {
    // What the operator saw of a completed shot before the end.
    struct Completed {
        double minutes;
        std::string file;
    };
    std::vector<Completed> completed;
    std::string group, dataSetFile;

    // The setup shot from its page, START on the Progress page and the first scheduled shot
    // done; with during, MANUAL and that shot acquiring. The shot list as it then stands is
    // noted.
    template <class Sheet, class Mgr>
    void RunSeries(Mgr& mgr, Sheet& sheet, bool during)
    {
        ASSERT_TRUE(FireSetupShot(sheet, mgr));
        auto* a = mgr.GetTestAnalysis();
        // One scheduled shot an hour: none comes after START's first unless asked for.
        a->m_Settings.scheduleType = 0;
        a->m_Settings.linearRate = 1.0;
        a->m_Settings.deltaMin = 3600;
        auto* progress = sheet.GetProgressPage();
        sheet.SetActivePage(progress);
        QApplication::processEvents();
        RealClick(progress->GetDlgItem(CShotProgressPage::IDC_START)->GetWidget());
        ASSERT_EQ(mgr.IsBackgroundActive(), 1);
        auto done = [&](int n) {
            return a->GetShotCount() >= n && !mgr.GetCurrentShot() && a->GetShotEntry(n - 1)->GetStatus() == 7;
        };
        ASSERT_TRUE(uitest::WaitFor([&] { return done(2); }, 60000)) << a->GetShotCount();
        for (int i = 0; i < a->GetShotCount(); ++i) {
            const auto* shot = a->GetShotEntry(i);
            ASSERT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
            completed.push_back({shot->GetElapsedMinutes(), shot->GetShotFileName()});
            EXPECT_FALSE(completed.back().file.empty()) << i << " keeps its trace";
        }
        if (during) {
            CWnd* manual = progress->GetDlgItem(CShotProgressPage::IDC_MANUAL);
            ASSERT_TRUE(uitest::WaitFor([&] { return manual->IsWindowEnabled() != 0; }, 20000));
            RealClick(manual->GetWidget());
            ASSERT_TRUE(uitest::WaitFor(
                [&] {
                    return mgr.GetCurrentShot() && mgr.GetCurrentShot()->GetStatus() >= 3 && mgr.GetWorker().IsBusy();
                },
                60000));
        }
        group = session->GetWS_Mgr()->GetGroup();
        dataSetFile = session->GetDataSet_Mgr()->GetFileName();
    }
    template <class Analysis>
    void ExpectCompletedShotsKept(CDataSet& dataSet, const char* module, const char* subType, bool during)
    {
        CTest* test = dataSet.FindTest(module, subType);
        ASSERT_NE(test, nullptr);
        auto* a = dynamic_cast<Analysis*>(test->GetTestAnalysis());
        ASSERT_NE(a, nullptr);
        const int kept = static_cast<int>(completed.size());
        // The shot the end cut short is kept as far as it came.
        ASSERT_EQ(a->GetShotCount(), kept + (during ? 1 : 0));
        const std::string folder = files::WorkspaceFolder() + group + "/";
        for (int i = 0; i < kept; ++i) {
            const auto* shot = a->GetShotEntry(i);
            EXPECT_EQ(shot->GetError(), 0) << i;
            EXPECT_DOUBLE_EQ(shot->GetElapsedMinutes(), completed[static_cast<size_t>(i)].minutes) << i;
            EXPECT_EQ(shot->GetShotFileName(), completed[static_cast<size_t>(i)].file) << i;
            EXPECT_TRUE(files::Exists(folder + shot->GetShotFileName())) << shot->GetShotFileName();
        }
    }
};

TEST_P(ProgramEndedDuringASeries, StopsTheSeriesFirstAndKeepsEveryCompletedShot)
{
    const SeriesEnd& c = GetParam();
    const bool transient = c.kind == SeriesKind::PressureTransient;
    Begin("acoustic", 3000.0, transient);
    ASSERT_FALSE(HasFatalFailure());
    frame->GetWidget()->resize(1000, 760);
    uitest::ShowActive(frame->GetWidget());
    if (transient) {
        CDravMgr* mgr = CDravMgr::GetDravMgr();
        mgr->CreateSessionTest();
        auto* sheet = AcquireData<CDravModuleAcqSheet>("DRAV");
        ASSERT_NE(sheet, nullptr);
        ASSERT_NO_FATAL_FAILURE(RunSeries(*mgr, *sheet, c.duringAShot));
    } else {
        CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
        mgr->CreateSessionTest();
        mgr->GetTestAnalysis()->m_dAcqTime = 6.0;
        auto* sheet = AcquireData<CLLTModuleAcqSheet>("LIQLEVTRACK");
        ASSERT_NE(sheet, nullptr);
        ASSERT_NO_FATAL_FAILURE(RunSeries(*mgr, *sheet, c.duringAShot));
    }
    const size_t dialogs = run->script.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(EndTheProgram(c.way));
    EXPECT_EQ(run->script.BoxTexts(), std::vector<std::string>{}) << "asked on the way out";
    EXPECT_EQ(run->script.Dialogs().size(), dialogs) << "asked on the way out";

    std::unique_ptr<CDataSet> dataSet = ReadBack(group, dataSetFile);
    ASSERT_NE(dataSet, nullptr) << group << "/" << dataSetFile;
    if (transient)
        ExpectCompletedShotsKept<CDRAVTestAnalysis>(*dataSet, CDravMgr::kModuleKey, "DRAV", c.duringAShot);
    else
        ExpectCompletedShotsKept<CLLTTestAnalysis>(*dataSet, CLLTMgr::kModuleKey, "LLT", c.duringAShot);
}

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramEndedDuringASeries,
    ::testing::Values(SeriesEnd{"PressureTransientClosedDuringAShot", SeriesKind::PressureTransient, true, WayOut::CloseTheWindow},
                      SeriesEnd{"PressureTransientClosedBetweenShots", SeriesKind::PressureTransient, false, WayOut::CloseTheWindow},
                      SeriesEnd{"LevelTrackingClosedDuringAShot", SeriesKind::LevelTracking, true, WayOut::CloseTheWindow},
                      SeriesEnd{"LevelTrackingClosedBetweenShots", SeriesKind::LevelTracking, false, WayOut::CloseTheWindow},
                      SeriesEnd{"PressureTransientExitBetweenShots", SeriesKind::PressureTransient, false, WayOut::FileExit},
                      SeriesEnd{"LevelTrackingSessionEndDuringAShot", SeriesKind::LevelTracking, true, WayOut::SessionEnd}),
    [](const ::testing::TestParamInfo<SeriesEnd>& info) { return std::string(info.param.name); });

} // namespace
