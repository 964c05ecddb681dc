// The Select Test step: the two sheets and their tabs, the test list page on a data set of
// real files, the acoustic and acquire-mode dynamometer pages, the description dialog and the
// acquisition information dialogs with their copied text. Pictures of each land in the test
// output folder as selecttest_*.png.
#include "../SelectionFixture.h"

#include "selection/dialogs/CAcqInfoDlg.h"
#include "selection/dialogs/CAcuClassSensorInfoDlg.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/dialogs/CDynClassSensorInfoDlg.h"
#include "selection/dialogs/CEditTestDescDlg.h"
#include "selection/dialogs/CGDAAcqInfoDlg.h"
#include "selection/selecttest/CGdaSelectTestPage.h"
#include "selection/selecttest/CNT_AcoustTests_Page.h"
#include "selection/selecttest/CNT_DYNATests_Page.h"
#include "selection/selecttest/CNT_SelTest_PropSht.h"
#include "selection/dialogs/CPLIFTAcqInfoDlg.h"
#include "selection/selecttest/CRM_DYNATests_Page.h"
#include "selection/selecttest/CRM_SelTest_PropSht.h"
#include "selection/selecttest/SelectTestPages.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/shell/SheetRegistry.h"
#include "framework/AppMessages.h"
#include "instrument/CSensor_Mgr.h"
#include "instrument/DynAcqSettings.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "platform/ui/desktop/Clipboard.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/UiTestUtil.h"
#include "support/SheetPages.h"

#include <QTest>
#include <QTreeWidget>

namespace {

// A test to store: its keys, the set it was recorded into (none: empty), the set's first
// sensor and the test's description.
struct StoredTest {
    const char* type;
    const char* subType;
    // An empty name stores the test without any acquisition set, and the list page then leaves it
    // out.
    const char* set;
    // Looked at only when a set is named. An empty serial gives a set without a sensor, which the
    // list shows as "Undefined".
    const char* serial;
    const char* description;
    CTime time;
};

const CTime kMonday(2010, 12, 27, 9, 15, 0);
const CTime kTuesday(2010, 12, 28, 10, 30, 0);
// The single-digit minute and second make the zero padding visible: the list must read 14:05:09.
const CTime kThursday(2010, 12, 30, 14, 5, 9);
// The main window: keeps the steps asked for.
class Frame : public CWnd {
public:
    std::vector<LPARAM> steps;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only requests to change step are kept. A double click posts one, with the number of the
        // step in lParam.
        if (message == appmsg::kGoToStep)
            steps.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs the select-test sheets over a data set that was really written and read back. A test picks
// the visible modules with ShowOnly, stores its tests with OpenDataSet, makes a sheet with Build
// and then works on the active page through Page(), Column() and the click helpers. Script
// supplies the dialogs and answers, and frame keeps the steps asked for.
class SelectTestTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        profile = CProfileMgr::CreateProfileMgr(ws + "profile.ini");
        // All modules start hidden, so a sheet holds just the pages a test names itself.
        ShowOnly({});
        profile->SetAdvAnalysis(1);
        CSensor_Mgr::CreateSensor_Mgr();
        SelectTestPages::AddBuiltIn();
        frame.Own(new QWidget);
        // These settings are shared by the whole process; putting the defaults back keeps one
        // test's check boxes from reaching the next.
        DynAcqSettings::Get() = DynAcqSettings{};
    }
    void TearDown() override
    {
        // The pages work with the sensor and profile managers, so the sheet is destroyed before
        // either of them.
        sheet.reset();
        CSensor_Mgr::DeleteSensor_Mgr();
        CProfileMgr::DeleteProfileMgr();
        WorkspaceFixture::TearDown();
    }

    // Shows the modules named, hides the others.
    void ShowOnly(std::initializer_list<SelectTestPages::Module> modules)
    {
        using M = SelectTestPages::Module;
        // Gives 1 for a module in the list and 0 otherwise. Each flag below is written on every
        // call, so nothing stays visible from an earlier call.
        auto on = [&](M m) { return std::find(modules.begin(), modules.end(), m) != modules.end() ? 1 : 0; };
        profile->SetShowAcousticModule(on(M::Acoustic));
        profile->SetShowDynModule(on(M::Dynamometer));
        profile->SetShowPowerModule(on(M::Power));
        profile->SetShowLltModule(on(M::LiquidLevelTracking));
        profile->SetShowDravModule(on(M::PressureTransient));
        profile->SetShowPlungerLiftModule(on(M::PlungerLift));
        profile->SetShowGdaModule(on(M::Gda));
    }

