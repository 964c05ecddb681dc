// Batch work on a card that raises both of the dynamometer analysis' questions (its
// accelerometer reads upside down, its strokes differ from the unit's stroke length by more
// than a tenth): the batch print from the menu and the data export run to the end and open no
// window of the analysis, while the same card analysed on screen asks both.
#include "ProgramTestUtil.h"

#include "DynoProgramData.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/report/CReportListPage.h"
#include "io/report/CReportPage4A.h"
#include "io/report/CReportSheet.h"
#include "io/exportconfig/CSelectedGroupInfo.h"
#include "io/exportconfig/CSelectedTestInfo.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/analysis/strokes/CAccelerationProcessor.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"
#include "platform/sys/files/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

// Hawk 12's card in the group North, stored with its analysis not yet calculated: the accelerometer mounted the wrong
// way round (its samples negated, their mean at -3 in/s²) and the unit's stroke length 64 in
// where the rod moves 100 in. The data set's file.
std::string StoreAwkwardCard(const std::string& ws)
{
    CDataSet ds;
    std::unique_ptr<CWellData> well = GeneratorWell("Hawk 12");
    well->GetBeamPump().SetStrokeLength(64.0);
    ds.SetWellData(std::move(well));
    ds.SetName("Hawk 12");
    CTest* test = AddGeneratorTest(&ds, "DYNA", "HT-1001", false);
    CChannel* accel = test->FindAcqSet("DYNA")->FindChannel("ACCEL");
    EXPECT_NE(accel, nullptr);
    if (!accel)
        return {};
    const int n = accel->GetSignalCount();
    const auto* signal = static_cast<const double*>(accel->GetSignalBuffer());
    std::vector<double> turned(signal, signal + n);
    for (double& v : turned)
        v = -v - 3.0;
    accel->GetSignalData()->SetDoubles(turned.data(), 0, n);
    accel->ConvertSignalToEngineering();
    (void)test->GetTestAnalysis();  // the batch printer prints tests that have their analysis
    EXPECT_TRUE(files::CreateFolder(ws + "North"));
    CDataSet_Mgr writer;
    return writer.StoreNewDataSet(&ds, ws, "North", "Hawk 12");
}

std::vector<std::string> BoxesSince(const UiScript& script, size_t from)
{
    const std::vector<std::string> all = script.BoxTexts();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

} // namespace

TEST(BatchAnswersProgram, ABatchPrintAndADataExportOfAnAwkwardCardAskNothing)
{
    StartedProgram run("batch_answers", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    const std::string file = StoreAwkwardCard(ws);
    ASSERT_EQ(file, "Hawk 12.001");
    CMainFrame* frame = run.app->GetMainFrame();

    // Batch Print from the menu: the wizard with every dynamometer part, the list of files,
    // then the sheets printed with no question on the way.
    run.script.QueueSheet([](CPropertySheet& sheet) {
        auto& w = static_cast<CReportSheet&>(sheet);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_Page1A, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        sheet.PressButton(PSBTN_NEXT);
        w.m_Page4A.CheckDlgButton(CReportPage4A::IDC_ALL, BST_CHECKED);
        Click(&w.m_Page4A, CReportPage4A::IDC_ALL);
        for (int i = 0; i < 3; ++i)
            sheet.PressButton(PSBTN_NEXT);
        sheet.PressButton(PSBTN_FINISH);
    });
    const std::string pdf = OutputFolder() + "/batch_answers.pdf";
    std::remove(pdf.c_str());
    CkovView* view = frame->GetView();
    view->SetPrintFile(pdf);
    size_t boxes = run.script.BoxTexts().size();
    size_t dialogs = run.script.Dialogs().size();
    Command(frame, CMainFrame::ID_BATCH_PRINT);
    const std::vector<std::string> printBoxes = BoxesSince(run.script, boxes);
    ASSERT_EQ(printBoxes.size(), 1u) << (printBoxes.empty() ? "" : printBoxes.back());
    EXPECT_EQ(printBoxes[0].rfind("The following files will be printed:", 0), 0u) << printBoxes[0];
    EXPECT_EQ(run.script.Dialogs().size(), dialogs) << "no stroke tolerance dialog";
    EXPECT_GE(view->GetLastPagesPrinted(), 1);
    EXPECT_GE(PdfPageCount(pdf), 1);

    // The data export of every column over the same data set.
    {
        CDataExportSheet sheet(nullptr, 0);
        CDataExportMgr& config = sheet.GetConfig();
        for (std::string m = config.GetFirstModule(); m != CDataExportMgr::kEndOfModules; m = config.GetNextModule())
            config.SetModuleColumns(m, 0);
        ASSERT_TRUE(config.SaveConfig());
        config.ReleaseAll();
        sheet.AddGroup("North")->AddItem(CSelectedTestInfo::MakeKey("Hawk 12", "001"))->SetSelected(1);
        sheet.m_strOutputPath = OutputFolder() + "/batch_answers_export.txt";
        boxes = run.script.BoxTexts().size();
        dialogs = run.script.Dialogs().size();
        ASSERT_TRUE(sheet.BuildSummary());
        EXPECT_EQ(BoxesSince(run.script, boxes), std::vector<std::string>{});
        EXPECT_EQ(run.script.Dialogs().size(), dialogs) << "no stroke tolerance dialog";
        std::string text;
        ASSERT_TRUE(files::ReadFile(sheet.m_strOutputPath, text));
        EXPECT_NE(text.find("Hawk 12"), std::string::npos) << text.substr(0, 300);
    }

    // The same card analysed on screen asks both questions.
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(ws, "North", file);
    ASSERT_NE(back, nullptr);
    auto* analysis = dynamic_cast<CDynTestAnalysis*>(back->GetTest(0)->GetTestAnalysis());
    ASSERT_NE(analysis, nullptr);
    boxes = run.script.BoxTexts().size();
    dialogs = run.script.Dialogs().size();
    (void)analysis->Calculate(1);
    const std::vector<std::string> asked = BoxesSince(run.script, boxes);
    EXPECT_NE(std::find(asked.begin(), asked.end(), CAccelerationProcessor::kFlipQuestion), asked.end());
    const std::vector<int> opened(run.script.Dialogs().begin() + static_cast<long>(dialogs), run.script.Dialogs().end());
    EXPECT_EQ(opened, std::vector<int>{CStrokeToleranceDlg::IDD});
    run.app->ExitInstance();
}
