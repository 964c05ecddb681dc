// Batch printing from the running program's menu on a work area of stand-in analyses: the
// report wizard's eight pages, the message naming the files, the job written to a PDF whose
// pages are the sheets printed, with the report's header lines in place of the default ones.
// The sheets are kept as a PDF and, through pdftoppm, as PNGs.
#include "ProgramTestUtil.h"
#include "io/StandInAnalysis.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "io/batchexport/CBatchExportSheet.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/report/CDlgReportPrefs.h"
#include "io/report/CReportSheet.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace programtest;
using namespace batchfixture;

namespace {

// Runs pdftotext through the shell, which writes its result next to the PDF, and reads that file
// back. A failed conversion and an unreadable result both give an empty string, in which any
// search for unwanted text comes out as "not found". So a check that some words are absent needs a
// check beside it that other words are present, as the test below has for both of its PDFs.
std::string PdfText(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0)
        return {};
    std::string text;
    return files::ReadFile(txt, text) ? text : std::string();
}

struct StandIns {
    StandIns()
    {
        for (const auto& group : CBatchPrint_Mgr::kGroups)
            replaced.push_back({group.type, group.subType,
                                CAnalysisRegistry::Replace(group.type, group.subType, [](CTest* test, const CAnalysis&) {
                                    // Captures nothing, so the registry can hold the factory after
                                    // the constructor has returned.
                                    return std::make_unique<StandInAnalysis>(test);
                                })});
    }
    ~StandIns()
    {
        for (auto& r : replaced)
            (void)CAnalysisRegistry::Replace(r.type, r.subType, std::move(r.factory));
    }
    struct Replaced {
        std::string type, subType;
        CAnalysisRegistry::Factory factory;
    };
    std::vector<Replaced> replaced;
};

// Stores a new data set with a single test and returns the name StoreNewDataSet gives it, without
// workspace or group; callers put those in front to get the path. It goes through the session's
// managers, so the program must have been started. The analysis is asked for before the data set
// is stored, because the batch printer prints tests that have one.
std::string Store(const std::string& group, const std::string& well, const char* type, const char* subType,
                  const char* name)
{
    CDataSet dataSet;
    dataSet.SetWellData(std::make_unique<CWellData>());
    CTest* test = dataSet.AddNewTest(type, subType);
    test->SetDescription(name);
    (void)test->GetTestAnalysis();
    const std::string ws = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace();
    return CSession_Mgr::GetSession_Mgr()->GetDataSet_Mgr()->StoreNewDataSet(&dataSet, ws, group, well);
}

} // namespace