    // Writes "Hawk 7.001" in MyWells with the tests and opens it in the session.
    void OpenDataSet(const std::vector<StoredTest>& tests)
    {
        ASSERT_TRUE(files::CreateFolder(Folder("MyWells")));
        // A manager of its own writes the file and the session opens it afterwards, so the pages
        // work on what came back from disk and not on the objects built here.
        CDataSet_Mgr writer;
        ASSERT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        auto record = std::make_unique<CWellData>();
        record->m_strWellName = "Hawk 7";
        ds->SetWellData(std::move(record));
        ds->SetCreationTime(CTime(2010, 12, 30, 8, 0, 0));
        ds->SetName("Hawk 7");
        for (const StoredTest& t : tests) {
            CTest* test = ds->AddNewTest(t.type, t.subType);
            test->SetTestTime(t.time);
            test->SetDescription(t.description);
            test->SetInstrument("Tarnivo Model 7 (USB)");
            // Both fields are optional: without a set the test counts as never recorded, and
            // without a serial the set has no sensor.
            if (*t.set) {
                CAcqSet* set = test->AddNewAcqSet(t.set);
                if (*t.serial)
                    set->CreateSensor(t.serial, "PRESSURE");
            }
        }
        // The name goes in as "Hawk 7" and comes back with its number, "Hawk 7.001"; the session
        // must be given that full name together with index 1.
        ASSERT_EQ(writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 7"), "Hawk 7.001");
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        session->GetDataSet_Mgr()->SetFileName("Hawk 7.001");
        session->GetDataSet_Mgr()->SetFileIndex(1);
        ASSERT_EQ(session->OpenDataSet(), 1);
    }

    // The tests of the file as stored, by sub-type.
    std::vector<std::string> StoredSubTypes()
    {
        // Reads through a fresh manager, so the answer shows what a delete wrote to disk and not
        // what the session still holds in memory.
        CDataSet_Mgr reader;
        const std::unique_ptr<CDataSet> stored = reader.LoadDataSet(ws, "MyWells", "Hawk 7.001");
        // A file that cannot be loaded must not look like a file without tests, which gives an
        // empty list.
        if (!stored)
            return {"unreadable"};
        std::vector<std::string> out;
        for (int i = 0; i < stored->GetTestCount(); ++i)
            out.push_back(stored->GetTest(i)->GetSubType());
        return out;
    }

    // Flags, data set and sensors have to be in place first, because the sheet takes its pages
    // from the visible modules and the pages fill themselves from the session.
    template <class Sheet>
    void Build(int mode, UINT firstPage = 0)
    {
        session->GetMode_Mgr()->SetMode(mode);
        // The new sheet is constructed before the assignment destroys the old one. Where the two
        // must not overlap, the test calls sheet.reset() first.
        sheet = std::make_unique<Sheet>(nullptr, firstPage);
        sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), *session->GetMode_Mgr()));
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 560);
        uitest::ShowActive(sheet->GetWidget());
    }
    std::vector<std::string> Tabs() const { return uitest::TabCaptions(*sheet); }
    // Null when the active page is not a test list page or the sheet has no page, so the helpers
    // below may be used only with a list page in front.
    CBase_SelectTests_Page* Page() const { return dynamic_cast<CBase_SelectTests_Page*>(sheet->GetActivePage()); }
    // Follows the rows as displayed, so the result changes with the sort order. The columns are 0
    // date and time, 1 sub-type, 2 background mark, 3 serial number and 4 description.
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> out;
        CListCtrl& list = Page()->GetTestList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetItemText(i, column));
        return out;
    }
    // Clicks the middle of the row through the widget, so the selection travels the same way as
    // for an operator. The row is a display position: after a sort the same number may mean
    // another test.
    void ClickRow(int row) const
    {
        QTreeWidget* tree = Page()->GetTestList().Tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(row)).center());
    }
    // A plain click comes first, as it does by hand, so the row is current when the double click
    // arrives. The step is posted to the frame and is seen there only after the messages have been
    // pumped.
    void DoubleClickRow(int row) const
    {
        QTreeWidget* tree = Page()->GetTestList().Tree();
        const QPoint at = tree->visualItemRect(tree->topLevelItem(row)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        PumpPostedMessages();
    }
    // Sends the page the notification of a header click directly instead of clicking the header.
    // The structure may live on the stack because SendMessage returns after it has been handled.
    void ClickHeader(int column) const
    {
        NMLISTVIEW info;
        info.hdr.idFrom = CBase_SelectTests_Page::IDC_TEST_LIST;
        info.hdr.code = LVN_COLUMNCLICK;
        info.iSubItem = column;
        Page()->SendMessage(WM_NOTIFY, CBase_SelectTests_Page::IDC_TEST_LIST, reinterpret_cast<LPARAM>(&info));
    }
    // Works for pages and dialogs alike. The call blocks while a modal dialog is open, so whatever
    // the button leads to must be queued beforehand.
    static void Press(CWnd& window, int id)
    {
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    bool Enabled(int id) const { return Page()->GetDlgItem(id)->IsWindowEnabled() != 0; }
    void Picture(const std::string& name) const
    {
        const QImage image = sheet->GetWidget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/selecttest_" + name + ".png")));
    }
    // Unlike the sheet, which Build has already shown, a dialog is brought up here before it is
    // grabbed.
    static void Picture(CDialog& dlg, const std::string& name)
    {
        uitest::ShowActive(dlg.GetWidget());
        const QImage image = dlg.GetWidget()->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/selecttest_" + name + ".png")));
    }


    // CBE, DYNA and VALVE in that order, a DYNA test never recorded, and a shot.
    void OpenDynamometerTests()
    {
        // The stored order differs from the listed one on purpose, and the valve test has a set
        // but no sensor. On the dynamometer page three of the five rows remain: the fourth has no
        // set and the fifth belongs to the acoustic page.
        OpenDataSet({{"DYNAMOMETER", "CBE", "CBE", "LC1043", "Counterbalance check", kMonday},
                     {"DYNAMOMETER", "DYNA", "DYNA", "LC1043", "Pump-off card", kTuesday},
                     {"DYNAMOMETER", "VALVE", "VALVE", "", "Standing valve leak", kThursday},
                     {"DYNAMOMETER", "DYNA", "", "", "Never recorded", kThursday},
                     {"ACCOUSTIC", "SINGLESHOT", "SHOT", "QF2231", "Fluid level", kMonday}});
    }

    CProfileMgr* profile = nullptr;
    Frame frame;
    // Held as the common base, since the tests switch between the recall and the acquire sheet.
    std::unique_ptr<CBasePropertySheet> sheet;
    UiScript script;
};

using M = SelectTestPages::Module;

} // namespace

