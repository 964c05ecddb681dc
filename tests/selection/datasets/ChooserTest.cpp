// The data-set chooser and its delete and open dialogs over a workspace of real files: the
// tree of groups and wells, the list as the scan fills it, sorting, the questions, and what
// deleting and opening do to the session. Each dialog runs modally with a script that acts
// in it, as an operator would.
#include "../SelectionFixture.h"

#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/datasets/CDeleteDataSetDlg.h"
#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/CLoadingDlg.h"
#include "selection/datasets/COpenDataSetDlg.h"

#include "framework/data/CGroupObject.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/datetime/COleDateTimeSpan.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/UiTestUtil.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Drives the chooser's open and delete dialogs through whole operator sessions on real files, from
// the tree and the list to the questions and the session afterwards. A test usually opens a data
// set in the session, queues a function that acts in the dialog, and runs the dialog modally.
// Reading the files goes on while the dialog is already shown, so tests that need the final rows
// wait for the scan to end, and others look at the list before that on purpose. Box texts and
// queued answers go through the script, and answers must be queued before the press that asks.
const char kNotOpenMode[] = "You are not currently in open file mode.\nSelect a file with your left mouse button to "
                            "open.\nYou may only select one file to open.";
const char kNothingChosen[] = "You do not currently have any files selected.\nSelect a file with your left mouse "
                              "button to open.\nYou may only select one file to open.";
const char kOpenFailed[] = "CBaseDataSetDlg::OnOK: Unable to Open Data Set.";
const char kReadOnly[] = "Can not delete file, it has a read only attribute.\n";

// File numbers deliberately do not follow these times: Hawk 7.002 is the oldest, 001 and 003 share
// a time, and 004 is the newest. Sorting by date therefore gives another order than sorting by
// name.
const CTime kOlder(2024, 3, 1, 9, 30, 0);
const CTime kSame(2024, 3, 5, 10, 0, 0);
const CTime kLater(2024, 3, 9, 16, 45, 12);

