// The session: its maps and title, base well files and data sets opened, saved and closed
// through it with the well-data catalogue following the current record, the save-busy
// event, and the analysis child it starts and ends.
#include "UnsavableAnalysis.h"
#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "framework/data/DataFramework.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CProcess.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const char kWellFilePrompt[] = "Note: Data has been modified!\n\nSave Base Well File data before proceding?";
const char kOpenFailed[] = "CBaseDataSetDlg::OnOK: Unable to Open Data Set.";

// Gives each test a workspace of its own with the group folder MyWells, a catalogue and a session
// set to that group. Boxes and dialogs go to script, which records them and hands back the queued
// answers, so no test waits for a user.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The framework comes first and the session after the catalogue. TearDown undoes this in
        // reverse, so the session can still reach the catalogue while it closes.
        InitDataFramework();
        catalogue = CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        ws = testsupport::FreshDir(std::string("session_") +
                                   testsupport::TestName()) + "/";
        ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
        session = std::make_unique<CSession_Mgr>();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
    }
    void TearDown() override
    {
        session.reset();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }
    std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(path, bytes)) << path;
        return bytes;
    }
    // True when the catalogue writes through to the record.
    bool CatalogueBoundTo(CWellData* wd)
    {
        // Binding is tested by writing: the text probe goes in through the catalogue and must
        // appear in the record's own field. The old name is then put back directly. A record
        // already named probe would pass without being bound.
        const std::string before = wd->m_strWellName;
        catalogue->WELLNAME->SetText("probe");
        const bool bound = wd->m_strWellName == "probe";
        wd->m_strWellName = before;
        // The probe may have marked the group as modified, which would make a later open or close
        // ask about saving. This also drops a flag set before the call, so call the helper before
        // making an edit that is to stay pending.
        catalogue->GetGroup()->SetModified(0);
        return bound;
    }
    // Acquire mode: a new base well file "Hawk 7" and a first data set "Hawk 7.001" with it.
    void AcquireDataSet()
    {
        ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
        session->NewDataSet(false);
        ASSERT_NE(session->GetDataSet(), nullptr);
        ASSERT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.001");
    }
    std::string DataSetFile() const { return ws + "MyWells/Hawk 7.001"; }
    std::string WellFile() const { return ws + "MyWells/Hawk 7.bwf"; }

    UiScript script;
    CWellDataDO_Mgr* catalogue = nullptr;
    std::string ws;
    std::unique_ptr<CSession_Mgr> session;
};

// The module, the tests and the values are kept apart; the last two are maps looked up by module
// key. ClearModule empties them and sets the reanalyse count back to 0.
TEST_F(SessionTest, MapsAndModule)
{
    CSession_Mgr& s = *session;
    EXPECT_FALSE(s.HasModule());
    s.SetModule("DYNAMOMETER");
    EXPECT_EQ(s.GetModule(), "DYNAMOMETER");
    s.SetModule(nullptr);
    EXPECT_FALSE(s.HasModule());

    // On the stack, because the session keeps a pointer to the test without owning it. ClearModule
    // drops the pointer before the test goes out of scope.
    CTest test("DYNAMOMETER", "DYNA");
    s.SetModule("DYNAMOMETER");
    s.SetTest("DYNAMOMETER", &test);
    s.SetValue("DYNAMOMETER", "DYNA");
    EXPECT_EQ(s.GetTest("DYNAMOMETER"), &test);
    EXPECT_EQ(s.GetTest("dynamometer"), nullptr);  // keys keep their case
    std::string subType;
    EXPECT_TRUE(s.LookupValue("DYNAMOMETER", subType));
    EXPECT_EQ(subType, "DYNA");
    EXPECT_FALSE(s.LookupValue("POWER", subType));
    // No data set, and the test belongs to none.
    EXPECT_FALSE(s.HasTest());

    s.SetChanged();
    EXPECT_EQ(s.GetReanalyze(), 1);
    s.ClearModule();
    EXPECT_EQ(s.GetReanalyze(), 0);
    EXPECT_FALSE(s.HasModule());
    EXPECT_EQ(s.GetTest("DYNAMOMETER"), nullptr);
    EXPECT_FALSE(s.LookupValue("DYNAMOMETER", subType));

    s.SetAppFolder("/opt/brindlemark/bin/brindlemark");
    EXPECT_EQ(s.GetAppFolder(), "/opt/brindlemark/bin/");
    s.SetAppFolder("brindlemark");
    EXPECT_EQ(s.GetAppFolder(), "");
}

