// The pumping-unit library editor and its dialogs, run offscreen on a synthetic library of
// fictitious makers (no maker's data): every modal step is answered by the UI script.
#include "support/StubToolsHost.h"
#include "welleditor/pumplib/CDelUnitDlg.h"
#include "welleditor/pumplib/CDiagramDlg.h"
#include "welleditor/pumplib/CNewMfgDlg.h"
#include "welleditor/pumplib/CNewUnitDlg.h"
#include "welleditor/pumplib/CPumpLibDlg.h"

#include "app/dialogs/CDatabaseDlg.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CToolsHost.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/DataFramework.h"
#include "library/CLibMgr.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/UiScript.h"

#include "../DialogDriver.h"
#include "support/TestOutput.h"
#include "support/UiTestUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// Marks an empty number. It is not the same as 0, which the library may hold as a value of its
// own, as ZerosFromTheLibrary shows.
constexpr double kMissing = CDataInfo::kMissingDouble;
using D = CPumpLibDlg;

// Builds a synthetic unit. Flag 0 makes it user-defined and open to changes, flag 1 a locked
// system unit. The numbers are the same for all of them, so tests tell units apart by their keys
// or by overriding a number. The default has three crank holes, 30, 25 and 20, and a stroke of 60.
CUnit Unit(const std::string& mfg, const std::string& cls, const std::string& api, int32_t flag,
           std::array<double, 6> r = {30, 25, 20, kMissing, kMissing, kMissing})
{
    CUnit u;
    u.m_strManufacturer = mfg, u.m_strClass = cls, u.m_strAPI = api;
    u.m_dGearboxRating = 228000, u.m_dStructureRating = 17300, u.m_dStrokeLength = 60;
    u.m_dA = 111, u.m_dC = 96, u.m_dP = 114, u.m_dI = 96, u.m_dK = 143;
    u.m_dR = r;
    u.m_dTau = 0, u.m_dSU = 450;
    u.m_nLibraryFlag = flag;
    u.m_strComment = "synthetic";
    u.SetInLibrary(true);
    return u;
}

using dialogdriver::Enabled;
using dialogdriver::FirstBox;
using dialogdriver::LastBox;
using dialogdriver::Line;
using dialogdriver::Press;
using dialogdriver::ReadOnly;
using dialogdriver::Text;
using dialogdriver::Type;

using dialogdriver::Pick;

// The entries of a combo box in the order shown. An id that is absent or not a combo box gives an
// empty list instead of a crash, so the comparison in the test reports it.
std::vector<std::string> Entries(CDialog& d, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
    std::vector<std::string> out;
    for (int i = 0; combo && i < combo->GetCount(); ++i)
        out.push_back(combo->GetLBText(i));
    return out;
}

void SavePicture(CDialog& d, const std::string& name) { dialogdriver::SavePicture(d, "library", name); }

