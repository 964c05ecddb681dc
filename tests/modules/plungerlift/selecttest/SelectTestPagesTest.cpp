// The plunger-lift pages of the Select Test sheets on data sets written and read through the
// data-set file code: the recall page's fields, hookup drawing and delete; the new-test page's
// transducer choices, gun location, sample-rate note, enabling while recording and delete.
#include "../PLiftFixture.h"

#include "app/sheets/CBasePropertySheet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "modules/plungerlift/selecttest/CNT_PLIFTTests_Page.h"
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"
#include "modules/plungerlift/selecttest/CWellHeadHookupDgm.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace {

using plifttest::PLiftFixture;
using Recall = CRM_PLIFTTests_Page;
using NewTest = CNT_PLIFTTests_Page;

// Base for the plunger-lift Select Test checks, holding at most one open property sheet in
// `sheet`. A test usually builds a data set with AddTest, passes it through the file with
// SaveAndReload, opens a page with Open and then reads controls by id. The session, manager,
// sensors and script used throughout are inherited from PLiftFixture. A page pointer returned by
// Open belongs to the current sheet and is not used after that sheet is reset.
class PLiftSelectPages : public PLiftFixture {
protected:
    void TearDown() override
    {
        // Some tests close their own sheet, so it may already be null here. The window goes first,
        // then the sheet object, and the base class tears down last, once no page is left on
        // screen.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        PLiftFixture::TearDown();
    }
    // A plunger-lift test of the open data set recorded from `start` to `end` on 1 March,
    // channel 0 of its "PLIFT" set at the rate given, the fixture's two transducers on it.
    CTest* AddTest(const std::string& description, CTime start, CTime end, double rate, const char* setName = "PLIFT")
    {
        CTest* test = session->GetDataSet()->AddNewTest("PLUNGER_LIFT", "PLIFT");
        test->SetDescription(description);
        // The second time is the start and the test time is the end. The recall page takes date
        // and clock time from the end and the duration from the difference: 10:00:00 to 13:30:15
        // shows as 13:30:15 with a duration of 03:30:15.
        test->SetSecondTime(start);
        test->SetTestTime(end);
        // A set name other than "PLIFT" gives a test that the recall page passes over.
        CAcqSet* set = test->AddNewAcqSet(setName);
        set->AddChannel(10, "Tubing", rate, 1.0, 1.0, 1.0);
        set->CreateSensor("PT-1001", "PLIFT");
        set->CreateSensor2("PT-1002", "PLIFT");
        return test;
    }
    // The test objects made before this call are not used after it; callers fetch the test again
    // through the session, the manager or the data set. A failed assertion here leaves this helper
    // but does not stop the calling test.
    void SaveAndReload()
    {
        ASSERT_EQ(session->SaveDataSet(), 1);
        ASSERT_EQ(session->ReloadDataSet(), 1);
    }
    template <class Page>
    Page* Open()
    {
        // Assigning a new sheet replaces the old one without calling DestroyWindow on it, so a
        // test that opens a second page destroys and resets the first sheet itself.
        sheet = std::make_unique<CBasePropertySheet>(std::string("this"), nullptr, 0);
        auto* page = new Page();
        sheet->AddPage(page);
        // EXPECT is used because a fatal assertion cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(760, 480);
        sheet->GetWidget()->show();
        sheet->SetActivePage(page);
        // Lets Qt deliver the pending show and layout events before a test reads visibility or
        // geometry.
        QApplication::processEvents();
        return page;
    }
    // The id must exist on the page, since the control is used without a null check.
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Joins the five fields with a bar after each, so an empty page gives "|||||" and one
    // comparison covers the whole page.
    static std::string Fields(CBase_Page& page)
    {
        std::string out;
        for (int id : {Recall::IDC_DATE, Recall::IDC_TIME, Recall::IDC_DURATION, Recall::IDC_DESCRIPTION,
                       Recall::IDC_SAMPLE_RATE})
            out += page.GetDlgItemText(id) + "|";
        return out;
    }
    void Picture(const std::string& name)
    {
        // Pending repaints are handled first so that the picture shows the state the test has just
        // set.
        QApplication::processEvents();
        EXPECT_TRUE(sheet->GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::OutputDir() + "/seriestests_" + name + ".png")));
    }

    std::unique_ptr<CBasePropertySheet> sheet;
};

