// The dynamometer analysis through the running program in recall mode, on tests recorded from
// the simulated instrument through the program itself: a card with power and current, a
// counterbalance-effect record and a valve check saved into one data set in acquire mode; then
// Recall Mode, the data set opened, each test double-clicked on Select Test for its analysis
// sheet, the plots export through the export manager, and what the file holds after each sheet
// went. A card recorded on a gas engine has no power to show. A card recorded through a
// polished-rod transducer, zeroed by its wizard first, shows torque only where the user level
// allows it.
#include "ProgramTestUtil.h"
#include "SimulatedLoadCell.h"

#include "app/dialogs/CExportAnalysisPlotsDlg.h"
#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/well/CBeamPump.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/acquisition/sheets/CDynCBEAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynHTAcqSheet.h"
#include "modules/dynamometer/acquisition/pages/CDynPRTAcqInstructPage.h"
#include "modules/dynamometer/acquisition/sheets/CDynPRTAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynValveAcqSheet.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/dialogs/CDynaCardOptionsDlg.h"
#include "modules/dynamometer/graphs/stroke/CAnalysisPlotsGraph.h"
#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"
#include "modules/dynamometer/graphs/stroke/CCombinedDynaCardGraph.h"
#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"
#include "modules/dynamometer/graphs/stroke/CLoadTimeGraph.h"
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"
#include "modules/dynamometer/graphs/stroke/CPermisableLoadGraph.h"
#include "modules/dynamometer/graphs/record/CPositionDataGraph.h"
#include "modules/dynamometer/graphs/stroke/CPumpCardGraph.h"
#include "modules/dynamometer/graphs/stroke/CSurfaceCardGraph.h"
#include "modules/dynamometer/graphs/record/CValveGraph.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"
#include "modules/dynamometer/sheet/CPumpCardPage.h"
#include "platform/chart/QCObject.h"
#include "modules/dynamometer/sheet/CCBEMethod1Page.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/selecttest/CNT_DYNATests_Page.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "setup/prtzero/CWZDPRTZeroSheet.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

std::vector<std::string> Tabs(CBasePropertySheet* sheet)
{
    std::vector<std::string> tabs;
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        tabs.push_back(sheet->GetPageAt(i)->GetCaption());
    return tabs;
}

bool HasTab(const std::vector<std::string>& tabs, const std::string& tab)
{
    return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
}

template <class Page>
Page* ShowPage(CBasePropertySheet* sheet)
{
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<Page*>(sheet->GetPageAt(i))) {
            sheet->SetActivePage(i);
            QApplication::processEvents();
            return page;
        }
    return nullptr;
}

// A graph's print copy drawn from the recorded test: it plots something; its picture goes to
// test-output/dyno_graphs/.
void PrintedGraph(CBaseGraph& graph, const std::string& picture)
{
    SCOPED_TRACE(picture);
    ASSERT_TRUE(graph.OpenPrintPage());
    const CExQCGraph* chart = graph.GetPrintPage()->GetChartGraph();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->GetPlots().empty());
    const std::string folder = testsupport::OutputDir() + "/dyno_graphs";
    files::CreateFolder(folder);
    EXPECT_TRUE(chart->RenderImage(900, 640).save(QString::fromStdString(folder + "/" + picture)));
    graph.ClosePrintPage();
}

void Press(CWnd* window, int id)
{
    window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    QApplication::processEvents();
}

// The well of the simulator: 8 strokes a minute on a 100 in conventional unit, one taper of
// 1 in rods to the pump, an electric motor, the counterbalance effect measured over time.
void FillWell(CWellData& well)
{
    dynofixture::FillWell(well);
    well.m_RodString.SetTaper(1, kMissingValue, kMissingValue, "");
    well.m_RodString.SetTaper(0, 5000, 1.0, "D");
    well.GetBeamPump().SetCBEMethod(1);
    well.m_pdoMotorType = 0;
}

// Select Test's kind of dynamometer test for the next recording.
void ChooseKind(CMainFrame* frame, int kind)
{
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Select Test
    ASSERT_EQ(Shown(), 2);
    auto* kinds = dynamic_cast<CNT_DYNATests_Page*>(frame->GetView()->GetSheet()->GetActivePage());
    ASSERT_NE(kinds, nullptr);
    kinds->CheckRadioButton(CNT_DYNATests_Page::IDC_KIND_DYNA, CNT_DYNATests_Page::IDC_KIND_CBE, kind);
    Press(kinds, kind);
}

