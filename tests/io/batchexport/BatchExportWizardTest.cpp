// The batch file export wizard page by page: a week, two groups, the data sets of one chosen
// twice, a zip archive chosen through "&Browse...", and the closing message; every page is
// kept as a picture.
#include "../BatchPrintFixture.h"

#include "io/batchexport/CBatchExportSheet.h"
#include "platform/ui/lists/CComboBox.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

using namespace batchfixture;

namespace {

// The helpers are static and take the sheet or page as an argument, so the script callbacks below
// can call them while the wizard's modal loop runs.
class BatchExportWizard : public BatchPrintFixture {
protected:
    // Returns void because a fatal assertion needs it. A picture that cannot be saved fails the
    // test but ends this helper alone; the calling script goes on.
    static void Picture(CPropertySheet& sheet, const std::string& name)
    {
        const std::filesystem::path dir = testsupport::SharedDir("batch");
        ASSERT_TRUE(sheet.GetWidget()->grab().toImage().save(
            QString::fromStdString((dir / ("batch_" + name + ".png")).string())));
    }
    // Packs the id into the low word and the notification code into the high word, then sends the
    // message straight to the page. The notification is all that is sent, so a test sets a check
    // or radio state itself before it calls this.
    static void Click(CWnd* page, int id, WORD code = BN_CLICKED)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void SelectAll(CListBox& list)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetSel(i, TRUE);
    }
};

} // namespace

TEST_F(BatchExportWizard, FromTheWeekToAZipOfTheChosenFiles)
{
    const std::string one = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "one"}});
    const std::string two = AddDataSet("A", "WELL", {{"ACCOUSTIC", "SINGLESHOT", "two"}});
    AddDataSet("B", "OTHER", {{"ACCOUSTIC", "SINGLESHOT", "other"}});
    ASSERT_TRUE(files::WriteFileAtomic(ws + "A/WELL.bwf", "well"));
    ASSERT_TRUE(files::WriteFileAtomic(ws + "A/notes.txt", "not a data set"));
    // A fresh directory, so no archive of an earlier run can stand in for the one this test
    // expects.
    const std::string zip = testsupport::FreshDir("batch_export_wizard_out") + "/chosen.zip";

    // Filled inside the script by reference and checked after DoModal, so these must outlive the
    // wizard.
    DWORD beforeBrowse = 0, afterBrowse = 0, dataSetsButtons = 0;
    std::vector<std::string> available;
    // Queued ahead of the sheet: it answers the file dialog that the Browse click opens later.
    script.QueueFile(zip);
    script.QueueSheet([&](CPropertySheet& sheet) {
        auto& w = static_cast<CBatchExportSheet&>(sheet);
        Picture(sheet, "BatchExportDateRangePage");
        // With all dates chosen, the creation times of the data sets play no part here; the week
        // has a test of its own below.
        Click(&w.m_DatePage, CDateRangeChoice::IDC_ALL_DATES);
        sheet.PressButton(PSBTN_NEXT);
        Click(&w.m_GroupsPage, CBatchExportGroupsPage::IDC_ADD_ALL);
        Picture(sheet, "BatchExportGroupsPage");
        sheet.PressButton(PSBTN_NEXT);
        // Groups are listed sorted; A comes first.
        for (int i = 0; i < w.m_DataSetsPage.GetAvailableList().GetCount(); ++i)
            available.push_back(w.m_DataSetsPage.GetAvailableList().GetText(i));
        Click(&w.m_DataSetsPage, CBatchExportDatasetsPage::IDC_ADD_ALL);
        // The check state has to be set before the click is sent, because the click carries the
        // notification alone.
        w.m_DataSetsPage.CheckDlgButton(CBatchExportDatasetsPage::IDC_WELL_FILES, BST_CHECKED);
        Click(&w.m_DataSetsPage, CBatchExportDatasetsPage::IDC_WELL_FILES);
        dataSetsButtons = sheet.GetWizardButtons();
        Picture(sheet, "BatchExportDatasetsPage");
        // Back and forth: the choices stay, and nothing goes twice.
        sheet.PressButton(PSBTN_BACK);
        // The first Next returns from the groups page to the data sets page; the second goes on to
        // the file page.
        sheet.PressButton(PSBTN_NEXT);
        sheet.PressButton(PSBTN_NEXT);
        w.m_FilePage.CheckRadioButton(CBatchExportFilePage::IDC_FOLDER_RADIO, CBatchExportFilePage::IDC_ZIP_RADIO,
                                      CBatchExportFilePage::IDC_ZIP_RADIO);
        Click(&w.m_FilePage, CBatchExportFilePage::IDC_ZIP_RADIO);
        // Read before and after Browse, since the archive path alone is to turn Finish on.
        beforeBrowse = sheet.GetWizardButtons();
        Click(&w.m_FilePage, CBatchExportFilePage::IDC_ZIP_BROWSE);
        afterBrowse = sheet.GetWizardButtons();
        Picture(sheet, "BatchExportFilePage");
        sheet.PressButton(PSBTN_FINISH);
    });
    CBatchExportSheet wizard(ws, session->GetDataSet_Mgr(), CTime::GetCurrentTime());
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // Fatal, because available[0] is read next. Two groups were added, yet the list holds just the
    // two data sets of A.
    ASSERT_EQ(available.size(), 2u);
    // A row starts with the data set's name, followed by " ; " and more text. Without a separator
    // the whole row would be compared and the check would fail.
    EXPECT_EQ(available[0].substr(0, available[0].find(" ; ")), one);
    EXPECT_EQ(dataSetsButtons, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_EQ(beforeBrowse, static_cast<DWORD>(PSWIZB_BACK)) << "no archive path yet";
    EXPECT_EQ(afterBrowse, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_FINISH));
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // Three files are the two data sets of A and its base well file; notes.txt and the data set of
    // B are not counted.
    EXPECT_EQ(script.BoxTexts()[0], "NOTE:\n\n3 file(s) exported to " + zip + ".");
    // Compares the archive's names in their stored order. WELL.bwf follows the first data set and
    // appears once, although both data sets belong to that well. A failed Python assert ends with
    // a non-zero exit code.
    const std::string check = "import sys,zipfile\n"
                              "names=zipfile.ZipFile(sys.argv[1]).namelist()\n"
                              "assert names==['A/" + one + "','A/WELL.bwf','A/" + two + "'],names\n";
    const std::string scriptPath = testsupport::FreshDir("batch_export_wizard_check") + "/check.py";
    ASSERT_TRUE(files::WriteFileAtomic(scriptPath, check));
    EXPECT_EQ(std::system(("python3 '" + scriptPath + "' '" + zip + "'").c_str()), 0);
}