// Before the group is marked modified a call counts nothing. Once it is, two calls add one each,
// since counting does not clear the flag.
TEST_F(SessionTest, ReanalyseCountFollowsCatalogueChanges)
{
    session->CountWellDataChange();
    EXPECT_EQ(session->GetReanalyze(), 0);
    catalogue->GetGroup()->SetModified(1);
    session->CountWellDataChange();
    session->CountWellDataChange();
    EXPECT_EQ(session->GetReanalyze(), 2);
    session->ClearReanalyze();
    EXPECT_EQ(session->GetReanalyze(), 0);
}

// For a dynamometer or power test the name depends on key and sub type together; DRAV has its name
// with a sub type like ANYTHING too. Both parts are case sensitive, and a pair that does not match
// gives empty text, as POWER with DYNA does.
TEST_F(SessionTest, DisplayNames)
{
    struct Case {
        const char* key;
        const char* subType;
        const char* name;
    };
    const Case cases[] = {
        {"DYNAMOMETER", "DYNA", "Surface Card"}, {"DYNAMOMETER", "VALVE", "Valve"},
        {"DYNAMOMETER", "CBE", "Counterbalance Effect"}, {"POWER", "POWER", "Power"},
        {"POWER", "CURRENT", "Current"}, {"ACCOUSTIC", "SINGLESHOT", "Shot Trace"},
        {"GEN_DATA_ACQ", "GDA", "General Data"}, {"DRAV", "ANYTHING", "Pressure Transient"},
        {"LIQLEVTRACK", "LLT", "Liquid Level Tracking"}, {"PLUNGER_LIFT", "", "Plunger Lift"},
        {"DYNAMOMETER", "dyna", ""}, {"POWER", "DYNA", ""}, {"drav", "DRAV", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSession_Mgr::GetTestDisplayName(c.key, c.subType), c.name) << c.key << "/" << c.subType;
}

// The title is built from parts with fixed spacing, and the spaces stay when a part is empty; that
// is why several expected texts end in blanks. In acquire mode the name comes from the base well
// file, in recall mode from the data set.
TEST_F(SessionTest, Title)
{
    // Nothing open: both places show "*".
    EXPECT_EQ(session->GetTitle(), "KOV  -  * : *    ");

    ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
    EXPECT_EQ(session->GetTitle(), "KOV  -  MyWells : Hawk 7    ");

    CTest dyna("DYNAMOMETER", "DYNA");
    dyna.SetDescription("after workover");
    // The title shows this as month, day and two-digit year with a 24-hour clock: 5 March 2024
    // becomes 03/05/24.
    dyna.SetTestTime(CTime(2024, 3, 5, 14, 7, 9));
    session->SetModule("DYNAMOMETER");
    session->SetTest("DYNAMOMETER", &dyna);
    EXPECT_EQ(session->GetTitle(),
              "KOV  -  MyWells : Hawk 7  <Surface Card>  acq-[03/05/24 14:07:09]  after workover");

    CTest drav("DRAV", "WHATEVER");
    drav.SetTestTime(CTime(2024, 3, 5, 14, 7, 9));
    session->SetModule("DRAV");
    session->SetTest("DRAV", &drav);
    EXPECT_EQ(session->GetTitle(), "KOV  -  MyWells : Hawk 7  <Pressure Transient>  acq-[03/05/24 14:07:09]  ");

    // Recall mode names the data set, and without one shows "*".
    session->ClearModule();
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
    EXPECT_EQ(session->GetTitle(), "KOV  -  * : *    ");
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kAcquireMode);
    // Made in acquire mode, where the new data set goes with the open base well file. The recall
    // title then shows Hawk 7 without a file number.
    session->NewDataSet(false);
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
    EXPECT_EQ(session->GetTitle(), "KOV  -  MyWells : Hawk 7    ");

    int asked = 0;
    session->SetTitleListener([&asked] { ++asked; });
    session->UpdateTitle();
    EXPECT_EQ(asked, 1);
}

