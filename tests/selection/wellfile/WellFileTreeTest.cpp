// Opening and deleting base well files and groups from the tree of the workspace.
#include "../SelectionFixture.h"

#include "selection/wellfile/COpenWellFileDlg.h"
#include "selection/wellfile/CDeleteWellFileDlg.h"
#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CProfileMgr.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/UiTestUtil.h"

#include <QImage>

#include <filesystem>
#include <system_error>

namespace {

// The workspace is laid out for the delete rules. Hawk 7 exists in both MyWells and North Field,
// which shows whether a check goes by name alone or by group as well. North Field holds three
// files, two well files and one data set, and South Lease holds one. The Hawk 7 of MyWells is the
// open well file.
class WellFileTreeTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        WellFile("MyWells", "Osprey 2");
        WellFile("North Field", "Hawk 7");
        WellFile("North Field", "Heron 1");
        DataSet("North Field", "Heron 1", CTime(2024, 3, 5, 10, 0, 0), "Heron shot");
        WellFile("South Lease", "Kite 5");
        profile = CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        // OpenWellFile takes no arguments and works from the group and file name set just before
        // it.
        session->GetBWF_Mgr()->SetFileName("Hawk 7");
        ASSERT_EQ(session->OpenWellFile(), 1);
    }
    void TearDown() override
    {
        // The profile's file lies under ws, which belongs to the base fixture, so the profile goes
        // first.
        CProfileMgr::DeleteProfileMgr();
        WorkspaceFixture::TearDown();
    }
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Gives the text of the selected item, or an empty string when nothing is selected. A group
    // item gives its name too, so the text does not say whether a group or a well is selected.
    static std::string Selected(CBaseWellFileDlg& d)
    {
        HTREEITEM item = d.GetTree().GetSelectedItem();
        return item ? d.GetTree().GetItemText(item) : std::string();
    }

    CProfileMgr* profile = nullptr;
    UiScript script;
};

TEST_F(WellFileTreeTest, OpenStartsOnTheCurrentWellAndOpensTheChosenOne)
{
    script.QueueDialog([&](CDialog& dlg) {
        auto& d = static_cast<CBaseWellFileDlg&>(dlg);
        EXPECT_EQ(Selected(d), "Hawk 7");
        // The name alone would not do, since North Field has a Hawk 7 as well; the parent item
        // proves that the right one is selected.
        EXPECT_EQ(d.GetTree().GetItemText(d.GetTree().GetParentItem(d.GetTree().GetSelectedItem())), "MyWells");
        EXPECT_TRUE(Enabled(d, CBaseWellFileDlg::IDC_ACTION));
        d.SelectTreeItem("North Field", "Heron 1", true);
        Press(d, CBaseWellFileDlg::IDC_ACTION);
    });
    COpenWellFileDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "North Field");
    EXPECT_EQ(session->GetBWF_Mgr()->GetFileName(), "Heron 1");
    // The names above could be set without any loading; the record shows that the well file was
    // really read.
    ASSERT_NE(session->GetWellData(), nullptr);
    EXPECT_EQ(session->GetWellData()->m_strWellName, "Heron 1");
}

TEST_F(WellFileTreeTest, DeleteRefusesTheOpenWellFilesNameInAnyGroupAndKeepsDataSets)
{
    script.QueueDialog([&](CDialog& dlg) {
        auto& d = static_cast<CBaseWellFileDlg&>(dlg);
        // The open file is the one in MyWells, yet the Hawk 7 of North Field is refused too: the
        // check goes by the well's name, whatever its group.
        for (const char* group : {"MyWells", "North Field"}) {
            d.SelectTreeItem(group, "Hawk 7", true);
            EXPECT_FALSE(Enabled(d, CBaseWellFileDlg::IDC_DELETE_GROUP)) << "a well item";
            Press(d, CBaseWellFileDlg::IDC_ACTION);
        }
        d.SelectTreeItem("North Field", "Heron 1", true);
        Press(d, CBaseWellFileDlg::IDC_ACTION);  // answered No
        Press(d, CBaseWellFileDlg::IDC_ACTION);  // answered Yes
        EXPECT_EQ(Selected(d), "") << "nothing selected after the tree is refilled";
        Press(dlg, IDOK);
        EXPECT_FALSE(d.HasEnded()) << "only Done closes it";
    });
    // Answers are used up in the order the boxes appear: two OKs for the refusals, then No and Yes
    // for the two questions about Heron 1.
    script.QueueAnswer(IDOK);
    script.QueueAnswer(IDOK);
    script.QueueAnswer(IDNO);
    script.QueueAnswer(IDYES);
    CDeleteWellFileDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{
                                     "Can not delete currently active Well File.",
                                     "Can not delete currently active Well File.",
                                     "Are you sure you want to Delete 'Heron 1' from Group: <North Field> ?",
                                     "Are you sure you want to Delete 'Heron 1' from Group: <North Field> ?",
                                 }));
    EXPECT_TRUE(files::Exists(PathOf("North Field", "Hawk 7.bwf")));
    EXPECT_FALSE(files::Exists(PathOf("North Field", "Heron 1.bwf")));
    EXPECT_TRUE(files::Exists(PathOf("North Field", "Heron 1.001"))) << "its data sets stay";
}

