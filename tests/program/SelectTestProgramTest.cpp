// The Select Test step in the running program: the sheets the view makes for each mode, the
// module the acoustic page sets for Acquire Data, and a double click that analyses a test.
#include "ProgramTestUtil.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CBase_Page.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/shell/SheetRegistry.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/selecttest/CNT_SelTest_PropSht.h"
#include "selection/selecttest/CRM_SelTest_PropSht.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace programtest;

namespace {

// The tests drive a started program through its key commands and read the outcome from the sheet
// in the frame's view. Each one builds its own StartedProgram, sets the module flags in the
// profile before a select-test sheet is made, and finishes with ExitInstance. The session, profile
// and sheet registry are reached through static calls, so a test sets every flag its expected tabs
// depend on.
const QDate kDay(2026, 6, 1);

// A null sheet yields an empty list because the loop condition tests the pointer first, so a sheet
// that was not made shows up as a failed comparison instead of a crash.
std::vector<std::string> Tabs(CBasePropertySheet* sheet)
{
    std::vector<std::string> out;
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        out.push_back(sheet->GetPage(i)->GetCaption());
    return out;
}

// A type of its own lets the test recognise by dynamic_cast that the view built its sheet from the
// registered factory.
class AcquisitionSheet : public CBasePropertySheet {
public:
    AcquisitionSheet(CWnd* parent, UINT page) : CBasePropertySheet(std::string("Acoustic shot"), parent, page)
    {
        AddPage(new CBase_Page);
    }
};

} // namespace

TEST(SelectTestProgram, AcquireModeShowsTheChosenModulesAndTheAcousticPageLeadsToItsSheet)
{
    StartedProgram run("seltest_acquire", {}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // With the flags 1, 0, 1, 1 the sheet must show three tabs, and the dynamometer one is the tab
    // left out.
    profile->SetShowAcousticModule(1);
    profile->SetShowDynModule(0);
    profile->SetShowPowerModule(1);
    profile->SetShowGdaModule(1);
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    // The key commands are numbered consecutively from F2, so +2 is F4. The same step is reached
    // with +1 in recall mode, and Shown() gives 2 here and 1 there.
    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test
    ASSERT_EQ(Shown(), 2);
    CBasePropertySheet* sheet = frame->GetView()->GetSheet();
    ASSERT_NE(dynamic_cast<CNT_SelTest_PropSht*>(sheet), nullptr);
    EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Acoustic", "Power/Current", "GDA"}));
    EXPECT_EQ(session->GetModule(), "ACCOUSTIC");

    SheetRegistry::Add("CAcuModuleAcqSheet",
                       [](CWnd* parent, UINT page) { return std::make_unique<AcquisitionSheet>(parent, page); });
    // Queued before the key is sent, because the box opens while the command is still being
    // handled.
    run.script.QueueAnswer(IDNO);  // the no-instrument box
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data
    EXPECT_EQ(Shown(), 3);
    EXPECT_NE(dynamic_cast<AcquisitionSheet*>(frame->GetView()->GetSheet()), nullptr);
    // The entry does not belong to `run`, so it is removed by hand. The checks since Add are
    // EXPECTs, which do not return early and so cannot skip this line.
    SheetRegistry::Remove("CAcuModuleAcqSheet");
    run.app->ExitInstance();
}

TEST(SelectTestProgram, RecallDoubleClickAnalysesTheDynamometerTest)
{
    StartedProgram run("seltest_recall", {"/recall"}, kDay);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetShowAcousticModule(0);
    profile->SetShowDynModule(1);

    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
    // A manager separate from the session's writes the file, so OpenDataSet below has to load the
    // tests from disk.
    CDataSet_Mgr writer;
    ASSERT_EQ(writer.CreateDataSet(), 1);
    CDataSet* ds = writer.GetDataSet();
    auto record = std::make_unique<CWellData>();
    record->m_strWellName = "Hawk 7";
    ds->SetWellData(std::move(record));
    ds->SetName("Hawk 7");
    // VALVE is stored before DYNA, the reverse of the order expected in the list, so row 0 proves
    // the grouping and not the order of storage.
    for (const char* subType : {"VALVE", "DYNA"}) {
        CTest* test = ds->AddNewTest("DYNAMOMETER", subType);
        test->SetDescription(std::string("Stored ") + subType);
        test->AddNewAcqSet(subType)->CreateSensor("LC1043", "DYNA");
    }
    ASSERT_EQ(writer.StoreNewDataSet(ds, ws, "MyWells", "Hawk 7"), "Hawk 7.001");
    // OpenDataSet takes no arguments: the group, file name and index must be set first.
    ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    session->GetDataSet_Mgr()->SetFileName("Hawk 7.001");
    session->GetDataSet_Mgr()->SetFileIndex(1);
    ASSERT_EQ(session->OpenDataSet(), 1);

    Command(frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Select Test
    ASSERT_EQ(Shown(), 1);
    CBasePropertySheet* sheet = frame->GetView()->GetSheet();
    ASSERT_NE(dynamic_cast<CRM_SelTest_PropSht*>(sheet), nullptr);
    auto* page = dynamic_cast<CBase_SelectTests_Page*>(sheet->GetActivePage());
    ASSERT_NE(page, nullptr);
    QTreeWidget* list = page->GetTestList().Tree();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Grouped: the card first, then the valve test.
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    // Item rectangles are in viewport coordinates, so the clicks go to the viewport and not to the
    // tree itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // Delivers what the double click posted before Shown() is read; further passes also handle
    // messages posted by the earlier ones.
    for (int i = 0; i < 3; ++i)
        PumpPostedMessages();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(session->GetModule(), "DYNAMOMETER");
    ASSERT_NE(session->GetTest("DYNAMOMETER"), nullptr);
    // Both stored tests share the DYNAMOMETER module, so only the description tells that the card
    // was opened and not the valve test.
    EXPECT_EQ(session->GetTest("DYNAMOMETER")->GetDescription(), "Stored DYNA");
    run.app->ExitInstance();
}

// The series and plunger-lift modules add their pages at start-up: each tab is in both select-test sheets
// exactly when its preference is on, in tab order.
TEST(SelectTestProgram, TheSeriesTabsFollowTheirPreferences)
{
    StartedProgram run("seltest_series", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    profile->SetShowAcousticModule(1);
    profile->SetShowDynModule(0);
    profile->SetShowPowerModule(0);
    profile->SetShowGdaModule(0);
    // Three flags give eight combinations, each checked on two sheets. The other modules stay
    // fixed, with only the acoustic one on.
    for (int drav : {0, 1})
        for (int llt : {0, 1})
            for (int plift : {0, 1}) {
                profile->SetShowDravModule(drav);
                profile->SetShowLltModule(llt);
                profile->SetShowPlungerLiftModule(plift);
                // Built in tab order, which differs from the loop order: drav 1, llt 0, plift 1
                // gives Acoustic, Pressure Transient, Plunger Lift, and a failure prints "101".
                std::vector<std::string> expected{"Acoustic"};
                if (llt)
                    expected.push_back("Liq. Level Tracking");
                if (drav)
                    expected.push_back("Pressure Transient");
                if (plift)
                    expected.push_back("Plunger Lift");
                for (const char* name : {"CRM_SelTest_PropSht", "CNT_SelTest_PropSht"}) {
                    const std::unique_ptr<CBasePropertySheet> sheet = SheetRegistry::Make(name, nullptr, 0);
                    EXPECT_EQ(Tabs(sheet.get()), expected) << name << " " << drav << llt << plift;
                }
            }
    run.app->ExitInstance();
}