TEST_F(SelectTestTest, SheetsHoldTheShownModulesInTabOrder)
{
    ShowOnly({M::Dynamometer, M::Power});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Dynamometer", "Power/Current"}));
    // The first sheet is gone before the module flags change under it.
    sheet.reset();

    // Named out of order to show that the tabs follow the sheet's own order and not the order of
    // the list.
    ShowOnly({M::Gda, M::Power, M::Acoustic, M::Dynamometer, M::PlungerLift});
    Build<CNT_SelTest_PropSht>(CMode_Mgr::kAcquireMode);
    // Plunger lift has no page maker until its module adds one.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Acoustic", "Dynamometer", "Power/Current", "GDA"}));
    // The acquire sheet puts its own dynamometer page behind the tab that has the same caption in
    // recall mode.
    EXPECT_NE(dynamic_cast<CNT_DYNATests_Page*>(sheet->GetPage(1)), nullptr);
    ASSERT_TRUE(sheet->SetActivePage(3));
    // Activating a page makes its module the session's current one; nothing else in this test sets
    // it.
    EXPECT_EQ(session->GetModule(), "GEN_DATA_ACQ");
    Picture("acquire_gda");
    sheet.reset();

    ShowOnly({});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    // With every module hidden the sheet is still created, only without pages. Page() may not be
    // used on it.
    EXPECT_EQ(sheet->GetPageCount(), 0);
}

TEST_F(SelectTestTest, RememberedFirstPageCountsThePagesPresentAndALaterModuleTakesItsPlace)
{
    // Stands in for a module that adds its page later; a plain page with the right caption is
    // enough to see where the tab goes.
    SelectTestPages::Add(M::LiquidLevelTracking, SelectTestPages::Sheet::Recall, [] {
        return std::make_unique<CBase_Page>(CBase_Page::kDefaultTemplate, selecttesttemplates::IDS_TAB_LLT);
    });
    ShowOnly({M::Acoustic, M::Dynamometer, M::LiquidLevelTracking, M::Gda});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode, 3);
    // Taken out as soon as the sheet is built, because the registry outlives this test. The page
    // already made stays on the sheet, as the tab check shows.
    SelectTestPages::Remove(M::LiquidLevelTracking, SelectTestPages::Sheet::Recall);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Acoustic", "Dynamometer", "Liq. Level Tracking", "GDA"}));
    // The first page counts the tabs actually present: Acoustic 0, Dynamometer 1, Liq. Level
    // Tracking 2, GDA 3. Without the added module GDA would be at 2.
    EXPECT_EQ(sheet->GetActiveIndex(), 3);
    EXPECT_EQ(session->GetModule(), "GEN_DATA_ACQ");
}

TEST_F(SelectTestTest, TheViewsRegistryMakesBothSheets)
{
    SelectTestPages::RegisterSheets();
    ShowOnly({M::Acoustic});
    for (const char* name : {"CRM_SelTest_PropSht", "CNT_SelTest_PropSht"}) {
        // The sheet is made by name only, the way a view asks for it; its page is there before any
        // window is created.
        std::unique_ptr<CBasePropertySheet> made = SheetRegistry::Make(name, nullptr, 0);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->GetPageCount(), 1) << name;
    }
}