// Runs Batch Print twice over the same two files: first with all dynamometer parts and the batch
// header lines, then with the acoustic depth part alone and headers turned off. The second run
// relies on the stored files and on what the batch print manager holds after the first.
TEST(BatchPrintProgram, TheWizardFromTheMenuPrintsEverySheetToThePdf)
{
    StartedProgram run("batchprint", {}, QDate(2026, 6, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    StandIns standIns;
    Scripts().clear();
    const std::string ws = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace();
    ASSERT_TRUE(files::CreateFolder(ws + "North"));
    // Written now, so they fall into the week of today.
    const std::string dyna = Store("North", "WELL", "DYNAMOMETER", "DYNA", "dyna");
    const std::string shot = Store("North", "WELL", "ACCOUSTIC", "SINGLESHOT", "shot");
    ASSERT_FALSE(dyna.empty());
    ASSERT_FALSE(shot.empty());
    // The defaults get text of their own, so that finding "Default header A" missing from the PDF
    // later shows that the batch lines replaced it; an empty default would prove nothing.
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetHeaderLineA("Default header A");
    profile->SetHeaderLineB("Default header B");

    std::vector<std::string> pages;
    // Queued before the command, because the wizard opens and closes inside Command and the script
    // has to be waiting for it. The handler notes the caption of the active page before it leaves
    // that page: seven presses of Next and one of Finish cover the eight pages. It fills pages by
    // reference, so pages must outlive the Command call.
    run.script.QueueSheet([&](CPropertySheet& sheet) {
        auto& w = static_cast<CReportSheet&>(sheet);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        Click(&w.m_Page1A, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        // The mark is set before the click, so the box already reads as checked when the page
        // handles the command.
        w.m_Page4A.CheckDlgButton(CReportPage4A::IDC_ALL, BST_CHECKED);
        Click(&w.m_Page4A, CReportPage4A::IDC_ALL); // seven parts: two sheets
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        w.m_Page4C.CheckDlgButton(CReportPage4C::IDC_DEPTH, BST_CHECKED);
        sheet.PressButton(PSBTN_NEXT);
        pages.push_back(sheet.GetActivePage()->GetCaption());
        w.m_Page5.SetDlgItemText(CReportPage5::IDC_LINE1, "Batch header one");
        w.m_Page5.SetDlgItemText(CReportPage5::IDC_LINE2, "Batch header two");
        sheet.PressButton(PSBTN_FINISH);
    });
    CMainFrame* frame = run.app->GetMainFrame();
    CkovView* view = frame->GetView();
    const std::string pdf = testsupport::SharedDir("batch") + "/batch_program_job.pdf";
    // The folder is shared and its files are kept, so a PDF from an earlier run could otherwise
    // satisfy the page count. The result is ignored because there may be no such file.
    std::remove(pdf.c_str());
    view->SetPrintFile(pdf);
    // Messages shown before the command stay in the script's list; counting them first lets the
    // check below look at those of the print job alone.
    const size_t boxesBefore = run.script.BoxTexts().size();
    Command(frame, CMainFrame::ID_BATCH_PRINT);

    EXPECT_EQ(pages, (std::vector<std::string>{"Select Date Range", "Select Groups", "Select Well Files",
                                               "Datasets Selected", "Dynamometer Analysis", "Power/Current Analysis",
                                               "Acoustic Analysis", "Report Complete"}));
    const std::vector<std::string> all = run.script.BoxTexts();
    const std::vector<std::string> boxes(all.begin() + static_cast<long>(boxesBefore), all.end());
    ASSERT_EQ(boxes.size(), 1u);
    // Each file takes a line made of a tab, its full path and two tabs, and an empty line closes
    // the list. The dynamometer file, stored first, comes first.
    EXPECT_EQ(boxes[0], "The following files will be printed:\n\n\t" + ws + "North/" + dyna + "\t\t\n\t" + ws +
                            "North/" + shot + "\t\t\n\n");
    // The dynamometer test's seven parts on two sheets, the shot on a third.
    EXPECT_EQ(view->GetLastPagesPrinted(), 3);
    // The view's own count and the pages found in the written file are checked separately, so a
    // sheet that was counted but did not reach the PDF shows up.
    EXPECT_EQ(PdfPageCount(pdf), 3);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Batch header one"), std::string::npos);
    EXPECT_NE(text.find("Batch header two"), std::string::npos);
    EXPECT_EQ(text.find("Default header A"), std::string::npos);
    EXPECT_NE(text.find("shot section 1 square 0"), std::string::npos);
    // A result of 0 means that pdftoppm ran and could read the PDF. The images stay in the shared
    // folder for looking at.
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png '" + pdf + "' '" + testsupport::SharedDir("batch") +
                           "/batch_program_job'").c_str()),
              0);

    // With PrintHeader off no header line prints, the batch ones neither.
    profile->SetPrintHeader(0);
    CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr();
    const std::string bare = testsupport::SharedDir("batch") + "/batch_program_no_header.pdf";
    // A second file name keeps the first job's PDF as it was.
    view->SetPrintFile(bare);
    // The manager still lists both files from the first run when the wizard opens again.
    ASSERT_EQ(batch->GetList().GetCount(), 2);
    // Leaves the acoustic depth part as the sole choice before the wizard opens. The dynamometer
    // test then has no part to print, which is why the job comes to one page where the first had
    // three.
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuDepth);
    run.script.QueueSheet([](CPropertySheet& sheet) { // straight to the end, the same choices
        auto& w = static_cast<CReportSheet&>(sheet);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_Page1A, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        // Four presses lead from Select Well Files over Datasets Selected, Dynamometer Analysis
        // and Power/Current Analysis to Acoustic Analysis, where the depth box is.
        for (int i = 0; i < 4; ++i)
            sheet.PressButton(PSBTN_NEXT);
        w.m_Page4C.CheckDlgButton(CReportPage4C::IDC_DEPTH, BST_CHECKED);
        sheet.PressButton(PSBTN_NEXT);
        // A header line is typed although printing it is switched off, so its absence from the PDF
        // comes from the switch and not from an empty field.
        w.m_Page5.SetDlgItemText(CReportPage5::IDC_LINE1, "Batch header one");
        w.m_Page5.CheckDlgButton(CReportPage5::IDC_PRINT_HEADER, BST_UNCHECKED);
        sheet.PressButton(PSBTN_FINISH);
    });
    Command(frame, CMainFrame::ID_BATCH_PRINT);
    EXPECT_EQ(profile->GetPrintHeader(), 0);
    EXPECT_EQ(PdfPageCount(bare), 1);
    const std::string bareText = PdfText(bare);
    EXPECT_EQ(bareText.find("Batch header one"), std::string::npos);
    // Shows that the text was really extracted, without which the check above would pass on an
    // empty string.
    EXPECT_NE(bareText.find("shot section 1 square 0"), std::string::npos);
    run.app->ExitInstance();
}