// Gives each test an empty library in a folder of its own and a script that answers the modal
// steps. The usual course is to Add units, turn on Admin if needed, and Run the editor with the
// checks in a handler. The handlers work on m_lib, the same library manager the editor uses, so
// stored values can be checked while the dialog is open.
class PumpLibDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        const std::string name = testsupport::TestName();
        // The folder is named after the test and made fresh, so files saved by one test are not
        // found by another.
        m_root = path::WithSeparator(testsupport::FreshDir("pumplib_" + name));
        m_lib = CLibMgr::CreateLibMgr();
        // Both sources lead to the test folder. The functions capture the fixture, so the library
        // manager must not outlive it; TearDown sees to that.
        m_lib->SetFolderSource({[this] { return m_root; }, [this] { return m_root; }});
        m_lib->SetProfilePath(m_root + "profile.ini");
        m_lib->SetDatabasePath(m_root);
    }
    // The managers go first and the data framework last, the reverse of SetUp.
    void TearDown() override
    {
        CProfileMgr::DeleteProfileMgr();
        CLibMgr::DeleteLibMgr();
        ShutdownDataFramework();
    }
    // Files the unit under its own three keys, so the key and the contents agree.
    void Add(const CUnit& u) { m_lib->AddUnit(u.m_strManufacturer, u.m_strClass, u.m_strAPI, u); }
    // Writes the two files from which administration is decided: the word in the workspace must
    // match the one in the ini file, and a different word is written for off. Call it before the
    // editor opens. A failed ASSERT here ends just this helper, not the test that called it.
    void Admin(bool on)
    {
        ASSERT_TRUE(files::WriteFileAtomic(m_root + "brindlemark.ini", "[ACCESSWORDS]\nLibraryAdmin=Fictiword\n"));
        ASSERT_TRUE(files::WriteFileAtomic(m_root + "password", on ? "Fictiword\n" : "guest\n"));
        // Comes after the files are written, since the manager is pointed at them here.
        CProfileMgr::CreateProfileMgr(m_root + "brindlemark.ini")->SetWorkSpace(m_root);
    }
    // Runs the editor with the handler inside it.
    int Run(std::function<void(CDialog&)> inside)
    {
        // Queued first, because DoModal blocks until the handler has closed the dialog. For the
        // same reason the handler may capture the test's locals by reference.
        m_script.QueueDialog([inside](CDialog& d) { inside(d); });
        CPumpLibDlg dlg;
        return static_cast<int>(dlg.DoModal());
    }
    std::string m_root;
    CLibMgr* m_lib = nullptr;
    UiScript m_script;
};

// The makers are ordered by character code, capitals before small letters: "ALPHA" comes before
// "Alpha" because L sorts before l, and "beta" is last. Names that differ just in case remain
// separate makers.
TEST_F(PumpLibDlgTest, OpensOnTheSmallestMakerByCharacterCodes)
{
    Add(Unit("beta", "Conventional", "C-1-1-1", 0));
    Add(Unit("Alpha", "Conventional", "C-1-1-1", 0));
    // The unit the editor opens on is the system one, so the locked state can be checked without
    // picking anything.
    Add(Unit("ALPHA", "Mark II", "M-2-2-2", 1));
    Run([&](CDialog& d) {
        EXPECT_EQ(Text(d, D::IDC_MFG), "ALPHA");
        EXPECT_EQ(Entries(d, D::IDC_MFG), (std::vector<std::string>{"ALPHA", "Alpha", "beta"}));
        EXPECT_EQ(Text(d, D::IDC_STATUS), "System Unit.  Record Locked");
        EXPECT_TRUE(ReadOnly(d, D::IDC_GEARBOX));
        EXPECT_FALSE(Enabled(d, D::IDC_DELETE));
        EXPECT_TRUE(d.GetDlgItem(D::IDC_MOVE)->GetWidget()->isHidden());  // administration off
        SavePicture(d, "CPumpLibDlg");
        Press(d, IDOK);
    });
}

TEST_F(PumpLibDlgTest, CrankHolesAndStrokeLengths)
{
    CUnit u = Unit("FICTIVE", "Conventional", "C-1-1-1", 0);
    u.m_dR[1] = 25;
    Add(u);
    Run([&](CDialog& d) {
        EXPECT_EQ(Text(d, D::IDC_STATUS), "User-Defined Unit.  Updates Allowed.");
        // R1 to R3 are filled, and the first empty hole after them is open as well. R5 and R6 stay
        // shut until the one before has a value.
        for (int h = 0; h < 4; ++h)
            EXPECT_FALSE(ReadOnly(d, D::kREdits[h])) << h;
        EXPECT_TRUE(ReadOnly(d, D::kREdits[4]));
        EXPECT_TRUE(ReadOnly(d, D::kREdits[5]));
        // Index 0 belongs to R2, since R1 carries the full stroke. R3 gives 20 / 30 x 60 = 40 at
        // index 1, and the empty R4 leaves index 2 missing.
        EXPECT_EQ(CPumpLibDO::s_calcStrokeLength[0], 50);  // 25 / 30 x 60
        EXPECT_EQ(CPumpLibDO::s_calcStrokeLength[1], 40);
        EXPECT_EQ(CPumpLibDO::s_calcStrokeLength[2], kMissing);
        EXPECT_FALSE(Text(d, D::kCalcEdits[0]).empty());
        EXPECT_TRUE(Text(d, D::kCalcEdits[2]).empty());

        Type(d, D::kREdits[2], "28");  // not below R2 = 25
        EXPECT_EQ(LastBox(m_script), "Pin locations must be decreasing.");
        // A refused value is not replaced by the earlier 20: the hole is left empty both in the
        // unit and in the field.
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[2], kMissing);
        EXPECT_TRUE(Text(d, D::kREdits[2]).empty());
        // Losing the 20 is itself a change, so Save is on although the typed value was refused.
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));

        Type(d, D::IDC_STROKE, "");  // an empty stroke empties R2 to R6
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[1], kMissing);
        EXPECT_EQ(CPumpLibDO::s_calcStrokeLength[0], kMissing);
        EXPECT_FALSE(ReadOnly(d, D::kREdits[0]));
        // Just R1 stays open, as the next hole opens when the one before it is filled.
        EXPECT_TRUE(ReadOnly(d, D::kREdits[1]));
        // The unit has unsaved changes, so leaving asks. The No has to be waiting before the
        // press.
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
    });
}

