// The simulated instrument as a new user meets it: started with /simulate and nothing in the
// profile, it plays the signals of the test chosen in Select Test (the acoustic shot fires,
// the pumping unit moves), and the Tools menu's "Simulated Instrument" shows its state.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/UiTestUtil.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace programtest;

namespace {

// The menu bar's item of the command.
QAction* MenuAction(CMainFrame* frame, UINT id)
{
    auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
    if (!window)
        return nullptr;
    for (QAction* top : window->menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->data().toUInt() == id)
                    return action;
    return nullptr;
}

} // namespace

TEST(SimulatorScenarioProgram, TheSignalsFollowTheChosenTestAndTheMenuShowsTheSwitch)
{
    Speed speed(15.0);
    StartedProgram run("simulator_scenario", {"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_NE(run.app->GetSimulator(), nullptr);
    ASSERT_FALSE(run.app->GetSimulator()->IsScenarioFixed());

    // The well the shot is taken in: the simulator reads its depths, joints and casing.
    ASSERT_TRUE(OpenNewWell("Hawk 9"));
    CWellData* well = session->GetWellData();
    well->m_pdoDatumDepth = 3000;
    well->m_pdoPumpDepth = 2800;
    well->m_pdoAvgJointLength = 31.5;
    well->m_pdoSG_Gas = 0.7;
    well->m_pdoCsgPressure = 100;
    CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->CreateSensor("PR2000", "QF");
    for (int i = 0; i < 3; ++i)
        sensor->SetCoefficient(i, i == 1 ? 500.0 : 0.0);
    CSensor_Mgr::GetSensor_Mgr()->SelectSensor("QF", "PR2000");

    // Acoustic: the shot fires and its liquid echo is found.
    Command(frame, CMainFrame::ID_KEY_F2 + 2);
    ASSERT_EQ(session->GetModule(), "ACCOUSTIC");
    Command(frame, CMainFrame::ID_KEY_F2 + 3);
    ASSERT_EQ(Shown(), 3);
    ASSERT_NE(run.app->GetSimulator(), nullptr);
    EXPECT_EQ(run.app->GetSimulator()->GetScenarioKind(), "acoustic");
    EXPECT_EQ(run.app->GetSimulator()->GetWell(), well);
    auto* acq = dynamic_cast<CAcuModuleAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(acq, nullptr);
    CAcuAcqPage* page = acq->GetAcqPage();
    ASSERT_TRUE(uitest::WaitFor([&] { return page->GetShownPressure() > 0.0 && page->GetBatteryVolts() > 0.0; },
                                20000));
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->SendMessage(CAcuAcqPage::WM_FIRE_OR_ABORT);
    ASSERT_TRUE(uitest::WaitFor([&] { return Shown() == 4; }, 30000));
    for (const std::string& box : script.BoxTexts())
        EXPECT_EQ(box.find("Was Not Detected"), std::string::npos) << box;
    auto* anal = dynamic_cast<CAcuModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(anal, nullptr);
    ASSERT_NE(anal->GetAnalysis(), nullptr);
    EXPECT_GT(anal->GetAnalysis()->m_Depth.md, 500.0);
    EXPECT_LT(anal->GetAnalysis()->m_Depth.md, 3000.0);

    // Dynamometer: the simulator starts again with the pumping unit's signals: the load on 10
    // rises and falls with the stroke.
    CProfileMgr::GetProfileMgr()->SetShowAcousticModule(0);
    CProfileMgr::GetProfileMgr()->SetShowDynModule(1);
    Command(frame, CMainFrame::ID_KEY_F2 + 2);
    ASSERT_EQ(session->GetModule(), "DYNAMOMETER");
    Command(frame, CMainFrame::ID_KEY_F2 + 3);
    ASSERT_EQ(Shown(), 3);
    CSimulatedInstrument* sim = run.app->GetSimulator();
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->GetScenarioKind(), "dynamometer");
    double low = 1e300, high = -1e300;
    for (int i = 0; i < 240; ++i) {  // one stroke at 8 strokes a minute, 30 samples a second
        const double v = sim->GetScenario()->Sample(10, i, 30.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GT(high - low, 1e-4) << "volts of load";

    // The Tools menu item shows the switch and turns it.
    QAction* item = MenuAction(frame, CMainFrame::ID_SIMULATED_INSTRUMENT);
    ASSERT_NE(item, nullptr);
    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // off Acquire Data, where the switch is free
    frame->UpdateControls();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    PumpPostedMessages();
    EXPECT_EQ(run.app->GetSimulator(), nullptr);
    frame->UpdateControls();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    PumpPostedMessages();
    EXPECT_NE(run.app->GetSimulator(), nullptr);
    frame->UpdateControls();
    EXPECT_TRUE(item->isChecked());
}