// The recall page's buttons that act on a test: enabled while one is shown, disabled when there is
// none.
const int kButtons[] = {Recall::IDC_EDIT_DESC, Recall::IDC_DELETE, Recall::IDC_ACQ_INFO};

TEST(PLiftRecallDuration, ShowsTheHoursWithinTheDay)
{
    EXPECT_EQ(Recall::FormatDuration(CTimeSpan(0, 3, 30, 15)), "03:30:15");
    // The day count is dropped: one day, 3 h 30 min 15 s is 27.5 hours and a bit, yet reads the
    // same as the span without the day.
    EXPECT_EQ(Recall::FormatDuration(CTimeSpan(1, 3, 30, 15)), "03:30:15");
    EXPECT_EQ(Recall::FormatDuration(CTimeSpan(0, 0, 0, 0)), "00:00:00");
}

// The test is shown, handed to the manager, made current, and drawn over the frame.
TEST_F(PLiftSelectPages, TheRecallPageShowsTheTestAndItsHookup)
{
    session->NewDataSet(false);
    AddTest("Morning cycle", CTime(2026, 3, 1, 10, 0, 0), CTime(2026, 3, 1, 13, 30, 15), 10.0);
    SaveAndReload();

    auto* page = Open<Recall>();
    // The rate is written without needless decimals: 10.0 reads "10" here, and 2.5 reads "2.5" in
    // the next test.
    EXPECT_EQ(Fields(*page), "03/01/26|13:30:15|03:30:15|Morning cycle|10|");
    CTest* current = session->GetTest("PLUNGER_LIFT");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetDescription(), "Morning cycle");
    EXPECT_EQ(manager->GetTest(), current);
    // Session and manager point at the same test, but the manager must not own it, because it is
    // part of the open data set.
    EXPECT_FALSE(manager->OwnsTest());
    EXPECT_EQ(session->GetModule(), "PLUNGER_LIFT");
    for (int id : kButtons)
        EXPECT_TRUE(Enabled(*page, id)) << id;

    CWellHeadHookupDgm* drawing = page->GetHookupDiagram();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(page->GetDlgItem(Recall::kHookupId), drawing);
    EXPECT_EQ(drawing->GetWindowText(), "WellHeadDiagram");
    EXPECT_EQ(drawing->GetWidget()->parentWidget(), page->GetWidget());
    EXPECT_TRUE(drawing->IsWindowVisible());
    const QWidget* frame = page->GetDlgItem(Recall::IDC_HOOKUP_FRAME)->GetWidget();
    // The drawing keeps the frame's size and is shifted two pixels left and two up.
    EXPECT_EQ(drawing->GetWidget()->geometry(), frame->geometry().translated(-2, -2));
    const CWellHeadHookupDgm::Layout layout = drawing->ComputeLayout(400, 300);
    // The labels are the serial numbers AddTest gave: the first sensor stands at the tubing, the
    // second at the casing.
    EXPECT_EQ(layout.tubingLabel, "PT-1001");
    EXPECT_EQ(layout.casingLabel, "PT-1002");
    Picture("plift_recall");

    // Shown again on the next activation: a new drawing, still one child with id 2.
    page->OnSetActive();
    EXPECT_NE(page->GetHookupDiagram(), nullptr);
    int children = 0;
    // Maps the Qt children back to their CWnd wrappers; the current drawing has to turn up exactly
    // once among them.
    for (const QObject* child : page->GetWidget()->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && CWnd::FromWidget(w) == page->GetHookupDiagram())
            ++children;
    EXPECT_EQ(children, 1);
}

// Of several tests the last with a "PLIFT" set stays shown; a test without the set is passed.
TEST_F(PLiftSelectPages, TheLastTestWithAPliftSetStaysShown)
{
    session->NewDataSet(false);
    AddTest("First", CTime(2026, 3, 1, 8, 0, 0), CTime(2026, 3, 1, 9, 0, 0), 10.0);
    // This test runs 25 hours and 5 seconds into the next day. The date shown is therefore 2
    // March, from the end, while the duration reads 01:00:05 because the full day is dropped.
    AddTest("Second", CTime(2026, 3, 1, 10, 0, 0), CTime(2026, 3, 2, 11, 0, 5), 2.5);
    // It comes last in the data set, so a page that simply took the last test would show this one.
    AddTest("No set", CTime(2026, 3, 1, 12, 0, 0), CTime(2026, 3, 1, 13, 0, 0), 30.0, "OTHER");
    SaveAndReload();

    auto* page = Open<Recall>();
    EXPECT_EQ(Fields(*page), "03/02/26|11:00:05|01:00:05|Second|2.5|");
    EXPECT_EQ(manager->GetTest(), session->GetTest("PLUNGER_LIFT"));
    EXPECT_EQ(manager->GetTest()->GetDescription(), "Second");
}