// When the current well record changes, the catalogue has to be bound to the new one. If it stayed
// on the old record, edits would go into an object that is gone. The test follows the binding
// through new, reopen, copy and a failed open.
TEST_F(SessionTest, WellFilesBindTheCatalogue)
{
    ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
    CWellData* wd = session->GetWellData();
    ASSERT_NE(wd, nullptr);
    EXPECT_EQ(wd, session->GetBWF_Mgr()->GetWellData());
    EXPECT_TRUE(files::Exists(WellFile()));
    EXPECT_TRUE(CatalogueBoundTo(wd));

    // An edit through the catalogue is saved on Yes.
    catalogue->LEASE->SetText("North 40");
    catalogue->LEASE->SetModified(1);  // as the bound control does on a commit
    script.QueueAnswer(IDYES);
    // Hawk 7 is opened again under its current name. The lease read back shows that the edit was
    // saved before the old record was dropped.
    ASSERT_EQ(session->OpenWellFile(), 1);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kWellFilePrompt});
    ASSERT_NE(session->GetWellData(), nullptr);
    EXPECT_EQ(session->GetWellData()->m_strLease, "North 40");
    EXPECT_TRUE(CatalogueBoundTo(session->GetWellData()));
    EXPECT_FALSE(catalogue->GetGroup()->IsModified());

    // No: nothing saved, the modification forgotten.
    catalogue->LEASE->SetText("South 40");
    catalogue->LEASE->SetModified(1);
    script.QueueAnswer(IDNO);
    // Hawk 8 is made from Hawk 7 as it stands on disk. The lease is therefore still North 40, the
    // refused South 40 being neither saved nor carried over, and the well name follows the new
    // file.
    ASSERT_EQ(session->NewWellFileFrom("Hawk 8", "MyWells", "Hawk 7"), 1);
    EXPECT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_EQ(session->GetWellData()->m_strLease, "North 40");
    EXPECT_EQ(session->GetWellData()->m_strWellName, "Hawk 8");
    EXPECT_TRUE(files::Exists(ws + "MyWells/Hawk 8.bwf"));
    EXPECT_FALSE(catalogue->GetGroup()->IsModified());

    // A file that is not there: no record, the catalogue bound to none.
    session->GetBWF_Mgr()->SetFileName("Nobody");
    // OwnsStorage is the sign of an unbound entry: with no record to point to, the catalogue field
    // holds its value itself.
    EXPECT_EQ(session->OpenWellFile(), 0);
    EXPECT_EQ(session->GetWellData(), nullptr);
    EXPECT_TRUE(catalogue->WELLNAME->GetDataInfo()->OwnsStorage());
}

TEST_F(SessionTest, NewDataSetKeepsAnOpenOneUnlessReplaced)
{
    AcquireDataSet();
    CDataSet* first = session->GetDataSet();
    // In acquire mode the data set and the base well file manager share one record, and the data
    // set does not own it. If both owned it, closing them would delete it twice.
    EXPECT_EQ(first->GetWellData(), session->GetBWF_Mgr()->GetWellData());
    EXPECT_FALSE(first->OwnsWellData());
    EXPECT_TRUE(first->GetCreatorBuild().GetStatus() == COleDateTime::valid);
    EXPECT_TRUE(files::Exists(DataSetFile()));

    // With false an open data set is kept: same object, and no file under the next number, 002.
    // With true it is replaced and 002 is used.
    session->NewDataSet(false);
    EXPECT_EQ(session->GetDataSet(), first);
    EXPECT_FALSE(files::Exists(ws + "MyWells/Hawk 7.002"));

    session->NewDataSet(true);
    EXPECT_EQ(session->GetDataSet_Mgr()->GetFileName(), "Hawk 7.002");
    EXPECT_TRUE(CatalogueBoundTo(session->GetWellData()));
}

TEST_F(SessionTest, SavingInAcquireModeWritesBothFilesInRecallOnlyTheDataSet)
{
    AcquireDataSet();
    auto* test = new CTest("DYNAMOMETER", "DYNA");
    // Written straight into the record before AddTest. Finding it in both files afterwards shows
    // that AddTest saves as well as adds.
    session->GetWellData()->m_strLease = "Acquired";
    ASSERT_EQ(session->AddTest("DYNAMOMETER", test), 1);
    EXPECT_EQ(session->GetTest("DYNAMOMETER"), test);
    EXPECT_EQ(test->GetDataSet(), session->GetDataSet());
    EXPECT_NE(test->GetTestTime().GetTime(), 0);

    // Both files carry the record.
    CBWF_Mgr reader;
    std::unique_ptr<CWellData> stored = reader.LoadWellData(ws, "MyWells", "Hawk 7");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_strLease, "Acquired");
    CDataSet_Mgr dsReader;
    std::unique_ptr<CDataSet> ds = dsReader.LoadDataSet(ws, "MyWells", "Hawk 7.001");
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->GetTestCount(), 1);
    EXPECT_EQ(ds->GetWellData()->m_strLease, "Acquired");

    // Recall mode: the data set opened by name, saved, and the base well file left alone.
    ASSERT_EQ(session->CloseAll(), 1);
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
    session->GetDataSet_Mgr()->SetFileName("Hawk 7.001");
    ASSERT_EQ(session->OpenDataSet(), 1);
    ASSERT_NE(session->GetWellData(), nullptr);
    // In recall mode the current record is the one stored in the data set, not the base well
    // file's. That is why a save here must leave the well file's bytes alone.
    EXPECT_EQ(session->GetWellData(), session->GetDataSet()->GetWellData());
    EXPECT_TRUE(CatalogueBoundTo(session->GetWellData()));
    session->GetWellData()->m_strLease = "Recalled";
    const std::string wellFileBefore = Read(WellFile());
    ASSERT_EQ(session->SaveDataSet(), 1);
    EXPECT_EQ(Read(WellFile()), wellFileBefore);
    ds = dsReader.LoadDataSet(ws, "MyWells", "Hawk 7.001");
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->GetWellData()->m_strLease, "Recalled");

    // Closing leaves no record and unbinds the catalogue from the one that went.
    ASSERT_EQ(session->CloseDataSet(), 1);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetWellData(), nullptr);
    EXPECT_TRUE(catalogue->WELLNAME->GetDataInfo()->OwnsStorage());
}

