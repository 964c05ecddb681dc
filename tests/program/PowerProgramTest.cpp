// A power test through the running program on the simulated instrument, as an operator takes
// it: Select Test on the power page, Acquire Data (the high-voltage warning answered), BEGIN
// and END over the cranks' turns, Save into a new data set, then Analyze Test: the power
// sheet's pages for the well, each to a picture, the run time and the counterbalance steps
// worked on its pages, and the report from the frame's print command.
#include "ProgramTestUtil.h"

#include "modules/dynamometer/DynoFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "modules/dynamometer/power/CPwrAcqPage.h"
#include "modules/dynamometer/power/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/CPwrTorquePage.h"
#include "platform/ui/CPropertySheet.h"
#include "selection/CSaveAcquiredDataSetDlg.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace programtest;

TEST(PowerProgram, APowerTestRecordedOnTheSimulatorIsAnalysedAndPrinted)
{
    Speed speed(15.0);
    StartedProgram run("power_sim", {"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode,
                       {{"Scenario", "dynamometer"}, {"Spm", "8"}, {"StrokeIn", "100"}});
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetShowAcousticModule(0);
    profile->SetShowDynModule(0);
    profile->SetShowPowerModule(1);
    ASSERT_TRUE(OpenNewWell("Kite 3"));
    CWellData* well = session->GetWellData();
    dynofixture::FillWell(*well);
    dynofixture::IdentifiedUnit(well->GetBeamPump());
    well->m_pdoMotorType = 0;
    well->m_pdoFullLoadAmps = 40;
    well->m_pdoVoltage = 480;
    well->m_pdoPowerCostConsumption = 5;
    well->m_pdoPowerCostDemand = 8;
    well->m_pdoRunTime = 24;
    well->m_pdoPhase = 3;
    well->m_pdoHerz = 60;

    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test: the power page
    ASSERT_EQ(Shown(), 2);
    ASSERT_EQ(session->GetModule(), "POWER");
    script.QueueSheet([](CPropertySheet& wizard) {
        for (int i = 1; i < wizard.GetPageCount(); ++i)
            wizard.PressButton(PSBTN_NEXT);
        wizard.PressButton(PSBTN_FINISH);
    });
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data
    ASSERT_EQ(Shown(), 3);
    auto* acq = dynamic_cast<CPwrModuleAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(acq, nullptr);
    auto* page = dynamic_cast<CPwrAcqPage*>(acq->GetPageAt(1));
    ASSERT_NE(page, nullptr);
    acq->SetActivePage(1);
    QApplication::processEvents();
    page->OnBegin();
    // Two turns of the cranks at 8 strokes a minute and 30 Hz: 450 samples.
    ASSERT_TRUE(uitest::WaitFor([&] { return acq->GetAcqSet()->FindChannel("POWER")->GetSignalCount() >= 450; },
                                30000));
    script.QueueDialog([](CDialog& d) {
        if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
            dlg->GetTestDescription().SetWindowText("Two turns");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    page->OnEnd();
    ASSERT_NE(session->GetDataSet(), nullptr);
    ASSERT_EQ(session->GetDataSet()->GetTestCount(), 1);
    CTest* saved = session->GetDataSet()->GetTest(0);
    EXPECT_EQ(saved->GetType(), "POWER");
    EXPECT_EQ(saved->GetDescription(), "Two turns");
    session->SetTest("POWER", saved);

    Command(frame, CMainFrame::ID_KEY_F2 + 4);  // F6 Analyze Test
    ASSERT_EQ(Shown(), 4);
    auto* sheet = dynamic_cast<CPwrModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    std::vector<std::string> tabs;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        tabs.push_back(sheet->GetPageAt(i)->GetCaption());
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs.front(), "Power/Current");
    EXPECT_EQ(tabs.back(), "Power Results");
    auto* analysis = dynamic_cast<CPwrTestAnalysis*>(saved->GetCurrentAnalysis());
    ASSERT_NE(analysis, nullptr);
    EXPECT_GT(analysis->GetSampleCount(), 0);
    frame->GetWidget()->resize(1100, 760);
    frame->GetWidget()->show();
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        sheet->SetActivePage(i);
        QApplication::processEvents();
        EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(
            QString::fromStdString(OutputFolder() + "/power_program_" + std::to_string(i + 1) + ".png")));
    }

    // Power Results: 8 hours typed over the day's 24 and Enter cut both energy costs to a
    // third; the demand cost stays.
    sheet->SetActivePage(2);
    QApplication::processEvents();
    auto* econ = dynamic_cast<CPwrAnalEconPage*>(sheet->GetActivePage());
    ASSERT_NE(econ, nullptr);
    const CPwrTestAnalysis::Economics day = analysis->GetEconomics();
    ASSERT_GT(day.cost, 0.0);
    CWnd* runTime = econ->GetDlgItem(CPwrAnalEconPage::IDC_RUN_TIME);
    runTime->SetFocus();
    runTime->SetWindowText("8");
    QTest::keyClick(runTime->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(well->m_pdoRunTime, 8.0);
    EXPECT_NEAR(analysis->GetEconomics().costGenCredit, day.costGenCredit / 3.0, 1e-9);
    EXPECT_NEAR(analysis->GetEconomics().cost, day.cost / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(analysis->GetEconomics().demandCost, day.demandCost);

    // Power Torque: Increase adds one step of counterbalance along the crank's sine and the
    // captions say Adjusted; Decrease takes it off again; Balance balances anew.
    sheet->SetActivePage(1);
    QApplication::processEvents();
    auto* torque = dynamic_cast<CPwrTorquePage*>(sheet->GetActivePage());
    ASSERT_NE(torque, nullptr);
    const auto press = [&](int id) {
        torque->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        QApplication::processEvents();
    };
    const auto caption = [&] { return torque->GetDlgItem(CBasePwrTorquePage::IDC_ADJ_UP_LABEL)->GetWindowText(); };
    const int n = analysis->GetStrokeSampleCount();
    ASSERT_GT(n, 4);
    const int quarter = n / 4;
    const double sine = std::sin(2.0 * std::numbers::pi * quarter / n);
    const double step = analysis->GetCBStep(), change = analysis->GetCBChange();
    ASSERT_GT(step, 0.0);
    const auto shift = [&] { return analysis->GetBalancedTorque()[quarter] - analysis->GetMeasuredTorque()[quarter]; };
    EXPECT_EQ(caption(), "Balanced Upstroke Peak");
    press(CBasePwrTorquePage::IDC_INCREASE);
    EXPECT_EQ(caption(), "Adjusted Upstroke Peak");
    EXPECT_NEAR(shift(), (change + step) * sine, 1e-9);
    press(CBasePwrTorquePage::IDC_DECREASE);
    EXPECT_NEAR(shift(), change * sine, 1e-9);
    press(CBasePwrTorquePage::IDC_BALANCE);
    EXPECT_EQ(caption(), "Balanced Upstroke Peak");
    const double larger = std::max(std::fabs(analysis->GetMeaUpPeak()), std::fabs(analysis->GetMeaDownPeak()));
    EXPECT_LE(std::fabs(analysis->GetBalUpPeak() - analysis->GetBalDownPeak()), 0.01 * larger);

    CkovView* view = frame->GetView();
    const std::string pdf = OutputFolder() + "/power_report_from_frame.pdf";
    view->SetPrintFile(pdf);
    frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_EQ(view->GetLastPagesPrinted(), 1);
    run.app->ExitInstance();
}