class ChooserTest : public seltest::WorkspaceFixture {
protected:
    // MyWells: "Hawk 7" with a base well file and four data sets (two of the same time, the
    // last one saved by a later build), a backup copy and a shot trace; "Osprey 2" with a
    // base well file only; "Hawk 9" with data sets only, in two letter cases. North Field:
    // "Hawk 7" again, with one data set.
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        WellFile("MyWells", "Osprey 2");
        DataSet("MyWells", "Hawk 7", kSame, "Before workover");
        DataSet("MyWells", "Hawk 7", kOlder, "Initial fluid level", {{"ACCOUSTIC", "SINGLESHOT"}, {"DYNAMOMETER", "DYNA"}});
        DataSet("MyWells", "Hawk 7", kSame, "After workover");
        DataSet("MyWells", "Hawk 7", kLater, "Saved by a newer build", {{"PLUNGER_LIFT", "PLIFT"}});
        // Writes a build date 30 days after this program's own into the stored header. The list
        // then shows '*' for the file, and opening it asks first.
        SavedByBuild(PathOf("MyWells", "Hawk 7.004"), GetBuildDateTime() + COleDateTimeSpan(30, 0, 0, 0));
        // Both copies hold a valid data set, so only their names can keep them out of the list.
        ASSERT_TRUE(files::Copy(PathOf("MyWells", "Hawk 7.001"), PathOf("MyWells", "Hawk 7.001_BU"), false));
        ASSERT_TRUE(files::Copy(PathOf("MyWells", "Hawk 7.001"), PathOf("MyWells", "Hawk 7.001E005"), false));
        DataSet("MyWells", "Hawk 9", kOlder, "Lower zone");
        // The inner call stores the data set as Hawk 9.002 and returns that name; the rename then
        // changes the case, so that one well appears under two spellings.
        ASSERT_TRUE(files::Rename(PathOf("MyWells", DataSet("MyWells", "Hawk 9", kSame, "Upper zone")),
                                  PathOf("MyWells", "HAWK 9.002")));
        WellFile("North Field", "Hawk 7");
        DataSet("North Field", "Hawk 7", kSame, "North Hawk");
    }

    // Opens a data set in the session as the open dialog would.
    void Open(const std::string& group, const std::string& name, int number)
    {
        // The group, name and number must be in place first, because OpenDataSet takes no
        // arguments and works from what the managers hold.
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup(group), 1);
        session->GetDataSet_Mgr()->SetFileName(name);
        session->GetDataSet_Mgr()->SetFileIndex(number);
        ASSERT_EQ(session->OpenDataSet(), 1);
    }

    // Runs the dialog modally with the script acting in it once it is open.
    template <class Dialog>
    INT_PTR Run(Dialog& dlg, const std::function<void(Dialog&)>& act)
    {
        // The action starts as soon as the dialog is shown, while the scan may still be running.
        // Tests that need dates, sorting or a chosen row call ScanEnded first.
        script.QueueDialog([&](CDialog& d) {
            uitest::ShowActive(d.GetWidget());
            act(static_cast<Dialog&>(d));
        });
        return dlg.DoModal();
    }
    // Needs both the ready flag and a display order with one entry per file. Returns false after
    // 15 seconds, so callers wrap it in an assertion.
    static bool ScanEnded(CBaseDataSetDlg& dlg)
    {
        return uitest::WaitFor([&] { return dlg.IsListReady() && dlg.GetDisplayOrder().size() ==
                                             static_cast<size_t>(dlg.GetFileCount()); }, 15000);
    }
    static std::vector<std::string> Column(CBaseDataSetDlg& dlg, int column)
    {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
            out.push_back(dlg.GetList().GetItemText(i, column));
        return out;
    }
    // The names come from the row records, because the four columns show the time, the newer-build
    // mark, the test types and the description, but no file name.
    static std::vector<std::string> Names(CBaseDataSetDlg& dlg)
    {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
            out.push_back(dlg.GetRowRecord(i)->m_strFileName);
        return out;
    }
    // The comparison is case-sensitive, and -1 means that the file is not in the list.
    static int RowOf(CBaseDataSetDlg& dlg, const std::string& name)
    {
        for (int i = 0; i < dlg.GetList().GetItemCount(); ++i)
            if (dlg.GetRowRecord(i)->m_strFileName == name)
                return i;
        return -1;
    }
    // The row must exist, as its item is used directly to find where to click.
    static void Click(CBaseDataSetDlg& dlg, int row, Qt::MouseButton button)
    {
        QTreeWidget* list = dlg.GetList().Tree();
        QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static void Press(CDialog& dlg, int id)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // Joins the wells of a group in tree order as text, normal image, selected image and item
    // data. A well with a base file becomes "Hawk 7(5,4,1) ", with the space at the end.
    static std::string WellsOf(CTreeCtrl& tree, HTREEITEM group)
    {
        std::string out;
        for (HTREEITEM i = tree.GetChildItem(group); i; i = tree.GetNextSiblingItem(i)) {
            int image = 0, selected = 0;
            tree.GetItemImage(i, image, selected);
            out += tree.GetItemText(i) + text::Format("(%d,%d,%d) ", image, selected, int(tree.GetItemData(i)));
        }
        return out;
    }

    UiScript script;
};

} // namespace

