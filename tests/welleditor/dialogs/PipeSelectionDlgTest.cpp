// The pipe selection dialog over the built-in tubing and casing tables, run as the wellbore
// page's tubing and casing buttons run it on the session's well record.
#include "welleditor/dialogs/CPipeSelectionDlg.h"

#include "../DialogDriver.h"
#include "../WellFileFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "platform/ui/lists/CListCtrl.h"

#include "support/UiTestUtil.h"

#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

namespace {

using namespace dialogdriver;
using D = CPipeSelectionDlg;
// Runs the pipe selection dialog by the same steps as its caller: pipe data go from the well
// record into the dialog's members, and come back only after OK. Tests choose one of three ways to
// an ID, the default for the OD, a row of the table or a typed value, and check which cells and
// lists are open in each. The row the dialog holds is followed through its kept index, which is -1
// when no row matches. Rows are taken both by made-up list notifications and by real mouse and key
// events on the Qt widgets.
constexpr double kMissing = CDataInfo::kMissingDouble;

// Holds the copying between record and dialog in one place, with short ways to read list cells and
// column titles.
class PipeSelectionDlgTest : public WellFileFixture {
protected:
    // The tubing button: the record's tubing into the dialog, and back after OK.
    int RunTubing(std::function<void(CDialog&)> inside, int32_t kind = D::kTubing)
    {
        CWellData* wd = Well();
        const bool casing = kind == D::kCasing;
        // References to the record's own fields, so the assignments after OK write straight into
        // the well, for tubing and casing alike.
        double& od = casing ? wd->m_pdoCsgOD : wd->m_pdoTbgOD;
        double& weight = casing ? wd->m_pdoCsgWeight : wd->m_pdTbgWeight;
        double& id = casing ? wd->m_pdoCsgID : wd->m_pdoTbgID;
        int32_t& mode = casing ? wd->m_nCasingIdMode : wd->m_nTubingIdMode;
        // Queued before DoModal, which does not return until the dialog is closed; the lambda runs
        // while it is open.
        script.QueueDialog([inside](CDialog& d) { inside(d); });
        D dlg;
        dlg.m_nTableKind = kind;
        dlg.m_dOD = od, dlg.m_dWeight = weight, dlg.m_dID = id, dlg.m_nSelIDMode = mode;
        const int result = static_cast<int>(dlg.DoModal());
        // Any other result leaves all four fields of the record as they were.
        if (result == IDOK)
            od = dlg.m_dOD, weight = dlg.m_dWeight, id = dlg.m_dID, mode = dlg.m_nSelIDMode;
        return result;
    }
    void Tubing(double od, double weight, int32_t mode)
    {
        // The ID starts as missing, so a value found later must have come from the dialog. A test
        // that needs an old ID sets it after this call.
        Well()->m_pdoTbgOD = od, Well()->m_pdTbgWeight = weight, Well()->m_pdoTbgID = kMissing;
        Well()->m_nTubingIdMode = mode;
    }
    static D& Dlg(CDialog& d) { return static_cast<D&>(d); }
    static std::string Cell(CDialog& d, int row, int column) { return Dlg(d).GetList()->GetItemText(row, column); }
    static std::string Title(CDialog& d, int column)
    {
        // The title is read from the Qt header, the one the operator sees, and not from the list
        // control's own data.
        return Dlg(d).GetList()->Tree()->headerItem()->text(column).toStdString();
    }
    static void Notify(CDialog& d, UINT code, int row)
    {
        // The mark is moved to the row as well as naming it in the message, so both sources agree
        // on the row.
        Dlg(d).GetList()->SetSelectionMark(row);
        NMITEMACTIVATE info;
        info.hdr = {Dlg(d).GetList(), static_cast<UINT_PTR>(D::IDC_LIST), code};
        info.iItem = row;
        d.SendMessage(WM_NOTIFY, D::IDC_LIST, reinterpret_cast<LPARAM>(&info));
    }
};

TEST_F(PipeSelectionDlgTest, TableModeSelectsTheTubingRow)
{
    Tubing(2.375, 4.7, D::kModeTable);
    Well()->m_pdoTbgID = 1.9;  // taken from the row on OK
    EXPECT_EQ(RunTubing([&](CDialog& d) {
                  EXPECT_EQ(d.GetWindowText(), "Select ID");
                  // The row is found from the OD and weight of the record; the 1.9 stored as ID
                  // differs from the row's 1.995 and does not prevent the match.
                  const int kept = Dlg(d).GetKeptIndex();
                  ASSERT_GE(kept, 0);
                  EXPECT_EQ(Cell(d, kept, 0), "2.375");
                  EXPECT_EQ(Cell(d, kept, 1), "1.995");
                  EXPECT_EQ(Cell(d, kept, 2), "4.70");
                  EXPECT_NE(Dlg(d).GetList()->GetItemState(kept, LVIS_SELECTED), 0u);
                  EXPECT_TRUE(Enabled(d, D::IDC_LIST));
                  EXPECT_TRUE(ReadOnly(d, D::IDC_ID));
                  EXPECT_EQ(Title(d, 0), "OD (in)");
                  SavePicture(d, "welleditor", "CPipeSelectionDlg");
                  Press(d, IDOK);
              }),
              IDOK);
    CWellData* saved = Reload();
    EXPECT_DOUBLE_EQ(saved->m_pdoTbgID, 1.995);
    EXPECT_EQ(saved->m_nTubingIdMode, D::kModeTable);
    EXPECT_DOUBLE_EQ(saved->m_pdTbgWeight, 4.7);
}

TEST_F(PipeSelectionDlgTest, DefaultModeClearsTheWeight)
{
    // The weight of 4.7 would match a table row, so an index of -1 shows that the default mode
    // dropped it first.
    Tubing(2.375, 4.7, D::kModeDefault);
    RunTubing([&](CDialog& d) {
        EXPECT_EQ(std::strtod(Text(d, D::IDC_ID).c_str(), nullptr), 1.995);
        EXPECT_TRUE(Text(d, D::IDC_WEIGHT).empty());
        EXPECT_EQ(Dlg(d).GetKeptIndex(), -1);  // the weight went before the row search
        EXPECT_FALSE(Enabled(d, D::IDC_LIST));
        Click(d, D::IDC_TABLE);
        EXPECT_TRUE(Enabled(d, D::IDC_LIST));
        // Switching to the table opens the list but chooses nothing for the operator.
        EXPECT_EQ(Dlg(d).GetList()->GetSelectedCount(), 0u);
        Click(d, D::IDC_DEFAULT);
        Press(d, IDOK);
    });
    // The cleared weight is copied back like the other fields, so the record loses its 4.7.
    EXPECT_EQ(Well()->m_pdTbgWeight, kMissing);
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 1.995);
}

