// The Word Report from the running program's menu: the open data set handed over first, the
// wizard walked to its summary page, then the summary file, the report document and
// "export.cfg" as the built-in choice leaves them, and the document handed to the desktop once.
#include "ProgramTestUtil.h"
#include "io/WordReportCheck.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "io/dataexport/CDataExportDataSetsPage.h"
#include "io/dataexport/CDataExportDateRangePage.h"
#include "io/dataexport/CDataExportGroupsPage.h"
#include "io/dataexport/CDataExportReportSummary.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/dataexport/CWordReportConfig.h"
#include "io/dataexport/CWordReportDocument.h"
#include "io/dos/CExport_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace programtest;

namespace {

// The well Hawk's data set in the group North opened, then Tools > Word Report walked through
// its pages to Finish; the captions of the pages and the summary shown, and the boxes shown
// before the command.
struct WordReportWalk {
    std::vector<std::string> pages;
    std::string summary;
    size_t boxesBefore = 0;
};

WordReportWalk RunWordReport(StartedProgram& run)
{
    WordReportWalk walk;
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    // A work area of the one group North, so the data sets page shows North's.
    RemoveEmptyDefaultGroup();
    EXPECT_TRUE(files::CreateFolder(ws + "North"));
    CWellData record;
    record.m_strWellName = "Hawk";
    record.m_strWellID = "HAWK-1";
    record.m_pdoMotorComment = wordreportcheck::kMotorComment;
    record.m_pdoProductionDate = wordreportcheck::kProductionDate;
    CDataSet dataSet;
    dataSet.BorrowWellData(&record);
    dataSet.SetCreationTime(CTime(2026, 12, 21, 9, 30, 0));
    for (const auto& [type, sub] : {std::pair{"DYNAMOMETER", "DYNA"}, {"POWER", "POWER"}, {"ACCOUSTIC", "SINGLESHOT"}})
        dataSet.AddNewTest(type, sub);
    const std::string file = session->GetDataSet_Mgr()->StoreNewDataSet(&dataSet, ws, "North", "Hawk");
    EXPECT_EQ(file, "Hawk.001");
    EXPECT_EQ(session->OpenDataSetPath(ws + "North/" + file), 1);

    run.script.QueueAnswer(IDOK);  // the session handed over
    run.script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        walk.pages.push_back(sheet.GetActivePage()->GetCaption());
        Click(sheet.GetActivePage(), CDataExportDateRangePage::IDC_ALL_DATES);
        sheet.PressButton(PSBTN_NEXT);
        walk.pages.push_back(sheet.GetActivePage()->GetCaption());
        Click(sheet.GetActivePage(), CDataExportListPage::IDC_ALL_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        walk.pages.push_back(sheet.GetActivePage()->GetCaption());
        Click(sheet.GetActivePage(), CDataExportListPage::IDC_ALL_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        walk.pages.push_back(sheet.GetActivePage()->GetCaption());
        walk.summary = sheet.GetActivePage()->GetDlgItemText(CDataExportReportSummary::IDC_SUMMARY);
        sheet.PressButton(PSBTN_FINISH);
    });
    CMainFrame* frame = run.app->GetMainFrame();
    walk.boxesBefore = run.script.BoxTexts().size();
    Command(frame, CMainFrame::ID_WORD_REPORT);

    return walk;
}

} // namespace

TEST(WordReportProgram, FromTheMenuTheReportIsWrittenAndHandedOverOnce)
{
    StartedProgram run("wordreport", {}, QDate(2026, 12, 27), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    const WordReportWalk walk = RunWordReport(run);
    const std::vector<std::string>& pages = walk.pages;
    const std::string& summary = walk.summary;
    const size_t boxesBefore = walk.boxesBefore;

    const std::vector<std::string> all = run.script.BoxTexts();
    ASSERT_GT(all.size(), boxesBefore);
    EXPECT_EQ(all[boxesBefore], CMainFrame::kHandOverExportText);
    EXPECT_EQ(session->GetDataSet(), nullptr) << "the session was handed over before the wizard";
    ASSERT_FALSE(run.script.Sheets().empty());
    EXPECT_EQ(run.script.Sheets().back(), "Word Report");
    EXPECT_EQ(pages, (std::vector<std::string>{"Date Range", "Select Groups", "Select Data Sets", "Report Summary"}));
    EXPECT_EQ(summary, "North\r\n     - Hawk.001; 12/21/26 - 09:30\r\n");

    // One document handed over, from a fresh folder of this user's runtime folder.
    ASSERT_EQ(run.script.Opened().size(), 1u);
    const std::string opened = run.script.Opened()[0];
    ASSERT_EQ(opened.rfind("file:", 0), 0u) << opened;
    const std::string document = opened.substr(5);
    EXPECT_EQ(path::FileName(document), CWordReportDocument::kDocumentName);
    const std::string folder = path::Folder(document);
    EXPECT_EQ(folder.rfind(files::RuntimeFolder() + "report-", 0), 0u) << folder;
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_GT(files::Size(document), 1000);
    // The installed program's picture is not there: the report goes without it.
    EXPECT_EQ(files::Exists(path::Join(folder, CDataExportSheet::kLogoName)),
              files::Exists(files::ProgramDataFolder() + CDataExportSheet::kLogoName));
    EXPECT_TRUE(wordreportcheck::SummaryHolds(path::Join(folder, CDataExportSheet::kSummaryName), run.user.root));

    // "export.cfg" holds the built-in choice.
    EXPECT_EQ(wordreportcheck::ChosenInConfig(ws), CWordReportConfig::kChosenCount);
    run.app->ExitInstance();
}

TEST(WordReportProgram, WhenNoProgramOpensTheReportABoxNamesWhereItIsKept)
{
    StartedProgram run("wordreport_unopened", {}, QDate(2026, 12, 27), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    const std::string exports = run.user.root + "/exports/";
    ASSERT_TRUE(files::CreateFolder(exports));
    CExport_Mgr::GetExport_Mgr()->SetExportPath(exports);
    run.script.RefuseOpens(true);  // a desktop without a word processor
    const WordReportWalk walk = RunWordReport(run);
    ASSERT_EQ(run.script.Opened().size(), 1u);
    const std::string handed = run.script.Opened()[0].substr(5);
    const std::string kept = exports + CWordReportDocument::kDocumentName;
    ASSERT_GT(run.script.BoxTexts().size(), walk.boxesBefore + 1);
    EXPECT_EQ(run.script.BoxTexts().back(), text::Format(CDataExportSheet::kReportKept, kept.c_str()));
    // Beside the program's other exports, with its summary, the same bytes as handed over.
    std::string original, copy;
    ASSERT_TRUE(files::ReadFile(handed, original));
    ASSERT_TRUE(files::ReadFile(kept, copy));
    EXPECT_EQ(copy, original);
    EXPECT_TRUE(wordreportcheck::SummaryHolds(exports + CDataExportSheet::kSummaryName, run.user.root));
    run.app->ExitInstance();
    EXPECT_TRUE(files::Exists(kept)) << "kept after the program has gone";
}
