// Creating a base well file, empty or as a draft of another, over real files.
#include "../SelectionFixture.h"

#include "selection/wellfile/CBaseWellFileDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "selection/wellfile/WellFileTexts.h"

#include "platform/core/TextUtil.h"
#include "platform/ui/resources/StringTable.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/UiTestUtil.h"

#include <QImage>
#include <QLineEdit>

namespace {

using Dlg = CNewWellFileDlg;

// Every test starts with MyWells as the current group and a data set of Hawk 7 open, so
// session->GetDataSet() turning null shows that the dialog closed what was open. Dialogs run
// modally here: what a test does inside one is queued on a UiScript first and carried out once
// DoModal has the dialog open.
class NewWellFileTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        // The refusal test loads its expected IDS_ texts from the string table, so they are
        // registered before any test body runs.
        wellfiletexts::Register();
        WellFile("MyWells", "Hawk 7");
        ASSERT_TRUE(files::CreateFolder(Folder("North Field")));
        name = DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
        // OpenDataSet takes no arguments; the group and the file name have to be set on their
        // managers first.
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        session->GetDataSet_Mgr()->SetFileName(name);
        ASSERT_EQ(session->OpenDataSet(), 1);
    }
    // Queues act, then runs the dialog and returns its result. The cast to Dlg holds only because
    // this dialog is the first to open after the queueing; a dialog opened from inside act needs
    // its own QueueDialog call, made before the press that opens it.
    INT_PTR Run(const std::function<void(Dlg&)>& act)
    {
        script.QueueDialog([act](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            act(static_cast<Dlg&>(d));
        });
        Dlg dlg;
        return dlg.DoModal();
    }
    // Sends the click to the dialog itself, with the control id in the low word and BN_CLICKED in
    // the high word. The button is not involved, so a check box keeps its mark and callers set it
    // with CheckDlgButton.
    static void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void ChooseGroup(Dlg& d, const std::string& group)
    {
        // SetCurSel sends no notification, so the CBN_SELCHANGE that a user's choice would cause
        // is sent by hand afterwards.
        d.GetGroupCombo().SetCurSel(d.GetGroupCombo().FindStringExact(-1, group));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_GROUP, CBN_SELCHANGE), 0);
    }

    std::string name;
    UiScript script;
};

TEST_F(NewWellFileTest, AnEmptyWellFileIsCreatedInTheChosenGroupAndOpened)
{
    EXPECT_EQ(Run([&](Dlg& d) {
        EXPECT_EQ(d.GetNameEdit().GetLimitText(), 30);
        EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_SEARCH)->IsWindowEnabled());
        // A typed extension is dropped from the edit field: "Osprey 2.bwf" reads back as "Osprey
        // 2", and the file on disk carries .bwf just once.
        d.GetNameEdit().SetWindowText("Osprey 2.bwf");
        EXPECT_EQ(d.GetNameEdit().GetWindowText(), "Osprey 2");
        ChooseGroup(d, "North Field");
        Press(d, IDOK);
    }), IDOK);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_TRUE(files::Exists(PathOf("North Field", "Osprey 2.bwf")));
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "North Field");
    EXPECT_EQ(session->GetBWF_Mgr()->GetFileName(), "Osprey 2");
    EXPECT_TRUE(session->GetBWF_Mgr()->IsOpen());
    EXPECT_EQ(session->GetDataSet(), nullptr) << "everything open before was closed";
}

