// The Base Wellfile and Data File steps of the running program: the File Mgmt pages' dialogs
// over the program's own workspace, and the sheet the view builds after each of them.
#include "ProgramTestUtil.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/core/datetime/CTime.h"
#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/filemgmt/CDataSetMgmtPage.h"
#include "selection/filemgmt/CDataSetSheet.h"
#include "selection/wellfile/CExportDataSetBWFDlg.h"
#include "selection/wellfile/CNewGroupDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/filemgmt/CWellFileSheet.h"
#include "support/UiTestUtil.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace programtest;

// Runs the File Mgmt pages of the started program in acquire mode and in recall mode, checking the
// files on disk, the session and the sheet together. Dialog handlers are queued first, then a
// button press sends the command that opens the dialog, then Settle lets the view rebuild its
// sheet. Sheet and page pointers are therefore fetched again after each rebuild.
const QDate kDay(2026, 6, 1);

// The id goes in the low word and the click notification in the high word, as a real button would
// send them. SendMessage returns only once the command is handled, so a handler for a dialog it
// opens has to be queued beforehand.
void Press(CWnd& window, int id)
{
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Everything the command posted handled: the view builds the sheet again.
void Settle()
{
    // Handling one posted message may post another, so the queue is pumped a fixed three rounds.
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
}

CWFBasePropertySheet* Sheet(CkovApp& app)
{
    // Null when the view shows no sheet or one of another kind. The pointer is good only until the
    // view builds its sheet again.
    return dynamic_cast<CWFBasePropertySheet*>(app.GetMainFrame()->GetView()->GetSheet());
}

// The File Mgmt page in front.
CPropertyPage& ManagementPage(CkovApp& app)
{
    // Needs a property sheet in the view, as the result is used unchecked.
    CWFBasePropertySheet* sheet = Sheet(app);
    sheet->SetActivePage(0);
    return *sheet->GetPage(0);
}

// Ready alone is not enough: the rows in display order must also match the file count, or a test
// could act on a half-filled list. Gives up after 15 seconds and returns false.
bool ScanEnded(CBaseDataSetDlg& dlg)
{
    return uitest::WaitFor([&] { return dlg.IsListReady() && dlg.GetDisplayOrder().size() ==
                                         static_cast<size_t>(dlg.GetFileCount()); }, 15000);
}

void SavePicture(CkovApp& app, const std::string& name)
{
    QWidget* window = app.GetMainFrame()->GetWidget();
    // A fixed size keeps the pictures comparable, and the events are processed so that the layout
    // is done before the grab.
    window->resize(1000, 640);
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name)));
}

TEST(ProgramFileMgmt, AcquireModeMakesAGroupAndAWellFileThenClosesIt)
{
    StartedProgram run("filemgmt_acquire", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CkovApp& app = *run.app;
    UiScript& script = run.script;
    CMainFrame* frame = app.GetMainFrame();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_KEY_F2 + 1, 0), 0);  // F3 Base Wellfile
    Settle();
    ASSERT_EQ(script.Boxes().size(), 1u) << "the no-instrument question of acquire mode";
    // The baseline for the check after New...: an unchanged count means that no message box came
    // up on the way.
    const size_t shown = script.Boxes().size();
    ASSERT_NE(dynamic_cast<CWellFileSheet*>(Sheet(app)), nullptr);
    EXPECT_EQ(Sheet(app)->GetPageCount(), 1);

    // New..., a new group from there, and the well file in it.
    script.QueueDialog([&](CDialog& d) {
        // Queued from inside the outer handler, before the press that opens the group dialog, so
        // it meets that second dialog and not the first.
        script.QueueDialog([](CDialog& g) {
            static_cast<CNewGroupDlg&>(g).GetNameEdit().SetWindowText("South Lease");
            Press(g, IDOK);
        });
        Press(d, CNewWellFileDlg::IDC_NEW_GROUP);
        static_cast<CNewWellFileDlg&>(d).GetNameEdit().SetWindowText("Falcon 3");
        Press(d, IDOK);
    });
    Press(ManagementPage(app), CWellFileMgmtPage::IDC_NEW);
    Settle();
    EXPECT_EQ(script.Boxes().size(), shown) << script.BoxTexts().back();
    // A fresh user's workspace folder is made with the first group.
    EXPECT_TRUE(files::Exists(files::WorkspaceFolder() + "South Lease/Falcon 3.bwf"));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "South Lease");
    // Fetched anew, because making the well had the view replace its one-page sheet.
    CWFBasePropertySheet* sheet = Sheet(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->GetPageCount(), 3) << "the well's pages follow File Mgmt";
    EXPECT_EQ(sheet->GetActiveIndex(), 1) << "built again on General";
    EXPECT_NE(frame->GetWidget()->windowTitle().toStdString().find("Falcon 3"), std::string::npos);
    SavePicture(app, "wellfiles_program_general.png");

    // This also brings page 0 to the front, so the next picture shows File Mgmt where the last one
    // showed General.
    CPropertyPage& page = ManagementPage(app);
    EXPECT_EQ(page.GetDlgItem(CWellFileMgmtPage::IDC_WELL)->GetWindowText(), "Falcon 3");
    SavePicture(app, "wellfiles_program_wellfile.png");
    Press(page, CWellFileMgmtPage::IDC_CLOSE);
    Settle();
    // Closing drops the record from the session, and the well's pages go with it.
    EXPECT_EQ(session->GetWellData(), nullptr);
    EXPECT_EQ(Sheet(app)->GetPageCount(), 1);
    EXPECT_EQ(Sheet(app)->GetPage(0)->GetDlgItem(CWellFileMgmtPage::IDC_WELL)->GetWindowText(),
              "* NO WELL SELECTED *");
    EXPECT_FALSE(frame->IsCommandEnabled(CMainFrame::ID_EXPORT_WELL_FILE)) << "acquire mode";
}

