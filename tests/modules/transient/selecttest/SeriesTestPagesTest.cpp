// The recall pages of the pressure-transient and liquid-level-tracking tests on data sets
// written and read through the data-set file code: the last test on top, attached and
// current; the pressure transient's information block; a delete that leaves the manager
// holding nothing; the merge of a later data set's shots.
#include "../SeriesFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "platform/core/TextUtil.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/selecttest/CNT_DRAVTests_Page.h"
#include "modules/transient/selecttest/CNT_LLTTests_Page.h"
#include "modules/transient/selecttest/CRM_DRAVTests_Page.h"
#include "modules/transient/selecttest/CRM_LLTTests_Page.h"
#include "modules/transient/shots/CShotEntry.h"
#include "selection/datasets/CDravMergeDataSetDlg.h"
#include "selection/datasets/CFileAttrib.h"
#include "support/UiTestUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

using transienttest::SeriesFixture;

namespace {

// Gives each test both series managers and room for one property sheet. A test fills the session's
// data set, opens a page with Open() and then compares what the page, the session and the manager
// each hold.
struct SeriesRecall : SeriesFixture {
    std::unique_ptr<CBasePropertySheet> sheet;

    // The managers are created after the base fixture is up, and the pages opened later find them
    // through GetDravMgr() and GetLLTMgr().
    void SetUp() override
    {
        SeriesFixture::SetUp();
        CDravMgr::CreateDravMgr();
        CLLTMgr::CreateLLTMgr();
    }
    // Runs in the reverse order of SetUp: the window goes first because its page works with a
    // manager, then the managers, then what the base fixture set up.
    void TearDown() override
    {
        // Tests that never call Open() leave the sheet null, as the ones on the information block
        // and on DaysSince() do.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        CLLTMgr::DeleteLLTMgr();
        CDravMgr::DeleteDravMgr();
        SeriesFixture::TearDown();
    }
    // A pressure-transient test of the open data set with `shots` finished entries an hour
    // apart, the last with the error given.
    static CDRAVTestAnalysis* AddDrav(CDataSet& ds, const std::string& description, int shots, int lastError = 0)
    {
        CTest* test = ds.AddNewTest("DRAV", "DRAV");
        test->AddNewAcqSet("SHOT");
        test->SetDescription(description);
        auto* a = dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis());
        // The start time is the base of the shot times below, so a test can move the start
        // afterwards without moving the shots.
        a->m_TestStartTime = CProgramClock::Now();
        for (int i = 0; i < shots; ++i) {
            CShotEntry* e = a->AddShotEntry(CShotEntry::kScheduled, 0);
            // The entry is already in the list here, so its index is the count less one: 0 for the
            // first.
            e->m_nListIndex = a->GetShotCount() - 1;
            e->m_ReferenceTime = a->m_TestStartTime;
            // Date values count in days, so i / 24.0 is i hours. The entry with i = 2 begins two
            // hours after the start and, with the 0.01 hour added below, completes 36 seconds
            // later.
            e->m_AcquisitionTime.SetValue(a->m_TestStartTime.GetValue() + i / 24.0);
            e->m_CompletionTime.SetValue(a->m_TestStartTime.GetValue() + (i + 0.01) / 24.0);
            // 7 is the status that the series itself gives a shot whose work has ended.
            e->SetStatus(7);
            // The earlier entries get no error set here. With no shots the loop does not run and
            // lastError has no effect.
            if (i == shots - 1)
                e->SetError(lastError);
        }
        return a;
    }
    // Saves the open data set and reads it back from its file.
    void SaveAndReload()
    {
        // The tests fetch their test objects again after this call and do not go on with the
        // pointers from AddDrav(). A failed ASSERT leaves this helper only, and the calling test
        // runs on.
        ASSERT_EQ(session->SaveDataSet(), 1);
        ASSERT_EQ(session->ReloadDataSet(), 1);
    }
    template <class Page>
    Page* Open()
    {
        // The sheet is a member so that it outlives this call and TearDown() can destroy it. A
        // second Open() in one test would replace the first sheet.
        sheet = std::make_unique<CBasePropertySheet>(std::string("this"), nullptr, 0);
        auto* page = new Page();
        sheet->AddPage(page);
        // This has to be an EXPECT, since an ASSERT returns without a value and does not compile
        // in a function that returns a page.
        EXPECT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(760, 480);
        // The sheet is really shown, because a control of a hidden window counts as not visible
        // and the check of the backup control would then prove nothing.
        sheet->GetWidget()->show();
        sheet->SetActivePage(page);
        // Lets the pending show and layout events run, so the caller sees the page in its settled
        // state.
        QApplication::processEvents();
        return page;
    }
    // Answers the next data-set chooser with the file of that name.
    void ChooseDataSet(const std::string& file)
    {
        // The function runs later, while the dialog is open, so the file name is captured by
        // value. Queue it before the call that opens the chooser, such as OnMerge() or OnAppend().
        script.QueueDialog([file](CDialog& d) {
            auto& chooser = dynamic_cast<CBaseDataSetDlg&>(d);
            uitest::ShowActive(d.GetWidget());
            // Waits up to 15 seconds until the list is ready and its display order has an entry
            // for each file. Before that the wanted row could be absent or could still move.
            ASSERT_TRUE(uitest::WaitFor([&] {
                return chooser.IsListReady() &&
                       chooser.GetDisplayOrder().size() == static_cast<size_t>(chooser.GetFileCount());
            }, 15000));
            // -1 stands for not found and makes the ASSERT below name the missing file. If two
            // rows had the same name, the later one would be taken.
            int row = -1;
            for (int i = 0; i < chooser.GetList().GetItemCount(); ++i)
                if (chooser.GetRowRecord(i)->m_strFileName == file)
                    row = i;
            ASSERT_GE(row, 0) << file;
            // The row is picked with a mouse click in its middle, so the selection takes the path
            // a user's click takes. The item's rectangle is in viewport coordinates, which is why
            // the click goes to the viewport.
            QTreeWidget* tree = chooser.GetList().Tree();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(tree->topLevelItem(row)).center());
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CBaseDataSetDlg::IDC_ACTION, BN_CLICKED), 0);
        });
    }
    // Clicks through the Qt button, so a check box toggles as it does for a user.
    // QAbstractButton::click() does nothing on a disabled button, so the control must be enabled
    // at that moment.
    static void Click(CWnd& page, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetWidget());
        // The cast gives null for a control that is not a button, and the id in the message tells
        // which one.
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QApplication::processEvents();
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Writes a PNG of the sheet to the output folder. The check fails only if the image cannot be
    // saved; the picture is not compared with another one.
    void Picture(const std::string& name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(sheet->GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::OutputDir() + "/seriestests_" + name + ".png")));
    }
};

