// The one-well choosers of the pressure-transient and liquid-level-tracking pages over real
// data-set files: what the merge check refuses, what the append dialogs accept and how they
// read the chosen data set through the session, a damaged choice, and the shot-file
// preference.
#include "../SelectionFixture.h"

#include "selection/datasets/CDravAppendDataSetDlg.h"
#include "selection/datasets/CDravMergeDataSetDlg.h"
#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/CLLTAppendDataSetDlg.h"

#include "framework/data/CGroupObject.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/UiTestUtil.h"

#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// Runs the merge chooser and the two append choosers modally over stored data sets of one well.
// Each test queues a function that acts in the dialog, and the dialog's modal loop calls it once
// the list has been filled. Choices are made with real mouse clicks, and refusals are read back
// from the boxes the script recorded. After the dialog returns, the tests look at the session: a
// merge choice leaves the open data set alone, while an append choice replaces it. The set-up
// opens Hawk 7.001 first, so every test starts with a loaded data set.
const CTime kFirst(2024, 5, 2, 8, 0, 0);
const CTime kSecond(2024, 5, 9, 8, 30, 0);
const CTime kThird(2024, 5, 16, 9, 0, 0);

const char kNoTransient[] = "NOTE: Hawk 7.001 does not contain a Transient Test.\n\nPlease, select a data set with a "
                            "'T' in the data type column.\n\nFor example 'A-T----'.";
const char kNoTracking[] = "NOTE: Hawk 7.001 does not contain a Liq Level Tracking Test.\n\nPlease, select a data set "
                           "with a 'L' in the data type column.\n\nFor example 'A-L----'.";
const char kOpenFailed[] = "CBaseDataSetDlg::OnOK: Unable to Open Data Set.";

class AppendDialogsTest : public seltest::WorkspaceFixture {
protected:
    // Hawk 7 in MyWells: 001 an acoustic shot, 002 a pressure transient, 003 a liquid-level
    // tracking test, all with a base well file; 001 is open.
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        DataSet("MyWells", "Hawk 7", kFirst, "Fluid level");
        // The tests are stored in this order, and the append test expects the subtypes back in the
        // same order.
        DataSet("MyWells", "Hawk 7", kSecond, "Build-up", {{"DRAV", "DRAV"}, {"ACCOUSTIC", "SINGLESHOT"}});
        DataSet("MyWells", "Hawk 7", kThird, "Tracking", {{"LIQLEVTRACK", "LLT"}});
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        ASSERT_EQ(session->GetBWF_Mgr()->SetFileName("Hawk 7"), 1);
        // OpenDataSet takes no arguments and works from what the managers hold, so the group,
        // well, file name and number are set before it.
        session->GetDataSet_Mgr()->SetFileName("Hawk 7.001");
        session->GetDataSet_Mgr()->SetFileIndex(1);
        ASSERT_EQ(session->OpenDataSet(), 1);
    }

    // Queues the action, then enters the modal loop and returns its result. The action starts only
    // when the list is ready and the display order has one entry per file; after 15 seconds
    // without that the test fails and the action is skipped. Capturing by reference works because
    // the queued function runs while DoModal is still on the stack.
    template <class Dialog>
    INT_PTR Run(Dialog& dlg, const std::function<void(Dialog&)>& act)
    {
        script.QueueDialog([&](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            auto& chooser = static_cast<Dialog&>(d);
            ASSERT_TRUE(uitest::WaitFor([&] {
                return chooser.IsListReady() && chooser.GetDisplayOrder().size() ==
                                                    static_cast<size_t>(chooser.GetFileCount());
            }, 15000));
            act(chooser);
        });
        return dlg.DoModal();
    }
    // Rows are in display order, not file order, so a row is looked up by name each time; -1 means
    // that the file is not listed.
    static int RowOf(CBaseDataSetDlg& dlg, const std::string& name)
    {
        for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
            if (dlg.GetRowRecord(i)->m_strFileName == name)
                return i;
        return -1;
    }
    // Clicks the middle of the row on the list's viewport, so the choice passes through the same
    // mouse handling as an operator's. A file that is not listed fails the test here.
    static void Choose(CBaseDataSetDlg& dlg, const std::string& name)
    {
        QTreeWidget* list = dlg.GetList().Tree();
        const int row = RowOf(dlg, name);
        ASSERT_GE(row, 0) << name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static void Press(CDialog& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static bool ActionEnabled(CDialog& dlg)
    {
        return dlg.GetDlgItem(CBaseDataSetDlg::IDC_ACTION)->IsWindowEnabled() != 0;
    }
    static void Picture(CDialog& dlg, const std::string& name)
    {
        const QImage image = dlg.GetWidget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/selecttest_" + name + ".png")));
    }
    // Gives an empty list when no data set is open, so a failed opening shows as a mismatch.
    std::vector<std::string> OpenSubTypes() const
    {
        std::vector<std::string> out;
        if (CDataSet* ds = session->GetDataSet())
            for (int i = 0; i < ds->GetTestCount(); ++i)
                out.push_back(ds->GetTest(i)->GetSubType());
        return out;
    }

    UiScript script;
};

} // namespace