TEST_F(SelectTestTest, DynamometerTestsListGroupedBySubTypeThenInStoredOrder)
{
    OpenDynamometerTests();
    ShowOnly({M::Dynamometer});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    EXPECT_EQ(session->GetModule(), "DYNAMOMETER");
    // The test without a set is never listed; the shot belongs to another page.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"DYNA", "VALVE", "CBE"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"12/28/10 10:30:00", "12/30/10 14:05:09", "12/27/10 09:15:00"}));
    // The valve test has a set without a sensor, hence "Undefined" in the middle row.
    EXPECT_EQ(Column(3), (std::vector<std::string>{"LC1043", "Undefined", "LC1043"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{" ", " ", " "}));
    // Without a current test the last row became current.
    ASSERT_NE(session->GetTest("DYNAMOMETER"), nullptr);
    // CBE is the last of the three rows, at index 2, and so becomes the current test on its own.
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetSubType(), "CBE");
    EXPECT_TRUE(Enabled(CBase_SelectTests_Page::IDC_DELETE));
    Picture("recall_dynamometer");

    // All marks in this column are a single blank, so there is nothing to sort by and the rows
    // fall back to the stored order. The current test stays CBE although it moves from the last
    // row to the first.
    ClickHeader(2);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"CBE", "DYNA", "VALVE"}));
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetSubType(), "CBE");
    // By description: "Counterbalance check", "Pump-off card", "Standing valve leak". This happens
    // to give the same order as before.
    ClickHeader(4);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"CBE", "DYNA", "VALVE"}));
    // The date header brings back the grouped order. A pure sort by time would give CBE, DYNA,
    // VALVE, from the 27th, the 28th and the 30th.
    ClickHeader(0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"DYNA", "VALVE", "CBE"}));

    ClickRow(1);
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetDescription(), "Standing valve leak");
    // State image 2 marks the current row and image 1 the others, so the mark has to move together
    // with the selection.
    EXPECT_EQ(Page()->GetTestList().GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(Page()->GetTestList().GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    // The current test is kept across a refill.
    ClickHeader(3);
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetDescription(), "Standing valve leak");
    // By serial number both LC1043 rows come before "Undefined", which moves the valve test from
    // row 1 to row 2, and the selection goes with it.
    EXPECT_EQ(Page()->GetTestList().GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(SelectTestTest, DeleteAsksWithTheDateRefusesWhileRecordingAndRewritesTheFile)
{
    OpenDynamometerTests();
    ShowOnly({M::Dynamometer});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    ClickRow(1);  // the valve test of 30 December 2010
    CTest* valve = session->GetTest("DYNAMOMETER");
    ASSERT_NE(valve, nullptr);

    // Set on the test in memory, as a running acquisition would do; the list shows the mark only
    // after the refresh.
    valve->SetBkgndAcqFlag(1);
    Page()->RefreshTestList();
    EXPECT_EQ(Column(2)[1], "** Active!");
    Press(*Page(), CBase_SelectTests_Page::IDC_DELETE);
    // One box and no question: the refusal comes before the operator is asked anything, and the
    // three rows stay.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "NOTE: Unable to delete.  Back ground acquisition in progress.");
    EXPECT_EQ(script.Boxes()[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(Column(1).size(), 3u);

    valve->SetBkgndAcqFlag(0);
    script.QueueAnswer(IDNO);
    Press(*Page(), CBase_SelectTests_Page::IDC_DELETE);
    ASSERT_EQ(script.Boxes().size(), 2u);
    // The question writes the date as 123010, month, day and year without separators, while the
    // list shows the same day as 12/30/10.
    EXPECT_EQ(script.Boxes()[1].text, "Are you sure you want to delete this test:\t\t \n \nDate/Time:\t123010 "
                                      "14:05:09\t\nTest Type:\tVALVE\t\nDescription:\tStanding valve leak\t\n\n");
    EXPECT_EQ(Column(1).size(), 3u);

    script.QueueAnswer(IDYES);
    Press(*Page(), CBase_SelectTests_Page::IDC_DELETE);
    // From here on the test behind the pointer valve is deleted, so the checks use only the list,
    // the file and the session.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"DYNA", "CBE"}));
    // Both DYNA tests are still in the file, including the one without a set that the page never
    // lists, and so is the acoustic shot. Only VALVE has gone.
    EXPECT_EQ(StoredSubTypes(), (std::vector<std::string>{"CBE", "DYNA", "DYNA", "SINGLESHOT"}));
    // With the deleted test gone the last row is chosen again, which is CBE.
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetSubType(), "CBE");
}

TEST_F(SelectTestTest, DeletingTheOnlyTestLeavesNothingToActOn)
{
    OpenDataSet({{"POWER", "POWER", "POWER", "", "Motor current", kMonday}});
    ShowOnly({M::Power});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    ASSERT_EQ(Column(1).size(), 1u);
    script.QueueAnswer(IDYES);
    Press(*Page(), CBase_SelectTests_Page::IDC_DELETE);
    EXPECT_TRUE(Column(1).empty());
    EXPECT_EQ(session->GetTest("POWER"), nullptr);
    // Neither button may stay usable without a current test, as there would be nothing to edit or
    // delete.
    for (int id : {CBase_SelectTests_Page::IDC_EDIT_DESC, CBase_SelectTests_Page::IDC_DELETE})
        EXPECT_FALSE(Enabled(id)) << id;
    // The file still exists and loads, only without tests; a failed load would give "unreadable"
    // here.
    EXPECT_EQ(StoredSubTypes(), std::vector<std::string>{});
    // The power page offers no information dialog.
    EXPECT_FALSE(Page()->GetDlgItem(CBase_SelectTests_Page::IDC_ACQ_INFO)->IsWindowVisible());
}

TEST_F(SelectTestTest, DoubleClickAsksForTheAnalyzeStepOfTheMode)
{
    OpenDynamometerTests();
    struct Case {
        int mode;
        M module;
        // Analyze is step 2 in recall mode and step 4 in acquire mode, for either module.
        LPARAM step;
    } cases[] = {
        {CMode_Mgr::kRecallMode, M::Dynamometer, 2},
        {CMode_Mgr::kAcquireMode, M::Dynamometer, 4},
        {CMode_Mgr::kRecallMode, M::Acoustic, 2},
        {CMode_Mgr::kAcquireMode, M::Acoustic, 4},
    };
    for (const Case& c : cases) {
        // The frame lives through all four cases, so the steps of the case before have to be
        // cleared.
        frame.steps.clear();
        ShowOnly({c.module});
        if (c.mode == CMode_Mgr::kRecallMode)
            Build<CRM_SelTest_PropSht>(c.mode);
        else
            Build<CNT_SelTest_PropSht>(c.mode);
        DoubleClickRow(0);
        EXPECT_EQ(frame.steps, std::vector<LPARAM>{c.step}) << c.mode << " " << static_cast<int>(c.module);
        // Below the rows: the empty selection is committed and the step stays.
        QTreeWidget* tree = Page()->GetTestList().Tree();
        // Five pixels above the lower edge of the list. The sheet is 560 high and holds at most
        // three rows, so this spot lies under them.
        const QPoint below(20, tree->viewport()->height() - 5);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, below);
        PumpPostedMessages();
        // The count is still the one from the double click on row 0: without a row no second step
        // is asked for.
        EXPECT_EQ(frame.steps.size(), 1u);
        // Clicking the free area really takes the current test away. The next case starts from
        // that state and gets its test from the click on row 0.
        EXPECT_EQ(session->GetTest(Page()->GetModuleKey()), nullptr);
        sheet.reset();
    }
}

TEST_F(SelectTestTest, DescriptionDialogReplacesTheTextOnOkOnly)
{
    OpenDynamometerTests();
    ShowOnly({M::Dynamometer});
    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    // Row 0 is the DYNA test, whose description the dialog must show first.
    ClickRow(0);
    script.QueueDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CEditTestDescDlg::IDC_DESCRIPTION), "Pump-off card");
        Picture(d, "edit_description");
        d.SetDlgItemText(CEditTestDescDlg::IDC_DESCRIPTION, "Kept?");
        // Ends with Cancel after the text was changed, so the check on the list proves that the
        // edit was thrown away.
        d.EndDialog(IDCANCEL);
    });
    Press(*Page(), CBase_SelectTests_Page::IDC_EDIT_DESC);
    EXPECT_EQ(Column(4)[0], "Pump-off card");
    script.QueueDialog([](CDialog& d) {
        // An empty description is accepted on OK and replaces the old one; it does not count as no
        // input.
        d.SetDlgItemText(CEditTestDescDlg::IDC_DESCRIPTION, "");
        Press(d, IDOK);
    });
    Press(*Page(), CBase_SelectTests_Page::IDC_EDIT_DESC);
    // The dialog's id appears once for the cancelled call and once for the confirmed one.
    EXPECT_EQ(script.Dialogs(), (std::vector<int>{208, 208}));
    EXPECT_EQ(Column(4)[0], "");
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetDescription(), "");
}