using Info = CRM_DRAVTests_Page::Information;
// The buttons that need a test to work on: enabled while the recall list has one, disabled once it
// is empty.
const int kRecallButtons[] = {CBase_SelectTests_Page::IDC_EDIT_DESC, CBase_SelectTests_Page::IDC_DELETE,
                              CBase_SelectTests_Page::IDC_ACQ_INFO, CRM_DRAVTests_Page::IDC_MERGE};

// Describe() is called here without a page or a session, on analyses built in memory. The texts
// are compared letter for letter, including the blank at the end of the interval.
TEST_F(SeriesRecall, TheInformationBlockTellsTheTest)
{
    // The first members are the settings to apply; expected holds the six texts in the order of
    // the Information fields.
    struct Case {
        int type, dry, schedule;
        double rate;
        int save, runs, lastError;
        Info expected;
    };
    // The save intervals 0, 1, 2, 3 and 5 cover the wordings none, every, second, third and a
    // plain number. The appends are one less than the runs: 3 runs read "appended 2 times", 1 run
    // reads "never appended". The battery line follows the last shot's error, with 8, 5 and 0
    // giving three different texts.
    const Case cases[] = {
        {0, 1, 1, 4.0, 5, 3, 8,
         {"Build Up Test, Dry Well Bore", "Logorithmic", "4.0 shots / log cycle ",
          "Saved Shot Trace for every 5 shot entry", "2 shots taken, Data Set was appended 2 times.",
          "Battery Voltage at end of test too low to Fire Solenoid"}},
        {1, 0, 0, 20.0, 1, 1, 5,
         {"Fall Off Test", "Linear", "20.0 shots / hour ", "Saved Shot Trace for every Shot Entry",
          "2 shots taken, Data Set was never appended.", "Battery Voltage at end of test too low to Operate Tarnivo"}},
        {0, 0, 1, 30.0, 0, 2, 0,
         {"Build Up Test", "Logorithmic", "30.0 shots / log cycle ", "No Shot Traces Saved",
          "2 shots taken, Data Set was appended 1 times.", "Battery Voltage at end of test normal range"}},
        {0, 0, 1, 30.0, 2, 1, 0,
         {"Build Up Test", "Logorithmic", "30.0 shots / log cycle ", "Saved Shot Trace for every second shot entry",
          "2 shots taken, Data Set was never appended.", "Battery Voltage at end of test normal range"}},
        {0, 0, 1, 30.0, 3, 1, 0,
         {"Build Up Test", "Logorithmic", "30.0 shots / log cycle ", "Saved Shot Trace for every third shot entry",
          "2 shots taken, Data Set was never appended.", "Battery Voltage at end of test normal range"}},
    };
    for (const Case& c : cases) {
        // A new data set for each case keeps the shots and settings of one case out of the next.
        CDataSet ds;
        CDRAVTestAnalysis* a = AddDrav(ds, "case", 2, c.lastError);
        a->m_Settings.testType = c.type;
        a->m_Settings.dryWellbore = c.dry;
        // The schedule type also decides which rate counts: type 0 shows the linear rate in shots
        // per hour, type 1 the logarithmic rate in shots per log cycle. The case's rate therefore
        // goes into that field alone.
        a->m_Settings.scheduleType = c.schedule;
        (c.schedule == 0 ? a->m_Settings.linearRate : a->m_Settings.logRate) = c.rate;
        a->m_Settings.saveInterval = c.save;
        a->m_nRunNumber = c.runs;
        const Info info = CRM_DRAVTests_Page::Describe(a);
        EXPECT_EQ(info.type, c.expected.type);
        EXPECT_EQ(info.schedule, c.expected.schedule);
        EXPECT_EQ(info.interval, c.expected.interval);
        EXPECT_EQ(info.saveInterval, c.expected.saveInterval);
        EXPECT_EQ(info.dataSetStatus, c.expected.dataSetStatus);
        EXPECT_EQ(info.status, c.expected.status);
    }
    // A null analysis is allowed. Joining the six texts checks them in one comparison, and
    // together they must be six blanks.
    const Info none = CRM_DRAVTests_Page::Describe(nullptr);
    EXPECT_EQ(none.type + none.schedule + none.interval + none.saveInterval + none.dataSetStatus + none.status,
              "      ");
}

