// The dynamometer analysis through the running program in recall mode: a data set holding a
// card test recorded with power, Analyze Test from the frame's step key, the plots export
// through the export manager, and the data set's file after the sheet went.
#include "ProgramTestUtil.h"

#include "DynoProgramData.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "model/CAcqSet.h"
#include "model/CBeamPump.h"
#include "model/CDataSet.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CAnalysisPlotsPage.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "app/dialogs/CExportAnalysisPlotsDlg.h"
#include "framework/AppMessages.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"

#include <QApplication>
#include <QImage>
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

} // namespace

TEST(DynamometerAnalysisProgram, ARecalledCardTestAnalysedFromTheStepKeyAndExported)
{
    StartedProgram run("dynanal_recall", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
    {
        CDataSet_Mgr writer;
        ASSERT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        ds->SetWellData(GeneratorWell("Hawk 9"));
        ds->SetName("Hawk 9");
        AddGeneratorTest(ds, "DYNA", "HT-1001", true);
        ASSERT_EQ(writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 9"), "Hawk 9.001");
    }
    ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    session->GetDataSet_Mgr()->SetFileName("Hawk 9.001");
    session->GetDataSet_Mgr()->SetFileIndex(1);
    ASSERT_EQ(session->OpenDataSet(), 1);
    CDataSet* ds = session->GetDataSet();
    ASSERT_EQ(ds->GetTestCount(), 1);

    session->SetModule("DYNAMOMETER");
    session->SetTest("DYNAMOMETER", ds->GetTest(0));
    Command(frame, CMainFrame::ID_KEY_F2 + 2); // F4 Analyze Test
    ASSERT_EQ(Shown(), 2);
    auto* sheet = dynamic_cast<CDynModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->GetDynAnalysis(), nullptr);
    EXPECT_GE(sheet->GetDynAnalysis()->GetStrokeCount(), 6);
    const std::vector<std::string> tabs = Tabs(sheet);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front(), "Raw Data");
    for (const char* tab : {"Overlay", "Dyna Cards", "Rod Loading", "Load/Current", "Analysis Plot"})
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), tab), tabs.end()) << tab;
    // "Export..." of the plots page writes the curves through the export manager.
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (auto* plots = dynamic_cast<CAnalysisPlotsPage*>(sheet->GetPageAt(i))) {
            sheet->SetActivePage(i);
            run.script.QueueDialog([&](CDialog& dlg) {
                if (auto* exportDlg = dynamic_cast<CExportAnalysisPlotsDlg*>(&dlg))
                    exportDlg->SetDlgItemText(CBaseExportDlg::IDC_PATH, path::Join(ws, "plots.txt"));
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            plots->SendMessage(WM_COMMAND, MAKEWPARAM(CAnalysisPlotsPage::IDC_EXPORT, BN_CLICKED), 0);
            std::string text;
            ASSERT_TRUE(files::ReadFile(path::Join(ws, "plots.txt"), text));
            EXPECT_EQ(text.substr(0, text.find('\n')), "Elapsed Time (Sec)\tPolished Rod Position (In)\tPlunger Postion (In)");
        }
    frame->GetWidget()->resize(1100, 760);
    frame->GetWidget()->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/dynanal_program.png")));

    // Leaving the step takes the sheet down, which saves the analysed data set.
    Command(frame, CMainFrame::ID_KEY_F2 + 1); // F3 Select Test
    ASSERT_EQ(Shown(), 1);

    // The card analysis went into the file with the first sheet.
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(ws, "MyWells", "Hawk 9.001");
    ASSERT_NE(back, nullptr);
    auto* stored = dynamic_cast<CDynTestAnalysis*>(back->GetTest(0)->GetTestAnalysis());
    ASSERT_NE(stored, nullptr);
    EXPECT_GE(stored->GetStrokeCount(), 6);
    run.app->ExitInstance();
}