// Fills an empty unit in field order. A hole that is still missing must not enter the comparison,
// or the first entries would already raise the message about decreasing pins.
TEST_F(PumpLibDlgTest, HolesNotYetTypedAreNotComparedAsTheFieldsAreFilledInOrder)
{
    CUnit fresh = Unit("FICTIVE", "Conventional", "C-1-1-1", 0, {kMissing, kMissing, kMissing, kMissing, kMissing, kMissing});
    fresh.m_dStrokeLength = kMissing;
    Add(fresh);
    Run([&](CDialog& d) {
        // The window has to be active, otherwise its fields cannot take the keyboard focus.
        uitest::ShowActive(d.GetWidget());
        // Typed with the keyboard and left with Tab, as the operator fills a new unit.
        const auto typeAndTab = [&](int id, const char* text) {
            QWidget* field = d.GetDlgItem(id)->GetWidget();
            uitest::Focus(field);
            // Checked before typing, so a field that refuses the focus is reported by its id
            // instead of failing later on a wrong value.
            EXPECT_EQ(QApplication::focusWidget(), field) << id;
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
            QApplication::processEvents();
        };
        typeAndTab(D::IDC_STROKE, "54");
        EXPECT_TRUE(m_script.BoxTexts().empty()) << "no pin is typed yet: " << LastBox(m_script);
        EXPECT_DOUBLE_EQ(m_lib->GetCurrentUnit().m_dStrokeLength, 54);
        typeAndTab(D::kREdits[0], "30");
        EXPECT_TRUE(m_script.BoxTexts().empty()) << "only R1: " << LastBox(m_script);
        typeAndTab(D::kREdits[1], "25");
        EXPECT_TRUE(m_script.BoxTexts().empty()) << "30 then 25 decrease: " << LastBox(m_script);
        EXPECT_DOUBLE_EQ(m_lib->GetCurrentUnit().m_dR[1], 25);
        // 26 is below R1 = 30 but not below its neighbour R2 = 25, so this is the first real
        // violation.
        typeAndTab(D::kREdits[2], "26");
        EXPECT_EQ(LastBox(m_script), "Pin locations must be decreasing.");
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[2], kMissing);
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
    });
}

// Both units are locked system units, so the zeros are dealt with when a unit is loaded and not
// through typing.
TEST_F(PumpLibDlgTest, ZerosFromTheLibrary)
{
    Add(Unit("FICTIVE", "Conventional", "C-1-1-1", 1, {30, 25, 0, kMissing, kMissing, kMissing}));
    Add(Unit("FICTIVE", "Conventional", "C-2-2-2", 1, {0, 25, 20, kMissing, kMissing, kMissing}));
    Run([&](CDialog& d) {
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[2], kMissing);  // a 0 in R3 shows empty
        Pick(d, D::IDC_API, "C-2-2-2");
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[0], 0);  // a 0 in R1 stays, and is a gap
        // R1 is the divisor for the other holes. With R1 = 0 there is no ratio 25 / 0 to form, so
        // the stroke stays missing.
        EXPECT_EQ(CPumpLibDO::s_calcStrokeLength[0], kMissing);
        Press(d, IDOK);
    });
}