// Of two tests the later is on top, selected, attached and current; a delete lets the
// manager go of it first, and the file read back lacks it.
TEST_F(SeriesRecall, TheLastTestIsAttachedAndADeleteLeavesTheManagerHoldingNothing)
{
    session->NewDataSet(false);
    AddDrav(*session->GetDataSet(), "First run", 3);
    CDRAVTestAnalysis* second = AddDrav(*session->GetDataSet(), "Second run", 4);
    // Only the second test is dry, so the type text on the page shows which of the two the page
    // describes.
    second->m_Settings.dryWellbore = 1;
    // A test of another kind in the same data set. It must stay out of the list, which shows two
    // rows of three tests, and it must survive both deletes.
    session->GetDataSet()->AddNewTest("ACCOUSTIC", "SINGLESHOT")->AddNewAcqSet("SHOT");
    SaveAndReload();
    CDravMgr* mgr = CDravMgr::GetDravMgr();

    auto* page = Open<CRM_DRAVTests_Page>();
    CListCtrl& list = page->GetTestList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Row 0 is the later test, and column 4 holds the description.
    EXPECT_EQ(list.GetItemText(0, 4), "Second run");
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    CTest* current = session->GetTest("DRAV");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetDescription(), "Second run");
    // The manager must hold the very object the session calls current, so this compares pointers
    // and not descriptions.
    EXPECT_EQ(mgr->GetSessionTest(), current);
    EXPECT_EQ(session->GetModule(), "DRAV");
    EXPECT_EQ(page->GetDlgItemText(CRM_DRAVTests_Page::IDC_TYPE), "Build Up Test, Dry Well Bore");
    EXPECT_EQ(page->GetDlgItemText(CRM_DRAVTests_Page::IDC_DATA_SET_STATUS),
              "4 shots taken, Data Set was never appended.");
    for (int id : kRecallButtons)
        EXPECT_TRUE(Enabled(*page, id)) << id;
    Picture("drav_recall");

    // The delete asks for confirmation inside the message below, so the answer has to be queued
    // first.
    script.QueueAnswer(IDYES);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBase_SelectTests_Page::IDC_DELETE, BN_CLICKED), 0);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 4), "First run");
    EXPECT_EQ(mgr->GetSessionTest(), session->GetTest("DRAV")) << "the first run is attached now";

    // Deletes the last remaining pressure-transient test. On this page the manager then holds
    // null, whereas the new-test page would give it a new session test.
    script.QueueAnswer(IDYES);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBase_SelectTests_Page::IDC_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(mgr->GetSessionTest(), nullptr);
    for (int id : kRecallButtons)
        EXPECT_FALSE(Enabled(*page, id)) << id;
    // No save is called in this test after the deletes, so the reload shows that deleting also
    // updated the file.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    EXPECT_EQ(session->GetDataSet()->FindTest("DRAV", "DRAV"), nullptr);
    // The one test left is the single shot.
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 1);
}

