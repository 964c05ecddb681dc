// The data-export wizard page by page on a fixture workspace with an injected today: weeks,
// groups with a dotted name, data sets by well with orphans, result columns with a batch
// configuration, output settings, and the run; every page kept as a picture.
#include "io/exportconfig/CBatchConfigFile.h"
#include "io/dataexport/CDataExportDataSetsPage.h"
#include "io/dataexport/CDataExportDateRangePage.h"
#include "io/dataexport/CDataExportFileSpecsPage.h"
#include "io/dataexport/CDataExportGroupsPage.h"
#include "io/dataexport/CDataExportProcessingPage.h"
#include "io/dataexport/CDataExportReportSummary.h"
#include "io/dataexport/CDataExportResultsPage.h"
#include "io/dataexport/CDataExportSheet.h"
#include "../WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/ProgressBoxCancel.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace {

// Drives the real wizard sheet without a person. Each test queues a function with UiScript;
// DoModal runs it once the sheet is up, and the function presses buttons and sends the pages their
// notifications. What it sees is kept in locals of the test and mostly checked after DoModal
// returns. The workspace has two groups, wells with and without a well file, and dates on both
// sides of a week's edge.
class DataExportWizardTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("export_wizard_", "North.Field", "out");
        ASSERT_TRUE(files::CreateFolder(ws + "South"));
        // Saturday 26 December 2026 is today; the week runs after Sunday 20 00:00:00.
        Store("North.Field", "W1", CTime(2026, 12, 26, 15, 0, 0), true);
        // The number in the file name follows the order of storing, so the 26th is W1.001 and this
        // one W1.002. Moving these calls changes the texts the tests expect.
        Store("North.Field", "W1", CTime(2026, 12, 20, 0, 0, 0), true);  // Sunday 00:00: the week before
        // No well file is written for this well, and it has two data sets: the listing must find
        // the well through them and still show each data set once.
        Store("North.Field", "Lone", CTime(2026, 12, 22, 8, 0, 0), false);
        Store("North.Field", "Lone", CTime(2026, 12, 23, 8, 0, 0), false);
        Store("South", "S1", CTime(2026, 12, 24, 8, 0, 0), true);
        // Only the profile names the access word here. The control it unlocks stays hidden until a
        // test also writes the workspace's password file.
        ASSERT_TRUE(files::WriteFileAtomic(ws + "profile.ini", "[ACCESSWORDS]\nExportAllTest=Quenno\n"));
        // The profile manager is created and deleted through static calls and so is shared by the
        // process; a test must not leave it behind for the next one.
        profile = CProfileMgr::CreateProfileMgr(ws + "profile.ini");
        profile->SetWorkSpace(ws);
    }
    // The profile manager goes before the base class takes its turn, since it was made from a file
    // inside the work area.
    void TearDown() override
    {
        CProfileMgr::DeleteProfileMgr();
        WorkAreaFixture::TearDown();
    }
    void Store(const std::string& group, const std::string& well, CTime when, bool wellFile)
    {
        CWellData record;
        record.m_strWellName = well;
        record.m_strWellID = "ID-" + well;
        CDataSet ds;
        ds.BorrowWellData(&record);
        ds.SetCreationTime(when);
        ds.AddNewTest("ACCOUSTIC", "SINGLESHOT");
        CDataSet_Mgr writer;
        ASSERT_FALSE(writer.StoreNewDataSet(&ds, ws, group, well).empty());
        // One character is enough content: the listing tests need the well file to be there, not
        // to be readable.
        if (wellFile)
            ASSERT_TRUE(files::WriteFileAtomic(ws + group + "/" + well + ".bwf", "x"));
    }
    static void Picture(CPropertySheet& sheet, const std::string& name)
    {
        const std::filesystem::path dir = testsupport::SharedDir("export");
        ASSERT_TRUE(sheet.GetWidget()->grab().toImage().save(
            QString::fromStdString((dir / ("export_" + name + ".png")).string())));
    }
    // Sends the page what a control would send: the control's ID in the low word and the
    // notification code in the high word. For a combo box the caller must pass CBN_SELCHANGE, as
    // the default is a button click.
    static void Click(CWnd* page, int id, WORD code = BN_CLICKED)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static std::vector<std::string> WeekTexts(const CDataExportDateRangePage& dates)
    {
        std::vector<std::string> texts;
        for (const CWorkAreaSelection::Week& w : dates.GetWeeks())
            texts.push_back(w.text);
        return texts;
    }
    static void ShowGroup(CDataExportDataSetsPage* sets, const char* group)
    {
        // Setting the selection from code sends no notification, so the page would go on showing
        // the old group without the message that follows.
        sets->GetGroupList().SetCurSel(sets->GetGroupList().FindStringExact(-1, group));
        Click(sets, CDataExportDataSetsPage::IDC_GROUP, CBN_SELCHANGE);
    }
    // Only marks the entries. Nothing moves until the page gets the click on its arrow or choose
    // button.
    static void SelectAll(CListBox& list)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetSel(i, TRUE);
    }
    // Every group and data set taken, the batch file recalled for the columns and its output;
    // the file specifications page in front.
    static void ToTheFileSpecsWithTheBatchFile(CDataExportSheet& sheet, UiScript& script, const std::string& bcf)
    {
        // Must be called with the date range page in front. The casts below rest on the page
        // order: dates, groups, data sets, results, file specifications.
        sheet.PressButton(PSBTN_NEXT);
        auto* groupsPage = static_cast<CDataExportGroupsPage*>(sheet.GetActivePage());
        SelectAll(groupsPage->GetLeft());
        Click(groupsPage, CDataExportListPage::IDC_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        auto* sets = static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage());
        // Takes the data sets of the group shown when the page opens, which is the first in the
        // sorted list; the other group stays without any.
        SelectAll(sets->GetLeft());
        Click(sets, CDataExportListPage::IDC_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        auto* results = static_cast<CDataExportResultsPage*>(sheet.GetActivePage());
        // Queued before the click, because the file dialog opens and closes inside it.
        script.QueueFile(bcf);
        Click(results, CDataExportResultsPage::IDC_RECALL);
        // Marked after the recall, so that the columns the batch file left available are chosen
        // too.
        SelectAll(results->GetAvailable());
        Click(results, CDataExportResultsPage::IDC_CHOOSE);
        sheet.PressButton(PSBTN_NEXT);
    }
    // Not to be deleted through this pointer; TearDown ends the object with the static call.
    CProfileMgr* profile = nullptr;
};

} // namespace