TEST_F(PipeSelectionDlgTest, CasingDuplicateListedOnce)
{
    Well()->m_pdoCsgOD = 9.625, Well()->m_pdoCsgWeight = 47.0, Well()->m_nCasingIdMode = D::kModeTable;
    RunTubing(
        [&](CDialog& d) {
            // The weight of 47 picks one row among those of the same OD, here from the casing
            // table.
            const int kept = Dlg(d).GetKeptIndex();
            ASSERT_GE(kept, 0);
            EXPECT_EQ(Cell(d, kept, 0), "9.625");
            EXPECT_EQ(Cell(d, kept, 2), "47.00");
            // Adds 1 for each row that shows this OD and weight. Cells are compared as text, so
            // the number of decimals matters.
            int rows435 = 0;
            for (int r = 0; r < Dlg(d).GetList()->GetItemCount(); ++r)
                rows435 += Cell(d, r, 0) == "9.625" && Cell(d, r, 2) == "43.50";
            EXPECT_EQ(rows435, 1);
            d.EndDialog(IDCANCEL);
        },
        D::kCasing);
}

TEST_F(PipeSelectionDlgTest, TableModeWithoutARowFallsBackToTheDefault)
{
    // No row of this OD weighs 99, so there is nothing for OK to take in table mode.
    Tubing(2.375, 99, D::kModeTable);
    RunTubing([&](CDialog& d) {
        EXPECT_EQ(Dlg(d).GetKeptIndex(), -1);
        Press(d, IDOK);
    });
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 1.995);
    // The mode is changed along with the ID, so the record does not claim a table row that was
    // never found.
    EXPECT_EQ(Well()->m_nTubingIdMode, D::kModeDefault);
}

TEST_F(PipeSelectionDlgTest, ClickAndDoubleClickTakeTheRow)
{
    Tubing(2.375, 4.7, D::kModeTable);
    RunTubing([&](CDialog& d) {
        const int next = Dlg(d).GetKeptIndex() + 1;  // 2.375 / 5.3 / 1.939
        // A single click copies the row into the boxes and leaves the dialog open.
        Notify(d, NM_CLICK, next);
        EXPECT_EQ(std::strtod(Text(d, D::IDC_WEIGHT).c_str(), nullptr), 5.3);
        // No OK is pressed after this. The record changes all the same, so the double click both
        // takes the row and closes the dialog as OK does.
        Notify(d, NM_DBLCLK, next + 1);
    });
    EXPECT_DOUBLE_EQ(Well()->m_pdTbgWeight, 5.8);
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgID, 1.867);
}