TEST_F(ChooserTest, TreeHoldsTheGroupsAndEveryWellOnce)
{
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        CTreeCtrl& tree = d.GetTree();
        // The groups are siblings at the top level, so the walk goes from the root item to its
        // next sibling; the null after the second shows that there are just two.
        HTREEITEM mine = tree.GetRootItem();
        ASSERT_NE(mine, nullptr);
        HTREEITEM north = tree.GetNextSiblingItem(mine);
        ASSERT_NE(north, nullptr);
        EXPECT_EQ(tree.GetItemText(mine), "MyWells");
        EXPECT_EQ(tree.GetItemText(north), "North Field");
        EXPECT_EQ(tree.GetNextSiblingItem(north), nullptr);
        // Item data tells the levels apart: 0 for a group here, 1 for the wells in the strings
        // below.
        EXPECT_EQ(tree.GetItemData(mine), 0u);
        // Base well files 5/4, wells with data sets only 7/6 (one item for both letter cases).
        EXPECT_EQ(WellsOf(tree, mine), "Hawk 7(5,4,1) Hawk 9(7,6,1) Osprey 2(5,4,1) ");
        EXPECT_EQ(WellsOf(tree, north), "Hawk 7(5,4,1) ");
        // The open data set's well is chosen; its group is open, the other closed.
        EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Hawk 7");
        EXPECT_EQ(tree.DisplayImage(mine, false), CBaseDataSetDlg::kImageFolderOpen);
        EXPECT_EQ(tree.DisplayImage(north, false), CBaseDataSetDlg::kImageFolderClosed);
        EXPECT_EQ(d.GetGroup(), "MyWells");
        EXPECT_EQ(d.GetWell(), "Hawk 7");
    });
}

TEST_F(ChooserTest, ListFollowsTheScanThenSortsAndSelectsTheOpenDataSet)
{
    // A shot of the same number as the open data set, older than all: not the open data set.
    ASSERT_TRUE(files::Rename(PathOf("MyWells", DataSet("MyWells", "Hawk 7", CTime(2023, 1, 1, 0, 0, 0), "Shot 2")),
                              PathOf("MyWells", "Hawk 7.001E002")));
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        // Listed by name at once: no backup copy, no shot trace while they are hidden.
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.001", "Hawk 7.002", "Hawk 7.003", "Hawk 7.004"}));
        EXPECT_EQ(d.IsListReady(), 0);
        // The scan moves on while this runs, so the loop stops at the first file already read
        // instead of assuming that all four still show placeholders.
        for (int i = 0; i < 4 && !d.GetFiles().IsRead(i); ++i) {
            EXPECT_EQ(d.GetList().GetItemText(i, 0), "Loading dataset...");
            EXPECT_EQ(d.GetList().GetItemText(i, 2), "--------");
            EXPECT_EQ(d.GetList().GetItemText(i, 3), "...");
        }
        // Rows follow the files until the scan ends: no sorting before.
        emit d.GetList().Tree()->header()->sectionClicked(0);
        // The click on the header was ignored: the direction is still ascending and no display
        // order has been made.
        EXPECT_EQ(d.IsAscending(), 1);
        EXPECT_TRUE(d.GetDisplayOrder().empty());
        ASSERT_TRUE(ScanEnded(d));
        // Oldest first; the two of the same time in reverse order of the folder's listing.
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.002", "Hawk 7.003", "Hawk 7.001", "Hawk 7.004"}));
        EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"03/01/2024  09:30:00", "03/05/2024  10:00:00",
                                                          "03/05/2024  10:00:00", "03/09/2024  16:45:12"}));
        // Only the last row, Hawk 7.004, was given the later build date.
        EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"", "", "", "*"}));
        // Each letter has a fixed place, so Hawk 7.002 with an acoustic and a dynamometer test
        // reads "A--D-----", while the plunger lift test of Hawk 7.004 fills the ninth place
        // alone.
        EXPECT_EQ(Column(d, 2), (std::vector<std::string>{"A--D-----", "A--------", "A--------", "--------U"}));
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"Initial fluid level", "After workover",
                                                          "Before workover", "Saved by a newer build"}));
        EXPECT_EQ(d.GetList().GetItemImage(0), CBaseDataSetDlg::kImageDataSet);
        // The open data set's row is the chosen one, with its path below the list.
        EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(d.GetList().GetSelectedCount(), 1u);
        // State image 2 marks the chosen row and 1 the others; the macro shifts the number into
        // the bits that the state mask covers.
        EXPECT_EQ(d.GetList().GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
        EXPECT_EQ(d.GetList().GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
        EXPECT_EQ(d.GetDlgItemText(CBaseDataSetDlg::IDC_PATH), PathOf("MyWells", "Hawk 7.002"));

        // "Date/Time" flips the order; another column does nothing.
        QHeaderView* header = d.GetList().Tree()->header();
        emit header->sectionClicked(0);
        // Not a plain reversal: 004 and 002 change places, but 003 still comes before 001, because
        // files of the same time keep their order in both directions.
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.004", "Hawk 7.003", "Hawk 7.001", "Hawk 7.002"}));
        emit header->sectionClicked(2);
        // Still descending, so the click on column 2 changed nothing.
        EXPECT_EQ(d.IsAscending(), 0);
        emit header->sectionClicked(0);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.002", "Hawk 7.003", "Hawk 7.001", "Hawk 7.004"}));

        // Shot traces with the box, drawn with their own image; the choice is kept.
        d.CheckDlgButton(CBaseDataSetDlg::IDC_SHOW_SHOTS, BST_CHECKED);
        // CheckDlgButton sets the box without notifying the dialog, so the click message has to be
        // sent as well.
        Press(d, CBaseDataSetDlg::IDC_SHOW_SHOTS);
        EXPECT_EQ(session->GetWS_Mgr()->GetShowDravFiles(), 1);
        ASSERT_TRUE(ScanEnded(d));
        const int shot = RowOf(d, "Hawk 7.001E005");
        ASSERT_GE(shot, 0);
        EXPECT_EQ(d.GetList().GetItemImage(shot), CBaseDataSetDlg::kImageShot);
        // Four data sets and two shot traces; the backup copy stays hidden even with the box
        // checked.
        EXPECT_EQ(d.GetList().GetItemCount(), 6);
        // The shot from 2023 is older than everything else and takes the first row.
        EXPECT_EQ(RowOf(d, "Hawk 7.001E002"), 0);
        // The open data set moved down from row 0 to row 1 and the choice followed its file name,
        // not its old row or the number 2 that the shot shares.
        EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), RowOf(d, "Hawk 7.002"));

        // Another well of the tree lists its own files.
        d.SelectTreeItem("MyWells", "Hawk 9", TRUE);
        ASSERT_TRUE(ScanEnded(d));
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 9.001", "HAWK 9.002"}));
        EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), 1) << "the newest, when the open data set is elsewhere";
    });
}