TEST_F(DataExportWizardTest, FromTheWeekToTheSummaryPageByPage)
{
    std::vector<std::string> weeks, groups, chosenGroups, dataSets, southSets, summary;
    DWORD buttonsSouth = 0, buttonsNorth = 0;
    bool exportAllShownOnShots = true;
    const std::string bcf = ws + "choice.bcf";
    UiScript script;
    // Only stored here; it runs inside DoModal further down. The locals it captures by reference
    // are declared above it and outlive that call.
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        weeks = WeekTexts(*static_cast<CDataExportDateRangePage*>(sheet.GetActivePage()));
        Picture(sheet, "DateRange");
        sheet.PressButton(PSBTN_NEXT);

        auto* groupsPage = static_cast<CDataExportGroupsPage*>(sheet.GetActivePage());
        groups = CDataExportListPage::Texts(groupsPage->GetLeft());
        // Next is off while no group has been taken.
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK));
        SelectAll(groupsPage->GetLeft());
        Click(groupsPage, CDataExportListPage::IDC_RIGHT);  // moved from the last up
        chosenGroups = CDataExportListPage::Texts(groupsPage->GetRight());
        Picture(sheet, "SelectGroups");
        sheet.PressButton(PSBTN_NEXT);

        auto* sets = static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage());
        // "North.Field" first (sorted), read whole.
        dataSets = CDataExportListPage::Texts(sets->GetLeft());
        SelectAll(sets->GetLeft());
        Click(sets, CDataExportListPage::IDC_RIGHT);
        // Read while "North.Field" is shown with its data sets taken, to be compared with the
        // state for "South", where none is.
        buttonsNorth = sheet.GetWizardButtons();
        ShowGroup(sets, "South");
        southSets = CDataExportListPage::Texts(sets->GetLeft());
        buttonsSouth = sheet.GetWizardButtons();
        Picture(sheet, "SelectDataSets");
        // Next depends on the group shown and is off for "South", so the wizard could not go on
        // from there.
        ShowGroup(sets, "North.Field");
        sheet.PressButton(PSBTN_NEXT);

        auto* results = static_cast<CDataExportResultsPage*>(sheet.GetActivePage());
        // The page opens on the well values; the single shots are reached through the module list
        // below.
        SelectAll(results->GetAvailable());
        Click(results, CDataExportResultsPage::IDC_CHOOSE);  // every well value
        CComboBox& modules = results->GetModuleList();
        modules.SetCurSel(modules.FindStringExact(-1, "Acoustic Single Shot"));
        Click(results, CDataExportResultsPage::IDC_MODULE, CBN_SELCHANGE);
        exportAllShownOnShots = results->GetDlgItem(CDataExportResultsPage::IDC_EXPORT_ALL)->IsWindowVisible();
        // Two columns of the shots are enough here, as the well values are already chosen in full.
        results->GetAvailable().SetSel(0, TRUE);
        results->GetAvailable().SetSel(1, TRUE);
        Click(results, CDataExportResultsPage::IDC_CHOOSE);
        Picture(sheet, "SelectResults");
        // The batch file is saved before the next page has an output name. Its output path is
        // checked at the end of the test and can only come from a later step.
        script.QueueFile(bcf);
        Click(results, CDataExportResultsPage::IDC_SAVE);
        sheet.PressButton(PSBTN_NEXT);

        auto* specs = static_cast<CDataExportFileSpecsPage*>(sheet.GetActivePage());
        // No extension on purpose: the page must add ".csv" to it.
        specs->SetDlgItemText(CDataExportFileSpecsPage::IDC_NAME, files + "summary");
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
        Picture(sheet, "OutputSpecifications");
        sheet.PressButton(PSBTN_NEXT);

        Picture(sheet, "Compiling");
        sheet.PressButton(PSBTN_FINISH);
    });
    CDataExportSheet wizard(nullptr, 0);
    // Set before DoModal, because the list of weeks is made from this day and the expected texts
    // are fixed.
    wizard.SetToday(CTime(2026, 12, 26, 10, 0, 0));
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);

    // An assertion, not an expectation, as the next line reads the first element.
    ASSERT_EQ(weeks.size(), 5u);
    EXPECT_EQ(weeks[0], "Sun December 20 - Sat December 26");
    EXPECT_EQ(groups, (std::vector<std::string>{"North.Field", "South"}));
    EXPECT_EQ(chosenGroups, groups) << "moved entries land in order";
    // W1's Sunday-midnight data set belongs to the week before; the orphan well once; the
    // list in order, though the well file's data sets are found first.
    EXPECT_EQ(dataSets, (std::vector<std::string>{"Lone.001 ; 12/22/26 - 08:00", "Lone.002 ; 12/23/26 - 08:00",
                                                  "W1.001 ; 12/26/26 - 15:00"}));
    EXPECT_EQ(southSets, std::vector<std::string>{"S1.001 ; 12/24/26 - 08:00"});
    EXPECT_EQ(buttonsNorth, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_EQ(buttonsSouth, static_cast<DWORD>(PSWIZB_BACK)) << "Next follows the group shown";
    EXPECT_FALSE(exportAllShownOnShots) << "no access word in the password file";
    EXPECT_EQ(wizard.m_strOutputPath, files + "summary.csv") << "a name without a dot gets .csv";
    ASSERT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(script.BoxTexts().back(), "The summary file was written:\n" + files + "summary.csv")
        << "Finish says what was written where";
    EXPECT_TRUE(files::Exists(bcf));
    std::string text;
    ASSERT_TRUE(files::ReadFile(wizard.m_strOutputPath, text));
    // The row opens with the well ID and the date. The line break in front ties the match to the
    // start of a row, and the comma shows the delimiter used when none is picked.
    EXPECT_NE(text.find("\r\nID-W1,12/26/26 - 15:00,"), std::string::npos);
    EXPECT_NE(text.find("\r\nID-Lone,12/23/26 - 08:00,"), std::string::npos);
    std::string stored;
    ASSERT_TRUE(files::ReadFile(bcf, stored));
    // The save on the results page came before the name was typed, so this section shows that the
    // batch file was brought up to date with the output of the run.
    EXPECT_NE(stored.find("[ExportFilePath]\r\n" + files + "summary.csv\r\n"), std::string::npos);
}