TEST(ProgramFileMgmt, RecallModeOpensExportsAndDeletesADataSet)
{
    StartedProgram run("filemgmt_recall", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CkovApp& app = *run.app;
    UiScript& script = run.script;
    CMainFrame* frame = app.GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = files::WorkspaceFolder();
    // The data set below is written straight to disk without the program's dialogs, so its group
    // folder has to be there first.
    ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
    std::string name;
    {
        // A manager of the test's own, gone at the end of the block; the session still has no data
        // set when the dialog opens the file.
        CDataSet_Mgr writer;
        ASSERT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        auto record = std::make_unique<CWellData>();
        record->m_strWellName = "Hawk 7";
        // The lift type decides which pages follow once the data set is open; the Subsurface check
        // below rests on it.
        record->m_strArtLiftType = "Electrical Submersible Pump";
        // Followed through the whole trip: stored in the data set, opened by the program,
        // exported, and read back as 13.9.
        record->m_dAtmosphericPressure = 13.9;
        // Ownership passes to the data set and the local pointer is empty afterwards, so the
        // fields are filled in before this.
        ds->SetWellData(std::move(record));
        ds->SetCreationTime(CTime(2026, 5, 28, 9, 15, 0));
        ds->SetName("Hawk 7");
        ds->SetDescription("After workover");
        ds->AddNewTest("ACCOUSTIC", "SINGLESHOT");
        // Returns the name of the file made, empty on failure; the deletion check at the end looks
        // for this very file.
        name = writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 7");
        ASSERT_FALSE(name.empty());
    }
    Settle();
    ASSERT_NE(dynamic_cast<CDataSetSheet*>(Sheet(app)), nullptr);
    EXPECT_FALSE(frame->IsCommandEnabled(CMainFrame::ID_EXPORT_WELL_FILE)) << "no data set";

    script.QueueDialog([&](CDialog& d) {
        auto& dlg = static_cast<CBaseDataSetDlg&>(d);
        dlg.SelectTreeItem("MyWells", "Hawk 7", TRUE);
        // A failed ASSERT in here leaves only the handler, not the test, so the action button is
        // then not pressed.
        ASSERT_TRUE(ScanEnded(dlg));
        ASSERT_EQ(dlg.GetList().GetItemCount(), 1);
        dlg.GetList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The same button id opens the data set here and deletes it in the later dialog.
        Press(d, CBaseDataSetDlg::IDC_ACTION);
    });
    Press(ManagementPage(app), CDataSetMgmtPage::IDC_OPEN);
    Settle();
    ASSERT_NE(session->GetDataSet(), nullptr);
    CWFBasePropertySheet* sheet = Sheet(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    // The leading pages come first, so their count is the index of the first page that depends on
    // the lift type.
    EXPECT_EQ(sheet->GetPage(sheet->GetLeadingPageCount())->GetCaption(), "Subsurface") << "the ESP pages";

    // Tools > Export > Well File: the data set's record as a base well file of the group.
    ASSERT_TRUE(frame->IsCommandEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
    script.QueueDialog([](CDialog& d) {
        static_cast<CExportDataSetBWFDlg&>(d).GetNameEdit().SetWindowText("Hawk 7 export");
        Press(d, IDOK);
    });
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_EXPORT_WELL_FILE, 0), 0);
    Settle();
    // A separate manager reads the file from disk, so the check does not lean on what the session
    // holds in memory.
    CBWF_Mgr reader;
    auto exported = reader.LoadWellData(ws, "MyWells", "Hawk 7 export");
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->m_dAtmosphericPressure, 13.9);

    CPropertyPage& page = ManagementPage(app);
    EXPECT_EQ(page.GetDlgItem(CDataSetMgmtPage::IDC_WELL)->GetWindowText(), "Hawk 7");
    SavePicture(app, "wellfiles_program_dataset.png");
    script.QueueDialog([&](CDialog& d) {
        auto& dlg = static_cast<CBaseDataSetDlg&>(d);
        ASSERT_TRUE(ScanEnded(dlg));
        ASSERT_EQ(dlg.GetList().GetSelectedCount(), 1u) << "the open data set's row";
        // The confirmation comes up during the press, so its answer must already be waiting.
        script.QueueAnswer(IDYES);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
    });
    Press(page, CDataSetMgmtPage::IDC_DELETE);
    Settle();
    EXPECT_FALSE(files::Exists(ws + "MyWells/" + name));
    // Deleting the open data set also closes it: the session lets go of it, the sheet shrinks to
    // File Mgmt and the export is disabled again.
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(Sheet(app)->GetPageCount(), 1);
    EXPECT_FALSE(frame->IsCommandEnabled(CMainFrame::ID_EXPORT_WELL_FILE));
}

} // namespace
