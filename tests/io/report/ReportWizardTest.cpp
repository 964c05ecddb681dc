// The report wizard page by page on a work area of stand-in data sets, the report
// preferences dialog, and the batch job the wizard leaves behind; every page and dialog is
// kept as a picture.
#include "../BatchPrintFixture.h"

#include "app/session/CProfileMgr.h"
#include "io/report/CDlgReportPrefs.h"
#include "io/report/CReportSheet.h"
#include "platform/core/datetime/CTimeSpan.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListCtrl.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <utime.h>

using namespace batchfixture;

namespace {

// Each test queues a script first and then calls DoModal, which runs the script while the sheet or
// dialog is up. The script copies what it sees into locals of the test, and most checks on them
// come after DoModal has returned.
class ReportWizard : public BatchPrintFixture {
protected:
    void SetUp() override
    {
        BatchPrintFixture::SetUp();
        // The running test's name is part of the folder, so no two tests of this fixture share an
        // ini file and settings saved by one cannot show up in another.
        profilePath = testsupport::FreshDir("batch_profile_" + std::string(::testing::UnitTest::GetInstance()
                                                                                ->current_test_info()
                                                                                ->name())) +
                      "/brindlemark.ini";
        // CreateProfileMgr hands out a pointer that the fixture does not delete itself; TearDown
        // ends it through DeleteProfileMgr. The pointer must not be used after that.
        profile = CProfileMgr::CreateProfileMgr(profilePath);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the profile goes first, then the base fixture's
        // batch, session and work area.
        CProfileMgr::DeleteProfileMgr();
        BatchPrintFixture::TearDown();
    }
    CReportSheet::Context Context() const
    {
        // Built afresh at each call from the fixture's current pointers. The fixed now goes in as
        // well, so the weeks and default dates that the wizard offers do not depend on the day the
        // test runs.
        CReportSheet::Context c;
        c.batch = batch;
        c.profile = profile;
        c.dataSets = session->GetDataSet_Mgr();
        c.workspace = ws;
        c.now = now;
        return c;
    }
    // Sets a file's last-write time.
    static void Touch(const std::string& path, CTime when)
    {
        // The two fields are access and modification time, both set alike, in whole seconds.
        // ASSERT_EQ needs a function that returns void and leaves only this helper, so the calling
        // test goes on after a failure.
        utimbuf times{static_cast<time_t>(when.GetTime()), static_cast<time_t>(when.GetTime())};
        ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
    }
    static void Picture(CWnd& window, const std::string& name)
    {
        // The pictures go to one shared folder for all tests, so each name passed in has to be
        // unique or a later picture replaces an earlier one.
        const std::filesystem::path dir = testsupport::SharedDir("batch");
        ASSERT_TRUE(window.GetWidget()->grab().toImage().save(
            QString::fromStdString((dir / ("batch_" + name + ".png")).string())));
    }
    static void Click(CWnd* page, int id, WORD code = BN_CLICKED)
    {
        // Sends what a control would send its parent: the id in the low word, the notification
        // code in the high word, and 0 in place of the control's handle. Scripts call
        // CheckDlgButton before it for boxes that have to be on.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static std::vector<std::string> Items(CListBox& list)
    {
        std::vector<std::string> items;
        // Keeps the order of the list box, so comparing the result with a vector checks the
        // sorting as well as the content.
        for (int i = 0; i < list.GetCount(); ++i)
            items.push_back(list.GetText(i));
        return items;
    }
    static void SelectAll(CListBox& list)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetSel(i, TRUE);
    }

    // The week around this day runs from Sunday March 1 to Saturday March 7, which is the range
    // the first test's file times are laid around.
    const CTime now = CTime(2026, 3, 4, 15, 30, 0); // a Wednesday
    std::string profilePath;
    // Valid between SetUp and TearDown only.
    CProfileMgr* profile = nullptr;
};

} // namespace