// "Select Data Set..." merges the shots of a later data set of the well into the test.
TEST_F(SeriesRecall, MergingALaterDataSetAddsItsShots)
{
    // The later data set is written first because the earlier one has to be the open one when the
    // page appears.
    session->NewDataSet(false);
    CDRAVTestAnalysis* later = AddDrav(*session->GetDataSet(), "Later run", 2);
    // Moves both times of each shot by one day. The later run's shots then lie at about 24 and 25
    // hours, clear of the first run's at 0, 1 and 2 hours.
    for (int i = 0; i < later->GetShotCount(); ++i)
        for (COleDateTime* t : {&later->GetShotEntry(i)->m_AcquisitionTime, &later->GetShotEntry(i)->m_CompletionTime})
            t->SetValue(t->GetValue() + 1.0);  // a day later
    // Kept as a number, since the entry belongs to a data set that is replaced before the
    // comparison.
    const double lastLater = later->GetShotEntry(1)->m_CompletionTime.GetValue();
    // The creation dates, 2 March here and 1 March below, make this data set the later one.
    session->GetDataSet()->SetCreationTime(CTime(2026, 3, 2, 10, 0, 0));
    ASSERT_EQ(session->SaveDataSet(), 1);
    const std::string laterFile = session->GetDataSet_Mgr()->GetFileName();

    session->NewDataSet(true);
    AddDrav(*session->GetDataSet(), "First run", 3);
    session->GetDataSet()->SetCreationTime(CTime(2026, 3, 1, 10, 0, 0));
    SaveAndReload();
    // Had both data sets gone to one file, the second save would have replaced the first and there
    // would be nothing to merge.
    ASSERT_NE(session->GetDataSet_Mgr()->GetFileName(), laterFile);

    auto* page = Open<CRM_DRAVTests_Page>();
    // OnMerge() opens the chooser within the call, so the choice is queued before it.
    ChooseDataSet(laterFile);
    page->OnMerge();
    // The analysis is taken from the manager after the merge, so the checks look at what the
    // series would go on with.
    CDRAVTestAnalysis* a = CDravMgr::GetDravMgr()->GetTestAnalysis();
    ASSERT_NE(a, nullptr);
    // 3 shots of its own and 2 merged ones make 5. If the merge was refused, the last message box
    // says why, so its text goes into the failure message.
    EXPECT_EQ(a->GetShotCount(), 5) << (script.Boxes().empty() ? "" : script.Boxes().back().text);
    // Index 4 is the last entry, so the merged shots follow the test's own. The time was only
    // stored and read back, hence the exact comparison.
    EXPECT_EQ(a->GetShotEntry(4)->m_CompletionTime.GetValue(), lastLater);
    // The merge also reports to the user. That a text appears is checked, not its wording.
    ASSERT_FALSE(script.Boxes().empty());
    EXPECT_FALSE(script.Boxes().back().text.empty());
}