TEST_F(DataExportWizardTest, ARecalledBatchFileAppendsToAFileItNamesOnlyAfterAsking)
{
    // A configuration from elsewhere that appends to a file of the user's it names.
    const std::string victim = ws + "South/notes.csv";
    ASSERT_TRUE(files::WriteFileAtomic(victim, "keep me\r\n"));
    const std::string bcf = ws + "handed.bcf";
    {
        CDataExportSheet maker(nullptr, 0);
        ASSERT_TRUE(CBatchConfigFile::Save(bcf, maker.GetConfig()));
        // The output goes into the batch file just saved, so the order of the two calls matters.
        // The three values come back on the file specifications page as the append box, the
        // delimiter and the name.
        ASSERT_TRUE(CBatchConfigFile::SetOutput(bcf, {1, ",", victim}));
    }
    std::string askedOnNo;
    UiScript script;
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        ToTheFileSpecsWithTheBatchFile(sheet, script, bcf);

        auto* specs = static_cast<CDataExportFileSpecsPage*>(sheet.GetActivePage());
        EXPECT_EQ(specs->GetDlgItemText(CDataExportFileSpecsPage::IDC_NAME), victim);
        EXPECT_TRUE(specs->IsDlgButtonChecked(CDataExportFileSpecsPage::IDC_APPEND));
        // Queued only now: the recall and the pages before must not have asked anything, or this
        // answer would go to the wrong box.
        script.QueueAnswer(IDNO);
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActivePage(), specs) << "refused: the page stays";
        // Exactly one box so far, which also shows that arriving on the page with the recalled
        // name asked nothing. The assertion guards the index in the next line.
        ASSERT_EQ(script.Boxes().size(), 1u);
        askedOnNo = script.Boxes()[0].text;
        script.QueueAnswer(IDYES);
        sheet.PressButton(PSBTN_NEXT);
        // With the yes given, the same press of Next leaves the page.
        EXPECT_NE(sheet.GetActivePage(), specs);
        sheet.PressButton(PSBTN_BACK);
        sheet.PressButton(PSBTN_NEXT);  // the user said yes in this run: not asked again
        // Still two after going back and forward, one for the no and one for the yes.
        EXPECT_EQ(script.Boxes().size(), 2u);
        sheet.PressButton(PSBTN_FINISH);
    });
    CDataExportSheet wizard(nullptr, 0);
    wizard.SetToday(CTime(2026, 12, 26, 10, 0, 0));
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // The question has to name the file, so the user can tell what would be changed.
    EXPECT_NE(askedOnNo.find(victim), std::string::npos) << askedOnNo;
    std::string text;
    ASSERT_TRUE(files::ReadFile(victim, text));
    // The old bytes must still open the file; together with the greater length this tells
    // appending from overwriting.
    EXPECT_EQ(text.rfind("keep me\r\n", 0), 0u);
    EXPECT_GT(text.size(), std::string("keep me\r\n").size()) << "appended after the yes";
}