TEST_F(WellFileTreeTest, GroupsAreDeletedWithTheirFilesButNeverTheDefaultOrCurrentOne)
{
    // With extra warnings on, each group deletion that is let through asks twice: first about the
    // group, then with the number of files in it.
    profile->SetExtraWarnings(1);
    // The sub-folder is neither counted nor deleted. South Lease therefore reports 1 file, loses
    // Kite 5.bwf, and the folder itself cannot be removed because it is not empty.
    ASSERT_TRUE(files::CreateFolder(PathOf("South Lease", "old")));
    script.QueueDialog([&](CDialog& dlg) {
        auto& d = static_cast<CBaseWellFileDlg&>(dlg);
        d.SelectTreeItem("MyWells", "", true);
        EXPECT_FALSE(Enabled(d, CBaseWellFileDlg::IDC_DELETE_GROUP)) << "MyWells and the current group";
        d.SelectTreeItem("North Field", "", true);
        EXPECT_TRUE(Enabled(d, CBaseWellFileDlg::IDC_DELETE_GROUP));
        Press(d, CBaseWellFileDlg::IDC_DELETE_GROUP);  // Yes, then No to the count
        d.SelectTreeItem("South Lease", "", true);
        Press(d, CBaseWellFileDlg::IDC_DELETE_GROUP);  // Yes, Yes: the sub-folder stays
        d.SelectTreeItem("MyWells", "Osprey 2", true);
        // The button is disabled for a well item, but Press sends the command to the dialog
        // directly, so this reaches the handler's own refusal.
        Press(d, CBaseWellFileDlg::IDC_DELETE_GROUP);  // the current group: refused
    });
    // Yes and No go to North Field, Yes and Yes to South Lease, then one OK to the error about its
    // remaining folder and one to the refusal for the current group.
    for (int answer : {IDYES, IDNO, IDYES, IDYES, IDOK, IDOK})
        script.QueueAnswer(answer);
    CDeleteWellFileDlg dlg;
    dlg.DoModal();
    const std::vector<std::string> boxes = script.BoxTexts();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0], "Are you sure you want to Delete 'North Field' ?");
    // The three files are Hawk 7.bwf, Heron 1.bwf and Heron 1.001.
    EXPECT_EQ(boxes[1], "North Field contains  3 files.  These are Data Sets and Base Well Files.\n\n"
                        "Are you sure you want to continue?");
    EXPECT_EQ(boxes[3], "South Lease contains  1 files.  These are Data Sets and Base Well Files.\n\n"
                        "Are you sure you want to continue?");
    // The box shows the system's own error text, so the expected text is taken from the same error
    // code and not spelled out.
    EXPECT_EQ(boxes[4], std::make_error_code(std::errc::directory_not_empty).message());
    EXPECT_EQ(boxes[5], "Can not delete currently active group.");
    EXPECT_TRUE(files::Exists(PathOf("North Field", "Heron 1.bwf"))) << "No keeps the group";
    EXPECT_FALSE(files::Exists(PathOf("South Lease", "Kite 5.bwf")));
    EXPECT_TRUE(files::IsFolder(PathOf("South Lease", "old")));
}

TEST_F(WellFileTreeTest, RendersForAPerson)
{
    const std::string dir = testsupport::FreshDir("wellfiles_tree");
    // The picture is taken inside the queued action because the dialog's widget is on screen only
    // while DoModal runs. No delete button is pressed, so no answers are queued.
    script.QueueDialog([&](CDialog& d) {
        uitest::ShowActive(d.GetWidget());
        static_cast<CBaseWellFileDlg&>(d).SelectTreeItem("North Field", "Heron 1", true);
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_THAT(uitest::PictureFaults(d.GetWidget(), image), testing::IsEmpty());
        EXPECT_TRUE(image.save(QString::fromStdString(dir + "/wellfiles_delete.png")));
    });
    CDeleteWellFileDlg dlg;
    dlg.DoModal();
}

} // namespace