// The tracking twin: the last test attached, no information block, no merge.
TEST_F(SeriesRecall, TheTrackingPageAttachesTheLastTest)
{
    session->NewDataSet(false);
    // These tests have no shots; the list and the attaching need only the test and its
    // description.
    for (const char* description : {"Morning", "Evening"}) {
        CTest* test = session->GetDataSet()->AddNewTest("LIQLEVTRACK", "LLT");
        test->AddNewAcqSet("SHOT");
        test->SetDescription(description);
    }
    SaveAndReload();
    auto* page = Open<CRM_LLTTests_Page>();
    ASSERT_EQ(page->GetTestList().GetItemCount(), 2);
    EXPECT_EQ(page->GetTestList().GetItemText(0, 4), "Evening");
    EXPECT_EQ(CLLTMgr::GetLLTMgr()->GetSessionTest(), session->GetTest("LIQLEVTRACK"));
    EXPECT_EQ(session->GetTest("LIQLEVTRACK")->GetDescription(), "Evening");
    // The id comes from the pressure-transient page. A null result means that the tracking page
    // has no such control.
    EXPECT_EQ(page->GetDlgItem(CRM_DRAVTests_Page::IDC_MERGE), nullptr);
    Picture("llt_recall");
}

// The pressure transient's new-test page: of two tests only the first is adopted; the
// options follow the type, the dry wellbore and the auto start.
TEST_F(SeriesRecall, TheNewTestPageAdoptsTheFirstTestAndItsOptionsFollowTheType)
{
    session->NewDataSet(false);
    AddDrav(*session->GetDataSet(), "First run", 2);
    AddDrav(*session->GetDataSet(), "Second run", 3);
    SaveAndReload();
    auto* page = Open<CNT_DRAVTests_Page>();
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    // One row although the data set holds two tests, and it is the first, where the recall page
    // puts the latest on top.
    ASSERT_EQ(page->GetTestList().GetItemCount(), 1);
    EXPECT_EQ(page->GetTestList().GetItemText(0, 4), "First run");
    ASSERT_NE(mgr->GetSessionTest(), nullptr);
    EXPECT_EQ(mgr->GetSessionTest(), session->GetTest("DRAV"));
    EXPECT_EQ(mgr->GetSessionTest()->GetDescription(), "First run");
    EXPECT_FALSE(page->GetDlgItem(CNT_DRAVTests_Page::IDC_BACKUP)->IsWindowVisible());

    using P = CNT_DRAVTests_Page;
    // Gives one digit for each option, 1 for enabled, in the order gas correction, dry wellbore,
    // auto start, set point. "0010" means that only auto start can be used.
    auto enabled = [&] {
        std::string out;
        for (int id : {P::IDC_GAS_CORRECTION, P::IDC_DRY_WELLBORE, P::IDC_AUTO_START, P::IDC_SET_POINT})
            out += Enabled(*page, id) ? '1' : '0';
        return out;
    };
    // The clicks below show up in this analysis at once, without a step that applies them.
    CDRAVTestAnalysis* a = mgr->GetTestAnalysis();
    // AddDrav() leaves the type alone, so the page opens with build-up chosen.
    EXPECT_EQ(page->IsDlgButtonChecked(P::IDC_BUILD_UP), 1);
    EXPECT_EQ(enabled(), "1100");  // build-up: gas correction and dry wellbore
    // A dry wellbore takes the gas correction away, so "1100" becomes "0100".
    Click(*page, P::IDC_DRY_WELLBORE);
    EXPECT_EQ(a->m_Settings.dryWellbore, 1);
    EXPECT_EQ(enabled(), "0100");
    // Fall-off disables both build-up options, although the dry wellbore is still set, and offers
    // auto start instead.
    Click(*page, P::IDC_FALL_OFF);
    EXPECT_EQ(a->m_Settings.testType, 1);
    EXPECT_EQ(enabled(), "0010");
    // The set point can be entered only once auto start is on.
    Click(*page, P::IDC_AUTO_START);
    EXPECT_EQ(enabled(), "0011");
    Picture("drav_new_test");
}