TEST_F(SessionTest, SaveWaitsForTheSaveBusyEvent)
{
    AcquireDataSet();
    const std::string before = Read(DataSetFile());
    session->GetDataSet()->SetDescription("second save");

    // Another writer holds the event: after the wait nothing is written.
    CEvent busy(true, false, CSession_Mgr::kSaveBusyEventName);
    ASSERT_TRUE(busy.AlreadyExisted());
    ASSERT_TRUE(busy.Lock(0));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session->SaveDataSet(), 0);
    // The lower bound shows that the save waited for the event and did not give up at once; 2900
    // leaves a little room in the time measured.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_EQ(Read(DataSetFile()), before);

    // The writer finishes while the save waits: the save goes ahead and frees the event again.
    std::thread writer([&busy] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        busy.SetEvent();
    });
    EXPECT_EQ(session->SaveDataSet(), 1);
    writer.join();
    EXPECT_NE(Read(DataSetFile()), before);
    // The event can be taken at once only if the save released it.
    EXPECT_TRUE(busy.Lock(0));
    busy.SetEvent();
}

TEST_F(SessionTest, SaveWithProgressShowsTheNote)
{
    AcquireDataSet();
    EXPECT_EQ(session->SaveDataSetWithProgress(), 1);
    EXPECT_EQ(script.Dialogs(), std::vector<int>{266});
}

TEST_F(SessionTest, OpenDataSetPathLooksInTheWorkspaceGroup)
{
    AcquireDataSet();
    ASSERT_EQ(session->CloseAll(), 1);
    // The group is cleared so that MyWells can only come from the path.
    session->GetWS_Mgr()->SetGroup("");
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);

    // The folder outside the workspace only names the group.
    ASSERT_EQ(session->OpenDataSetPath("/somewhere/else/MyWells/Hawk 7.001"), 1);
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "MyWells");
    EXPECT_EQ(session->GetDataSet_Mgr()->GetGroup(), "MyWells");
    EXPECT_TRUE(script.BoxTexts().empty());
    EXPECT_TRUE(CatalogueBoundTo(session->GetWellData()));

    // No such file, no such group, a relative path, and .. where the group should be. The third is
    // refused although the workspace does hold MyWells/Hawk 7.001. Each attempt shows one box, and
    // after the first the data set opened before is gone.
    for (const char* bad : {"/somewhere/else/MyWells/Hawk 9.001", "/somewhere/Other/Hawk 7.001", "MyWells/Hawk 7.001",
                            "/a/../Hawk 7.001"}) {
        EXPECT_EQ(session->OpenDataSetPath(bad), 0) << bad;
        EXPECT_EQ(session->GetDataSet(), nullptr) << bad;
    }
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>(4, kOpenFailed));
}