// As the operator does it: "Pick From Table", a click on a row, the arrow key to the next
// row, OK; each copies the row's OD, weight and ID.
TEST_F(PipeSelectionDlgTest, PickFromTableTakesTheRowClickedOrMovedTo)
{
    Tubing(2.375, 4.7, D::kModeDefault);
    RunTubing([&](CDialog& d) {
        // Real mouse and key events follow, and these need a window that is shown and active.
        uitest::ShowActive(d.GetWidget());
        QWidget* table = d.GetDlgItem(D::IDC_TABLE)->GetWidget();
        QTest::mouseClick(table, Qt::LeftButton, {}, uitest::ClickPoint(table));
        ASSERT_TRUE(Enabled(d, D::IDC_LIST));
        QTreeWidget* rows = Dlg(d).GetList()->Tree();
        // Stays -1 when no row matches, which the check below reports before the row is used.
        int row = -1;
        for (int r = 0; r < rows->topLevelItemCount() && row < 0; ++r)
            if (Cell(d, r, 0) == "2.875" && Cell(d, r, 2) == "6.50")
                row = r;
        ASSERT_GE(row, 0);
        // The click point comes from the item's rectangle in the viewport, so the row has to be
        // scrolled into view or the click would miss it.
        rows->scrollToItem(rows->topLevelItem(row));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->topLevelItem(row)).center());
        EXPECT_EQ(Text(d, D::IDC_OD), Cell(d, row, 0));
        EXPECT_EQ(std::strtod(Text(d, D::IDC_ID).c_str(), nullptr), std::strtod(Cell(d, row, 1).c_str(), nullptr));
        EXPECT_EQ(std::strtod(Text(d, D::IDC_WEIGHT).c_str(), nullptr), 6.5);
        // The arrow key sends no click, so this shows that a moved selection alone is enough to
        // take the next row.
        QTest::keyClick(rows, Qt::Key_Down);
        EXPECT_EQ(Dlg(d).GetKeptIndex(), row + 1);
        EXPECT_EQ(std::strtod(Text(d, D::IDC_WEIGHT).c_str(), nullptr), std::strtod(Cell(d, row + 1, 2).c_str(), nullptr));
        QTest::mouseClick(d.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(Well()->m_nTubingIdMode, D::kModeTable);
    // The next row has the same OD and more weight, which means a thicker wall and so a smaller
    // ID.
    EXPECT_DOUBLE_EQ(Well()->m_pdoTbgOD, 2.875);
    EXPECT_GT(Well()->m_pdTbgWeight, 6.5) << "the row below the one clicked";
    EXPECT_LT(Well()->m_pdoTbgID, 2.441);
}

TEST_F(PipeSelectionDlgTest, MillimetresRefillAndRetitle)
{
    Tubing(2.375, 4.7, D::kModeTable);
    RunTubing([&](CDialog& d) {
        // Kept from before the change, since the list is filled anew and the same row must be
        // found and selected again.
        const int kept = Dlg(d).GetKeptIndex();
        ChooseUnit(script, d.GetDlgItem(D::IDC_OD_UNIT), "mm");
        // 2.375 * 25.4 = 60.325 and 1.995 * 25.4 = 50.673. The weight has a unit of its own and
        // keeps its lb/ft title.
        EXPECT_EQ(Cell(d, kept, 0), "60.325");
        EXPECT_EQ(Cell(d, kept, 1), "50.673");
        EXPECT_EQ(Title(d, 0), "OD (mm)");
        EXPECT_EQ(Title(d, 1), "ID (mm)");
        EXPECT_EQ(Title(d, 2), "Weight (lb/ft)");
        EXPECT_EQ(Dlg(d).GetKeptIndex(), kept);
        EXPECT_NE(Dlg(d).GetList()->GetItemState(kept, LVIS_SELECTED), 0u);
        SavePicture(d, "welleditor", "CPipeSelectionDlg-Millimetres");
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(PipeSelectionDlgTest, EnteredIDMustLieBelowTheOD)
{
    Tubing(2.375, 4.7, D::kModeDefault);
    Well()->m_pdoTbgID = 2.0;
    // Saves the 2.0 before the dialog opens, so the last check compares with a known value in the
    // file.
    ASSERT_EQ(Reload()->m_pdoTbgID, 2.0);
    RunTubing([&](CDialog& d) {
        Click(d, D::IDC_ENTERED);
        EXPECT_FALSE(ReadOnly(d, D::IDC_ID));
        // The bounds themselves are refused: 2.375 equals the OD and 0 is no opening, so an ID
        // must lie strictly between them. Each refusal shows one box and leaves the member as it
        // was.
        for (const char* refused : {"2.5", "2.375", "0", "-1"}) {
            const size_t boxes = script.BoxTexts().size();
            Type(d, D::IDC_ID, refused);
            EXPECT_EQ(script.BoxTexts().size(), boxes + 1) << refused;
            EXPECT_NEAR(Dlg(d).m_dID, 1.995, 1e-9) << refused;  // the default the mode change set
        }
        Type(d, D::IDC_ID, "1.9");
        EXPECT_DOUBLE_EQ(Dlg(d).m_dID, 1.9);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Reload()->m_pdoTbgID, 2.0);  // Cancel copies nothing back
    EXPECT_EQ(Well()->m_nTubingIdMode, D::kModeDefault);
}

}  // namespace