TEST_F(ChooserTest, WithMoreThanSixtyFilesRowsWaitForTheEndOfTheScan)
{
    // The files are stored in order of time, so name order and date order agree and row i shows
    // file i + 1 before and after sorting.
    for (int i = 0; i < 61; ++i)
        DataSet("MyWells", "Kite 1", CTime(2024, 6, 1, 0, i, 0), "Tracking shot " + std::to_string(i + 1));
    Open("MyWells", "Kite 1.001", 1);
    COpenDataSetDlg dlg;
    Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        ASSERT_EQ(d.GetFileCount(), 61);
        // Waits for the file in the middle, when many have been read but the scan should still be
        // under way.
        ASSERT_TRUE(uitest::WaitFor([&] { return d.GetFiles().IsRead(30) == 1; }, 15000));
        // Guards the loop below: once the scan has ended, the rows may be filled and the
        // placeholders would prove nothing.
        ASSERT_TRUE(d.GetDisplayOrder().empty()) << "the scan has not ended yet";
        for (int i = 0; i < 61; ++i)
            EXPECT_EQ(d.GetList().GetItemText(i, 0), "Loading dataset...") << i;
        ASSERT_TRUE(ScanEnded(d));
        for (int i = 0; i < 61; ++i)
            EXPECT_EQ(d.GetList().GetItemText(i, 3), "Tracking shot " + std::to_string(i + 1));
        EXPECT_EQ(d.GetList().GetNextItem(-1, LVNI_SELECTED), 0);
    });
}