TEST_F(SessionTest, ReloadKeepsTheRecordAndTheMappedTests)
{
    AcquireDataSet();
    ASSERT_EQ(session->AddTest("DYNAMOMETER", new CTest("DYNAMOMETER", "DYNA")), 1);
    ASSERT_EQ(session->CloseAll(), 1);
    session->GetMode_Mgr()->SetMode(CMode_Mgr::kRecallMode);
    session->GetDataSet_Mgr()->SetFileName("Hawk 7.001");
    ASSERT_EQ(session->OpenDataSet(), 1);
    session->SetModule("DYNAMOMETER");
    session->SetTest("DYNAMOMETER", session->GetDataSet()->GetTest(0));
    CWellData* wd = session->GetWellData();
    wd->m_strLease = "edited, not saved";

    // Reads the file again but keeps the unsaved edit: the old record moves over to the new data
    // set. The mapped test cannot be kept that way, because it belonged to the old data set, so
    // the map has to be pointed to its counterpart in the new one.
    ASSERT_EQ(session->ReloadDataSet(), 1);
    // The record in memory replaces the one read, and the data set now owns it.
    EXPECT_EQ(session->GetWellData(), wd);
    EXPECT_EQ(session->GetDataSet()->GetWellData(), wd);
    EXPECT_TRUE(session->GetDataSet()->OwnsWellData());
    EXPECT_EQ(wd->m_strLease, "edited, not saved");
    EXPECT_TRUE(CatalogueBoundTo(wd));
    // The mapped test is the reloaded data set's.
    ASSERT_NE(session->GetTest("DYNAMOMETER"), nullptr);
    EXPECT_EQ(session->GetTest("DYNAMOMETER"), session->GetDataSet()->GetTest(0));
    EXPECT_TRUE(session->HasTest());

    // The file gone: no data set, and nothing points at what went with it.
    ASSERT_TRUE(files::Delete(DataSetFile()));
    EXPECT_EQ(session->ReloadDataSet(), 0);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetWellData(), nullptr);
    EXPECT_EQ(session->GetTest("DYNAMOMETER"), nullptr);
    EXPECT_TRUE(catalogue->WELLNAME->GetDataInfo()->OwnsStorage());
}

TEST_F(SessionTest, OpeningAnotherWellFileClosesTheDataSetThatHoldsItsRecord)
{
    // The data set uses the record of Hawk 7, which goes when another base well file becomes
    // current. The data set therefore has to be closed with it, and its mapped test forgotten.
    AcquireDataSet();
    ASSERT_EQ(session->AddTest("DYNAMOMETER", new CTest("DYNAMOMETER", "DYNA")), 1);
    ASSERT_EQ(session->NewWellFile("Hawk 8"), 1);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetTest("DYNAMOMETER"), nullptr);
}

TEST_F(SessionTest, CloseAllRunsTheModuleShutdownAndDoesNotAskAboutTheDataSet)
{
    AcquireDataSet();
    int shutdowns = 0;
    // Counts calls, so the shutdown is shown to run once and not again for the data set and the
    // well file in turn.
    session->SetCloseAllHook([&shutdowns] { ++shutdowns; });
    session->SetModule("DYNAMOMETER");
    ASSERT_EQ(session->CloseAll(), 1);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetBWF_Mgr()->GetWellData(), nullptr);
    EXPECT_FALSE(session->HasModule());
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST_F(SessionTest, WorkspaceLoadingReachesTheConfigurationAndTheCatalogue)
{
    EXPECT_NE(session->GetGDACfg(), nullptr);
    CProfileFile profile(ws + "profile.ini");
    profile.WriteProfileString(CWS_Mgr::kSection, "WorkSpace", ws);
    session->GetWS_Mgr()->LoadSettings(profile);
    EXPECT_EQ(catalogue->GetWorkspaceFolder(), session->GetWS_Mgr()->GetWorkSpace());
}

// ---- the analysis child ----

TEST_F(SessionTest, ChildArgumentsAndTheCopyItMayDelete)
{
    // The arguments are a list handed over as they are, so the blank and the quotes in the path
    // need no escaping.
    EXPECT_EQ(CSession_Mgr::AnalysisChildArguments("/w/My Wells/Hawk \"7\".001.tmp", "DYNAMOMETER", 3),
              (std::vector<std::string>{"/analyze=/w/My Wells/Hawk \"7\".001.tmp", "/cleanup", "/module=DYNAMOMETER",
                                        "/test=3"}));

    AcquireDataSet();
    EXPECT_EQ(session->GetAnalysisCopyPath(), DataSetFile() + ".tmp");
    struct Case {
        std::string path;
        bool mayDelete;
    };
    // The rule is workspace, one group folder, then a name before .tmp, with no .. on the way. The
    // path is judged without the file having to exist: Other/Hawk 2.003.tmp is accepted though
    // this test makes no such folder.
    const Case cases[] = {
        {DataSetFile() + ".tmp", true},
        {ws + "Other/Hawk 2.003.tmp", true},
        {DataSetFile(), false},                          // the data set itself
        {WellFile(), false},
        {ws + "MyWells/.tmp", false},
        {ws + "Hawk 7.001.tmp", false},                  // not in a group
        {ws + "MyWells/sub/Hawk 7.001.tmp", false},      // deeper
        {"/etc/MyWells/passwd.tmp", false},              // outside the workspace
        {ws + "MyWells/../MyWells/Hawk 7.001.tmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(session->IsAnalysisCopyPath(c.path), c.mayDelete) << c.path;
}

TEST_F(SessionTest, LaunchWritesTheCopyWithTheTestAndLeavesTheDataSetAsItWas)
{
    AcquireDataSet();
    ASSERT_EQ(session->AddTest("POWER", new CTest("POWER", "POWER")), 1);
    const std::string before = Read(DataSetFile());

    // A program that cannot be started: the copy is written all the same.
    auto* test = new CTest("DYNAMOMETER", "DYNA");
    session->SetProgramPath(ws + "no-such-program");
    CProcess process;
    EXPECT_FALSE(session->LaunchAnalysisChild("DYNAMOMETER", test, process));
    EXPECT_EQ(session->GetDataSet()->GetTestCount(), 1);
    EXPECT_EQ(test->GetDataSet(), nullptr);
    EXPECT_EQ(Read(DataSetFile()), before);
    CDataSet_Mgr reader;
    // The copy holds the stored POWER test at index 0 and the launched one at index 1, while the
    // data set in memory still counts 1.
    std::unique_ptr<CDataSet> copy = reader.LoadDataSet(ws, "MyWells", "Hawk 7.001.tmp");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetTestCount(), 2);
    EXPECT_EQ(copy->GetTest(1)->GetType(), "DYNAMOMETER");
    delete test;

    // A test the data set holds already stays in it.
    CTest* stored = session->GetDataSet()->GetTest(0);
    CProcess again;
    EXPECT_FALSE(session->LaunchAnalysisChild("POWER", stored, again));
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(stored), 0);
}