TEST_F(PLiftSelectPages, WithoutAPliftSetTheRecallPageIsEmpty)
{
    session->NewDataSet(false);
    AddTest("No set", CTime(2026, 3, 1, 12, 0, 0), CTime(2026, 3, 1, 13, 0, 0), 30.0, "OTHER");
    // The opposite case: the set has the right name but the test belongs to another module, and
    // that must not be shown either.
    session->GetDataSet()->AddNewTest("ACCOUSTIC", "SINGLESHOT")->AddNewAcqSet("PLIFT");
    SaveAndReload();

    auto* page = Open<Recall>();
    EXPECT_EQ(Fields(*page), "|||||");
    for (int id : kButtons)
        EXPECT_FALSE(Enabled(*page, id)) << id;
    EXPECT_EQ(page->GetHookupDiagram(), nullptr);
    EXPECT_EQ(page->GetDlgItem(Recall::kHookupId), nullptr);
    // With nothing to show, the page must leave the session without a current plunger-lift test.
    EXPECT_EQ(session->GetTest("PLUNGER_LIFT"), nullptr);
    Picture("plift_recall_empty");
}

// A test still recorded is not deleted; otherwise the manager lets go of it first, the page
// empties and the file read back lacks it.
TEST_F(PLiftSelectPages, DeletingLeavesTheManagerHoldingNoTest)
{
    session->NewDataSet(false);
    AddTest("Doomed", CTime(2026, 3, 1, 10, 0, 0), CTime(2026, 3, 1, 11, 0, 0), 10.0);
    // A second test of another kind, which must survive the deletion; it accounts for the count of
    // 1 at the end.
    session->GetDataSet()->AddNewTest("ACCOUSTIC", "SINGLESHOT")->AddNewAcqSet("SHOT");
    SaveAndReload();
    auto* page = Open<Recall>();
    CTest* test = session->GetTest("PLUNGER_LIFT");
    ASSERT_NE(test, nullptr);

    // Sends the page the command a button click would send, so the page's own handler runs and its
    // effects can be checked right after the call.
    auto clickDelete = [&] {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(Recall::IDC_DELETE, BN_CLICKED), 0);
    };
    // Two separate conditions make a test busy: its own background flag and the manager's
    // acquiring state. The flag is cleared before the state is set, so the second refusal can come
    // from the manager alone.
    test->SetBkgndAcqFlag(1);
    clickDelete();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, CBase_SelectTests_Page::kBusyText);
    test->SetBkgndAcqFlag(0);
    manager->SetState(CPLiftMgr::PLIFT_ACQUIRING);
    clickDelete();
    ASSERT_EQ(script.Boxes().size(), 2u) << "the manager records into it";
    EXPECT_EQ(script.Boxes()[1].text, CBase_SelectTests_Page::kBusyText);
    manager->SetState(CPLiftMgr::PLIFT_IDLE);

    // No changes nothing: the question appears as the third box and the manager still holds the
    // test.
    script.QueueAnswer(IDNO);
    clickDelete();
    ASSERT_EQ(script.Boxes().size(), 3u);
    // The question gives the end of the test, with the date as month, day and year without
    // separators: 1 March 2026 is 030126.
    EXPECT_EQ(script.Boxes()[2].text,
              "Are you sure you want to delete this test:\t\t \n \nDate/Time:\t030126 11:00:00\t\nTest Type:\tPLIFT\t\n"
              "Description:\tDoomed\t\n\n");
    EXPECT_EQ(manager->GetTest(), test);

    script.QueueAnswer(IDYES);
    clickDelete();
    // From here on `test` is not used again; the checks go through the manager, the session and
    // the data set.
    EXPECT_EQ(manager->GetTest(), nullptr);
    EXPECT_EQ(manager->GetTestAnalysis(), nullptr);
    EXPECT_EQ(session->GetTest("PLUNGER_LIFT"), nullptr);
    EXPECT_EQ(Fields(*page), "|||||");
    EXPECT_EQ(page->GetHookupDiagram(), nullptr);
    for (int id : kButtons)
        EXPECT_FALSE(Enabled(*page, id)) << id;
    // Reading the file again without saving in the test shows that the deletion itself wrote the
    // data set.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    EXPECT_EQ(session->GetDataSet()->FindTest("PLUNGER_LIFT", "PLIFT"), nullptr);
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 1);
}