TEST_F(ChooserTest, TheEndOfAReplacedScanDoesNotMarkTheNewListReady)
{
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        // The first scan has ended and its done message waits in the queue (nothing is handled
        // meanwhile)...
        MSG msg;
        // PM_NOREMOVE leaves the message in the queue, and the filter looks for this one message
        // alone. Sleeping between looks, instead of running the event loop, keeps the dialog from
        // handling it early. The limit is 1500 times 10 ms, about 15 seconds.
        for (int i = 0; i < 1500 && !d.GetSafeHwnd().PeekMessage(&msg, CBaseDataSetDlg::WM_SCAN_DONE,
                                                                  CBaseDataSetDlg::WM_SCAN_DONE, PM_NOREMOVE); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(msg.message, UINT{CBaseDataSetDlg::WM_SCAN_DONE});
        EXPECT_TRUE(d.GetDisplayOrder().empty());
        // ...when the operator picks another well: the old message arrives at the new list.
        d.SelectTreeItem("North Field", "Hawk 7", TRUE);
        PumpPostedMessages();
        // The old message has now been delivered, and the chooser must recognise that it belongs
        // to the replaced scan. Taking it as its own would mark a list ready whose files have not
        // all been read.
        EXPECT_EQ(d.IsListReady(), 0);
        EXPECT_TRUE(d.GetDisplayOrder().empty());
        ASSERT_TRUE(ScanEnded(d));
        // North Field has a file of the same name, so the description on the next line is what
        // tells the two apart.
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.001"}));
        EXPECT_EQ(d.GetList().GetItemText(0, 3), "North Hawk");
    });
}

TEST_F(ChooserTest, AnEmptyFileIsAskedAboutAndNeverListed)
{
    // The number after the four data sets of the set-up, so no existing file is overwritten.
    const std::string empty = PathOf("MyWells", "Hawk 7.005");
    const char question[] = "File Hawk 7.005 has 0 length!\nWould you like to delete file?";
    // One way the question can go: the answer given, whether the file is read-only or gains bytes
    // while the question is shown, and then whether it survives and which boxes appear.
    struct Case {
        const char* what;
        int answer;
        bool readOnly;
        bool grows;
        bool kept;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {"No keeps it", IDNO, false, false, true, {question}},
        {"Yes on a read-only file", IDYES, true, false, true, {question, kReadOnly}},
        {"Yes, but it grew meanwhile", IDYES, false, true, true, {question}},
        {"Yes deletes it", IDYES, false, false, false, {question}},
    };
    Open("MyWells", "Hawk 7.001", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(empty, "");
        // Set after the empty file has been written, since the attribute would get in the way of
        // later writing.
        ASSERT_TRUE(files::SetReadOnly(empty, c.readOnly));
        // A script for each case, so that boxes and answers start from nothing.
        UiScript run;
        run.QueueAnswer(c.answer);
        if (c.grows)
            run.SetBoxHook([&](const UiScript::ShownBox&) { Write(empty, "late bytes"); });
        int listed = -1;
        int shown = -1;
        // Notes the box count as soon as the dialog is up, which separates questions asked during
        // opening from later ones.
        run.QueueDialog([&](CDialog& d) {
            auto& chooser = static_cast<CBaseDataSetDlg&>(d);
            shown = static_cast<int>(run.Boxes().size());
            listed = RowOf(chooser, "Hawk 7.005");
        });
        COpenDataSetDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(run.BoxTexts(), c.boxes);
        EXPECT_EQ(shown, static_cast<int>(c.boxes.size())) << "asked once, while the dialog opened";
        EXPECT_EQ(files::Exists(empty), c.kept);
        // The two files that are kept but still empty are missing from the list as well; of the
        // four cases only the one that grew has a row.
        EXPECT_EQ(listed >= 0, c.grows) << "a file that has bytes by then is listed";
        // The attribute is cleared first so that the file can be deleted and the next case starts
        // without it.
        files::SetReadOnly(empty, false);
        files::Delete(empty);
    }
}