TEST_F(AppendDialogsTest, MergeRefusesTheLoadedFileAndOneWithoutATransient)
{
    // Switched on beforehand, so that the 0 read after construction can only come from the
    // dialog's constructor.
    session->GetWS_Mgr()->SetShowDravFiles(1);
    CDravMergeDataSetDlg dlg;
    EXPECT_EQ(session->GetWS_Mgr()->GetShowDravFiles(), 0);
    const INT_PTR result = Run<CDravMergeDataSetDlg>(dlg, [&](CDravMergeDataSetDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "Merge Currently Loaded Data Set With Selected");
        EXPECT_EQ(d.GetDlgItemText(CBaseDataSetDlg::IDC_ACTION), "&Merge Data Sets");
        EXPECT_EQ(d.GetDlgItemText(CBaseDataSetDlg::IDC_WELL_LABEL), "Available Data Sets for: Hawk 7");
        // Row -1 stands for all rows, so this clears whatever the dialog chose by itself.
        d.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        EXPECT_FALSE(ActionEnabled(d));
        // The message reaches the dialog even though the button is disabled, so the handler itself
        // has to cope with no row being chosen.
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_TRUE(script.Boxes().empty());

        Choose(d, "Hawk 7.001");
        // The button is enabled for an unsuitable file too; the refusal comes when it is pressed.
        EXPECT_TRUE(ActionEnabled(d));
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        Choose(d, "Hawk 7.003");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_EQ(script.BoxTexts(),
                  (std::vector<std::string>{CDravMergeDataSetDlg::kLoadedText,
                                            "NOTE: Hawk 7.003 does not contain a Transient Test.\n\nPlease, select a "
                                            "data set with a 'T' in the data type column.\n\nFor example 'A-T----'."}));
        EXPECT_FALSE(d.HasEnded());
        Picture(d, "merge_chooser");
        Choose(d, "Hawk 7.002");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
    });
    EXPECT_EQ(result, IDOK);
    // The merge chooser hands its choice over as a full path instead of opening it in the session.
    EXPECT_EQ(dlg.GetChosenPath(), PathOf("MyWells", "Hawk 7.002"));
    // Merging is the opener's: the open data set is untouched.
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.001");
}