// A data set whose next saves fail (the cause chosen by the test), with its record modified.
class FailedSaveTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        AcquireDataSet();
        {
            // While savable exists the unsavable test can be written, so this one save works and
            // gives the files that later checks compare against. From the end of the block on,
            // saves fail.
            const apptest::SavableAgain savable;
            apptest::AddUnsavableTest(*session->GetDataSet());
            ASSERT_EQ(session->SaveDataSet(), 1);
        }
        savedDataSet = Read(DataSetFile());
        savedWellFile = Read(WellFile());
        apptest::SetStoreFailure(std::make_exception_ptr(std::bad_alloc()));
        session->GetWellData()->m_strWellName = "Hawk 7 edited";
        catalogue->GetGroup()->SetModified(1);  // as an edit on a well-data page leaves it
    }
    void TearDown() override
    {
        // The failure is set through a free function and not held by the fixture, so it has to be
        // cleared before another test runs.
        apptest::SetStoreFailure(nullptr);
        SessionTest::TearDown();
    }
    // Work kept: the flag still set, the record on screen, both old files whole, no temporary.
    void ExpectNothingLost(CDataSet* dataSet)
    {
        EXPECT_TRUE(catalogue->GetGroup()->IsModified());
        EXPECT_EQ(session->GetDataSet(), dataSet);
        ASSERT_NE(session->GetWellData(), nullptr);
        EXPECT_EQ(session->GetWellData()->m_strWellName, "Hawk 7 edited");
        EXPECT_EQ(Read(DataSetFile()), savedDataSet);
        EXPECT_EQ(Read(WellFile()), savedWellFile);
        // The complete list is compared, so a temporary file left by a failed save is noticed.
        EXPECT_EQ(files::ListFiles(ws + "MyWells", "*"), (std::vector<std::string>{"Hawk 7.001", "Hawk 7.bwf"}));
    }
    std::string SaveFailed(const char* fileName, const char* cause)
    {
        return text::Format(CSession_Mgr::kSaveFailedFormat, fileName, cause);
    }
    std::string savedDataSet;
    std::string savedWellFile;
};

TEST_F(FailedSaveTest, KeepsTheWorkAndNamesTheFileAndTheCause)
{
    CDataSet* dataSet = session->GetDataSet();
    const struct {
        std::exception_ptr failure;
        const char* cause;
    } kFailures[] = {
        {std::make_exception_ptr(std::bad_alloc()), "there is not enough memory"},
        {std::make_exception_ptr(CFileException(CFileException::diskFull, ENOSPC, DataSetFile())), "the disk is full"},
        {std::make_exception_ptr(CFileException(CFileException::accessDenied, EACCES, DataSetFile())),
         "access was denied (the file or its folder may not be written)"},
    };
    for (const auto& [failure, cause] : kFailures) {
        apptest::SetStoreFailure(failure);
        // The innermost script takes the boxes, so each round sees just its own message.
        UiScript boxes;
        EXPECT_EQ(session->SaveDataSet(), 0) << cause;
        EXPECT_EQ(boxes.BoxTexts(), std::vector<std::string>{SaveFailed("Hawk 7.001", cause)});
        ExpectNothingLost(dataSet);
    }
    // No "saved" note after a failure.
    EXPECT_EQ(session->SaveDataSetWithProgress(), 0);
    EXPECT_TRUE(script.Dialogs().empty());
    ExpectNothingLost(dataSet);

    // The save-busy event came back after each failure: the next save goes through at once.
    const apptest::SavableAgain savable;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session->SaveDataSet(), 1);
    // Had a failed save kept the event, this save would wait for the full timeout and then return
    // 0.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(CSession_Mgr::kSaveBusyTimeoutMs));
    EXPECT_FALSE(catalogue->GetGroup()->IsModified());
    EXPECT_NE(Read(DataSetFile()), savedDataSet);
}