TEST_F(NewWellFileTest, ADraftCopyLoadsEqualToItsSource)
{
    {
        CWellData record;
        record.m_strWellName = "Falcon 3";
        record.m_dAtmosphericPressure = 12.2;
        // This manager is gone before the dialog starts, so the pressure 12.2 can reach the copy
        // only through the stored file.
        CBWF_Mgr writer;
        ASSERT_EQ(writer.StoreWellData(&record, ws, "North Field", "Falcon 3"), 1);
    }
    EXPECT_EQ(Run([&](Dlg& d) {
        d.CheckDlgButton(Dlg::IDC_DRAFT, BST_CHECKED);
        Press(d, Dlg::IDC_DRAFT);
        EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_SEARCH)->IsWindowEnabled());
        // Queued while the outer dialog is open and before Search is pressed, because that press
        // returns only after the chooser has closed.
        script.QueueDialog([&](CDialog& c) {
            auto& chooser = static_cast<CBaseWellFileDlg&>(c);
            CTreeCtrl& tree = chooser.GetTree();
            HTREEITEM mine = tree.GetRootItem();
            HTREEITEM north = tree.GetNextSiblingItem(mine);
            ASSERT_NE(north, nullptr);
            EXPECT_EQ(tree.GetItemText(mine), "MyWells");
            EXPECT_EQ(tree.GetItemText(tree.GetChildItem(mine)), "Hawk 7");
            EXPECT_EQ(tree.GetItemText(north), "North Field");
            EXPECT_FALSE(c.GetDlgItem(CBaseWellFileDlg::IDC_ACTION)->IsWindowEnabled()) << "no well chosen yet";
            // The case differs from the stored names on purpose. The item is still found, and the
            // source line below shows the stored spelling, "Falcon 3" and "North Field".
            chooser.SelectTreeItem("north field", "FALCON 3", true);
            EXPECT_TRUE(c.GetDlgItem(CBaseWellFileDlg::IDC_ACTION)->IsWindowEnabled());
            Press(c, CBaseWellFileDlg::IDC_ACTION);
        });
        Press(d, Dlg::IDC_SEARCH);
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_DRAFT_SOURCE), "Duplicate using: Falcon 3 From Group: North Field");
        d.GetNameEdit().SetWindowText("Falcon 4");
        Press(d, IDOK);
    }), IDOK);
    EXPECT_TRUE(script.Boxes().empty());
    CBWF_Mgr reader;
    // No group was chosen in the dialog, so the copy lands in the current group MyWells although
    // its source lies in North Field.
    auto copy = reader.LoadWellData(ws, "MyWells", "Falcon 4");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_dAtmosphericPressure, 12.2);
    EXPECT_EQ(session->GetBWF_Mgr()->GetFileName(), "Falcon 4");
}

TEST_F(NewWellFileTest, RefusalsComeBeforeAnythingCloses)
{
    const std::string exists = "NOTE:\nWell File Name 'Hawk 7' already exists.\nPlease, use another name.";
    struct Case {
        const char* typed;
        bool draft;
        std::string box;
    };
    const Case cases[] = {
        {"Hawk 7", false, exists},
        {"", false, StringTable::Load(wellfiletexts::IDS_NO_WELL_NAME)},
        {"Heron:1", false, StringTable::Load(wellfiletexts::IDS_FORBIDDEN_CHARS)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A script for each case keeps BoxTexts down to that case's single box and leaves the
        // fixture's script empty for the draft check below.
        UiScript run;
        bool stayed = false;
        run.QueueDialog([&](CDialog& dlg) {
            auto& d = static_cast<Dlg&>(dlg);
            d.CheckDlgButton(Dlg::IDC_DRAFT, c.draft ? BST_CHECKED : BST_UNCHECKED);
            d.GetNameEdit().SetWindowText(c.typed);
            Press(d, IDOK);
            // Read while the action still runs. DoModal returns IDCANCEL here without a press on
            // Cancel, so its result alone could not tell a refusal from a dialog that closed
            // itself.
            stayed = !d.HasEnded();
        });
        Dlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_NE(session->GetDataSet(), nullptr) << "the open data set stays open";
    }
    // A draft without a source: what was open is closed first, and the dialog stays.
    bool stayed = false;
    Run([&](Dlg& d) {
        d.CheckDlgButton(Dlg::IDC_DRAFT, BST_CHECKED);
        d.GetNameEdit().SetWindowText("Heron 1");
        Press(d, IDOK);
        stayed = !d.HasEnded();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{Dlg::kNoDraftSource});
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_FALSE(files::Exists(PathOf("MyWells", "Heron 1.bwf")));
}

TEST_F(NewWellFileTest, RendersForAPerson)
{
    const std::string dir = testsupport::FreshDir("wellfiles_new");
    // OK is never pressed, so no Falcon 4 is created. Both pictures are taken inside the queued
    // actions, while the widgets are on screen.
    Run([&](Dlg& d) {
        d.GetNameEdit().SetWindowText("Falcon 4");
        d.CheckDlgButton(Dlg::IDC_DRAFT, BST_CHECKED);
        Press(d, Dlg::IDC_DRAFT);
        script.QueueDialog([&](CDialog& c) {
            uitest::ShowActive(c.GetWidget());
            static_cast<CBaseWellFileDlg&>(c).SelectTreeItem("MyWells", "Hawk 7", true);
            const QImage tree = c.GetWidget()->grab().toImage();
            EXPECT_THAT(uitest::PictureFaults(c.GetWidget(), tree), testing::IsEmpty());
            EXPECT_TRUE(tree.save(QString::fromStdString(dir + "/wellfiles_choosewellfile.png")));
            Press(c, CBaseWellFileDlg::IDC_ACTION);
        });
        Press(d, Dlg::IDC_SEARCH);
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_GT(image.width(), 300);
        EXPECT_THAT(uitest::PictureFaults(d.GetWidget(), image), testing::IsEmpty());
        EXPECT_TRUE(image.save(QString::fromStdString(dir + "/wellfiles_newwellfile.png")));
    });
}

} // namespace