TEST_F(SelectTestTest, AcousticTipReplacesTheEmptyListInAcquireModeOnly)
{
    // The only test belongs to the dynamometer, so the acoustic list is empty although a data set
    // is open.
    OpenDataSet({{"DYNAMOMETER", "DYNA", "DYNA", "LC1043", "Pump-off card", kTuesday}});
    ShowOnly({M::Acoustic});
    Build<CNT_SelTest_PropSht>(CMode_Mgr::kAcquireMode);
    auto* page = dynamic_cast<CNT_AcoustTests_Page*>(Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(session->GetModule(), "ACCOUSTIC");
    EXPECT_TRUE(page->IsTipShown());
    // The tip takes the place of the list, so the two are never expected to be visible together.
    EXPECT_FALSE(page->GetTestList().IsWindowVisible());
    CWnd* tip = page->GetDlgItem(CNT_AcoustTests_Page::IDC_TIP);
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetWindowText(), CNT_AcoustTests_Page::kTipText);
    EXPECT_TRUE(tip->GetWidget()->font().bold());
    Picture("acquire_acoustic_tip");
    sheet.reset();

    Build<CRM_SelTest_PropSht>(CMode_Mgr::kRecallMode);
    // The page is fetched again because the earlier one was destroyed with its sheet. Recall mode
    // uses the same page class, but there the empty list is shown instead of the tip.
    page = dynamic_cast<CNT_AcoustTests_Page*>(Page());
    EXPECT_FALSE(page->IsTipShown());
    EXPECT_TRUE(page->GetTestList().IsWindowVisible());
    EXPECT_EQ(page->GetTestList().GetItemCount(), 0);
    // Without a test the information button does nothing.
    Press(*page, CBase_SelectTests_Page::IDC_ACQ_INFO);
    EXPECT_TRUE(script.Dialogs().empty());
}

TEST_F(SelectTestTest, AcousticInformationOpensOnTheShotSet)
{
    OpenDataSet({{"ACCOUSTIC", "SINGLESHOT", "SHOT", "QF2231", "Fluid level", kMonday}});
    ShowOnly({M::Acoustic});
    Build<CNT_SelTest_PropSht>(CMode_Mgr::kAcquireMode);
    EXPECT_FALSE(dynamic_cast<CNT_AcoustTests_Page*>(Page())->IsTipShown());
    Picture("acquire_acoustic");
    script.QueueDialog([](CDialog& d) {
        // The serial number comes from the sensor in the test's SHOT set, which shows that the
        // page handed the right set to the dialog.
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_SERIAL), "QF2231");
        EXPECT_EQ(d.GetDlgItemText(CAcqInfoDlg::IDC_MODEL), "Tarnivo Model 7 (USB)");
    });
    Press(*Page(), CBase_SelectTests_Page::IDC_ACQ_INFO);
    EXPECT_EQ(script.Dialogs(), std::vector<int>{316});
}

// ---- the acquire-mode dynamometer page ----

class DynamometerPageTest : public SelectTestTest {
protected:
    // Stops short of building the sheet, because each test first has to select a sensor or store a
    // kind for the page to find when it opens.
    void SetUp() override
    {
        SelectTestTest::SetUp();
        OpenDynamometerTests();
        ShowOnly({M::Dynamometer});
    }
    // Gives the sensor to the "DYNA" role that the page looks at. It has to run before Open(),
    // since the page judges the sensor while it is being set up.
    void Select(const char* serial)
    {
        CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
        sensors->CreateSensor(serial, "LOAD");
        ASSERT_NE(sensors->SelectSensor("DYNA", serial), nullptr);
    }
    void Open()
    {
        // Reopening means that the old page is gone before the new one starts. Build alone would
        // construct the new sheet while the old one still existed.
        sheet.reset();
        Build<CNT_SelTest_PropSht>(CMode_Mgr::kAcquireMode);
    }
    // The chosen kind is kept in the session under the module's key and not in the page, which is
    // how it can outlast the sheet.
    std::string Kind() const
    {
        std::string kind;
        session->LookupValue("DYNAMOMETER", kind);
        return kind;
    }
    int Checked() const
    {
        // Searches the ids from the first button to the last, so the valve button's id has to lie
        // between those of DYNA and CBE to be found.
        return Page()->GetCheckedRadioButton(CNT_DYNATests_Page::IDC_KIND_DYNA, CNT_DYNATests_Page::IDC_KIND_CBE);
    }
};

TEST_F(DynamometerPageTest, StoredKindSurvivesReopeningWithALoadCell)
{
    Select("LC1043");
    Open();
    EXPECT_TRUE(script.Boxes().empty());
    // No kind was stored beforehand, so the page has settled on the card by itself.
    EXPECT_EQ(Kind(), "DYNA");
    EXPECT_EQ(Checked(), CNT_DYNATests_Page::IDC_KIND_DYNA);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"DYNA", "VALVE", "CBE"}));
    Picture("acquire_dynamometer");

    Press(*Page(), CNT_DYNATests_Page::IDC_KIND_VALVE);
    EXPECT_EQ(Kind(), "VALVE");
    // Power and current are recorded only along with the card, so their boxes are disabled for the
    // other kinds and come back with DYNA at the end.
    EXPECT_FALSE(Enabled(CNT_DYNATests_Page::IDC_POWER));
    Open();
    // The load cell permits all three kinds, so the stored VALVE is taken over and not reset.
    EXPECT_EQ(Checked(), CNT_DYNATests_Page::IDC_KIND_VALVE);
    EXPECT_TRUE(Enabled(CNT_DYNATests_Page::IDC_KIND_CBE));
    Press(*Page(), CNT_DYNATests_Page::IDC_KIND_CBE);
    EXPECT_EQ(Kind(), "CBE");
    Press(*Page(), CNT_DYNATests_Page::IDC_KIND_DYNA);
    EXPECT_EQ(Kind(), "DYNA");
    EXPECT_TRUE(Enabled(CNT_DYNATests_Page::IDC_CURRENT));
}