TEST_F(FailedSaveTest, TheWellFileFailingKeepsTheFlagToo)
{
    // The base well file's place taken by a folder: it cannot be replaced.
    const apptest::SavableAgain savable;
    ASSERT_TRUE(files::Delete(WellFile()));
    ASSERT_TRUE(files::CreateFolder(WellFile()));
    EXPECT_EQ(session->SaveDataSet(), 0);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{SaveFailed(
                                     "Hawk 7.bwf", "access was denied (the file or its folder may not be written)")});
    EXPECT_TRUE(catalogue->GetGroup()->IsModified());
    EXPECT_EQ(session->SaveWellFile(), 0);
    EXPECT_TRUE(catalogue->GetGroup()->IsModified());

    // Acquire mode without a data set: the save is the base well file's.
    script.QueueAnswer(IDYES);
    ASSERT_EQ(session->CloseDataSet(), 0);  // asked, saved, failed: the data set stays
    EXPECT_NE(session->GetDataSet(), nullptr);
    ASSERT_EQ(::rmdir(WellFile().c_str()), 0);
    ASSERT_TRUE(files::WriteFileAtomic(WellFile(), savedWellFile));
    // Closed on the manager and not through the session, so no question is asked and the modified
    // flag is still set for the save that follows.
    session->GetDataSet_Mgr()->Close();
    EXPECT_EQ(session->SaveDataSet(), 1);
    EXPECT_FALSE(catalogue->GetGroup()->IsModified());
}

TEST_F(FailedSaveTest, PromptsStopWhenTheSaveFails)
{
    CDataSet* dataSet = session->GetDataSet();
    struct Step {
        const char* name;
        std::function<int()> run;  // 0 when it stopped
    };
    const Step steps[] = {
        {"close data set", [this] { return session->CloseDataSet(); }},
        {"new data set",
         [this] {
             session->NewDataSet(true);
             // NewDataSet returns nothing, so the name tells: still 001 means the step stopped,
             // another name that it went on.
             return session->GetDataSet_Mgr()->GetFileName() == "Hawk 7.001" ? 0 : 1;
         }},
        {"open data set", [this] { return session->OpenDataSet(); }},
        {"open by path", [this] { return session->OpenDataSetPath(DataSetFile()); }},
    };
    for (const Step& step : steps) {
        UiScript boxes;
        // Yes leads to the save that fails. The step must then stop, because going on would drop
        // the edit.
        boxes.QueueAnswer(IDYES);  // save first
        EXPECT_EQ(step.run(), 0) << step.name;
        EXPECT_EQ(boxes.BoxTexts().size(), 2u) << step.name;  // the question and the failure
        ExpectNothingLost(dataSet);
    }

    // The base well file's prompts: its save fails as well.
    const apptest::SavableAgain savable;
    // With savable in force the data set itself can be written, so a folder in place of the well
    // file causes the failure.
    ASSERT_TRUE(files::Delete(WellFile()));
    ASSERT_TRUE(files::CreateFolder(WellFile()));
    CWellData* record = session->GetWellData();
    const Step wellSteps[] = {
        {"new well file", [this] { return session->NewWellFile("Falcon 2"); }},
        {"open well file", [this] { return session->OpenWellFile(); }},
        {"close all", [this] { return session->CloseAll(); }},
    };
    for (const Step& step : wellSteps) {
        UiScript boxes;
        boxes.QueueAnswer(IDYES);
        EXPECT_EQ(step.run(), 0) << step.name;
        EXPECT_EQ(boxes.BoxTexts().size(), 2u) << step.name;
        EXPECT_EQ(session->GetWellData(), record) << step.name;
        EXPECT_EQ(session->GetDataSet(), dataSet) << step.name;
        // ExpectNothingLost cannot be used here: the well file's path is now a folder, so reading
        // it back would fail.
        EXPECT_TRUE(catalogue->GetGroup()->IsModified());
    }
    EXPECT_FALSE(files::Exists(ws + "MyWells/Falcon 2.bwf"));
}

