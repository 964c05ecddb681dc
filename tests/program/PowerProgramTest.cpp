// A power test through the running program on the simulated instrument, as an operator takes
// it: Select Test on the power page, Acquire Data (the high-voltage warning answered), BEGIN
// and END over the cranks' turns, Save into a new data set, then Analyze Test: the power
// sheet's pages for the well (the errors of an incomplete well, the constant-power pages of a
// record without strokes, the RotaFlex unit's torque page), each to a picture under
// test-output/dyno_power/, the run time, the step sliders, the cursor, the marker and the
// counterbalance steps worked on its pages, and the report from the frame's print command.
#include "ProgramTestUtil.h"

#include "modules/dynamometer/DynoFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/graphs/power/CPwrGraph.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"
#include "app/sheets/CMessagePage.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "support/SheetPages.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

using namespace programtest;

namespace {

// The program started on the simulated instrument turning the cranks at 8 strokes a minute, a
// new well with every motor and cost input the power analysis asks for, and the power module
// alone shown.
struct PowerRun {
    explicit PowerRun(const std::string& name, SimulatorSettings extra = {})
        : run(name, {"/simulate"}, QDate(2026, 6, 1), CMode_Mgr::kAcquireMode, Settings(std::move(extra)))
    {
        if (run.started != 1)
            return;
        frame = run.app->GetMainFrame();
        session = CSession_Mgr::GetSession_Mgr();
        CProfileMgr* profile = CProfileMgr::GetProfileMgr();
        profile->SetShowAcousticModule(0);
        profile->SetShowDynModule(0);
        profile->SetShowPowerModule(1);
        if (!OpenNewWell("Kite 3"))
            return;
        well = session->GetWellData();
        dynofixture::FillWell(*well);
        dynofixture::IdentifiedUnit(well->GetBeamPump());
        well->m_pdoMotorType = 0;
        dynofixture::ElectricMotorAndCosts(*well);
    }
    ~PowerRun()
    {
        if (run.app)
            run.app->ExitInstance();
    }
    static SimulatorSettings Settings(SimulatorSettings extra)
    {
        SimulatorSettings all = {{"Scenario", "dynamometer"}, {"Spm", "8"}, {"StrokeIn", "100"}};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    // Select Test, Acquire Data with the warning answered, BEGIN, two turns of the cranks at
    // 30 Hz (450 samples), END and Save: the saved test, the session's power test.
    CTest* Record()
    {
        Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test: the power page
        EXPECT_EQ(Shown(), 2);
        EXPECT_EQ(session->GetModule(), "POWER");
        run.script.QueueSheet([](CPropertySheet& wizard) {
            for (int i = 1; i < wizard.GetPageCount(); ++i)
                wizard.PressButton(PSBTN_NEXT);
            wizard.PressButton(PSBTN_FINISH);
        });
        Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data
        EXPECT_EQ(Shown(), 3);
        auto* acq = dynamic_cast<CPwrModuleAcqSheet*>(frame->GetView()->GetSheet());
        auto* page = acq ? dynamic_cast<CPwrAcqPage*>(acq->GetPageAt(1)) : nullptr;
        if (!page) {
            ADD_FAILURE() << "no power acquisition page";
            return nullptr;
        }
        acq->SetActivePage(1);
        QApplication::processEvents();
        page->OnBegin();
        EXPECT_TRUE(uitest::WaitFor(
            [&] { return acq->GetAcqSet()->FindChannel("POWER")->GetSignalCount() >= 450; }, 30000));
        run.script.QueueDialog([this](CDialog& d) {
            if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
                dlg->GetTestDescription().SetWindowText("Two turns");
            // The save dialog stands in the main window's lower right corner, 20 px in.
            const QRect dialog = d.GetWidget()->frameGeometry();
            const QRect main = frame->GetWidget()->frameGeometry();
            EXPECT_EQ(dialog.x() + dialog.width(), main.x() + main.width() - 20);
            EXPECT_EQ(dialog.y() + dialog.height(), main.y() + main.height() - 20);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        page->OnEnd();
        CDataSet* data = session->GetDataSet();
        if (!data || data->GetTestCount() != 1) {
            ADD_FAILURE() << "the test was not saved";
            return nullptr;
        }
        CTest* saved = data->GetTest(0);
        EXPECT_EQ(saved->GetType(), "POWER");
        EXPECT_EQ(saved->GetDescription(), "Two turns");
        session->SetTest("POWER", saved);
        return saved;
    }

    // F6 Analyze Test: the power sheet in the view, its pages each drawn to
    // test-output/dyno_power/<picture>_<n>.png.
    CPwrModuleAnalSheet* Analyze(const std::string& picture)
    {
        Command(frame, CMainFrame::ID_KEY_F2 + 4);
        EXPECT_EQ(Shown(), 4);
        auto* sheet = dynamic_cast<CPwrModuleAnalSheet*>(frame->GetView()->GetSheet());
        if (!sheet)
            return nullptr;
        frame->GetWidget()->resize(1100, 760);
        frame->GetWidget()->show();
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_power";
        std::filesystem::create_directories(dir);
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            sheet->SetActivePage(i);
            QApplication::processEvents();
            const std::string file = (dir / (picture + "_" + std::to_string(i + 1) + ".png")).string();
            EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(file))) << file;
        }
        return sheet;
    }