// Follows both answers to the save question. No drops the change and still moves on, Yes stores it
// first.
TEST_F(PumpLibDlgTest, LeavingAChangedUnitAsksToSave)
{
    Add(Unit("FICTIVE", "Conventional", "C-1-1-1", 0));
    Add(Unit("FICTIVE", "Conventional", "C-2-2-2", 0));
    Run([&](CDialog& d) {
        EXPECT_EQ(Text(d, D::IDC_API), "C-1-1-1");
        Type(d, D::IDC_GEARBOX, "111");
        // Queued before the pick, because the question comes up in the middle of it.
        m_script.QueueAnswer(IDNO);
        Pick(d, D::IDC_API, "C-2-2-2");
        EXPECT_EQ(LastBox(m_script), "Save information for:\t\t\t\nFICTIVE\nConventional\nC-1-1-1.");
        // Read from the library and not from the current unit, which shows that the 111 was not
        // stored.
        EXPECT_EQ(m_lib->FindUnit("FICTIVE", "Conventional", "C-1-1-1")->m_dGearboxRating, 228000);
        EXPECT_EQ(m_lib->GetCurrentApi(), "C-2-2-2");

        Type(d, D::IDC_GEARBOX, "222");
        m_script.QueueAnswer(IDYES);
        Pick(d, D::IDC_API, "C-1-1-1");
        // Stored under the keys of the unit that was edited.
        EXPECT_DOUBLE_EQ(m_lib->FindUnit("FICTIVE", "Conventional", "C-2-2-2")->m_dGearboxRating, 222);
        // The 111 dropped earlier must not come back when the unit is shown again.
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dGearboxRating, 228000);

        // After a save the button stays on and leaving asks again.
        Type(d, D::IDC_SU, "5");
        Press(d, D::IDC_SAVE);
        EXPECT_DOUBLE_EQ(m_lib->FindUnit("FICTIVE", "Conventional", "C-1-1-1")->m_dSU, 5);
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));
        // Earlier questions are in the list too, so the closing question is shown by a growth of
        // exactly one.
        const size_t before = m_script.BoxTexts().size();
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
        EXPECT_EQ(m_script.BoxTexts().size(), before + 1);
    });
}

// Three dialogs are nested here: the editor opens the new-unit dialog, which opens the
// new-manufacturer dialog. Their handlers are queued in that order and each starts while the one
// before is still running.
TEST_F(PumpLibDlgTest, NewUnitFlow)
{
    Add(Unit("FICTIVE", "Mark II", "M-1-1-1", 0));
    m_script.QueueDialog([&](CDialog& d) {
        // Returns when both inner dialogs have closed, so the checks below already see the new
        // unit.
        Press(d, D::IDC_NEW);
        EXPECT_EQ(Text(d, D::IDC_MFG), "NEW FICTIVE");
        EXPECT_EQ(Text(d, D::IDC_CLASS), "Conventional");
        EXPECT_EQ(Text(d, D::IDC_API), "C-9-9-9");
        EXPECT_EQ(Text(d, D::IDC_STATUS), "User-Defined Unit.  Updates Allowed.");
        // A new unit starts without numbers, and therefore just R1 of the crank holes is open.
        EXPECT_TRUE(Text(d, D::IDC_GEARBOX).empty());
        EXPECT_FALSE(ReadOnly(d, D::kREdits[0]));
        EXPECT_TRUE(ReadOnly(d, D::kREdits[1]));
        EXPECT_FALSE(Enabled(d, D::IDC_MOVE));  // not in the library yet
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
    });
    m_script.QueueDialog([&](CDialog& d) {  // the new-unit dialog
        SavePicture(d, "CNewUnitDlg");
        Press(d, CNewUnitDlg::IDC_NEW_MFG);
        Pick(d, CNewUnitDlg::IDC_CLASS, "Conventional");
        // The blanks around the name must be trimmed, as the editor is expected to show the bare
        // API.
        d.SetDlgItemText(CNewUnitDlg::IDC_API, "  C-9-9-9 ");
        Press(d, IDOK);
    });
    m_script.QueueDialog([&](CDialog& d) {  // the new-manufacturer dialog
        SavePicture(d, "CNewMfgDlg");
        d.SetDlgItemText(CNewMfgDlg::IDC_NAME, " NEW FICTIVE ");
        Press(d, IDOK);
    });
    // Administration is on so that the move box is in play. It is shut here because the unit is
    // not stored yet and not for lack of rights.
    Admin(true);
    CPumpLibDlg dlg;
    dlg.DoModal();
    EXPECT_FALSE(m_lib->HasManufacturer("NEW FICTIVE"));  // answered No: never stored
    // The ids in the order the dialogs opened, which also shows that no further dialog came up.
    EXPECT_EQ(m_script.Dialogs(), (std::vector<int>{116, 113, 118}));
}