TEST_F(DynamometerPageTest, PolishedRodTransducerOrNoSensorAllowsOnlyTheCard)
{
    // Stored before the page opens, so the page finds a kind that the sensor selected next does
    // not permit.
    session->SetValue("DYNAMOMETER", "VALVE");
    // The lower-case prefix is deliberate: "pr" must be recognised as a polished rod transducer
    // just like "PR".
    Select("pr0457");
    Open();
    EXPECT_EQ(Kind(), "DYNA");
    EXPECT_EQ(Checked(), CNT_DYNATests_Page::IDC_KIND_DYNA);
    EXPECT_FALSE(Enabled(CNT_DYNATests_Page::IDC_KIND_CBE));
    // This sensor is valid, merely limited, so the kind goes back to DYNA without a message.
    EXPECT_TRUE(script.Boxes().empty());

    session->SetValue("DYNAMOMETER", "CBE");
    // Takes the sensor out of its role; the next opening finds none and therefore warns, in
    // addition to resetting CBE to DYNA.
    CSensor_Mgr::GetSensor_Mgr()->RemoveRole("DYNA");
    Open();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "NOTE:\n\nSensor not selected or defined properly.\n\nPlease, go to 'F2 - Setup', "
                                      "choose 'Sensor DYN' tab and create or select a valid sensor.");
    EXPECT_EQ(script.Boxes()[0].type & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(Kind(), "DYNA");
    EXPECT_FALSE(Enabled(CNT_DYNATests_Page::IDC_KIND_CBE));
}

TEST_F(DynamometerPageTest, OptionalChannelsFollowTheBoxesAndHideWithoutAdvancedAnalysis)
{
    Select("LC1043");
    DynAcqSettings::Get().acqCurrent = 0;
    Open();
    // Power is on by default, from the fresh settings made in SetUp; only current was switched off
    // above.
    EXPECT_EQ(Page()->IsDlgButtonChecked(CNT_DYNATests_Page::IDC_POWER), BST_CHECKED);
    EXPECT_EQ(Page()->IsDlgButtonChecked(CNT_DYNATests_Page::IDC_CURRENT), BST_UNCHECKED);
    // Changing the box sends no click by itself. The press that follows runs the handler, which
    // then reads the new state into the settings.
    Page()->CheckDlgButton(CNT_DYNATests_Page::IDC_POWER, BST_UNCHECKED);
    Press(*Page(), CNT_DYNATests_Page::IDC_POWER);
    EXPECT_EQ(DynAcqSettings::Get().acqPower, 0);
    Page()->CheckDlgButton(CNT_DYNATests_Page::IDC_CURRENT, BST_CHECKED);
    Press(*Page(), CNT_DYNATests_Page::IDC_CURRENT);
    EXPECT_EQ(DynAcqSettings::Get().acqCurrent, 1);

    // Switched on again, because the check at the end has to tell "left alone" from "switched off
    // by hiding".
    DynAcqSettings::Get().acqPower = 1;
    profile->SetAdvAnalysis(0);
    Open();
    for (int id : {CNT_DYNATests_Page::IDC_POWER, CNT_DYNATests_Page::IDC_CURRENT, CNT_DYNATests_Page::IDC_CHANNELS})
        EXPECT_FALSE(Page()->GetDlgItem(id)->IsWindowVisible()) << id;
    // Hiding the boxes changes only the display; both channels keep their settings.
    EXPECT_EQ(DynAcqSettings::Get().acqPower, 1);
    EXPECT_EQ(DynAcqSettings::Get().acqCurrent, 1);
}

// ---- the information dialogs ----