TEST_F(DataExportWizardTest, ExportAllTestShowsOnlyOnShotsWithTheAccessWord)
{
    // The word is on the second line and in lower case, while the profile writes it with a
    // capital. The test therefore needs a search that goes past the first line and ignores case.
    ASSERT_TRUE(files::WriteFileAtomic(ws + "password", "some line\nquenno\n"));
    std::vector<std::pair<std::string, bool>> shown;
    UiScript script;
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        // Pages count from 0, so this is the results page. Jumping there skips the choice of
        // groups and data sets, which the module list does not need.
        sheet.SetActivePage(3);
        auto* results = static_cast<CDataExportResultsPage*>(sheet.GetActivePage());
        CComboBox& modules = results->GetModuleList();
        for (int i = 0; i < modules.GetCount(); ++i) {
            modules.SetCurSel(i);
            Click(results, CDataExportResultsPage::IDC_MODULE, CBN_SELCHANGE);
            // The state is read after the notification, since the page decides on the control when
            // the module changes. The comparison with 0 turns the window call's integer into the
            // bool the pair holds.
            shown.emplace_back(modules.GetLBText(i),
                               results->GetDlgItem(CDataExportResultsPage::IDC_EXPORT_ALL)->IsWindowVisible() != 0);
        }
        // Nothing is exported; the cancel only ends DoModal.
        sheet.PressButton(PSBTN_CANCEL);
    });
    CDataExportSheet wizard(nullptr, 0);
    wizard.DoModal();
    // Without this count an empty list would pass the loop below unchecked.
    ASSERT_EQ(shown.size(), 5u);
    for (const auto& [module, visible] : shown)
        EXPECT_EQ(visible, module == "Acoustic Single Shot") << module;
}