// The timed recording of the channel page, saved under the description when it ends.
void RecordAndSave(UiScript& script, CWnd* channelPage, const std::string& description, int tests)
{
    script.QueueDialog([description](CDialog& d) {
        if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
            dlg->GetTestDescription().SetWindowText(description);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    channelPage->SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDynAcqChannelPage::IDC_TIMED_RECORD, BN_CLICKED), 0);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_TRUE(uitest::WaitFor(
        [&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == tests; }, 60000))
        << description;
}

// The program on the simulator's dynamometer scenario (8 strokes a minute over 100 in) in
// acquire mode, showing the dynamometer module, with a new well of the name filled as the
// simulator's; ready when all of that worked.
struct DynaProgram : StartedProgram {
    DynaProgram(const char* name, const char* well)
        : StartedProgram(name, {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                         {{"Scenario", "dynamometer"}, {"Spm", "8"}, {"StrokeIn", "100"}})
    {
        if (started != 1)
            return;
        CProfileMgr::GetProfileMgr()->SetShowAcousticModule(0);
        CProfileMgr::GetProfileMgr()->SetShowDynModule(1);
        if (!OpenNewWell(well))
            return;
        FillWell(*CSession_Mgr::GetSession_Mgr()->GetWellData());
        ready = true;
    }
    bool ready = false;
};

// A timed minute of card on the horseshoe sheet (Select Test, Acquire Data) saved under the
// description as the data set's first test; the data set's file, empty when a step failed.
std::string RecordHTCard(StartedProgram& run, const std::string& description)
{
    CMainFrame* frame = run.app->GetMainFrame();
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Select Test
    EXPECT_EQ(Shown(), 2);
    Command(frame, CMainFrame::ID_KEY_F2 + 3); // F5 Acquire Data
    auto* card = dynamic_cast<CDynHTAcqSheet*>(frame->GetView()->GetSheet());
    if (!card) {
        ADD_FAILURE() << "no card sheet";
        return {};
    }
    RecordAndSave(run.script, card->GetPageAt(0), description, 1);
    if (::testing::Test::HasFatalFailure())
        return {};
    return CSession_Mgr::GetSession_Mgr()->GetDataSet_Mgr()->GetFileName();
}

// Recall Mode with the data set of the file open.
bool OpenInRecall(CMainFrame* frame, const std::string& file)
{
    Command(frame, CMainFrame::ID_RECALL_MODE);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (session->GetMode_Mgr()->GetMode() != CMode_Mgr::kRecallMode)
        return false;
    session->GetDataSet_Mgr()->SetFileName(file);
    return session->OpenDataSet() == 1;
}

// A picture of the whole window, under program/.
void SaveFrame(CMainFrame* frame, const std::string& name)
{
    frame->GetWidget()->resize(1100, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name + ".png")));
}

// Another kind chosen on Select Test, and a timed record of its recording page (the one after
// its instructions or methods) saved; false when any step failed.
template <class Sheet>
bool RecordKind(StartedProgram& run, int kind, const std::string& description, int tests)
{
    CMainFrame* frame = run.app->GetMainFrame();
    ChooseKind(frame, kind);
    if (::testing::Test::HasFatalFailure())
        return false;
    Command(frame, CMainFrame::ID_KEY_F2 + 3); // F5 Acquire Data
    auto* sheet = dynamic_cast<Sheet*>(frame->GetView()->GetSheet());
    if (!sheet || sheet->GetPageCount() < 2)
        return false;
    sheet->SetActivePage(1);
    QApplication::processEvents();
    RecordAndSave(run.script, sheet->GetPageAt(1), description, tests);
    return !::testing::Test::HasFatalFailure();
}

// Recall's Select Test with the data set's test of the sub-type double-clicked: its analysis
// sheet, or null.
CDynModuleAnalSheet* AnalyseTest(CMainFrame* frame, const std::string& subType)
{
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    EXPECT_EQ(Shown(), 1);
    auto* select = dynamic_cast<CBase_SelectTests_Page*>(frame->GetView()->GetSheet()->GetActivePage());
    if (!select)
        return nullptr;
    CDataSet* ds = CSession_Mgr::GetSession_Mgr()->GetDataSet();
    QTreeWidget* list = select->GetTestList().Tree();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        CTest* test = ds->GetTest(static_cast<int>(select->GetTestList().GetItemData(row)));
        if (!test || test->GetSubType() != subType)
            continue;
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        for (int i = 0; i < 3; ++i)
            PumpPostedMessages();
        EXPECT_EQ(Shown(), 2);
        return dynamic_cast<CDynModuleAnalSheet*>(frame->GetView()->GetSheet());
    }
    ADD_FAILURE() << "no " << subType << " test listed";
    return nullptr;
}