TEST_F(FailedSaveTest, NoChildStartsOnACopyThatWasNotWritten)
{
    auto* test = new CTest("DYNAMOMETER", "DYNA");
    // This program can be started, as AnalysisChildTest does, so the false result comes from the
    // copy that could not be written.
    session->SetProgramPath(BRINDLEMARK_SYS_HELPER);
    CProcess process;
    EXPECT_FALSE(session->LaunchAnalysisChild("DYNAMOMETER", test, process));
    EXPECT_FALSE(process.IsRunning());
    EXPECT_FALSE(files::Exists(DataSetFile() + ".tmp"));
    // The test was taken out again even though writing the copy failed, so it can be deleted
    // below.
    EXPECT_EQ(session->GetDataSet()->FindTestIndex(test), -1);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{SaveFailed("Hawk 7.001.tmp", "there is not enough memory")});
    delete test;
}

// Runs a real helper process in place of the program. A status file gets a line when the helper
// starts, when it is told to close and when it exits, and the tests read the order of events from
// it.
class AnalysisChildTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Short: a socket's path has little room.
        const std::string name = testsupport::TestName();
        // The remainder keeps the name to sr and at most five digits. Linux allows about 108 bytes
        // for a socket path, and a long test name could use these up.
        runtime = testsupport::FreshDir("sr" + std::to_string(std::hash<std::string>{}(name) % 100000));
        // The child finds the ports in the runtime folder it inherits.
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        session->SetMessageFolder(runtime + "/");
        session->SetProgramPath(BRINDLEMARK_SYS_HELPER);
        status = runtime + "/analysis-child.status";
    }
    void TearDown() override
    {
        // Done before the variable is unset, while the runtime folder can still be found through
        // it.
        session.reset();  // ends a child still running
        ::unsetenv("XDG_RUNTIME_DIR");
        SessionTest::TearDown();
    }
    // A missing file gives a single empty entry, not an empty list. The last line end is trimmed
    // so that it adds no entry of its own.
    QList<QByteArray> StatusLines()
    {
        std::string bytes;
        files::ReadFile(status, bytes);
        return QByteArray::fromStdString(bytes).trimmed().split('\n');
    }
    std::string runtime;
    std::string status;
};

TEST_F(AnalysisChildTest, StartsTheChildAndEndsItBeforeTheNext)
{
    AcquireDataSet();
    ASSERT_EQ(session->AddTest("POWER", new CTest("POWER", "POWER")), 1);
    auto first = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
    session->StartAnalysisChild("DYNAMOMETER", first.get());
    ASSERT_TRUE(session->HasAnalysisChild());
    QList<QByteArray> lines = StatusLines();
    ASSERT_EQ(lines.size(), 1);
    const QByteArray firstPid = lines[0].split(' ')[0];
    EXPECT_EQ(lines[0].mid(firstPid.size()),
              QByteArray::fromStdString(" args /analyze=" + DataSetFile() + ".tmp|/cleanup|/module=DYNAMOMETER|/test=1"));

    // A second child: the first is told to close and has ended before the second starts.
    auto second = std::make_unique<CTest>("POWER", "CURRENT");
    session->StartAnalysisChild("POWER", second.get());
    ASSERT_TRUE(session->HasAnalysisChild());
    lines = StatusLines();
    // The start line from before, closing and exited from the first child, then the start of the
    // second.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], firstPid + " closing");
    EXPECT_EQ(lines[2], firstPid + " exited");
    // Again index 1: the data set holds just the POWER test from AddTest at index 0, so the first
    // child's test was not left in it.
    EXPECT_TRUE(lines[3].endsWith("|/module=POWER|/test=1")) << lines[3].toStdString();
    EXPECT_FALSE(lines[3].startsWith(firstPid + " "));

    session->EndAnalysisChild();
    EXPECT_FALSE(session->HasAnalysisChild());
    lines = StatusLines();
    // The second child's closing and exited make six; finding them right after the call shows that
    // EndAnalysisChild waits for the exit.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[5].endsWith(" exited"));
}

TEST_F(AnalysisChildTest, AChildThatCannotStartLeavesNoWaiter)
{
    AcquireDataSet();
    session->SetProgramPath(ws + "no-such-program");
    CTest test("DYNAMOMETER", "DYNA");
    session->StartAnalysisChild("DYNAMOMETER", &test);
    EXPECT_FALSE(session->HasAnalysisChild());
    session->EndAnalysisChild();  // nothing to end, nothing sent
    EXPECT_FALSE(files::Exists(status));
}

} // namespace