TEST_F(DataExportWizardTest, WordReportSummaryListsTheChosenDataSets)
{
    std::string summary;
    UiScript script;
    script.QueueAnswer(IDNO);
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        sheet.PressButton(PSBTN_NEXT);
        auto* groupsPage = static_cast<CDataExportGroupsPage*>(sheet.GetActivePage());
        SelectAll(groupsPage->GetLeft());
        // This button takes the list whole, whether or not entries are marked; the data sets page
        // below uses it with no marks at all.
        Click(groupsPage, CDataExportListPage::IDC_ALL_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        auto* sets = static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage());
        // Covers only the group shown, "North.Field". "South" keeps no data sets, so the summary
        // gives it as a bare name with no lines under it.
        Click(sets, CDataExportListPage::IDC_ALL_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        // For Word Report the page after the data sets is already this summary: there are no
        // columns or output settings to choose, and Finish stands where Next was.
        summary = sheet.GetActivePage()->GetDlgItemText(CDataExportReportSummary::IDC_SUMMARY);
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK | PSWIZB_FINISH));
        Picture(sheet, "ReportSummary");
        sheet.PressButton(PSBTN_FINISH);
    });
    CDataExportSheet wizard(nullptr, 1);
    wizard.SetToday(CTime(2026, 12, 26, 10, 0, 0));
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // The groups go to the sheet from the last listed up; the data sets in the order found.
    EXPECT_EQ(summary, "South\r\nNorth.Field\r\n     - W1.001; 12/26/26 - 15:00\r\n     - Lone.001; 12/22/26 - "
                       "08:00\r\n     - Lone.002; 12/23/26 - 08:00\r\n");
    ASSERT_EQ(script.Opened().size(), 1u) << "the document handed over once";
}