// A duplicate brings the maker, the class and the numbers along but leaves the API empty. It has
// to be given a free one before it is accepted.
TEST_F(PumpLibDlgTest, DuplicateStartsOnTheUnitsKeys)
{
    Add(Unit("FICTIVE", "Mark II", "M-1-1-1", 0));
    Run([&](CDialog& d) {
        m_script.QueueDialog([&](CDialog& n) {
            EXPECT_EQ(Text(n, CNewUnitDlg::IDC_MFG), "FICTIVE");
            EXPECT_EQ(Text(n, CNewUnitDlg::IDC_CLASS), "Mark II");
            EXPECT_EQ(Text(n, CNewUnitDlg::IDC_API), "");
            n.SetDlgItemText(CNewUnitDlg::IDC_API, "M-1-1-1");
            // Both refusals leave the dialog open, so one handler can try a taken API, then an
            // empty one, then a good one.
            Press(n, IDOK);  // taken: stays open
            EXPECT_EQ(LastBox(m_script), "That unit already exists. \nTry altering the unit API.");
            n.SetDlgItemText(CNewUnitDlg::IDC_API, "");
            Press(n, IDOK);
            EXPECT_EQ(LastBox(m_script), "Unit Information Not Complete.  \nBlank fields Not Allowed.");
            n.SetDlgItemText(CNewUnitDlg::IDC_API, "M-1-1-2");
            Press(n, IDOK);
        });
        Press(d, D::IDC_DUPLICATE);
        // The dialog asks for the keys alone, so this value can come just from the unit that was
        // copied.
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dGearboxRating, 228000);  // the numbers come along
        Press(d, D::IDC_SAVE);
        EXPECT_TRUE(m_lib->FindUnit("FICTIVE", "Mark II", "M-1-1-2"));
        // Needed although the unit has just been saved, as leaving asks again after a save.
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
    });
}

// Runs the new-unit dialog by itself, without the editor. A name that equals an existing maker
// once its blanks are trimmed and a name of blanks alone both end in a message.
TEST_F(PumpLibDlgTest, NewManufacturerThatExistsOrIsBlank)
{
    Add(Unit("FICTIVE", "Mark II", "M-1-1-1", 0));
    CNewUnitDlg dlg;
    m_script.QueueDialog([&](CDialog& d) {
        for (const char* name : {"  FICTIVE ", "   "}) {
            m_script.QueueDialog([name](CDialog& m) {
                m.SetDlgItemText(CNewMfgDlg::IDC_NAME, name);
                Press(m, IDOK);
            });
            Press(d, CNewUnitDlg::IDC_NEW_MFG);
        }
        // Neither attempt may have added an entry, so the list still holds the one maker.
        EXPECT_EQ(Entries(d, CNewUnitDlg::IDC_MFG), std::vector<std::string>{"FICTIVE"});
    });
    // The handler ends without pressing a button of this dialog, and the result is then a cancel.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // An ASSERT, because the two entries are read by index below.
    ASSERT_EQ(m_script.BoxTexts().size(), 2u);
    EXPECT_EQ(m_script.BoxTexts()[0], "FICTIVE is already in the list of manufacturers.");
    EXPECT_EQ(m_script.BoxTexts()[1], "Manufacturer can not be blank.\n");
}