TEST_F(BatchExportWizard, TheWeekTakesItsSaturdaysLastSecondAndTheNextSundaysFirstInstant)
{
    // Stores a data set with a given creation time and returns its file name. The folder check is
    // an EXPECT because a fatal assertion cannot be used in a lambda that returns a value.
    const auto store = [&](CTime when) {
        EXPECT_TRUE(files::CreateFolder(ws + "A"));
        CDataSet dataSet;
        dataSet.SetWellData(std::make_unique<CWellData>());
        dataSet.SetCreationTime(when);
        dataSet.AddNewTest("ACCOUSTIC", "SINGLESHOT");
        return session->GetDataSet_Mgr()->StoreNewDataSet(&dataSet, ws, "A", "WELL");
    };
    const std::string lastSecond = store(CTime(2026, 12, 19, 23, 59, 59));
    const std::string sundayMidnight = store(CTime(2026, 12, 20, 0, 0, 0));
    const std::string sundayLater = store(CTime(2026, 12, 20, 0, 0, 1));
    // Indexed by the combo box row: 0 is the week of the date given to the wizard, 1 the week
    // before it.
    std::vector<std::string> listed[2];
    for (int week : {0, 1}) {
        script.QueueSheet([&](CPropertySheet& sheet) {
            auto& w = static_cast<CBatchExportSheet&>(sheet);
            // No notification is sent after this, so the row must take effect when Next is
            // pressed.
            static_cast<CComboBox*>(w.m_DatePage.GetDlgItem(CDateRangeChoice::IDC_WEEKS))->SetCurSel(week);
            sheet.PressButton(PSBTN_NEXT);
            Click(&w.m_GroupsPage, CBatchExportGroupsPage::IDC_ADD_ALL);
            sheet.PressButton(PSBTN_NEXT);
            CListBox& available = w.m_DataSetsPage.GetAvailableList();
            for (int i = 0; i < available.GetCount(); ++i)
                listed[week].push_back(available.GetText(i).substr(0, available.GetText(i).find(" ; ")));
            sheet.PressButton(PSBTN_CANCEL);
        });
        // A fixed date instead of the current time, so row 0 starts at Sunday, 20 December 2026 on
        // whatever day the test runs.
        CBatchExportSheet wizard(ws, session->GetDataSet_Mgr(), CTime(2026, 12, 23, 10, 0, 0));  // a Wednesday
        wizard.DoModal();
    }
    // The week runs after its Sunday's first instant, up to and including the next one.
    EXPECT_EQ(listed[0], std::vector<std::string>{sundayLater});
    // Row 1 ends at 20 December 00:00:00 inclusive, so it takes 19 December 23:59:59 and midnight
    // itself; 00:00:01 is the first second of row 0.
    EXPECT_EQ(listed[1], (std::vector<std::string>{lastSecond, sundayMidnight}));
}
