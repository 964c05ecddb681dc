// One dynamometer card through the running program on the simulated instrument, as an
// operator records it: Select Test, Acquire Data, a timed minute at 30 Hz, Save into a new
// numbered data set; the saved test analysed for the simulator's strokes and speed, then
// Analyze Test on it.
#include "ProgramTestUtil.h"
#include "SimulatedLoadCell.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/acquisition/sheets/CDynHTAcqSheet.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "platform/sys/CTimeScale.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "simulator/CSimScenarioBuilder.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

} // namespace

TEST(DynamometerProgram, ATimedMinuteIsSavedAndAnalysedForTheSimulatorsStrokes)
{
    Speed speed(15.0);
    // The simulator's well: 8 strokes a minute, a 100-inch stroke.
    StartedProgram run("dyno_card", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                       {{"Scenario", "dynamometer"}, {"Spm", "8"}, {"StrokeIn", "100"}});
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileMgr::GetProfileMgr()->SetShowAcousticModule(0);
    CProfileMgr::GetProfileMgr()->SetShowDynModule(1);
    ASSERT_TRUE(OpenNewWell("Hawk 8"));
    CWellData* well = session->GetWellData();
    well->SetTubingGradientMethod("User");
    well->m_pdoUserTbgGrdntMthd = 0.433;
    well->m_pdoPumpDepth = 5000;
    well->m_pdoPlungerDia = 1.5;
    well->m_pdoTbgPressure = 50;
    well->m_pdoCsgPressure = 30;
    well->m_pdoPolishRodDia = 1.25;
    well->m_RodString.SetTaper(0, 5000, 1.0, "D");
    well->GetBeamPump().SetGeometryKind(1);
    well->GetBeamPump().SetStrokeLength(100.0);
    well->m_pdoAnchorDepth = 4900;
    // A horseshoe load cell calibrated to the simulator's bridges.
    ChooseSimulatedLoadCell("HT8800");

    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test: the dynamometer page
    ASSERT_EQ(Shown(), 2);
    ASSERT_EQ(session->GetModule(), "DYNAMOMETER");
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data
    ASSERT_EQ(Shown(), 3);
    auto* acq = dynamic_cast<CDynHTAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(acq, nullptr);
    ASSERT_NE(acq->GetAcqSet(), nullptr);
    // The tabs keep their captions beside every other part's texts.
    EXPECT_EQ(acq->GetPageAt(0)->GetCaption(), "Load");
    EXPECT_EQ(acq->GetPageAt(3)->GetCaption(), "Current");

    script.QueueDialog([](CDialog& d) {
        if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
            dlg->GetTestDescription().SetWindowText("First card");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    acq->GetPageAt(0)->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDynAcqChannelPage::IDC_TIMED_RECORD, BN_CLICKED), 0);
    // Key 8 ends the minute and the save dialog opens by itself.
    ASSERT_TRUE(uitest::WaitFor([&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == 1; },
                                30000));
    ASSERT_FALSE(script.Dialogs().empty());
    EXPECT_EQ(script.Dialogs().back(), CSaveAcquiredDataSetDlg::IDD) << "after the opening notice";
    CTest* saved = session->GetDataSet()->GetTest(0);
    EXPECT_EQ(saved->GetDescription(), "First card");
    for (const char* name : {"LOAD", "ACCEL", "POWER", "CURRENT"}) {
        const CChannel* ch = saved->FindAcqSet("DYNA")->FindChannel(name);
        ASSERT_NE(ch, nullptr) << name;
        EXPECT_EQ(ch->GetSignalCount(), 1800) << name << ": 30 Hz for 60 s";
    }
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    EXPECT_EQ(file, "Hawk 8.001");
    EXPECT_NE(acq->GetTest(), saved) << "a fresh test waits for the next recording";

    // The file read back, analysed: the simulator's 8 strokes a minute.
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells", file);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetTestCount(), 1);
    auto* analysis = dynamic_cast<CDynTestAnalysis*>(back->GetTest(0)->GetTestAnalysis());
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(analysis->Calculate(1), 1) << analysis->GetMessages();
    EXPECT_GE(analysis->GetStrokeCount(), 6);
    EXPECT_LE(analysis->GetStrokeCount(), 8);
    EXPECT_NEAR(analysis->GetAverageSpm(), 8.0, 0.2);

    Command(frame, CMainFrame::ID_KEY_F2 + 4);  // F6 Analyze Test
    EXPECT_EQ(Shown(), 4);
    EXPECT_NE(dynamic_cast<CDynModuleAnalSheet*>(frame->GetView()->GetSheet()), nullptr);
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/dynoanal_program.png")));
    run.app->ExitInstance();
}