TEST(BatchPrintProgram, TheFrameOpensTheReportPreferencesAndTheBatchFileExport)
{
    StartedProgram run("batchframe", {}, QDate(2026, 6, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    run.script.QueueDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(CDlgReportPrefs::IDC_LINE1, "From the menu");
        // Sends what a click on OK sends: the button's id in the low word and BN_CLICKED in the
        // high word.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Command(frame, CMainFrame::ID_REPORT_PREFERENCES);
    EXPECT_EQ(run.script.Dialogs().back(), CDlgReportPrefs::IDD);
    EXPECT_EQ(profile->GetHeaderLineA(), "From the menu");

    const std::string ws = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace();
    // A work area of the one group North, so the data sets page shows North's.
    RemoveEmptyDefaultGroup();
    ASSERT_TRUE(files::CreateFolder(ws + "North"));
    // No StandIns here: the export is judged by the file it writes, not by printed sheets.
    const std::string file = Store("North", "WELL", "ACCOUSTIC", "SINGLESHOT", "shot");
    // The closing slash matters, as the expected path and the expected message are both built by
    // appending to this string.
    const std::string out = testsupport::FreshDir("batch_frame_export") + "/";
    run.script.QueueSheet([&](CPropertySheet& sheet) {
        auto& w = static_cast<CBatchExportSheet&>(sheet);
        sheet.PressButton(PSBTN_NEXT);
        w.m_GroupsPage.SendMessage(WM_COMMAND, MAKEWPARAM(CBatchExportGroupsPage::IDC_ADD_ALL, BN_CLICKED), 0);
        sheet.PressButton(PSBTN_NEXT);
        w.m_DataSetsPage.SendMessage(WM_COMMAND, MAKEWPARAM(CBatchExportDatasetsPage::IDC_ADD_ALL, BN_CLICKED), 0);
        sheet.PressButton(PSBTN_NEXT);
        w.m_FilePage.SetDlgItemText(CBatchExportFilePage::IDC_FOLDER, out);
        w.m_FilePage.SendMessage(WM_COMMAND, MAKEWPARAM(CBatchExportFilePage::IDC_FOLDER_RADIO, BN_CLICKED), 0);
        sheet.PressButton(PSBTN_FINISH);
    });
    Command(frame, CMainFrame::ID_BATCH_FILE_EXPORT);
    EXPECT_EQ(run.script.Sheets().back(), "Batch File Export");
    // The export keeps the group as a folder below the chosen one, and the file keeps its name.
    EXPECT_TRUE(files::Exists(out + "North/" + file));
    ASSERT_FALSE(run.script.Boxes().empty());
    EXPECT_EQ(run.script.BoxTexts().back(), "NOTE:\n\n1 file(s) exported to " + out + ".");
    run.app->ExitInstance();
}