TEST_F(ChooserTest, DeletingTheSameNameInAnotherGroupKeepsTheOpenDataSet)
{
    Open("MyWells", "Hawk 7.001", 1);
    // Kept to show at the end that the open file was neither deleted nor rewritten.
    const std::string openBytes = Bytes(PathOf("MyWells", "Hawk 7.001"));
    CDeleteDataSetDlg dlg;
    std::string shownDate;
    Run<CDeleteDataSetDlg>(dlg, [&](CDeleteDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        d.SelectTreeItem("North Field", "Hawk 7", TRUE);
        ASSERT_TRUE(ScanEnded(d));
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.001"}));
        EXPECT_TRUE(d.GetDlgItem(CBaseDataSetDlg::IDC_ACTION)->IsWindowEnabled()) << "the newest is chosen";
        // Read now, because the row is gone after the deletion and the question must quote this
        // same text.
        shownDate = d.GetList().GetItemText(0, 0);
        script.QueueAnswer(IDYES);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        // That was the well's only data set, so the list is empty and the button has nothing to
        // act on.
        EXPECT_EQ(d.GetList().GetItemCount(), 0);
        EXPECT_FALSE(d.GetDlgItem(CBaseDataSetDlg::IDC_ACTION)->IsWindowEnabled());
        Press(d, IDOK);  // not the way out of this dialog
        EXPECT_FALSE(d.HasEnded());
    });
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{
        "Are you sure you want to Delete the Data Set?\n\nCreated on: " + shownDate +
        "\nFrom Group: <North Field>\nActual Filename: [ Hawk 7.001 ]"}));
    EXPECT_EQ(shownDate, "03/05/2024  10:00:00");
    EXPECT_FALSE(files::Exists(PathOf("North Field", "Hawk 7.001")));
    // The open data set shares only its file name with the deleted one; the group has to be
    // compared too.
    EXPECT_EQ(dlg.WasOpenDataSetDeleted(), 0);
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.001");
    EXPECT_EQ(Bytes(PathOf("MyWells", "Hawk 7.001")), openBytes);
}

TEST_F(ChooserTest, DeletingTheOpenDataSetClosesItWithoutSaving)
{
    Open("MyWells", "Hawk 7.003", 3);
    session->SetModule("ACCOUSTIC");
    // With unsaved changes pending, closing the data set would normally be a moment to ask about
    // saving, which would show up as a third box.
    CWellDataDO_Mgr::GetWellDataDO_Mgr()->GetGroup()->SetModified(1);
    CDeleteDataSetDlg dlg;
    Run<CDeleteDataSetDlg>(dlg, [&](CDeleteDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        // The dialog chose the open data set by itself, so the button acts on it without a click.
        ASSERT_EQ(d.GetRowRecord(d.GetList().GetNextItem(-1, LVNI_SELECTED))->m_strFileName, "Hawk 7.003");
        script.QueueAnswer(IDNO);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_TRUE(files::Exists(PathOf("MyWells", "Hawk 7.003"))) << "No deletes nothing";
        script.QueueAnswer(IDYES);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        ASSERT_TRUE(ScanEnded(d));
        // Row order is by time, oldest first, so 002 comes before 001 here as well.
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Hawk 7.002", "Hawk 7.001", "Hawk 7.004"}));
    });
    // One box for the answer No and one for Yes.
    EXPECT_EQ(script.Boxes().size(), 2u) << "no question about saving the deleted data set";
    EXPECT_FALSE(files::Exists(PathOf("MyWells", "Hawk 7.003")));
    EXPECT_EQ(dlg.WasOpenDataSetDeleted(), 1);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_FALSE(session->HasModule());
    EXPECT_EQ(session->GetWellData(), nullptr);
}