// Which transducers the cable and transducer types leave, on which casing channel number.
TEST_F(PLiftSelectPages, TheCableAndTransducerDecideTheChannels)
{
    // One cable and transducer choice together with the state the page must show and store for it.
    struct Case {
        const char *cable, *transducer;
        bool casingSensor;
        int tubingOn, casingOn, casingChannel;
        const char* enabled;  // tubing box, label, serial; casing box, label, serial
        const char *tubingSerial, *casingSerial;
    };
    // A normal cable leaves one transducer, picked by the transducer type, with casing channel 10.
    // The Y-cable carries both and moves the casing to channel 12. Without a casing sensor the
    // casing is off, though its channel number stays 12.
    const Case cases[] = {
        {"Normal", "Casing", true, 0, 1, 10, "000111", "", "PT-1002"},
        {"Normal", "Tubing", true, 1, 0, 10, "111000", "PT-1001", ""},
        {"Y-Cable", "Tubing", true, 1, 1, 12, "111111", "PT-1001", "PT-1002"},
        {"Y-Cable", "Tubing", false, 1, 0, 12, "111000", "PT-1001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cable) + "/" + c.transducer + (c.casingSensor ? "" : " no casing sensor"));
        // The manager is cleared and the sensor choices are made before the page opens, because
        // the checks read what opening the page alone produces.
        manager->Reset();
        sensors->SetPLiftCableType(c.cable);
        sensors->SetPLiftTransType(c.transducer);
        sensors->SelectSensor("PLIFTCAS", c.casingSensor ? "PT-1002" : "");
        auto* page = Open<NewTest>();
        const CPLiftTestAnalysis* a = manager->GetTestAnalysis();
        ASSERT_NE(a, nullptr) << "the page made the manager a test";
        EXPECT_EQ(a->m_bTubingOn, c.tubingOn);
        EXPECT_EQ(a->m_bCasingOn, c.casingOn);
        EXPECT_EQ(a->m_nCasingChannel, c.casingChannel);
        // Builds one digit per control, in the order listed beside the `enabled` member, so a
        // mismatch shows which control differs.
        std::string enabled;
        for (int id : {NewTest::IDC_TUBING, NewTest::IDC_TUBING_SERIAL_LABEL, NewTest::IDC_TUBING_SERIAL,
                       NewTest::IDC_CASING, NewTest::IDC_CASING_SERIAL_LABEL, NewTest::IDC_CASING_SERIAL})
            enabled += Enabled(*page, id) ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(page->GetDlgItemText(NewTest::IDC_TUBING_SERIAL), c.tubingSerial);
        EXPECT_EQ(page->GetDlgItemText(NewTest::IDC_CASING_SERIAL), c.casingSerial);
        EXPECT_EQ(page->IsDlgButtonChecked(NewTest::IDC_TUBING), c.tubingOn);
        EXPECT_EQ(page->IsDlgButtonChecked(NewTest::IDC_CASING), c.casingOn);
        if (c.casingOn && c.tubingOn)
            Picture("plift_new_test");
        // The sheet is closed inside the loop because the next case opens a fresh page and Open
        // does not destroy an earlier window.
        sheet->DestroyWindow();
        sheet.reset();
    }
}

// "Not Connected" clears and disables "Acoustic Data"; the next activation enables the box
// again while the flag stays cleared.
TEST_F(PLiftSelectPages, NotConnectedClearsTheAcousticData)
{
    auto* page = Open<NewTest>();
    CPLiftTestAnalysis* a = manager->GetTestAnalysis();
    ASSERT_NE(a, nullptr);
    // The state a new test starts with: gun on the tubing and acoustic data on.
    EXPECT_EQ(page->IsDlgButtonChecked(NewTest::IDC_GUN_TUBING), 1);
    EXPECT_EQ(page->IsDlgButtonChecked(NewTest::IDC_ACOUSTIC), 1);
    auto* none = qobject_cast<QAbstractButton*>(page->GetDlgItem(NewTest::IDC_GUN_NONE)->GetWidget());
    ASSERT_NE(none, nullptr);
    // Clicks the real Qt button, so the radio state changes along with the handler being run.
    none->click();
    QApplication::processEvents();
    EXPECT_EQ(a->m_nHookup, CPLiftTestAnalysis::kGunNotConnected);
    EXPECT_EQ(a->m_bAcousticOn, 0);
    EXPECT_EQ(page->IsDlgButtonChecked(NewTest::IDC_ACOUSTIC), 0);
    EXPECT_FALSE(Enabled(*page, NewTest::IDC_ACOUSTIC));
    Picture("plift_new_test_not_connected");

    page->OnSetActive();
    EXPECT_TRUE(Enabled(*page, NewTest::IDC_ACOUSTIC));
    EXPECT_EQ(a->m_bAcousticOn, 0);
}

// The red note shows while the chosen rate is not the zero rate; the warning comes once.
TEST_F(PLiftSelectPages, TheZeroRateNoteAndItsOneWarning)
{
    // The zero rate is stored with the selected tubing transducer and has to be there before the
    // page opens.
    sensors->GetSelectedSensor("PLIFTTUB")->SetFieldZeroSampleRate(30.0);
    auto* page = Open<NewTest>();
    EXPECT_EQ(page->GetZeroRate(), 30.0);
    EXPECT_EQ(page->GetDlgItemText(NewTest::IDC_ZERO_RATE), "Zeroed at 30.00 Hz");
    // The note's text is filled in already, but it stays hidden because the chosen rate equals the
    // zero rate of 30.
    EXPECT_FALSE(page->GetDlgItem(NewTest::IDC_ZERO_RATE)->IsWindowVisible());
    EXPECT_TRUE(script.Boxes().empty());

    CPLiftTestAnalysis* a = manager->GetTestAnalysis();
    // Both rates differ from 30, so the note shows for both, while the box count stays at the one
    // raised for 60.
    for (double rate : {60.0, 120.0}) {
        // The member is set directly, so the page learns of the new rate through the explicit
        // check that follows.
        a->m_dSampleRate = rate;
        page->CheckSampleRate();
        EXPECT_TRUE(page->GetDlgItem(NewTest::IDC_ZERO_RATE)->IsWindowVisible()) << rate;
    }
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, NewTest::kRateWarning);
    Picture("plift_new_test_zero_rate");
    a->m_dSampleRate = 30.0;
    page->CheckSampleRate();
    EXPECT_FALSE(page->GetDlgItem(NewTest::IDC_ZERO_RATE)->IsWindowVisible());
    EXPECT_EQ(script.Boxes().size(), 1u);

    // Without any transducer the rate is missing: no note, no warning.
    sheet->DestroyWindow();
    sheet.reset();
    sensors->SelectSensor("PLIFTTUB", "");
    sensors->SelectSensor("PLIFTCAS", "");
    page = Open<NewTest>();
    EXPECT_EQ(page->GetZeroRate(), NewTest::kMissing);
    // Fetched again after the second page has opened rather than carried over from the first.
    a = manager->GetTestAnalysis();
    a->m_dSampleRate = 60.0;
    page->CheckSampleRate();
    EXPECT_FALSE(page->GetDlgItem(NewTest::IDC_ZERO_RATE)->IsWindowVisible());
    // Still the single box from the first page.
    EXPECT_EQ(script.Boxes().size(), 1u);
}