// Deleting the one unit of a maker leaves its class and then the maker empty, and each removal is
// asked about separately.
TEST_F(PumpLibDlgTest, DeletingTheLastUnitRemovesClassAndMaker)
{
    Add(Unit("A FICTIVE", "Conventional", "C-1-1-1", 0));
    Add(Unit("B FICTIVE", "Conventional", "C-1-1-1", 0));
    Run([&](CDialog& d) {
        // The confirmation is a dialog of its own and takes a handler. The two questions after it
        // are boxes and take the queued answers.
        m_script.QueueDialog([&](CDialog& del) {
            EXPECT_EQ(Text(del, CDelUnitDlg::IDC_TEXT), "Delete information for:\n\tA FICTIVE\n\tConventional\n\tC-1-1-1");
            SavePicture(del, "CDelUnitDlg");
            Press(del, IDOK);
        });
        m_script.QueueAnswer(IDYES);
        m_script.QueueAnswer(IDYES);
        Press(d, D::IDC_DELETE);
        EXPECT_FALSE(m_lib->HasManufacturer("A FICTIVE"));
        // The editor moves on to a unit that still exists.
        EXPECT_EQ(Text(d, D::IDC_MFG), "B FICTIVE");
        Press(d, IDOK);
    });
    const auto boxes = m_script.BoxTexts();
    // Two and no more: closing the editor after the deletion raised no save question.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "This is the last occurance of Conventional in this list of classes. \nWould you like to remove it?");
}

// The move takes effect in steps. Pressing the box marks the system library as changed, and the
// Save after it turns the unit into a locked system unit. Unsaved edits have to be stored before
// the box can be used.
TEST_F(PumpLibDlgTest, MoveToTheSystemLibrary)
{
    Add(Unit("FICTIVE", "Conventional", "C-1-1-1", 0));
    Admin(true);
    Run([&](CDialog& d) {
        CWnd* box = d.GetDlgItem(D::IDC_MOVE);
        EXPECT_FALSE(box->GetWidget()->isHidden());
        EXPECT_TRUE(box->IsWindowEnabled());
        Type(d, D::IDC_SU, "7");  // unsaved: the move would drop it, so it waits
        EXPECT_FALSE(box->IsWindowEnabled());
        Press(d, D::IDC_SAVE);
        EXPECT_TRUE(box->IsWindowEnabled());
        // The check mark is set by the test in a step of its own, before the command of the box is
        // sent.
        dynamic_cast<CButton*>(box)->SetCheck(BST_CHECKED);
        Press(d, D::IDC_MOVE);
        EXPECT_TRUE(m_lib->IsSystemLibraryChanged());
        EXPECT_DOUBLE_EQ(m_lib->GetCurrentUnit().m_dSU, 7);  // the saved value came back
        Press(d, D::IDC_SAVE);
        EXPECT_TRUE(m_lib->FindUnit("FICTIVE", "Conventional", "C-1-1-1")->IsSystemUnit());
        EXPECT_EQ(Text(d, D::IDC_STATUS), "System Unit.  Record Locked");
        // A unit that already is in the system library cannot be moved again.
        EXPECT_FALSE(box->IsWindowEnabled());
        // The last Save does not silence the question on leaving, so an answer must be waiting.
        m_script.QueueAnswer(IDNO);
        Press(d, IDOK);
    });
}