    StartedProgram run;
    CMainFrame* frame = nullptr;
    CSession_Mgr* session = nullptr;
    CWellData* well = nullptr;
};

void Press(CWnd* page, int id)
{
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    QApplication::processEvents();
}

// The operator drags the page's step slider to the position and lets go.
void DragStepSlider(CPwrAnalPage* page, int position)
{
    auto* slider = qobject_cast<QSlider*>(page->GetStepSlider().GetWidget());
    ASSERT_NE(slider, nullptr);
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
    QApplication::processEvents();
}

} // namespace

TEST(PowerProgram, APowerTestRecordedOnTheSimulatorIsAnalysedAndPrinted)
{
    Speed speed(15.0);
    PowerRun power("power_sim");
    ASSERT_NE(power.well, nullptr);
    CTest* saved = power.Record();
    ASSERT_NE(saved, nullptr);
    CPwrModuleAnalSheet* sheet = power.Analyze("program_beam");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(uitest::TabCaptions(*sheet), (std::vector<std::string>{"Power/Current", "Power Torque", "Power Results"}));
    EXPECT_TRUE(power.run.script.BoxTexts().empty()) << "strokes found: no constant-power note";
    auto* analysis = dynamic_cast<CPwrTestAnalysis*>(saved->GetCurrentAnalysis());
    ASSERT_NE(analysis, nullptr);
    EXPECT_GT(analysis->GetSampleCount(), 0);
    const int n = analysis->GetStrokeSampleCount();
    ASSERT_GT(n, 100);
    // The simulated motor draws its power at 460 V and a power factor of 0.85: read at the
    // power transducer's and the current probe's scales, kW = sqrt(3) x 460 x 0.85 x A / 1000.
    const double* kw = analysis->GetPowerSamples();
    const double* amps = analysis->GetCurrentSamples();
    ASSERT_NE(amps, nullptr);
    int compared = 0;
    for (int i = 0; i < n; ++i)
        if (std::fabs(kw[i]) > 5.0 && ++compared)
            EXPECT_NEAR(std::fabs(kw[i]) / amps[i], std::sqrt(3.0) * 460 * 0.85 / 1000, 0.01) << i;
    EXPECT_GT(compared, 20);
    // A quarter of a second at 30 Hz a step.
    const int step = 7;

    // Power/Current: Right moves the cursor four steps; with the slider let go at 1, one step.
    auto* two = uitest::ShowPage<CPwrTwoStrokePage>(*sheet);
    ASSERT_NE(two, nullptr);
    const double middle = analysis->GetCursorPosition();
    EXPECT_EQ(middle, n / 2);
    Press(two, CPwrTwoStrokePage::IDC_RIGHT);
    EXPECT_EQ(analysis->GetCursorPosition(), middle + 4 * step);
    DragStepSlider(two, 1);
    Press(two, CPwrTwoStrokePage::IDC_LEFT);
    EXPECT_EQ(analysis->GetCursorPosition(), middle + 3 * step);
    EXPECT_EQ(two->GetDlgItem(CPwrTwoStrokePage::IDC_POWER)->GetWindowText().empty(), false);

    // Power Results: 8 hours typed over the day's 24 and Enter cut both energy costs to a
    // third; the demand cost stays.
    auto* econ = uitest::ShowPage<CPwrAnalEconPage>(*sheet);
    ASSERT_NE(econ, nullptr);
    const CPwrTestAnalysis::Economics day = analysis->GetEconomics();
    ASSERT_GT(day.cost, 0.0);
    CWnd* runTime = econ->GetDlgItem(CPwrAnalEconPage::IDC_RUN_TIME);
    runTime->SetFocus();
    runTime->SetWindowText("8");
    QTest::keyClick(runTime->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(power.well->m_pdoRunTime, 8.0);
    EXPECT_NEAR(analysis->GetEconomics().costGenCredit, day.costGenCredit / 3.0, 1e-9);
    EXPECT_NEAR(analysis->GetEconomics().cost, day.cost / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(analysis->GetEconomics().demandCost, day.demandCost);

    // Power Torque: Increase adds one step of counterbalance along the crank's sine and the
    // captions say Adjusted; Decrease takes it off again; Balance balances anew.
    auto* torque = uitest::ShowPage<CPwrTorquePage>(*sheet);
    ASSERT_NE(torque, nullptr);
    const auto caption = [&] { return torque->GetDlgItem(CBasePwrTorquePage::IDC_ADJ_UP_LABEL)->GetWindowText(); };
    const int quarter = n / 4;
    const double sine = std::sin(2.0 * std::numbers::pi * quarter / n);
    const double cbStep = analysis->GetCBStep(), change = analysis->GetCBChange();
    ASSERT_GT(cbStep, 0.0);
    const auto shift = [&] { return analysis->GetBalancedTorque()[quarter] - analysis->GetMeasuredTorque()[quarter]; };
    EXPECT_EQ(caption(), "Balanced Upstroke Peak");
    Press(torque, CBasePwrTorquePage::IDC_INCREASE);
    EXPECT_EQ(caption(), "Adjusted Upstroke Peak");
    EXPECT_NEAR(shift(), (change + cbStep) * sine, 1e-9);
    Press(torque, CBasePwrTorquePage::IDC_DECREASE);
    EXPECT_NEAR(shift(), change * sine, 1e-9);
    Press(torque, CBasePwrTorquePage::IDC_BALANCE);
    EXPECT_EQ(caption(), "Balanced Upstroke Peak");
    const double larger = std::max(std::fabs(analysis->GetMeaUpPeak()), std::fabs(analysis->GetMeaDownPeak()));
    EXPECT_LE(std::fabs(analysis->GetBalUpPeak() - analysis->GetBalDownPeak()), 0.01 * larger);
    // The marker: Left moves it two steps and the page shows the torque there; the slider
    // let go at 0 makes a press one sample.
    const int peak = analysis->GetMarker();
    const std::string before = torque->GetDlgItem(CBasePwrTorquePage::IDC_MARKER)->GetWindowText();
    Press(torque, CBasePwrTorquePage::IDC_LEFT);
    const int left = peak - 2 * step;
    EXPECT_EQ(analysis->GetMarker(), left);
    EXPECT_DOUBLE_EQ(analysis->GetMarkerTorque(), analysis->GetMeasuredTorque()[left]);
    EXPECT_NE(torque->GetDlgItem(CBasePwrTorquePage::IDC_MARKER)->GetWindowText(), before);
    DragStepSlider(torque, 0);
    Press(torque, CBasePwrTorquePage::IDC_RIGHT);
    EXPECT_EQ(analysis->GetMarker(), left + 1);
    EXPECT_EQ(analysis->GetMarkerStepMultiplier(), 0);

    CkovView* view = power.frame->GetView();
    const std::string pdf = OutputFolder() + "/power_report_from_frame.pdf";
    view->SetPrintFile(pdf);
    power.frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_EQ(view->GetLastPagesPrinted(), 1);
}

TEST(PowerProgram, AnIncompleteWellShowsItsErrorsAndAFlatRecordTheConstantPowerPages)
{
    Speed speed(15.0);
    // A steady 0.4 V on the power input, 40 kW at the transducer's 100 kW a volt: no stroke.
    PowerRun power("power_flat", {{"Channel0", "constant:0.4"}});
    ASSERT_NE(power.well, nullptr);
    power.well->m_pdoHerz = CDataInfo::kMissingInt;
    ASSERT_NE(power.Record(), nullptr);
    CPwrModuleAnalSheet* sheet = power.Analyze("program_incomplete");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(uitest::TabCaptions(*sheet), std::vector<std::string>{"Errors/Warnings"});
    auto* errors = dynamic_cast<CMessagePage*>(sheet->GetPageAt(0));
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(errors->m_strMessage.find("Missing: Motor Hz\r\n"), std::string::npos) << errors->m_strMessage;
    EXPECT_NE(errors->m_strMessage.find("==> Unable to perform Power Analysis!"), std::string::npos);
    EXPECT_TRUE(power.run.script.BoxTexts().empty());

    // The operator enters the motor's 60 Hz on the well's pages and analyses again.
    Command(power.frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Base Wellfile
    ASSERT_EQ(Shown(), 1);
    CDataObject* hz = CWellDataDO_Mgr::GetWellDataDO_Mgr()->m_pdoHerz;
    hz->SetText("60");
    hz->SetModified(1);  // as its edit box does on Enter
    EXPECT_EQ(power.well->m_pdoHerz, 60);
    sheet = power.Analyze("program_constant");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(power.run.script.BoxTexts(),
              std::vector<std::string>{"NOTE!\nUnable to locate a stroke in data.\nWill perform Constant Power Analysis."});
    EXPECT_EQ(uitest::TabCaptions(*sheet), (std::vector<std::string>{"Power/Current", "Const. Power", "Power Results"}));
    ASSERT_NE(sheet->GetAnalysis(), nullptr);
    EXPECT_NEAR(sheet->GetAnalysis()->GetMeanPower(), 40.0, 0.05);
    // The steady power runs clear of the plot's top, not along its frame.
    auto* two = uitest::ShowPage<CPwrTwoStrokePage>(*sheet);
    ASSERT_NE(two, nullptr);
    auto* graph = dynamic_cast<CPwrGraph*>(two->GetGraph());
    ASSERT_NE(graph, nullptr);
    EXPECT_GT(graph->GetScale().ymax, 40.05);
}

TEST(PowerProgram, ARotaFlexUnitIsBalancedOnItsOwnTorquePage)
{
    Speed speed(15.0);
    PowerRun power("power_rotaflex");
    ASSERT_NE(power.well, nullptr);
    power.well->GetBeamPump().SetGeometryKind(CBeamPump::kRotaFlex);
    CTest* saved = power.Record();
    ASSERT_NE(saved, nullptr);
    CPwrModuleAnalSheet* sheet = power.Analyze("program_rotaflex");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(uitest::TabCaptions(*sheet), (std::vector<std::string>{"Power/Current", "Power Torque", "Power Results"}));
    auto* torque = uitest::ShowPage<CRotoFlexPwrTorquePage>(*sheet);
    ASSERT_NE(torque, nullptr);
    EXPECT_EQ(torque->GetTemplateId(), 311);
    EXPECT_EQ(torque->GetDlgItem(CRotoFlexPwrTorquePage::IDC_UNIT_TYPE)->GetWindowText(),
              power.well->GetBeamPump().GetUnitType());
    // Increase adds half a thousand inch-pounds on the upstroke and takes it off the downstroke.
    CPwrTestAnalysis* a = torque->GetAnalysis();
    ASSERT_NE(a, nullptr);
    const int n = a->GetStrokeSampleCount();
    ASSERT_GT(n, 100);
    const double change = a->GetCBChange();
    Press(torque, CBasePwrTorquePage::IDC_INCREASE);
    EXPECT_NEAR(a->GetBalancedTorque()[n / 4] - a->GetMeasuredTorque()[n / 4], change + 0.5, 1e-9);
    EXPECT_NEAR(a->GetBalancedTorque()[3 * n / 4] - a->GetMeasuredTorque()[3 * n / 4], -(change + 0.5), 1e-9);
    EXPECT_EQ(torque->GetDlgItem(CBasePwrTorquePage::IDC_ADJ_UP_LABEL)->GetWindowText(), "Adjusted Upstroke Peak");
}