TEST_F(PLiftSelectPages, DeltaTimeOutsideFiveToOneHundredTwentyIsRefused)
{
    auto* page = Open<NewTest>();
    auto* edit = dynamic_cast<CExEdit*>(page->GetDlgItem(NewTest::IDC_DELTA_TIME));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWindowText(), "60");
    // Each value lies one outside the limits of 5 and 120. Commit returns 0 for it and the manager
    // keeps 60.
    for (const char* text : {"4", "121"}) {
        edit->SetWindowText(text);
        EXPECT_EQ(edit->Commit(0, 0), 0) << text;
        EXPECT_EQ(manager->m_dDeltaTime, 60.0) << text;
    }
    edit->SetWindowText("90");
    EXPECT_EQ(edit->Commit(0, 0), 1);
    EXPECT_EQ(manager->m_dDeltaTime, 90.0);
    // An accepted value also marks the page's data group as modified.
    EXPECT_TRUE(page->GetDataGroup()->IsModified());
}

// While the manager records every set-up control and the list are disabled and each row
// reads "Acquiring Data"; once done the rows read "Done".
TEST_F(PLiftSelectPages, WhileRecordingTheSetUpIsDisabled)
{
    session->NewDataSet(false);
    AddTest("Earlier", CTime(2026, 3, 1, 8, 0, 0), CTime(2026, 3, 1, 9, 0, 0), 30.0);
    AddTest("Later", CTime(2026, 3, 1, 10, 0, 0), CTime(2026, 3, 1, 11, 0, 0), 30.0);
    SaveAndReload();
    // The manager gets its own test and goes into the acquiring state before the page opens, so
    // the first activation already meets a recording in progress.
    manager->CreateTest();
    manager->SetState(CPLiftMgr::PLIFT_ACQUIRING);
    auto* page = Open<NewTest>();
    CListCtrl& list = page->GetTestList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // The rows are stored tests, not the one being recorded, and still show the acquiring text.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(list.GetItemText(row, 2), "Acquiring Data") << row;
    // Column 2 holds the status, 3 the tubing serial, 4 the casing serial and 5 the description;
    // rows follow the order in which the tests were added.
    EXPECT_EQ(list.GetItemText(0, 3), "PT-1001");
    EXPECT_EQ(list.GetItemText(0, 4), "PT-1002");
    EXPECT_EQ(list.GetItemText(1, 5), "Later");
    for (int id : NewTest::kSetupControls)
        EXPECT_FALSE(Enabled(*page, id)) << id;
    Picture("plift_new_test_acquiring");

    manager->SetState(CPLiftMgr::PLIFT_COMPLETED);
    // The page is activated again so that it takes up the changed state.
    page->OnSetActive();
    EXPECT_EQ(list.GetItemText(0, 2), "Done");
    EXPECT_TRUE(Enabled(*page, NewTest::IDC_DELTA_TIME));
    EXPECT_TRUE(Enabled(*page, NewTest::IDC_GUN_NONE));
    manager->SetState(CPLiftMgr::PLIFT_IDLE);
}