TEST_F(ChooserTest, OpenTakesTheRowChosenWithTheLeftButton)
{
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    std::string rowDate;
    const INT_PTR result = Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        // While the scan runs nothing opens.
        d.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // A row is chosen, so it is the running scan alone that holds the dialog open, and it does
        // so without a box.
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_TRUE(script.Boxes().empty());
        ASSERT_TRUE(ScanEnded(d));

        // After a right click the list is in transfer mode: Open refuses.
        Click(d, 2, Qt::RightButton);
        EXPECT_EQ(d.IsTransferMode(), 1);
        // State image 3 marks a row picked for transfer, as against 2 for the row chosen to be
        // opened.
        EXPECT_EQ(d.GetList().GetItemState(2, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(3));
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{kNotOpenMode}));

        // A left click takes the list out of transfer mode again, after which the same button
        // opens the file.
        Click(d, 2, Qt::LeftButton);
        EXPECT_EQ(d.IsTransferMode(), 0);
        rowDate = d.GetList().GetItemText(2, 0);
        // Sorted by time the rows are 002, 003, 001, 004, so row 2 is Hawk 7.001.
        EXPECT_EQ(d.GetRowRecord(2)->m_strFileName, "Hawk 7.001");
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_TRUE(d.HasEnded());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(script.Boxes().size(), 1u);
    CDataSet_Mgr* dataSets = session->GetDataSet_Mgr();
    ASSERT_NE(dataSets->GetDataSet(), nullptr);
    EXPECT_EQ(dataSets->GetFileName(), "Hawk 7.001");
    EXPECT_EQ(dataSets->GetFileIndex(), 1);
    EXPECT_EQ(dataSets->GetDataSet()->GetDescription(), "Before workover");
    EXPECT_EQ(dataSets->GetCreatedText(), rowDate);
    // The session must hand out the well data of the newly opened data set, not that of the one it
    // replaced.
    EXPECT_EQ(session->GetWellData(), dataSets->GetWellData());
}

TEST_F(ChooserTest, OpenRefusesWithoutARowAndDoubleClickOpens)
{
    // Opened in the other group, so that the double click has to change the session's group as
    // well as its file.
    Open("North Field", "Hawk 7.001", 1);
    COpenDataSetDlg dlg;
    const INT_PTR result = Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        d.SelectTreeItem("MyWells", "Hawk 7", TRUE);
        ASSERT_TRUE(ScanEnded(d));
        // The dialog chose a row by itself when the scan ended; it is cleared here to reach the
        // refusal.
        d.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{kNothingChosen}));
        QTreeWidget* list = d.GetList().Tree();
        // A double click: the first press chooses the row, the second opens it.
        const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "MyWells");
    // Row 1 in time order is 003; by name it would have been 002.
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.003");
}

TEST_F(ChooserTest, ALaterBuildAsksFirstAndNoKeepsTheCurrentDataSet)
{
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        Click(d, RowOf(d, "Hawk 7.004"), Qt::LeftButton);
        script.QueueAnswer(IDNO);
        Press(d, CBaseDataSetDlg::IDC_ACTION);
        EXPECT_FALSE(d.HasEnded());
    });
    ASSERT_EQ(script.Boxes().size(), 1u);
    const UiScript::ShownBox& box = script.Boxes()[0];
    // The same 30 days that the set-up added to the stored build date.
    const COleDateTime later = GetBuildDateTime() + COleDateTimeSpan(30, 0, 0, 0);
    EXPECT_EQ(box.text,
              "NOTE:\r\nThis DataSet, [ 03/09/2024  16:45:12 ], has been modified by a newer version of KOV.\r\n"
              "It is possible the current version of KOV may not be able to read the DataSet.\r\n"
              "Do you wish to attempt to OPEN the DataSet anyway?\r\n\r\n"
              "KOV [build " + later.Format("%m/%d/%Y  %H:%M:%S") + "] - version created the DataSet.\r\n"
              "KOV [build " + GetBuildDateTime().Format("%m/%d/%Y  %H:%M:%S") +
              "] - version attempting to open/read the DataSet.");
    // The second button, No, is the default, so pressing Enter by habit does not open the file.
    EXPECT_EQ(box.type, UINT{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2});
    // The question comes before the session is touched, so No leaves the earlier data set open.
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.002");
    EXPECT_NE(session->GetDataSet(), nullptr);
}