TEST_F(DataExportWizardTest, EachInjectedDayListsTheSameFiveWeeksAndTheirDataSets)
{
    // The Saturday's last second closes the week before the fixture's Sunday-midnight data set.
    Store("North.Field", "Late", CTime(2026, 12, 19, 23, 59, 59), false);
    // The data set at Sunday 20 December 00:00:00 is missing here and present in the list below:
    // the start of a week is not part of it, while the same instant still belongs to the week that
    // ends there.
    const std::vector<std::string> thisWeek{"Lone.001 ; 12/22/26 - 08:00", "Lone.002 ; 12/23/26 - 08:00",
                                            "W1.001 ; 12/26/26 - 15:00"};
    // The cell shows hours and minutes only, so 23:59:59 is listed as 23:59.
    const std::vector<std::string> weekBefore{"Late.001 ; 12/19/26 - 23:59", "W1.002 ; 12/20/26 - 00:00"};
    struct Day {
        const char* name;
        CTime today;
    };
    // The last, a middle and the first day of one week. The list must depend on the week the day
    // falls in, not on the weekday; Sunday at noon is already past the midnight that closes the
    // week before.
    for (const Day& day : {Day{"Saturday", CTime(2026, 12, 26, 10, 0, 0)}, Day{"Wednesday", CTime(2026, 12, 23, 10, 0, 0)},
                           Day{"Sunday noon", CTime(2026, 12, 20, 12, 0, 0)}}) {
        // Index 0 is the week of the injected day, index 1 the one before it.
        for (int week : {0, 1}) {
            std::vector<std::string> weeks, listed;
            UiScript script;
            script.QueueSheet([&](CPropertySheet& base) {
                auto& sheet = static_cast<CDataExportSheet&>(base);
                auto* dates = static_cast<CDataExportDateRangePage*>(sheet.GetActivePage());
                weeks = WeekTexts(*dates);
                // No notification is sent here, so the page has to read the selection itself when
                // Next is pressed.
                dates->GetWeekList().SetCurSel(week);
                sheet.PressButton(PSBTN_NEXT);
                auto* groupsPage = static_cast<CDataExportGroupsPage*>(sheet.GetActivePage());
                // With one group taken, the data sets page opens on it and needs no change of
                // group.
                groupsPage->GetLeft().SetSel(groupsPage->GetLeft().FindStringExact(-1, "North.Field"), TRUE);
                Click(groupsPage, CDataExportListPage::IDC_RIGHT);
                sheet.PressButton(PSBTN_NEXT);
                // Read from the left list before anything is moved, so it holds all the page
                // offers for the week.
                listed = CDataExportListPage::Texts(static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage())->GetLeft());
                sheet.PressButton(PSBTN_CANCEL);
            });
            CDataExportSheet wizard(nullptr, 0);
            wizard.SetToday(day.today);
            wizard.DoModal();
            ASSERT_EQ(weeks.size(), 5u) << day.name;
            EXPECT_EQ(weeks.front(), "Sun December 20 - Sat December 26") << day.name;
            // Five weeks counted back from the one that ends on 26 December: its Saturday less 28
            // days is 28 November.
            EXPECT_EQ(weeks.back(), "Sun November 22 - Sat November 28") << day.name;
            EXPECT_EQ(listed, week == 0 ? thisWeek : weekBefore) << day.name << ", week " << week;
        }
    }
}

TEST_F(DataExportWizardTest, TwoGroupsTakenBackAtOnceAreBothDropped)
{
    // A third group with no data sets. It is the one that stays, so the test can tell two groups
    // dropped from all groups dropped.
    ASSERT_TRUE(files::CreateFolder(ws + "East"));
    std::vector<std::string> shown;
    int groupsKept = -1, chosenKept = -1;
    UiScript script;
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        // Without a date limit W1's data set of Sunday midnight counts too, which gives the four
        // expected below: two of W1 and two of "Lone".
        Click(sheet.GetActivePage(), CDataExportDateRangePage::IDC_ALL_DATES);
        sheet.PressButton(PSBTN_NEXT);
        auto* groupsPage = static_cast<CDataExportGroupsPage*>(sheet.GetActivePage());
        Click(groupsPage, CDataExportListPage::IDC_ALL_RIGHT);
        sheet.PressButton(PSBTN_NEXT);
        auto* sets = static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage());
        ShowGroup(sets, "North.Field");
        Click(sets, CDataExportListPage::IDC_ALL_RIGHT);
        EXPECT_EQ(sheet.CountSelectedDataSets(), 4);
        sheet.PressButton(PSBTN_BACK);

        // The page object is the one met on the way forward; going back shows it again, so the
        // pointer still holds.
        CListBox& chosen = groupsPage->GetRight();
        // Both are marked before the one click. Each removal moves the entries after it up, so a
        // loop that went on with the old positions would miss the second group.
        for (const char* name : {"North.Field", "South"})
            chosen.SetSel(chosen.FindStringExact(-1, name), TRUE);
        Click(groupsPage, CDataExportListPage::IDC_LEFT);
        sheet.PressButton(PSBTN_NEXT);
        // The data sets page was filled before with three groups, so its list has to be built
        // again on the way forward.
        CComboBox& groupList = static_cast<CDataExportDataSetsPage*>(sheet.GetActivePage())->GetGroupList();
        for (int i = 0; i < groupList.GetCount(); ++i)
            shown.push_back(groupList.GetLBText(i));
        groupsKept = sheet.GetGroupCount();
        // The four chosen data sets all belonged to "North.Field"; none may be left in the count
        // once the group is gone.
        chosenKept = sheet.CountSelectedDataSets();
        sheet.PressButton(PSBTN_CANCEL);
    });
    CDataExportSheet wizard(nullptr, 0);
    wizard.SetToday(CTime(2026, 12, 26, 10, 0, 0));
    wizard.DoModal();
    EXPECT_EQ(shown, std::vector<std::string>{"East"});
    EXPECT_EQ(groupsKept, 1);
    EXPECT_EQ(chosenKept, 0) << "the data sets of the groups taken back go with them";
}