// Whether the graph draws the red vertical gas-free line at x.
bool DrawsGasFreeLine(CBaseGraph* graph, double x)
{
    if (!graph || !graph->GetChart())
        return false;
    for (const auto& o : graph->GetChart()->GetObjects())
        if (o->kind == QCObject::Kind::Line && o->x1 == x && o->x2 == x && o->line.colour == 4)
            return true;
    return false;
}

// "Options..." of the Dyna Cards page clicked, the card options dialog's switches clicked
// and OK: the gas-free row's value as the dialog showed it.
double RunCardOptions(UiScript& script, CPumpCardPage* cards, const std::vector<int>& switches)
{
    double shown = kMissingValue;
    script.QueueDialog([&](CDialog& d) {
        if (auto* options = dynamic_cast<CDynaCardOptionsDlg*>(&d))
            shown = options->GetValue(11);
        uitest::ShowActive(d.GetWidget());
        for (int id : switches) {
            QWidget* box = d.GetDlgItem(id)->GetWidget();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QTest::mouseClick(d.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    QTest::mouseClick(cards->GetDlgItem(CPumpCardPage::IDC_OPTIONS)->GetWidget(), Qt::LeftButton);
    QApplication::processEvents();
    return shown;
}

} // namespace

TEST(DynamometerAnalysisProgram, TestsRecordedOnTheSimulatorAreAnalysedInRecall)
{
    Speed speed(15.0);
    DynaProgram run("dynanal_recall", "Hawk 9");
    ASSERT_TRUE(run.ready);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ChooseSimulatedLoadCell("HT8800");

    // Acquire mode: a timed minute of card with power and current, then three minutes of
    // counterbalance effect, both into the well's first data set.
    const std::string file = RecordHTCard(run, "First card");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file, "Hawk 9.001");

    ASSERT_TRUE(RecordKind<CDynCBEAcqSheet>(run, CNT_DYNATests_Page::IDC_KIND_CBE, "Counterbalance", 2));
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), file) << "the same data set";
    ASSERT_TRUE(RecordKind<CDynValveAcqSheet>(run, CNT_DYNATests_Page::IDC_KIND_VALVE, "Valves", 3));

    // Recall: the card test analysed from Select Test.
    ASSERT_TRUE(OpenInRecall(frame, file));
    ASSERT_EQ(session->GetDataSet()->GetTestCount(), 3);
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    CDynModuleAnalSheet* sheet = AnalyseTest(frame, "DYNA");
    ASSERT_NE(sheet, nullptr);
    CDynTestAnalysis* analysis = sheet->GetDynAnalysis();
    ASSERT_NE(analysis, nullptr);
    EXPECT_GE(analysis->GetStrokeCount(), 6);
    EXPECT_LE(analysis->GetStrokeCount(), 8);
    EXPECT_EQ(session->GetReanalyze(), 0);
    // The graphs of the recorded card, as printed.
    {
        CSurfaceCardGraph surface(analysis);
        PrintedGraph(surface, "simulator_surface_card.png");
        CPumpCardGraph pump(analysis);
        PrintedGraph(pump, "simulator_pump_card.png");
        CCombinedDynaCardGraph combined(analysis);
        PrintedGraph(combined, "simulator_combined_card.png");
        const int overlaid = analysis->GetOverlayStrokeIndex();
        analysis->SetOverlayStrokeIndex(analysis->GetStrokeCount() - 1);
        COverlayGraph overlay(analysis);
        PrintedGraph(overlay, "simulator_overlay.png");
        CLoadTimeGraph load(analysis);
        PrintedGraph(load, "simulator_load_vs_time.png");
        CPermisableLoadGraph permissible(analysis);
        PrintedGraph(permissible, "simulator_permissible_load.png");
        CCurPwrGraph current(analysis);
        PrintedGraph(current, "simulator_current.png");
        CPositionDataGraph position(analysis);
        PrintedGraph(position, "simulator_position.png");
        CAnalysisPlotsGraph plots(analysis, nullptr);
        PrintedGraph(plots, "simulator_analysis_plots.png");
        analysis->SetOverlayStrokeIndex(overlaid);
    }
    const std::vector<std::string> tabs = Tabs(sheet);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front(), "Raw Data");
    for (const char* tab :
         {"Overlay", "Dyna Cards", "Rod Loading", "Load/Current", "Power Torque", "Power Results", "Analysis Plot"})
        EXPECT_TRUE(HasTab(tabs, tab)) << tab;
    // "Display Gas Free Pump Fillage Line" ticked in the card options: the pump card draws the
    // red line at the effective plunger stroke the dialog's row shows, and so does the one
    // combined card once it is chosen.
    {
        auto* cards = ShowPage<CPumpCardPage>(sheet);
        ASSERT_NE(cards, nullptr);
        CStrokeAnalysis* stroke = analysis->GetCurrentStroke();
        ASSERT_NE(stroke, nullptr);
        const double gasFree = stroke->GetEffectivePlungerStroke();
        ASSERT_NE(gasFree, kMissingValue) << "the recorded card has an effective plunger stroke";
        // The liquid's share of the stroke: short of the fillage line, the gas taking the rest.
        EXPECT_GT(gasFree, 0.0);
        EXPECT_LE(gasFree, stroke->GetFillagePosition());
        EXPECT_FALSE(DrawsGasFreeLine(cards->GetPumpGraph(), gasFree));
        EXPECT_EQ(RunCardOptions(run.script, cards, {CDynaCardOptionsDlg::IDC_GAS_FREE}), gasFree);
        EXPECT_EQ(CProfileMgr::GetProfileMgr()->GetGasFree(), 1);
        EXPECT_TRUE(DrawsGasFreeLine(cards->GetPumpGraph(), gasFree)) << "on the pump card";
        EXPECT_EQ(RunCardOptions(run.script, cards, {CDynaCardOptionsDlg::IDC_ONE_GRAPH}), gasFree);
        EXPECT_TRUE(DrawsGasFreeLine(cards->GetCombinedGraph(), gasFree)) << "on the combined card";
        SaveFrame(frame, "dynanal_program_gas_free");
        // Back to two cards, the line off again.
        RunCardOptions(run.script, cards, {CDynaCardOptionsDlg::IDC_ONE_GRAPH, CDynaCardOptionsDlg::IDC_GAS_FREE});
        EXPECT_EQ(CProfileMgr::GetProfileMgr()->GetGasFree(), 0);
    }
    // The third stroke chosen on the power results.
    auto* results = ShowPage<CPwrAnalEconPage>(sheet);
    ASSERT_NE(results, nullptr);
    auto* strokes = dynamic_cast<CComboBox*>(results->GetDlgItem(CPwrAnalPage::IDC_STROKE));
    ASSERT_NE(strokes, nullptr);
    strokes->SetCurSel(2);
    results->SendMessage(WM_COMMAND, MAKEWPARAM(CPwrAnalPage::IDC_STROKE, CBN_SELCHANGE), 0);
    EXPECT_EQ(analysis->GetCurrentStrokeIndex(), 2);
    // "Export..." of the plots page writes the curves through the export manager.
    auto* plots = ShowPage<CAnalysisPlotsPage>(sheet);
    ASSERT_NE(plots, nullptr);
    run.script.QueueDialog([&](CDialog& dlg) {
        if (auto* exportDlg = dynamic_cast<CExportAnalysisPlotsDlg*>(&dlg))
            exportDlg->SetDlgItemText(CBaseExportDlg::IDC_PATH, path::Join(ws, "plots.txt"));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Press(plots, CAnalysisPlotsPage::IDC_EXPORT);
    std::string text;
    ASSERT_TRUE(files::ReadFile(path::Join(ws, "plots.txt"), text));
    EXPECT_NE(text.find("\r\nX Axis\tY1 Axis\tY2 Axis\r\nElapsed Time \tPolished Rod Position \tPlunger Postion \r\n"
                        "(Sec)\t(In)\t(In)\r\n"),
              std::string::npos)
        << text.substr(0, 200);
    ShowPage<CPwrAnalEconPage>(sheet);
    SaveFrame(frame, "dynanal_program");

    // Leaving the sheet saves the analysed data set: the strokes and the stroke chosen.
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    ASSERT_EQ(Shown(), 1);
    {
        CDataSet_Mgr reader;
        const std::unique_ptr<CDataSet> back = reader.LoadDataSet(ws, "MyWells", file);
        ASSERT_NE(back, nullptr);
        CTest* stored = nullptr;
        for (int i = 0; i < back->GetTestCount(); ++i)
            if (back->GetTest(i)->GetSubType() == "DYNA")
                stored = back->GetTest(i);
        ASSERT_NE(stored, nullptr);
        auto* storedAnalysis = dynamic_cast<CDynTestAnalysis*>(stored->GetTestAnalysis());
        ASSERT_NE(storedAnalysis, nullptr);
        EXPECT_GE(storedAnalysis->GetStrokeCount(), 6);
        EXPECT_EQ(storedAnalysis->GetCurrentStrokeIndex(), 2);
    }

    // The valve check has its page.
    sheet = AnalyseTest(frame, "VALVE");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetValveAnalysis(), nullptr);
    EXPECT_EQ(Tabs(sheet).back(), "Valve Analysis");
    {
        CValveGraph valve(sheet->GetValveAnalysis());
        PrintedGraph(valve, "simulator_valve.png");
    }
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test

    // The counterbalance record: its cursor moved, the load under it left in the well record,
    // and the same cursor when the test is opened again.
    sheet = AnalyseTest(frame, "CBE");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetCBEAnalysis(), nullptr);
    EXPECT_EQ(Tabs(sheet).back(), "[1]  CBE Measured Over Time");
    {
        CCBEMethod1Graph cbe(sheet->GetCBEAnalysis());
        PrintedGraph(cbe, "simulator_cbe.png");
    }
    auto* method1 = ShowPage<CCBEMethod1Page>(sheet);
    ASSERT_NE(method1, nullptr);
    for (int i = 0; i < 3; ++i)
        Press(method1, CCBEMethod1Page::IDC_RIGHT);
    const int cursor = sheet->GetCBEAnalysis()->GetCursor();
    const double load = sheet->GetCBEAnalysis()->GetMeasuredLoad();
    ASSERT_NE(load, kMissingValue);
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    ASSERT_EQ(Shown(), 1);
    EXPECT_DOUBLE_EQ(session->GetWellData()->GetBeamPump().GetCBE(), load);
    sheet = AnalyseTest(frame, "CBE");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetCBEAnalysis(), nullptr);
    EXPECT_EQ(sheet->GetCBEAnalysis()->GetCursor(), cursor);
    EXPECT_DOUBLE_EQ(sheet->GetCBEAnalysis()->GetMeasuredLoad(), load);

    // Measured at level cranks instead (method 2): no analysis, and the next opening still
    // forces one.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    session->GetWellData()->GetBeamPump().SetCBEMethod(2);
    session->SetChanged();
    sheet = AnalyseTest(frame, "CBE");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetPageCount(), 1);
    auto* notice = dynamic_cast<CMessagePage*>(sheet->GetPageAt(0));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_strMessage, "CBE Method 2 does not have an analysis associated with it.");
    EXPECT_NE(session->GetReanalyze(), 0);
    Command(frame, CMainFrame::ID_KEY_F2 + 1);
    run.app->ExitInstance();
}