// Covers an editable unit, whose changes flow back into the editor, and a locked one, whose fields
// can just be read.
TEST_F(PumpLibDlgTest, DiagramDialog)
{
    // R2 = 32 lies above R1 = 30 and comes from the stored unit, so the pin message appears
    // without any pin having been typed.
    Add(Unit("FICTIVE", "Mark II", "M-1-1-1", 0, {30, 32, kMissing, kMissing, kMissing, kMissing}));
    Add(Unit("FICTIVE", "RotaFlex", "R-1-1-1", 1));
    Run([&](CDialog& d) {
        // Kept outside the handlers, so the value can be checked after the dialog has closed.
        int resource = 0;
        m_script.QueueDialog([&](CDialog& g) {
            auto& dlg = static_cast<CDiagramDlg&>(g);
            resource = dlg.GetDiagramResource();
            EXPECT_EQ(Text(g, CDiagramDlg::IDC_CLASS), "Mark II");
            SavePicture(g, "CDiagramDlg-MarkII");
            Type(g, 1069, "150");  // A
            Press(g, IDOK);
        });
        // The Mark II unit is shown first (classes in order); its R2 is not below R1.
        Press(d, D::IDC_DIAGRAM);
        EXPECT_EQ(resource, CUnitDiagram::kMarkII);
        EXPECT_EQ(FirstBox(m_script), "Pin locations must be decreasing.");
        // The offending hole is emptied in the current unit, while the A typed in the dialog is
        // kept there.
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dR[1], kMissing);
        EXPECT_DOUBLE_EQ(m_lib->GetCurrentUnit().m_dA, 150);
        EXPECT_TRUE(Enabled(d, D::IDC_SAVE));

        // Both changes are unsaved, so picking another class asks first.
        m_script.QueueAnswer(IDNO);
        Pick(d, D::IDC_CLASS, "RotaFlex");
        m_script.QueueDialog([&](CDialog& g) {
            resource = static_cast<CDiagramDlg&>(g).GetDiagramResource();
            EXPECT_TRUE(ReadOnly(g, 1069));
            EXPECT_TRUE(ReadOnly(g, CDiagramDlg::kREdits[0]));
            SavePicture(g, "CDiagramDlg-Conventional");
        });
        Press(d, D::IDC_DIAGRAM);
        // A class other than Mark II, here RotaFlex, is shown with the conventional diagram.
        EXPECT_EQ(resource, CUnitDiagram::kConventional);
        Press(d, IDOK);
    });
}

// The host of the Tools > Library dialog, over the library manager, as the program fills it.
class LibraryHost : public StubToolsHost {
public:
    // These calls go to the one library manager that the fixture set up as m_lib, so the tools
    // dialog, the editor and the test see the same state.
    std::string GetDatabasePath() override { return CLibMgr::GetLibMgr()->GetDatabasePath(); }
    void SetDatabasePath(const std::string& f) override { CLibMgr::GetLibMgr()->SetDatabasePath(f); }
    std::string GetUserLibraryPath() override { return CLibMgr::GetLibMgr()->GetUserLibraryPath(true); }
    bool IsLibraryInUse() override { return CLibMgr::GetLibMgr()->IsInUse(); }
    std::string GetLibraryInUseBy() override { return CLibMgr::GetLibMgr()->GetInUseBy(); }
    void SetLibraryInUse(bool on, const std::string& h) override { CLibMgr::GetLibMgr()->SetInUse(on, h); }
    void SaveLibraries() override { CLibMgr::GetLibMgr()->SaveLibraries(); }
    void RunPumpLibDlg() override
    {
        // Read before the editor runs, while the tools dialog still holds the library. The holder
        // is cleared again by the time that dialog has finished.
        holderWhileOpen = CLibMgr::GetLibMgr()->GetInUseBy();
        CPumpLibDlg dlg;
        dlg.DoModal();
    }
    // The holder noted at the last run of the editor. It stays empty if the editor was not opened.
    std::string holderWhileOpen;
};