// Finish compiles under a box with a bar and Cancel; Cancel, clicked part-way, writes nothing
// (the file appended to stays as it was) and leaves the wizard on its last page, whose Finish
// then runs the export to the end.
TEST_F(DataExportWizardTest, CancelInTheProgressBoxWritesNothingAndKeepsTheWizard)
{
    const std::string target = files + "kept.csv";
    ASSERT_TRUE(files::WriteFileAtomic(target, "keep me\r\n"));
    const std::string bcf = ws + "handed.bcf";
    {
        CDataExportSheet maker(nullptr, 0);
        ASSERT_TRUE(CBatchConfigFile::Save(bcf, maker.GetConfig()));
        // Append is on, so the file has content to lose: a run that opened it before the end would
        // show in the text read after the cancel.
        ASSERT_TRUE(CBatchConfigFile::SetOutput(bcf, {1, ",", target}));
    }
    std::string afterCancel;
    bool stayed = false;
    int barAtClick = -1;
    UiScript script;
    script.QueueSheet([&](CPropertySheet& base) {
        auto& sheet = static_cast<CDataExportSheet&>(base);
        ToTheFileSpecsWithTheBatchFile(sheet, script, bcf);
        // The file already exists and was named by the batch file, so Next asks before it lets the
        // page go.
        script.QueueAnswer(IDYES);  // append to the file named
        sheet.PressButton(PSBTN_NEXT);
        CPropertyPage* compiling = sheet.GetActivePage();
        // One data set would be finished by the time the bar reads 1, and there would be no
        // part-way point left to cancel at.
        ASSERT_GE(sheet.CountSelectedDataSets(), 2);
        {
            // Made before Finish is pressed, because that call returns only when the progress box
            // has closed. The block ends its life before the second Finish, which must run without
            // being cancelled.
            uitest::ProgressBoxCancel cancel("Data Export", 1);
            sheet.PressButton(PSBTN_FINISH);
            barAtClick = cancel.BarAtClick();
        }
        // Both halves are needed: the page could still be the active one in a sheet that has
        // already ended.
        stayed = sheet.GetActivePage() == compiling && !sheet.HasEnded();
        // Read before the second Finish, which does change the file.
        ASSERT_TRUE(files::ReadFile(target, afterCancel));
        sheet.PressButton(PSBTN_FINISH);
    });
    CDataExportSheet wizard(nullptr, 0);
    wizard.SetToday(CTime(2026, 12, 26, 10, 0, 0));
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // The variable starts at -1, so this also fails if the box was never clicked.
    EXPECT_GE(barAtClick, 1) << "the box showed how far the run was";
    EXPECT_EQ(afterCancel, "keep me\r\n") << "nothing written on Cancel";
    EXPECT_TRUE(stayed) << "the wizard stays on its last page";
    std::string text;
    ASSERT_TRUE(files::ReadFile(target, text));
    EXPECT_EQ(text.rfind("keep me\r\n", 0), 0u);
    EXPECT_GT(text.size(), std::string("keep me\r\n").size()) << "the second Finish appended";
}