class InfoDialogTest : public SelectTestTest {
protected:
    // The data set exists in memory only, since these dialogs need no file. Its creator build date
    // is the source of the "Created With Version" line in kHead: 2011-03-04 15:20 becomes "Build:
    // Mar 04 2011 -- 15:20:00".
    void SetUp() override
    {
        SelectTestTest::SetUp();
        ASSERT_EQ(session->GetDataSet_Mgr()->CreateDataSet(), 1);
        ds = session->GetDataSet();
        ds->SetCreatorBuild(COleDateTime(2011, 3, 4, 15, 20, 0));
    }
    // Also leaves the new set in acqSet, where the test adds its sensors or channels. A second
    // call would replace that pointer.
    CTest* NewTest(const char* type, const char* subType, const char* set)
    {
        CTest* test = ds->AddNewTest(type, subType);
        test->SetInstrument("Tarnivo Model 7 (USB)");
        acqSet = test->AddNewAcqSet(set);
        return test;
    }
    // Returns its argument so that it can wrap a CreateSensor call. The zero offset 3.25 and the
    // series 1500 reappear in the texts as "Last Zero Offset" and "Pressure Rating".
    static CSensor* Calibrated(CSensor* sensor)
    {
        // Chosen for their two-decimal form, index 0 being C1: 1.875 is printed as 1.88, 0.0021 as
        // 0.00, and -12.5 fills the whole field width with -12.50.
        const double c[] = {-12.5, 1.875, 0.0021, 0, 0, 0.5};
        for (int i = 0; i < 6; ++i)
            sensor->SetCoefficient(i, c[i]);
        sensor->SetZeroOffset(3.25);
        sensor->SetSeries(1500);
        return sensor;
    }
    // Opens the dialog, presses Copy Info twice and returns what the clipboard then holds.
    std::string Copy(CAcqInfoDlg& dlg, const std::string& picture,
                     const std::function<void(CDialog&)>& check = [](CDialog&) {})
    {
        std::string copied;
        script.QueueDialog([&](CDialog& d) {
            check(d);
            // Copy Info sits on IDCANCEL in these dialogs, so the press copies and must not close,
            // which HasEnded() confirms below.
            Press(d, IDCANCEL);
            const std::string first = Clipboard::GetText();
            Press(d, IDCANCEL);
            EXPECT_FALSE(d.HasEnded());
            // The second press yields the same text as the first, so each copy is built anew and
            // not added to the one before.
            EXPECT_EQ(Clipboard::GetText(), first);
            copied = first;
            Picture(d, picture);
            Press(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        return copied;
    }

    // Belongs to the session's data set manager, as acqSet belongs to its test; neither is deleted
    // here.
    CDataSet* ds = nullptr;
    CAcqSet* acqSet = nullptr;
    // The copied lines of the coefficients Calibrated gives.
    static constexpr char kCoefficients[] = "Coefficient C1:  -12.50\nCoefficient C2:  1.88\nCoefficient C3:  0.00\n"
                                            "Coefficient C4:  0.00\nCoefficient C5:  0.00\nCoefficient C6:  0.50\n";
    // Heads each copied text in these tests, before the lines of the particular sensor class.
    static constexpr char kHead[] = "Tarnivo Model:  Tarnivo Model 7 (USB)\nCreated With Version:  Build: Mar 04 2011 -- 15:20:00\n";
};

TEST_F(InfoDialogTest, AcousticShotWithTheGunsOwnSensorHasNoTransducerData)
{
    CTest* test = NewTest("ACCOUSTIC", "SINGLESHOT", "SHOT");
    // This serial names the sensor built into the gun. The dialog shows "Not Available" in its
    // place and leaves rating and coefficients blank.
    CSensor* gun = acqSet->CreateSensor("Well Gun", "QF");
    gun->SetImplosionPulse();
    gun->SetGunSerialNo("GG-3321");
    CAcuClassSensorInfoDlg dlg;
    dlg.SetTest(test);
    dlg.SetAcqSet(acqSet);
    const std::string text = Copy(dlg, "info_acoustic_well_gun", [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_SERIAL), "Not Available");
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_RATING), "");
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_C1), "");
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_PULSE), "Implosion");
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_GUN_SERIAL), "GG-3321");
    });
    // The copied text leaves out the lines without data altogether: rating, coefficients and zero
    // offset do not appear even as empty labels.
    EXPECT_EQ(text, std::string(kHead) + "Transducer Serial No:  Not Available\nPulse Type:  Implosion\nGun Serial No:  GG-3321\n");
}

TEST_F(InfoDialogTest, AcousticShotWithATransducerListsItsCalibration)
{
    CTest* test = NewTest("ACCOUSTIC", "SINGLESHOT", "SHOT");
    CSensor* qf = Calibrated(acqSet->CreateSensor("QF2231", "QF"));
    qf->SetExplosionPulse();
    qf->SetGunSerialNo("GG-3321");
    CAcuClassSensorInfoDlg dlg;
    dlg.SetTest(test);
    dlg.SetAcqSet(acqSet);
    const std::string text = Copy(dlg, "info_acoustic", [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_C1), "-12.50");
        // The fields pad numbers to six characters, giving "  1.88", while the copied coefficient
        // lines read "1.88". The ids of the coefficient fields follow one another from IDC_C1.
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_C1 + 1), "  1.88");
        // No calibration date was set, so the field holds one blank. Together with the two blanks
        // after the label this makes the three at the end of "Performed On:" in the copied text.
        EXPECT_EQ(d.GetDlgItemText(CAcuClassSensorInfoDlg::IDC_DATE), " ");
    });
    EXPECT_EQ(text, std::string(kHead) +
                        "Transducer Serial No:  QF2231\nPressure Rating:  1500\n" + kCoefficients +
                        "Last Zero Offset:  3.25\nPerformed On:   \nPulse Type:  Explosion\nGun Serial No:  GG-3321\n");
}

TEST_F(InfoDialogTest, PolishedRodTransducerWithoutRodDiameterShowsTheRatioOne)
{
    CTest* test = NewTest("DYNAMOMETER", "DYNA", "DYNA");
    Calibrated(acqSet->CreateSensor("PR0457", "DYNA"));
    CDynClassSensorInfoDlg dlg;
    // No set is handed over: this dialog finds the transducer's set from the test itself.
    dlg.SetTest(test);
    const std::string text = Copy(dlg, "info_dynamometer_prt", [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_TYPE), "Polished Rod Transducer");
        // For this transducer the first field shows the rod ratio, 1.00 without a rod diameter,
        // and not C1. The copied text has both, the ratio on the "Polish Rod Dia" line and -12.50
        // as C1.
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_C1), "  1.00");
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_C1 + 1), "  1.88");
        // The sensor does have a zero offset of 3.25, but it is not shown for a polished rod
        // transducer, nor is it copied.
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_ZERO), "");
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_VERSION_315), "Build: Mar 04 2011 -- 15:20:00");
    });
    EXPECT_EQ(text, std::string(kHead) +
                        "Transducer Serial No:  PR0457\nTransducer Type:  Polished Rod Transducer\n"
                        "Polish Rod Dia:    1.00\n" + kCoefficients);
}