TEST_F(ChooserTest, AFileThatFailsToLoadIsReportedAndTheDialogCloses)
{
    Open("MyWells", "Hawk 7.002", 2);
    COpenDataSetDlg dlg;
    const INT_PTR result = Run<COpenDataSetDlg>(dlg, [&](COpenDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        Click(d, RowOf(d, "Hawk 7.003"), Qt::LeftButton);
        // Deleted after the scan, so the row is still there to be chosen while the file behind it
        // is gone.
        ASSERT_TRUE(files::Delete(PathOf("MyWells", "Hawk 7.003")));
        Press(d, CBaseDataSetDlg::IDC_ACTION);
    });
    // A failed opening still ends the dialog with IDOK; callers have to ask the session whether a
    // data set is open.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{kOpenFailed}));
    // The data set that was open before is not restored.
    EXPECT_EQ(session->GetDataSet(), nullptr);
}

TEST_F(ChooserTest, DialogsRenderForAPerson)
{
    const std::string dir = testsupport::FreshDir("selection");
    // These two give the pictures more kinds of test types to show than the set-up alone does.
    DataSet("MyWells", "Hawk 7", CTime(2024, 3, 12, 7, 15, 40), "Dyno card after pump change",
            {{"DYNAMOMETER", "DYNA"}, {"DYNAMOMETER", "VALVE"}, {"DYNAMOMETER", "CBE"}});
    DataSet("MyWells", "Hawk 7", CTime(2024, 3, 14, 11, 2, 5), "Build-up with casing pressure",
            {{"ACCOUSTIC", "SINGLESHOT"}, {"DRAV", "DRAV"}});
    Open("MyWells", "Hawk 7.002", 2);
    // Grabs the dialog as drawn. The width check catches a window that was never laid out, and the
    // picture itself is left for a person to judge.
    auto save = [&](CDialog& d, const char* name) {
        const QImage image = d.GetWidget()->grab().toImage();
        EXPECT_GT(image.width(), 500);
        EXPECT_TRUE(image.save(QString::fromStdString(dir + "/" + name)));
    };
    COpenDataSetDlg open;
    Run<COpenDataSetDlg>(open, [&](COpenDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        save(d, "datasets_open.png");
    });
    CDeleteDataSetDlg remove;
    Run<CDeleteDataSetDlg>(remove, [&](CDeleteDataSetDlg& d) {
        ASSERT_TRUE(ScanEnded(d));
        d.CheckDlgButton(CBaseDataSetDlg::IDC_SHOW_SHOTS, BST_CHECKED);
        Press(d, CBaseDataSetDlg::IDC_SHOW_SHOTS);
        ASSERT_TRUE(ScanEnded(d));
        save(d, "datasets_delete.png");
    });
    CLoadingDlg loading;
    loading.Create();
    // The position comes first and the upper end of the range second: 4 of 10.
    loading.SetRangeAndPos(4, 10);
    EXPECT_EQ(loading.GetProgressBar().GetPos(), 4);
    // Moves the position within the range already set.
    loading.SetProgress(6);
    EXPECT_EQ(loading.GetProgressBar().GetPos(), 6);
    const QImage image = loading.GetWidget()->grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString(dir + "/datasets_loading.png")));
}