TEST(DynamometerAnalysisProgram, ACardRecordedOnAGasEngineHasNeitherLoadCurrentNorPowerPages)
{
    Speed speed(15.0);
    DynaProgram run("dynanal_engine", "Hawk 10");
    ASSERT_TRUE(run.ready);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    session->GetWellData()->m_pdoMotorType = 1; // not an electric motor: no power, no current
    ChooseSimulatedLoadCell("HT8800");
    const std::string file = RecordHTCard(run, "Engine card");
    ASSERT_FALSE(file.empty());

    ASSERT_TRUE(OpenInRecall(frame, file));
    CDynModuleAnalSheet* sheet = AnalyseTest(frame, "DYNA");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetDynAnalysis(), nullptr);
    EXPECT_GE(sheet->GetDynAnalysis()->GetStrokeCount(), 6);
    const std::vector<std::string> tabs = Tabs(sheet);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front(), "Raw Data");
    for (const char* tab : {"Overlay", "Dyna Cards", "Rod Loading", "Analysis Plot"})
        EXPECT_TRUE(HasTab(tabs, tab)) << tab;
    for (const char* tab : {"Load/Current", "Power Torque", "Power Results"})
        EXPECT_FALSE(HasTab(tabs, tab)) << tab;
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    run.app->ExitInstance();
}