// Two days and an hour count as 2, and 47 hours as 1. Two days less 0.4 seconds must still be 2,
// although the bare difference of about 1.999995 days cut to a whole number would give 1.
TEST_F(SeriesRecall, TheAppendWarningCountsWholeDays)
{
    using P = CNT_DRAVTests_Page;
    const COleDateTime now(2026, 3, 1, 10, 0, 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(P::DaysSince(COleDateTime(now.GetValue() - 2.0 - 1.0 / 24.0), now), 2);
    EXPECT_EQ(P::DaysSince(COleDateTime(now.GetValue() - 47.0 / 24.0), now), 1);
    EXPECT_EQ(P::DaysSince(COleDateTime(now.GetValue() - 2.0 + 0.4 / 86400.0), now), 2) << "half a second away";
    // An invalid start has no age. -1 keeps it apart from a test started today, which would be 0.
    EXPECT_EQ(P::DaysSince(invalid, now), -1);
}

// Appending continues the chosen data set's test (paused, attached) and warns for one started
// two days and an hour ago; a delete then gives the manager a new session test.
TEST_F(SeriesRecall, AppendingToAnOldTestWarnsAndADeleteGivesANewSessionTest)
{
    session->NewDataSet(false);
    CDRAVTestAnalysis* old = AddDrav(*session->GetDataSet(), "Old run", 2);
    // 49 hours back, so DaysSince() gives 2 whole days, the number the warning text must show.
    const COleDateTime start(CProgramClock::Now().GetValue() - 2.0 - 1.0 / 24.0);
    old->m_TestStartTime = start;
    ASSERT_EQ(session->SaveDataSet(), 1);
    const std::string oldFile = session->GetDataSet_Mgr()->GetFileName();
    // Another data set becomes the open one, so appending has to switch files. The file name check
    // after OnAppend() relies on this.
    session->NewDataSet(true);
    ASSERT_EQ(session->SaveDataSet(), 1);

    auto* page = Open<CNT_DRAVTests_Page>();
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    // The manager already has a session test here, but the list does not show it.
    EXPECT_EQ(page->GetTestList().GetItemCount(), 0);
    ASSERT_NE(mgr->GetSessionTest(), nullptr) << "a new session test";
    ChooseDataSet(oldFile);
    page->OnAppend();
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), oldFile);
    // The appended series waits in the paused state; choosing the data set does not start it.
    EXPECT_EQ(mgr->IsPaused(), 1);
    ASSERT_NE(mgr->GetSessionTest(), nullptr);
    EXPECT_EQ(mgr->GetSessionTest()->GetDescription(), "Old run");
    ASSERT_FALSE(script.Boxes().empty());
    using P = CNT_DRAVTests_Page;
    // The expected text is put together from the page's own constants, the whole days and the date
    // of the old start, so a change of the constants does not break the test.
    EXPECT_EQ(script.Boxes().back().text, text::Format(P::kWarningHead, 2.0, start.Format("%m/%d/%y").c_str()) +
                                              P::kWarningTail + "Pressure Transient Test.");

    script.QueueAnswer(IDYES);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CBase_SelectTests_Page::IDC_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(page->GetTestList().GetItemCount(), 0);
    // After the delete the manager must not be left without a test. A new one with the default
    // description becomes both the attached and the current test, and the pause of the appended
    // series is lifted.
    CTest* fresh = mgr->GetSessionTest();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetDescription(), "Pressure Transient Session");
    EXPECT_EQ(session->GetTest("DRAV"), fresh);
    EXPECT_EQ(mgr->IsPaused(), 0);
}

// After appending on the tracking page "Select Data Set..." is disabled; a test started 47
// hours ago gives no warning.
TEST_F(SeriesRecall, AfterAppendingTheTrackingPageCannotChooseAgain)
{
    session->NewDataSet(false);
    CTest* test = session->GetDataSet()->AddNewTest("LIQLEVTRACK", "LLT");
    test->AddNewAcqSet("SHOT");
    test->SetDescription("Tracking");
    auto* a = dynamic_cast<CLLTTestAnalysis*>(test->GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    // 47 hours are one whole day, too few for the warning, whereas the pressure-transient test
    // with 49 hours gets it.
    a->m_TestStartTime = COleDateTime(CProgramClock::Now().GetValue() - 47.0 / 24.0);
    ASSERT_EQ(session->SaveDataSet(), 1);
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    session->NewDataSet(true);
    ASSERT_EQ(session->SaveDataSet(), 1);

    auto* page = Open<CNT_LLTTests_Page>();
    // Shows that the button starts out enabled, so the later check proves that the append disabled
    // it.
    EXPECT_TRUE(Enabled(*page, CNT_LLTTests_Page::IDC_APPEND));
    ChooseDataSet(file);
    page->OnAppend();
    EXPECT_EQ(CLLTMgr::GetLLTMgr()->GetSessionTest(), session->GetTest("LIQLEVTRACK"));
    EXPECT_FALSE(Enabled(*page, CNT_LLTTests_Page::IDC_APPEND));
    // The streamed text is evaluated only when the check fails, and then there is a last box to
    // read.
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().back().text;
    Picture("llt_new_test");
}

} // namespace