TEST_F(AppendDialogsTest, TransientAppendRefusesWithoutTAndReadsTheChosenDataSet)
{
    session->GetWS_Mgr()->SetShowDravFiles(1);
    CDravAppendDataSetDlg dlg;
    EXPECT_EQ(session->GetWS_Mgr()->GetShowDravFiles(), 0);
    // Declared outside the action because it is compared after the dialog has returned.
    std::string created;
    const INT_PTR result = Run<CDravAppendDataSetDlg>(dlg, [&](CDravAppendDataSetDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "Append to Given Data Set");
        Choose(d, "Hawk 7.001");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kNoTransient});
        Picture(d, "append_chooser");
        // A double click acts like the button.
        QTreeWidget* list = d.GetList().Tree();
        const QPoint at = list->visualItemRect(list->topLevelItem(RowOf(d, "Hawk 7.002"))).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // Read before the double click, which ends the dialog.
        created = d.GetList().GetItemText(RowOf(d, "Hawk 7.002"), 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.002");
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileIndex(), 2);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetCreatedText(), created);
    EXPECT_EQ(OpenSubTypes(), (std::vector<std::string>{"DRAV", "SINGLESHOT"}));
}

TEST_F(AppendDialogsTest, TrackingAppendWantsLAndAsksToSaveFirst)
{
    session->GetWS_Mgr()->SetShowDravFiles(1);
    CLLTAppendDataSetDlg dlg;
    // Only the pressure-transient choosers hide the shot files.
    EXPECT_EQ(session->GetWS_Mgr()->GetShowDravFiles(), 1);
    // Marks the open well data as changed, which is what brings up the question about saving.
    CWellDataDO_Mgr::GetWellDataDO_Mgr()->GetGroup()->SetModified(1);
    const INT_PTR result = Run<CLLTAppendDataSetDlg>(dlg, [&](CLLTAppendDataSetDlg& d) {
        Choose(d, "Hawk 7.001");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kNoTracking});
        // Queued after the refusal box has been shown, so that the answer goes to the saving
        // question.
        script.QueueAnswer(IDNO);
        // The question comes while the open data set is still the old one.
        script.SetBoxHook([&](const UiScript::ShownBox&) {
            EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.001");
        });
        Choose(d, "Hawk 7.003");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        script.SetBoxHook(nullptr);
    });
    EXPECT_EQ(result, IDOK);
    // Two boxes: the refusal of Hawk 7.001, then the saving question.
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[1].text,
              "Note: Well Data in Data Set has been modified!\n\nSave Data Set before proceding?");
    EXPECT_EQ(OpenSubTypes(), std::vector<std::string>{"LLT"});
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.003");
}

TEST_F(AppendDialogsTest, DamagedChoiceLeavesNoDataSetUnderItsName)
{
    // The set-up stored three data sets, so the next one gets number 004.
    const std::string name = DataSet("MyWells", "Hawk 7", kThird, "Second build-up", {{"DRAV", "DRAV"}});
    ASSERT_EQ(name, "Hawk 7.004");
    std::string bytes = Bytes(PathOf("MyWells", name));
    // The header still reads (the list shows its 'T'); the tests after it are cut short.
    bytes.resize(bytes.size() - 40);
    Write(PathOf("MyWells", name), bytes);
    CDravAppendDataSetDlg dlg;
    const INT_PTR result = Run<CDravAppendDataSetDlg>(dlg, [&](CDravAppendDataSetDlg& d) {
        // With the 'T' present the append check lets the file through, so the failure has to come
        // from opening it.
        ASSERT_NE(d.GetRowRecord(RowOf(d, name))->m_strSignature.find('T'), std::string::npos);
        Choose(d, name);
        script.QueueAnswer(IDNO);  // keep the damaged file when asked to delete it
        Press(d, CBaseDataSetDlg::IDC_ACTION);
    });
    // The dialog closes with IDOK even though the opening failed, so the result alone does not
    // tell that a data set is open.
    EXPECT_EQ(result, IDOK);
    const std::vector<std::string> texts = script.BoxTexts();
    ASSERT_FALSE(texts.empty());
    // Only the last text is compared, as other boxes, such as the question about deleting the
    // file, may come before it.
    EXPECT_EQ(texts.back(), kOpenFailed);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_NE(session->GetDataSet_Mgr()->GetFileName(), name);
    // Nothing later writes the old data over the chosen file.
    (void)session->SaveDataSet();
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(Bytes(PathOf("MyWells", name)) == bytes);
}