TEST_F(InfoDialogTest, LoadCellListsSixCoefficientsAndItsZero)
{
    // acqSet is now the VALVE set, the one named after the test's sub-type. The second set below
    // must not influence the result.
    CTest* test = NewTest("DYNAMOMETER", "VALVE", "VALVE");
    Calibrated(acqSet->CreateSensor("LC1043", "DYNA"));
    // A set of another name is not the valve test's transducer.
    test->AddNewAcqSet("DYNA")->CreateSensor("PR9999", "DYNA");
    CDynClassSensorInfoDlg dlg;
    dlg.SetTest(test);
    const std::string text = Copy(dlg, "info_dynamometer_load_cell", [](CDialog& d) {
        // With a load cell the first field really is C1, and the zero offset appears too, both
        // missing for the polished rod transducer.
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_C1), "-12.50");
        EXPECT_EQ(d.GetDlgItemText(CDynClassSensorInfoDlg::IDC_ZERO), "  3.25");
    });
    EXPECT_EQ(text, std::string(kHead) +
                        "Transducer Serial No:  LC1043\nTransducer Type:  Load Cell Transducer\n" + kCoefficients +
                        "Last Zero Offset:  3.25\nPerformed On:   \n");
}

TEST_F(InfoDialogTest, GeneralAcquisitionChannelsWithAndWithoutConversion)
{
    CTest* test = NewTest("GEN_DATA_ACQ", "GDA", "GDA");
    CChannel* raw = acqSet->AddChannel(0, "Tubing", 10.0, 1.0, 1.0, 1.0);
    raw->SetLabel("Channel A1");
    raw->SetSignalUnits("V");
    CChannel* eng = acqSet->AddChannel(1, "Casing", 10.0, 1.0, 1.0, 1.0);
    eng->SetLabel("Channel A2");
    eng->SetSignalUnits("mV/V");
    // Decides whether the conversion columns are filled. The first channel leaves it off and gets
    // dashes there.
    eng->SetUseEngUnits(true);
    eng->SetCoefficient(0, 1.5);
    eng->SetCoefficient(1, 250.0);
    // Lies exactly between two printed values and comes out as -0.12, the even neighbour, not as
    // -0.13.
    eng->SetCoefficient(2, -0.125);
    eng->SetEngUnits("psi");
    eng->SetCalOffset(-2.0);
    CGDAAcqInfoDlg dlg;
    dlg.SetTest(test);
    dlg.SetAcqSet(acqSet);
    const std::string text = Copy(dlg, "info_gda", [](CDialog& d) {
        CListCtrl& list = static_cast<CGDAAcqInfoDlg&>(d).GetChannelList();
        ASSERT_EQ(list.GetItemCount(), 2);
        // Columns 3 to 7 are C1, C2, C3, the real unit and the offset; the first three always
        // describe the channel itself.
        for (int c = 3; c < 8; ++c)
            EXPECT_EQ(list.GetItemText(0, c), "-------") << c;
        EXPECT_EQ(list.GetItemText(1, 6), "psi");
    });
    // Each channel line ends with a comma and a blank before the line break, unlike the heading
    // line.
    EXPECT_EQ(text, std::string(kHead) +
                        "A/D Channel, Name, Unit, C1, C2, C3, Real Unit, Offset\n"
                        "Channel A1, Tubing, V, -------, -------, -------, -------, -------, \n"
                        "Channel A2, Casing, mV/V, 1.50, 250.00, -0.12, psi, -2.00, \n");
}

TEST_F(InfoDialogTest, PlungerLiftWithOnlyACasingTransducer)
{
    CTest* test = NewTest("PLUNGER_LIFT", "PLIFT", "PLIFT");
    // Only the casing role is filled. The tubing half of the dialog stays blank, and its section
    // is missing from the copied text.
    CSensor* casing = acqSet->CreateSensor2("QF7710", "PLIFTCAS");
    // Differs from the 3.25 that Calibrated sets, so the 0.75 in the dialog shows that the field
    // zero offset is the one used here.
    Calibrated(casing)->SetFieldZeroOffset(0.75);
    casing->SetGunSerialNo("GG-0042");
    CPLIFTAcqInfoDlg dlg;
    dlg.SetTest(test);
    dlg.SetAcqSet(acqSet);
    const std::string text = Copy(dlg, "info_plunger_lift", [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CPLIFTAcqInfoDlg::kTubing.serial), "");
        EXPECT_EQ(d.GetDlgItemText(CPLIFTAcqInfoDlg::kCasing.serial), "QF7710");
        EXPECT_EQ(d.GetDlgItemText(CPLIFTAcqInfoDlg::kCasing.zero), "  0.75");
        // The gun's serial number is shown in the dialog but is not part of the copied text
        // checked below.
        EXPECT_EQ(d.GetDlgItemText(CPLIFTAcqInfoDlg::IDC_GUN_SERIAL), "GG-0042");
    });
    EXPECT_EQ(text, std::string(kHead) +
                        "\nCasing Sensor Information\nTransducer Serial No:  QF7710\nPressure Rating:  1500\n" +
                        kCoefficients + "Last Zero Offset:  0.75\nPerformed On:   \n");
}

TEST_F(InfoDialogTest, WithoutATestNothingIsFilledOrCopied)
{
    (void)Clipboard::SetText("kept");
    CAcqInfoDlg dlg;
    // The text can be built without opening the dialog, and without a test not even the heading
    // lines are given.
    EXPECT_EQ(dlg.BuildInfoText(), "");
    CTest* test = NewTest("DRAV", "DRAV", "DRAV");
    dlg.SetTest(test);
    // With a test but no set handed over, the plain dialog adds nothing to the two heading lines.
    EXPECT_EQ(dlg.BuildInfoText(), kHead);
}