TEST(DynamometerAnalysisProgram, APolishedRodTransducersCardShowsTorqueOnlyWhereTheUserLevelAllowsIt)
{
    Speed speed(15.0);
    DynaProgram run("dynanal_prt", "Hawk 11");
    ASSERT_TRUE(run.ready);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetAllowPRTTorque(0);
    // A unit known by its dimensions, so that only the transducer stands between the card
    // and its torque.
    dynofixture::IdentifiedUnit(session->GetWellData()->GetBeamPump());
    session->GetWellData()->m_pdoPolishRodDia = 1.25;
    // The transducer's gain stands at 0 until its wizard scales it to the well's rod.
    CSensor* transducer = ChooseSimulatedLoadCell("PR8800");
    ASSERT_TRUE(transducer->IsPRTSensor());

    // Acquire Data opens the transducer's sheet; its instruction page opens the zero wizard,
    // finished on its tightening page, and the Load page then shows a new test.
    bool wizardShown = false;
    run.script.QueueSheet([&](CPropertySheet& wizard) {
        wizardShown = dynamic_cast<CWZDPRTZeroSheet*>(&wizard) != nullptr;
        ASSERT_TRUE(wizard.SetActivePage(wizard.GetPageCount() - 1));
        EXPECT_TRUE(wizard.PressButton(PSBTN_FINISH));
    });
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Select Test
    ASSERT_EQ(Shown(), 2);
    Command(frame, CMainFrame::ID_KEY_F2 + 3); // F5 Acquire Data
    auto* card = dynamic_cast<CDynPRTAcqSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(card, nullptr);
    const std::vector<std::string> acqTabs = Tabs(card);
    ASSERT_FALSE(acqTabs.empty());
    EXPECT_EQ(acqTabs.front(), "Instruction");
    ASSERT_TRUE(PumpUntil([&] { return card->GetAcqSet() != nullptr; }, 20));
    EXPECT_TRUE(wizardShown);
    EXPECT_DOUBLE_EQ(transducer->GetCoefficient(0), 1.0) << "the rod's diameter over 1.25 in";
    ASSERT_EQ(card->GetActivePage(), card->GetPageAt(1));
    RecordAndSave(run.script, card->GetPageAt(1), "Rod transducer card", 1);
    if (::testing::Test::HasFatalFailure())
        return;
    const std::string file = session->GetDataSet_Mgr()->GetFileName();

    // Recall, with the user level denying a transducer's torque: no Torque page.
    ASSERT_TRUE(OpenInRecall(frame, file));
    CDynModuleAnalSheet* sheet = AnalyseTest(frame, "DYNA");
    ASSERT_NE(sheet, nullptr);
    CDynTestAnalysis* analysis = sheet->GetDynAnalysis();
    ASSERT_NE(analysis, nullptr);
    EXPECT_GE(analysis->GetStrokeCount(), 6);
    EXPECT_LE(analysis->GetStrokeCount(), 8);
    std::vector<std::string> tabs = Tabs(sheet);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front(), "Raw Data");
    for (const char* tab : {"Overlay", "Dyna Cards", "Rod Loading", "Analysis Plot"})
        EXPECT_TRUE(HasTab(tabs, tab)) << tab;
    EXPECT_FALSE(HasTab(tabs, "Torque"));
    // Power and current were recorded on the electric motor, whatever well came before; the
    // errors page names what the well lacks for the motor's results.
    for (const char* tab : {"Load/Current", "Power Torque", "Power Results"})
        EXPECT_TRUE(HasTab(tabs, tab)) << tab;
    EXPECT_EQ(analysis->GetMessages().find("Power/Current data not acquired"), std::string::npos);
    EXPECT_NE(analysis->GetMessages().find("Missing: Motor Rating"), std::string::npos) << analysis->GetMessages();
    SaveFrame(frame, "dynanal_prt");
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    ASSERT_EQ(Shown(), 1);

    // Allowed, and the test analysed again: the Torque page follows the cards.
    profile->SetAllowPRTTorque(1);
    session->SetChanged();
    sheet = AnalyseTest(frame, "DYNA");
    ASSERT_NE(sheet, nullptr);
    tabs = Tabs(sheet);
    const auto cards = std::find(tabs.begin(), tabs.end(), "Dyna Cards");
    ASSERT_NE(cards, tabs.end());
    ASSERT_NE(cards + 1, tabs.end());
    EXPECT_EQ(*(cards + 1), "Torque");
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    run.app->ExitInstance();
}