// Walks the wizard once from first page to last with Next and ends it with Finish. Each page is
// filled in before the button is pressed, and values that a later step would change are read
// beforehand.
TEST_F(ReportWizard, EightPagesFromTheWeekToTheListOfFilesToPrint)
{
    // Group "North": WELL.001, WELL.002 and WELL.1000 are data sets of this week; the base
    // well file and the notes are not data sets; OLD.001 was written weeks ago.
    const std::string a = AddDataSet("North", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "shot"}});
    const std::string b = AddDataSet("North", "WELL", {{"DYNAMOMETER", "DYNA", "dyna"}, {"POWER", "POWER", "power"}});
    std::string bytes;
    // WELL.1000 is a byte copy of the first data set, so its content is a real data set and the
    // thing under test is the four-digit extension.
    ASSERT_TRUE(files::ReadFile(ws + "North/" + a, bytes));
    ASSERT_TRUE(files::WriteFileAtomic(ws + "North/WELL.1000", bytes));
    ASSERT_TRUE(files::WriteFileAtomic(ws + "North/WELL.bwf", "not a data set"));
    ASSERT_TRUE(files::WriteFileAtomic(ws + "North/notes.txt", "not a data set"));
    const std::string old = AddDataSet("North", "OLD", {{"ACCOUSTIC", "SINGLESHOT", "old"}});
    ASSERT_TRUE(files::CreateFolder(ws + "South"));
    const CTime tuesday(2026, 3, 3, 9, 15, 0);
    // The well file and the notes get a time inside the week too, so only their names can keep
    // them off the list. OLD.001 is the other way round: a proper name with a time outside the
    // week. This loop has to run before WELL.1000 gets its Saturday time, or it would overwrite
    // it.
    for (const std::string& f : {a, b, std::string("WELL.1000"), std::string("WELL.bwf"), std::string("notes.txt")})
        Touch(ws + "North/" + f, tuesday);
    Touch(ws + "North/" + old, CTime(2026, 2, 3, 9, 0, 0));
    // The Saturday afternoon of the week belongs to it.
    Touch(ws + "North/WELL.1000", CTime(2026, 3, 7, 16, 0, 0));
    // Expected to turn up as the preset text of the first header line on the last page.
    profile->SetHeaderLineA("Default A");
    profile->SetPrintHeader(1);

    std::vector<std::string> weeks, groupsLeft, wellsLeft, wellsRight, finishLines;
    DWORD page2Empty = 0, page8Buttons = 0, page7Buttons = 0;
    int rows = 0;
    std::string finishText, line1;
    // acousticEnabled and printAllChecked start at the opposite of the expected value, so those
    // two checks cannot pass unless the script has set them.
    bool dynaEnabled = true, acousticEnabled = false, printAllChecked = true;
    // Only queued here; it runs inside DoModal further down. Capturing the locals by reference is
    // sound because they are declared before the wizard and outlive that call.
    script.QueueSheet([&](CPropertySheet& sheet) {
        // The downcast holds because the one sheet this test opens is the CReportSheet below.
        auto& w = static_cast<CReportSheet&>(sheet);
        auto* combo = static_cast<CComboBox*>(w.m_Page1.GetDlgItem(CReportPage1::IDC_WEEKS));
        for (int i = 0; i < combo->GetCount(); ++i)
            weeks.push_back(combo->GetLBText(i));
        Picture(sheet, "ReportPage1");
        sheet.PressButton(PSBTN_NEXT);

        CListBox& groups = w.m_Page1A.GetAvailableList();
        groupsLeft = Items(groups);
        // Read while no group has been chosen yet, when only Back may be enabled.
        page2Empty = sheet.GetWizardButtons();
        // Selects North alone, so Add moves that one and South stays on the left. The next page
        // must then offer wells of North only.
        groups.SetSel(groups.FindStringExact(-1, "North"), TRUE);
        Click(&w.m_Page1A, CReportListPage::IDC_ADD);
        Picture(sheet, "ReportPage1A");
        sheet.PressButton(PSBTN_NEXT);

        CListBox& wells = w.m_Page2.GetAvailableList();
        wellsLeft = Items(wells);
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        // Add all has to move the whole left list, so the right list is later compared with the
        // copy taken before the click.
        wellsRight = Items(w.m_Page2.GetChosenList());
        Picture(sheet, "ReportPage2");
        sheet.PressButton(PSBTN_NEXT);

        rows = static_cast<CListCtrl*>(w.m_Page3.GetDlgItem(CReportPage3::IDC_LIST))->GetItemCount();
        // Every column shows its title and its cells whole, the dates with their times.
        if (auto* tree = qobject_cast<QTreeWidget*>(w.m_Page3.GetDlgItem(CReportPage3::IDC_LIST)->GetWidget())) {
            const QFontMetrics metrics(tree->font());
            for (int column = 0; column < tree->columnCount(); ++column) {
                // Starts from the width of the title and grows to the widest cell of the column.
                // The check asks for strictly more than that, since a column exactly as wide as
                // its text leaves no margin.
                int need = metrics.horizontalAdvance(tree->headerItem()->text(column));
                for (int row = 0; row < tree->topLevelItemCount(); ++row)
                    need = std::max(need, metrics.horizontalAdvance(tree->topLevelItem(row)->text(column)));
                EXPECT_GT(tree->columnWidth(column), need) << column;
            }
        } else {
            ADD_FAILURE() << "the dataset list is not a tree widget";
        }
        Picture(sheet, "ReportPage3");
        sheet.PressButton(PSBTN_NEXT);

        // Dynamometer: overlay and pump cards.
        dynaEnabled = w.m_Page4A.GetDlgItem(CReportPage4A::IDC_OVERLAY)->IsWindowEnabled();
        Click(&w.m_Page4A, CReportPage4A::IDC_ALL); // shown on screen, then cleared again
        Click(&w.m_Page4A, CReportPage4A::IDC_ALL);
        // In Win32, CheckDlgButton changes a box without notifying its parent, so the click has to
        // follow for the page to take note of the new state.
        for (int id : {CReportPage4A::IDC_OVERLAY, CReportPage4A::IDC_PUMP_CARDS}) {
            w.m_Page4A.CheckDlgButton(id, BST_CHECKED);
            Click(&w.m_Page4A, id);
        }
        Picture(sheet, "ReportPage4A");
        sheet.PressButton(PSBTN_NEXT);
        // Power: every part box checked one by one leaves print-all clear.
        for (int id : {CReportPage4B::IDC_POWER_CURRENT, CReportPage4B::IDC_POWER_TORQUE, CReportPage4B::IDC_POWER_RESULTS}) {
            w.m_Page4B.CheckDlgButton(id, BST_CHECKED);
            Click(&w.m_Page4B, id);
        }
        // Read after all three part boxes are on. The options must then hold the whole of
        // kPowerMask although print-all was never set.
        printAllChecked = w.m_Page4B.IsDlgButtonChecked(CReportPage4B::IDC_ALL) != 0;
        Picture(sheet, "ReportPage4B");
        sheet.PressButton(PSBTN_NEXT);
        acousticEnabled = w.m_Page4C.GetDlgItem(CReportPage4C::IDC_DEPTH)->IsWindowEnabled();
        // The opposite way to the power page: one click on print-all has to bring in every bit of
        // kAcousticMask.
        w.m_Page4C.CheckDlgButton(CReportPage4C::IDC_ALL, BST_CHECKED);
        Click(&w.m_Page4C, CReportPage4C::IDC_ALL);
        // The last page before the end still has Next; Finish takes its place one page later.
        page7Buttons = sheet.GetWizardButtons();
        Picture(sheet, "ReportPage4C");
        sheet.PressButton(PSBTN_NEXT);

        page8Buttons = sheet.GetWizardButtons();
        if (CWnd* finishButton = sheet.GetDlgItem(ID_WIZFINISH))
            finishText = finishButton->GetWindowText();
        // Has to be read before the next line overwrites the preset text.
        line1 = w.m_Page5.GetDlgItemText(CReportPage5::IDC_LINE1);
        // Ten characters over the limit of 120, so the stored line must come out shortened.
        w.m_Page5.SetDlgItemText(CReportPage5::IDC_LINE1, std::string(130, 'x'));
        w.m_Page5.SetDlgItemText(CReportPage5::IDC_LINE2, "Batch line B");
        w.m_Page5.CheckDlgButton(CReportPage5::IDC_PRINT_WELL_FILE, BST_CHECKED);
        Picture(sheet, "ReportPage5");
        // Finish closes the sheet and makes DoModal return ID_WIZFINISH, so nothing may follow it
        // in the script.
        sheet.PressButton(PSBTN_FINISH);
    });
    CReportSheet wizard(Context());
    // An ASSERT, because the values checked below mean nothing if the wizard was not finished.
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);

    // The current week comes first and the list goes back in time: the fifth entry starts 28 days
    // before March 1, which is February 1.
    ASSERT_EQ(weeks.size(), 5u);
    EXPECT_EQ(weeks[0], "Sun March 01 - Sat March 07");
    EXPECT_EQ(weeks[4], "Sun February 01 - Sat February 07");
    EXPECT_EQ(groupsLeft, (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(page2Empty, static_cast<DWORD>(PSWIZB_BACK));
    EXPECT_EQ(wellsLeft, (std::vector<std::string>{"North : WELL"})) << "OLD's only data set is out of the week";
    EXPECT_EQ(wellsRight, wellsLeft);
    EXPECT_EQ(rows, 3) << "WELL.001, WELL.002 and WELL.1000";
    EXPECT_TRUE(dynaEnabled);
    EXPECT_TRUE(acousticEnabled);
    EXPECT_FALSE(printAllChecked);
    EXPECT_EQ(page7Buttons, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_EQ(page8Buttons, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_FINISH));
    EXPECT_EQ(finishText, "Batch Print");
    EXPECT_EQ(line1, "Default A");

    // The options are one set of bits gathered over three pages: two single dynamometer bits, then
    // the full power and acoustic masks. Comparing the whole value also shows that no other bit
    // was set.
    EXPECT_EQ(batch->GetPrintOptions(), CBatchPrint_Mgr::kDynaOverlay | CBatchPrint_Mgr::kDynaPumpCards |
                                            CBatchPrint_Mgr::kPowerMask | CBatchPrint_Mgr::kAcousticMask);
    EXPECT_EQ(batch->GetPrintWellFile(), 1);
    // Read from the report header lines, which are separate from the HeaderLineA that supplied the
    // preset text.
    EXPECT_EQ(profile->GetReportHeaderLineA(), std::string(120, 'x')) << "a line holds at most 120 characters";
    EXPECT_EQ(profile->GetReportHeaderLineB(), "Batch line B");
    ASSERT_EQ(script.BoxTexts().size(), 1u) << "no question about the notes or any other file";
    // One full path to a line, between a single tab and two tabs, with an empty line after the
    // heading and after the last file.
    EXPECT_EQ(script.BoxTexts()[0], "The following files will be printed:\n\n"
                                    "\t" + ws + "North/" + a + "\t\t\n"
                                    "\t" + ws + "North/" + b + "\t\t\n"
                                    "\t" + ws + "North/WELL.1000\t\t\n\n");
}

// Each well has one data set, so the row count on the data set page tells directly how many wells
// count as chosen.
TEST_F(ReportWizard, AllValidDatesAndAWellMovedBackThatLosesItsDataSets)
{
    const std::string a = AddDataSet("G", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "shot"}});
    const std::string other = AddDataSet("G", "OTHER", {{"ACCOUSTIC", "SINGLESHOT", "other"}});
    // Far outside any week on offer, but after the 1969 start of the all-dates range, so only that
    // choice can list them.
    for (const std::string& f : {a, other})
        Touch(ws + "G/" + f, CTime(1999, 5, 1, 12, 0, 0));
    DWORD finish = 0;
    int rowsWithout = 0, rowsAgain = 0;
    bool deselected = false;
    CTime from, to;
    const auto rows = [](CReportSheet& w) {
        return static_cast<CListCtrl*>(w.m_Page3.GetDlgItem(CReportPage3::IDC_LIST))->GetItemCount();
    };
    script.QueueSheet([&](CPropertySheet& sheet) {
        auto& w = static_cast<CReportSheet&>(sheet);
        Click(&w.m_Page1, CReportPage1::IDC_ALL_DATES);
        sheet.PressButton(PSBTN_NEXT);
        // The range is read after Next, when the page has handed it over to the sheet's data.
        from = w.GetData().m_dtFrom;
        to = w.GetData().m_dtTo;
        Click(&w.m_Page1A, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        // WELL goes back to the left: its data set is no longer chosen.
        CListBox& chosen = w.m_Page2.GetChosenList();
        // Only WELL is selected, so Remove leaves OTHER on the right; that gives the one row
        // expected in rowsWithout.
        chosen.SetSel(chosen.FindStringExact(-1, "G : WELL"), TRUE);
        Click(&w.m_Page2, CReportListPage::IDC_REMOVE);
        sheet.PressButton(PSBTN_NEXT);
        // The tree goes from group to well to data set file. The file's node must still be there
        // with its flag cleared: moving a well back deselects its data sets and does not remove
        // them.
        deselected = !w.GetData().m_Root.FindChild("G")->FindChild("WELL")->FindChild(a)->m_bSelected;
        rowsWithout = rows(w);
        // Going back and adding WELL again must set the flag once more, which brings the count
        // from 1 to 2.
        sheet.PressButton(PSBTN_BACK);
        Click(&w.m_Page2, CReportListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        rowsAgain = rows(w);
        // Four steps lead from the data set list over the three pages of parts to the last page.
        for (int i = 0; i < 4; ++i)
            sheet.PressButton(PSBTN_NEXT);
        finish = sheet.GetWizardButtons(); // no part chosen
        sheet.PressButton(PSBTN_CANCEL);
    });
    CReportSheet wizard(Context());
    // Cancel ends the wizard here, so any result but ID_WIZFINISH will do.
    EXPECT_NE(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(from.Format("%Y-%m-%d %H:%M:%S"), "1969-01-01 00:00:00");
    EXPECT_EQ(to, now);
    EXPECT_TRUE(deselected);
    EXPECT_EQ(rowsWithout, 1);
    EXPECT_EQ(rowsAgain, 2) << "listed again and chosen again";
    EXPECT_EQ(finish, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_DISABLEDFINISH));
    // The batch's list holds both data sets even though the wizard was cancelled.
    EXPECT_EQ(batch->GetList().GetCount(), 2);
}

// Page one is left twice in the same run: first with a valid range, then with only the start
// changed to a year that is too early.
TEST_F(ReportWizard, ByRangeReadsThePickersWithTheirTimeOfDayAndNowForADateBefore1900)
{
    std::string startShown, endShown;
    bool pickersEnabled = false;
    CTime from, to, early, late;
    script.QueueSheet([&](CPropertySheet& sheet) {
        auto& w = static_cast<CReportSheet&>(sheet);
        // dynamic_cast gives null if a control is missing or of another type, and the ASSERT below
        // stops the script before either pointer is used.
        auto* start = dynamic_cast<CDateTimeCtrl*>(w.m_Page1.GetDlgItem(CReportPage1::IDC_FROM));
        auto* end = dynamic_cast<CDateTimeCtrl*>(w.m_Page1.GetDlgItem(CReportPage1::IDC_TO));
        ASSERT_TRUE(start && end);
        // Today's midnight to now, shown with the time of day.
        startShown = start->Picker()->text().toStdString();
        endShown = end->Picker()->text().toStdString();
        Click(&w.m_Page1, CReportPage1::IDC_BY_RANGE);
        pickersEnabled = start->IsWindowEnabled() && end->IsWindowEnabled();
        // The odd seconds show that the time of day survives and is not cut to midnight or to
        // whole minutes.
        EXPECT_TRUE(start->SetTime(CTime(2026, 2, 1, 6, 45, 10)));
        EXPECT_TRUE(end->SetTime(CTime(2026, 2, 28, 23, 59, 59)));
        Picture(sheet, "ReportPage1ByRange");
        sheet.PressButton(PSBTN_NEXT);
        from = w.GetData().m_dtFrom;
        to = w.GetData().m_dtTo;
        sheet.PressButton(PSBTN_BACK);
        // The end picker is left alone, so the second pass must give the same end as the first.
        EXPECT_TRUE(start->SetTime(CTime(1850, 6, 1, 0, 0, 0)));
        sheet.PressButton(PSBTN_NEXT);
        early = w.GetData().m_dtFrom;
        late = w.GetData().m_dtTo;
        sheet.PressButton(PSBTN_CANCEL);
    });
    CReportSheet wizard(Context());
    EXPECT_NE(wizard.DoModal(), ID_WIZFINISH);
    // The start defaults to midnight of the day in now, the end to now itself.
    EXPECT_EQ(startShown, "03/04/2026 00:00:00");
    EXPECT_EQ(endShown, "03/04/2026 15:30:00");
    EXPECT_TRUE(pickersEnabled);
    EXPECT_EQ(from.Format("%Y-%m-%d %H:%M:%S"), "2026-02-01 06:45:10");
    EXPECT_EQ(to.Format("%Y-%m-%d %H:%M:%S"), "2026-02-28 23:59:59");
    EXPECT_EQ(early, now) << "a date before 1900 is not taken";
    EXPECT_EQ(late, to);
}

// Three rounds on one profile: OK without a change, Cancel after changes, OK after changes. Each
// round relies on the values the round before has left.
TEST_F(ReportWizard, PreferencesOkKeepsTheValuesCancelStoresNothingAndTheProfileGetsThemOnSave)
{
    profile->SetHeaderLineA("Company");
    profile->SetHeaderLineB("Field");
    profile->SetPrintHeader(0);
    profile->SetShowDateTime(1);
    profile->SetShowPageNums(0);
    // Takes all five settings at the moment of the call, so a single comparison shows whether any
    // of them moved.
    const auto values = [&] {
        return std::make_tuple(profile->GetHeaderLineA(), profile->GetHeaderLineB(), profile->GetPrintHeader(),
                               profile->GetShowDateTime(), profile->GetShowPageNums());
    };
    const auto before = values();

    script.QueueDialog([](CDialog& dlg) {
        Picture(dlg, "DlgReportPrefs");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(CDlgReportPrefs(nullptr, profile).DoModal(), IDOK);
    // Loading the values into the controls and reading them back must not alter any of them.
    EXPECT_EQ(values(), before);

    script.QueueDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(CDlgReportPrefs::IDC_LINE1, "changed");
        dlg.CheckDlgButton(CDlgReportPrefs::IDC_PAGE_NUMBERS, BST_CHECKED);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(CDlgReportPrefs(nullptr, profile).DoModal(), IDCANCEL);
    EXPECT_EQ(values(), before);

    script.QueueDialog([](CDialog& dlg) {
        // 30 characters over the limit; the dialog has to cut the line to 120 like the wizard
        // does.
        dlg.SetDlgItemText(CDlgReportPrefs::IDC_LINE2, std::string(150, 'y'));
        dlg.CheckDlgButton(CDlgReportPrefs::IDC_PAGE_NUMBERS, BST_CHECKED);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(CDlgReportPrefs(nullptr, profile).DoModal(), IDOK);
    EXPECT_EQ(profile->GetHeaderLineB(), std::string(120, 'y'));
    EXPECT_EQ(profile->GetShowPageNums(), 1);
    // The default of -1 can only come back if the key is not in the file, so OK has changed the
    // profile in memory alone.
    EXPECT_EQ(CProfileFile(profilePath).GetProfileInt("PRINTPREFS", "ShowPageNums", -1), -1)
        << "not before the settings are saved";
    ASSERT_TRUE(profile->SaveSettings());
    // Opened after the save, so it sees the new file. With -1 as default, the 0 expected for
    // PrintHeader proves a stored zero and not a missing key.
    CProfileFile saved(profilePath);
    EXPECT_EQ(saved.GetProfileString("PRINTPREFS", "HeaderLineA"), "Company");
    EXPECT_EQ(saved.GetProfileInt("PRINTPREFS", "ShowPageNums", -1), 1);
    EXPECT_EQ(saved.GetProfileInt("PRINTPREFS", "PrintHeader", -1), 0);
}