// Deleting the manager's own recording hands it back to the manager; another test goes.
TEST_F(PLiftSelectPages, DeletingTheManagersTestGivesItBack)
{
    session->NewDataSet(false);
    AddTest("Other", CTime(2026, 3, 1, 8, 0, 0), CTime(2026, 3, 1, 9, 0, 0), 30.0);
    CTest* recorded = manager->CreateTest();
    recorded->AddNewAcqSet("PLIFT");
    recorded->SetDescription("Recorded");
    session->GetDataSet()->AddTest(recorded);
    // The data set now holds the test too, so the manager gives up ownership; one object must not
    // have two owners.
    manager->SetOwnsTest(0);
    // Saved but not reloaded, because `recorded` has to stay the very object that manager and data
    // set share.
    ASSERT_EQ(session->SaveDataSet(), 1);

    auto* page = Open<NewTest>();
    ASSERT_EQ(page->GetTestList().GetItemCount(), 2);
    EXPECT_EQ(manager->GetTest(), recorded) << "the page keeps the manager's test";
    // Delete acts on the session's current test, so that is chosen first.
    session->SetTest("PLUNGER_LIFT", recorded);
    script.QueueAnswer(IDYES);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(NewTest::IDC_DELETE, BN_CLICKED), 0);
    // The test has left the data set, yet the object lives on: the manager owns it again, and its
    // description can still be read below.
    EXPECT_EQ(manager->GetTest(), recorded);
    EXPECT_EQ(manager->OwnsTest(), 1);
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(recorded), -1);
    EXPECT_EQ(recorded->GetDescription(), "Recorded");
    ASSERT_EQ(page->GetTestList().GetItemCount(), 1);
    EXPECT_EQ(page->GetTestList().GetItemText(0, 5), "Other");

    // With the recording gone, "Other" is the first and last test of the data set.
    CTest* other = session->GetDataSet()->GetTest(0);
    session->SetTest("PLUNGER_LIFT", other);
    script.QueueAnswer(IDYES);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(NewTest::IDC_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(page->GetTestList().GetItemCount(), 0);
    EXPECT_EQ(manager->GetTest(), recorded);
    // The file confirms it: neither the recording nor "Other" is read back.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 0);
}

} // namespace
