// A first start on an empty home: the work area and its default group are there before the
// operator needs them, the first well file goes into "MyWells" through the New Well File
// dialog, and the empty pumping-unit library says how a unit is added.
#include "ProgramDriver.h"

#include "app/dialogs/CDatabaseDlg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "instrument/CSensor_Mgr.h"
#include "platform/sys/files/PathUtil.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "support/UiTestUtil.h"
#include "welleditor/pumplib/CPumpLibDlg.h"
#include "welleditor/pumplib/LibraryStrings.h"

#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace programtest;

const QDate kDay(2026, 6, 1);

TEST(ProgramFirstStart, TheWorkAreaAndMyWellsAreMadeAndTheFirstWellFileGoesThere)
{
    StartedProgram run("first_start", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    const std::string ws = path::WithSeparator(files::WorkspaceFolder());
    EXPECT_TRUE(files::IsFolder(ws));
    EXPECT_TRUE(files::IsFolder(ws + "MyWells"));
    // The transducer list has its folder too.
    EXPECT_TRUE(files::IsFolder(CSensor_Mgr::GetSensor_Mgr()->GetPath()));

    CMainFrame* frame = run.app->GetMainFrame();
    uitest::ShowActive(frame->GetWidget());
    Command(frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Base Wellfile
    const size_t boxes = script.Boxes().size();  // the no-instrument question of acquire mode
    auto* sheet = dynamic_cast<CWFBasePropertySheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(0);
    CPropertyPage* page = sheet->GetPage(0);

    // New...: the group list offers MyWells; the name typed, Create clicked.
    std::vector<std::string> groups;
    script.QueueDialog([&](CDialog& d) {
        auto& dlg = static_cast<CNewWellFileDlg&>(d);
        d.GetWidget()->show();
        if (auto* combo = qobject_cast<QComboBox*>(dlg.GetGroupCombo().GetWidget()))
            for (int i = 0; i < combo->count(); ++i)
                groups.push_back(combo->itemText(i).toStdString());
        QTest::keyClicks(dlg.GetNameEdit().GetWidget(), "Kestrel 1");
        ProgramDriver::Click(dlg.GetDlgItem(IDOK)->GetWidget());
    });
    ProgramDriver::Click(page->GetDlgItem(CWellFileMgmtPage::IDC_NEW)->GetWidget());
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
    EXPECT_EQ(groups, std::vector<std::string>{"MyWells"});
    EXPECT_EQ(script.Boxes().size(), boxes) << script.BoxTexts().back();
    EXPECT_TRUE(files::Exists(ws + "MyWells/Kestrel 1.bwf"));
    EXPECT_EQ(CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetGroup(), "MyWells");

    // No unit library ships: the editor says how the first unit is added.
    CDatabaseDlg tools(run.app->GetToolsHost(), frame);
    std::string status, tip;
    script.QueueDialog([&](CDialog& t) {
        t.GetWidget()->show();
        script.QueueDialog([&](CDialog& d) {
            CWnd* line = d.GetDlgItem(CPumpLibDlg::IDC_STATUS);
            status = line->GetWindowText();
            tip = line->GetWidget()->toolTip().toStdString();
            d.EndDialog(IDCANCEL);
        });
        ProgramDriver::Click(t.GetDlgItem(CDatabaseDlg::IDC_EDIT)->GetWidget());
        t.EndDialog(IDOK);
    });
    tools.DoModal();
    EXPECT_EQ(status, libstrings::kEmptyLibrary);
    EXPECT_EQ(tip, libstrings::kEmptyLibraryTip);
    run.app->ExitInstance();
}

// A workspace of the operator's own that is missing (an unplugged drive) is not made behind
// their back; its group is not made either.
TEST(ProgramFirstStart, AWorkspaceOfTheUsersOwnThatIsMissingIsLeftAlone)
{
    FreshUser user("first_start_own_workspace");
    const std::string own = user.root + "/stick/wells";
    {
        CProfileFile profile(CProfileFile::DefaultPath());
        profile.WriteProfileString(CWS_Mgr::kSection, "WorkSpace", own);
    }
    UiScript script;
    AnswerNotice(script, IDOK);
    std::vector<std::string> steps;
    CkovApp app(HiddenOn(kDay, &steps));
    ASSERT_EQ(app.InitInstance({}), 1);
    EXPECT_FALSE(files::Exists(own));
    app.ExitInstance();
}

}  // namespace