// Goes from the tools dialog into the editor and back, then checks that the change reached the
// file and that a library held elsewhere keeps the editor shut.
TEST_F(PumpLibDlgTest, EditLibraryCommandSavesTheFileAfterDone)
{
    Add(Unit("FICTIVE", "Conventional", "C-1-1-1", 0));
    m_lib->SaveLibraries();
    LibraryHost host;
    CDatabaseDlg tools(host);
    m_script.QueueDialog([&](CDialog& t) {
        m_script.QueueDialog([&](CDialog& d) {
            Type(d, D::IDC_GEARBOX, "4321");
            // Yes stores the edited unit in the library when the editor closes; writing the file
            // is the part that follows afterwards.
            m_script.QueueAnswer(IDYES);
            Press(d, IDOK);
        });
        Press(t, CDatabaseDlg::IDC_EDIT);

        // A held library names its holder and does not open the editor.
        m_lib->SetInUse(true, "Surface Equipment Page");
        // No handler is queued for this press, since the editor must not open and the result is a
        // message box.
        Press(t, CDatabaseDlg::IDC_EDIT);
        m_lib->SetInUse(false, "");
        Press(t, IDOK);
    });
    tools.DoModal();
    // Also shows that the second press did not run the editor, which would have overwritten this
    // with the other holder.
    EXPECT_EQ(host.holderWhileOpen, "Pump Unit Library Editor");
    EXPECT_FALSE(m_lib->IsInUse());
    EXPECT_EQ(LastBox(m_script), "The library is already in use by:\n\nSurface Equipment Page\n\nTo use the "
                                          "libary, change off of this page.");

    // A second manager that reads the files from the folder. Asking m_lib would merely show what
    // is in memory, not what was saved.
    CLibMgr reader;
    reader.SetFolderSource({[this] { return m_root; }, [this] { return m_root; }});
    reader.SetProfilePath(m_root + "profile.ini");
    reader.SetDatabasePath(m_root);
    reader.LoadLibraries();
    // An ASSERT, because the pointer is used in the next line.
    ASSERT_TRUE(reader.FindUnit("FICTIVE", "Conventional", "C-1-1-1"));
    EXPECT_DOUBLE_EQ(reader.FindUnit("FICTIVE", "Conventional", "C-1-1-1")->m_dGearboxRating, 4321);
}

// The editor must open on the unit named by the well. That unit is neither of the first maker nor
// the first of its class, so opening on the first entry would not pass.
TEST_F(PumpLibDlgTest, OpensOnTheUnitOfTheSessionsWell)
{
    Add(Unit("A FICTIVE", "Conventional", "C-1-1-1", 0));
    Add(Unit("B FICTIVE", "Mark II", "M-1-1-1", 0));
    CUnit wellUnit = Unit("B FICTIVE", "Mark II", "M-2-2-2", 0);
    // Different from the 228000 of the other units, so keys shown with another unit's numbers
    // would be caught.
    wellUnit.m_dGearboxRating = 640000;
    Add(wellUnit);
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::CreateWellDataDO_Mgr();
    // The folder must exist before it is chosen as the group below.
    ASSERT_TRUE(files::CreateFolder(m_root + "MyWells"));
    CSession_Mgr* session = CSession_Mgr::CreateSession_Mgr();
    session->GetWS_Mgr()->SetWorkSpace(m_root);
    ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    ASSERT_EQ(session->NewWellFile("FICTIVE WELL"), 1);
    // The keys are set after the well file is made, so they belong to the session's open well when
    // the editor starts.
    catalogue->m_pdoMFG->SetText("B FICTIVE");
    catalogue->m_pdoClass->SetText("Mark II");
    catalogue->m_pdoAPI->SetText("M-2-2-2");
    Run([&](CDialog& d) {
        EXPECT_EQ(Text(d, D::IDC_MFG), "B FICTIVE");
        EXPECT_EQ(Text(d, D::IDC_CLASS), "Mark II");
        EXPECT_EQ(Text(d, D::IDC_API), "M-2-2-2");
        // The fields, the library's current key and the numbers are checked one by one, because
        // the right names could be shown over another unit's data.
        EXPECT_EQ(m_lib->GetCurrentApi(), "M-2-2-2");
        EXPECT_EQ(m_lib->GetCurrentUnit().m_dGearboxRating, 640000);  // the numbers of that unit
        EXPECT_EQ(d.GetDlgItemText(D::IDC_GEARBOX), "640000");
        Press(d, IDOK);
    });
    // The session goes before the catalogue, the reverse of their making, and both before TearDown
    // shuts the data framework down.
    CSession_Mgr::DeleteSession_Mgr();
    CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
}

}  // namespace
