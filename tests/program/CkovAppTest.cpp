// Start-up and shut-down of the whole program: the managers' orders, the opening notice, the
// single instance and the analysis child.
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "framework/controls/CControlManager.h"
#include "framework/data/CDataManager.h"
#include "framework/units/CUnitsManager.h"
#include "instrument/CDA_Mgr.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "io/batchprint/CPrint_Mgr.h"
#include "io/dos/CConvert_Mgr.h"
#include "io/dos/CExport_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "library/CLibMgr.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "app/session/CDataSet_Mgr.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/windows/WinDefs.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>

using namespace programtest;

namespace {

// Handed to the program as its current day, so the notice does not depend on the clock. It is day
// 31 + 28 + 14 = 73 of its year.
const QDate kDay(2026, 3, 14);

// Picks the steps of one verb out of the log, in order, and cuts the verb off: "create
// CProfileMgr" asked for with "create" gives "CProfileMgr". The space in the comparison keeps a
// longer word with the same beginning from matching.
std::vector<std::string> StepsStartingWith(const std::vector<std::string>& steps, const std::string& verb)
{
    std::vector<std::string> out;
    for (const std::string& s : steps)
        if (s.rfind(verb + " ", 0) == 0)
            out.push_back(s.substr(verb.size() + 1));
    return out;
}

// Asks for the same fifteen managers that the start-up test expects to be created, and for the
// main window pointer. A manager added to the program belongs both here and in that test's lists.
bool NoGlobalManagerLeft()
{
    return !CProfileMgr::GetProfileMgr() && !CWellDataDO_Mgr::GetWellDataDO_Mgr() && !CSession_Mgr::GetSession_Mgr() &&
           !CSCH_Mgr::GetSCH_Mgr() && !CDA_Mgr::GetDA_Mgr() && !CSensor_Mgr::GetSensor_Mgr() &&
           !CRodDataBase::GetRodDataBase() && !CLibMgr::GetLibMgr() && !CDravMgr::GetDravMgr() && !CLLTMgr::GetLLTMgr() &&
           !CPLiftMgr::GetPLiftMgr() && !CConvert_Mgr::GetConvert_Mgr() && !CExport_Mgr::GetExport_Mgr() &&
           !CBatchPrint_Mgr::GetBatchPrint_Mgr() && !CPrint_Mgr::GetPrint_Mgr() && !g_pMainFrame;
}

// A step that is not in the log gives steps.size(), which lies past every real index, so a step
// missing from the smaller side of a comparison makes that comparison fail.
size_t IndexOf(const std::vector<std::string>& steps, const std::string& step)
{
    return static_cast<size_t>(std::find(steps.begin(), steps.end(), step) - steps.begin());
}

} // namespace

// Compares the log of a full start and stop with the expected order for each verb. The orders
// differ from one another, so a change to one list does not carry over to the rest.
TEST(CkovApp, StartAndStopRunEveryManagerInItsOrder)
{
    FreshUser user("fresh_start");
    // Acquire mode, where the window going away stops the instrument.
    ASSERT_TRUE(CProfileFile(CProfileFile::DefaultPath()).WriteProfileInt("APPMGR", "MODE", 0));
    UiScript script;
    AnswerNotice(script, IDOK);
    // Declared outside the block because the program writes to it until it is destroyed; the
    // checks read it after that.
    std::vector<std::string> steps;
    {
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({}), 1);
        ASSERT_NE(app.GetMainFrame(), nullptr);
        EXPECT_NE(CDA_Mgr::GetDA_Mgr()->GetNotifyWindow(), WindowHandle());
        EXPECT_EQ(CSession_Mgr::GetSession_Mgr()->GetAppFolder(), "/opt/brindlemark/bin/");
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // The fifteen managers in the creation order, then the window.
    EXPECT_EQ(StepsStartingWith(steps, "create"),
              (std::vector<std::string>{"CProfileMgr", "CWellDataDO_Mgr", "CSession_Mgr", "CConvert_Mgr", "CSCH_Mgr",
                                        "CDA_Mgr", "CSensor_Mgr", "CExport_Mgr", "CLibMgr", "CRodDataBase",
                                        "CBatchPrint_Mgr", "CPrint_Mgr", "CDravMgr", "CLLTMgr", "CPLiftMgr", "frame"}));
    // CWS_Mgr, CBWF_Mgr and CMode_Mgr are loaded and saved, though they are not among the managers
    // created and deleted by name. CWellDataDO_Mgr is created second but loaded eighth.
    EXPECT_EQ(StepsStartingWith(steps, "load"),
              (std::vector<std::string>{"CProfileMgr", "CWS_Mgr", "CBWF_Mgr", "CMode_Mgr", "CConvert_Mgr", "CLibMgr",
                                        "CExport_Mgr", "CWellDataDO_Mgr", "CSensor_Mgr", "GRFX", "CDA_Mgr", "libraries"}));
    // The same names as for loading except "libraries", which leaves eleven; CSensor_Mgr moves up
    // to follow CConvert_Mgr.
    EXPECT_EQ(StepsStartingWith(steps, "save"),
              (std::vector<std::string>{"CProfileMgr", "CWS_Mgr", "CBWF_Mgr", "CMode_Mgr", "CConvert_Mgr", "CSensor_Mgr",
                                        "CLibMgr", "CExport_Mgr", "CWellDataDO_Mgr", "GRFX", "CDA_Mgr"}));
    // This is the creation order and not its reverse, with one exception: CWellDataDO_Mgr goes
    // after CSensor_Mgr instead of second.
    EXPECT_EQ(StepsStartingWith(steps, "delete"),
              (std::vector<std::string>{"CProfileMgr", "CSession_Mgr", "CConvert_Mgr", "CSCH_Mgr", "CDA_Mgr",
                                        "CSensor_Mgr", "CWellDataDO_Mgr", "CExport_Mgr", "CLibMgr", "CRodDataBase",
                                        "CBatchPrint_Mgr", "CPrint_Mgr", "CDravMgr", "CLLTMgr", "CPLiftMgr"}));
    // The framework starts before the first manager and stops after the last one; the
    // instrument stops with the window, before anything is saved.
    EXPECT_LT(IndexOf(steps, "start framework"), IndexOf(steps, "create CProfileMgr"));
    EXPECT_LT(IndexOf(steps, "stop instrument"), IndexOf(steps, "save CProfileMgr"));
    EXPECT_GT(IndexOf(steps, "stop framework"), IndexOf(steps, "delete CRodDataBase"));
    EXPECT_EQ(steps.back(), "unregister KOV_WndClass");
    EXPECT_TRUE(NoGlobalManagerLeft());
    EXPECT_EQ(CDataManager::GetDataManager(), nullptr);

    // Each manager's section is in the profile.
    std::string text;
    ASSERT_TRUE(files::ReadFile(CProfileFile::DefaultPath(), text));
    for (const char* section : {"[USERLEVEL]", "[LICENSE]", "[APPMGR]", "[DAMGR]", "[WellDataMGR]", "[SensorMGR]", "[GRFX]",
                                "[LibMGR]", "[ConvertMGR]", "[ExportMGR]"})
        EXPECT_NE(text.find(section), std::string::npos) << section;
}

// Starts the program three times for the same user, so what one start writes to the profile
// decides whether the next one shows the notice.
TEST(CkovApp, NoticeComesOncePerCalendarDateAndRefusingItEndsTheProgramCleanly)
{
    FreshUser user("notice");
    std::vector<std::string> steps;
    // One complete run of the program on the given day. ExitInstance is called after a refused
    // start as well, since the managers made up to then still have to be saved and deleted.
    auto start = [&](QDate day) {
        CkovApp app(HiddenOn(day, &steps));
        const int started = app.InitInstance({});
        app.ExitInstance();
        return started;
    };
    {
        UiScript script;
        AnswerNotice(script, IDOK);
        EXPECT_EQ(start(kDay), 1);
        EXPECT_EQ(script.Dialogs(), (std::vector<int>{209}));
    }
    {
        UiScript script; // the same day: no notice
        // No answer is queued, and the empty dialog list confirms that none was needed.
        EXPECT_EQ(start(kDay), 1);
        EXPECT_TRUE(script.Dialogs().empty());
    }
    {
        // A year later on the same day of the year: the full date decides. Do Not Accept ends
        // the start, with every manager saved and deleted.
        UiScript script;
        AnswerNotice(script, IDCANCEL);
        // The two earlier runs logged into the same list; without clearing it, their steps would
        // be counted too.
        steps.clear();
        const QDate nextYear(2027, 3, 14);
        // Neither year is a leap year, so 14 March is day 73 in both. A comparison by day of the
        // year alone would skip the notice here.
        ASSERT_EQ(nextYear.dayOfYear(), kDay.dayOfYear());
        EXPECT_EQ(start(nextYear), 0);
        EXPECT_EQ(script.Dialogs(), (std::vector<int>{209}));
        // Eleven saves and fifteen deletions are the numbers of a normal run, as listed in the
        // first test.
        EXPECT_EQ(StepsStartingWith(steps, "save").size(), 11u);
        EXPECT_EQ(StepsStartingWith(steps, "delete").size(), 15u);
        EXPECT_TRUE(NoGlobalManagerLeft());
    }
    CProfileFile profile(CProfileFile::DefaultPath());
    // Still the date of the accepted start: refusing the notice in 2027 does not record that day.
    EXPECT_EQ(profile.GetProfileString("LICENSE", "LastRunDate"), "2026-03-14");
    // The default of -9 is no possible day of the year, so a missing key cannot pass for the
    // expected 73.
    EXPECT_EQ(profile.GetProfileInt("LICENSE", "LastRun", -9), kDay.dayOfYear());
    EXPECT_EQ(profile.GetProfileInt("LICENSE", "LastAcousticShot", -9), kDay.dayOfYear());
}

// Uses several CkovApp objects in one process to play the parts of separate instances. The first
// stays started while the second asks.
TEST(CkovApp, SecondInstanceAsksAndNoRaisesTheFirstAnalyzeNeverAsks)
{
    StartedProgram run("second", {}, kDay);
    ASSERT_EQ(run.started, 1);
    CkovApp& first = *run.app;
    UiScript& script = run.script;

    std::vector<std::string> secondSteps;
    {
        CkovApp second(HiddenOn(kDay, &secondSteps));
        script.QueueAnswer(IDNO);
        EXPECT_EQ(second.InitInstance({}), 0);
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, CkovApp::kSecondInstanceText);
        // MB_DEFBUTTON2 makes No the default button, so pressing Enter does not open a second
        // instance.
        EXPECT_EQ(script.Boxes()[0].type, UINT(MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2));
        second.ExitInstance();
        // Ended before anything was made: nothing saved, nothing deleted.
        EXPECT_TRUE(secondSteps.empty());
    }
    // The request to come to the front reaches the first instance through the event loop, which
    // has to be run by hand here before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(first.GetFrontRequests(), 1);
    EXPECT_NE(CSession_Mgr::GetSession_Mgr(), nullptr) << "the first instance keeps its managers";
    first.ExitInstance();

    // An analysis child never asks, though the first instance still holds the lock.
    CkovApp child(HiddenOn(kDay, &secondSteps));
    EXPECT_EQ(child.InitInstance({"/analyze=/nowhere/W.tmp"}), 1);
    // The list still holds the question asked by the second instance, so a count of two leaves one
    // message for the child. That message does not stop the child from starting.
    EXPECT_EQ(script.Boxes().size(), 2u) << "only the session's message that the copy cannot be opened";
    child.ExitInstance();
}

// Covers three runs: a child whose cleanup names its own copy in a workspace group, a child whose
// cleanup names a file outside the workspace, and a normal instance that receives the closing
// message.
TEST(CkovApp, AnalysisChildOpensInRecallAtAnalyzeTestAndDeletesOnlyItsCopy)
{
    FreshUser user("child");
    const std::string workspace = files::WorkspaceFolder();
    const std::string group = workspace + "MyWells";
    files::CreateFolder(group);
    const std::string copy = group + "/Well 7.tmp";
    // The content cannot be read as a data set, yet the child is expected to start and later to
    // remove the file.
    ASSERT_TRUE(files::WriteFileAtomic(copy, "not a data set"));
    // It also ends in .tmp but lies outside the workspace, so the ending alone must not be enough
    // for a deletion.
    const std::string foreign = user.root + "/Keep Me.tmp";
    ASSERT_TRUE(files::WriteFileAtomic(foreign, "the operator's file"));

    UiScript script;
    AnswerNotice(script, IDOK);
    std::vector<std::string> steps;
    {
        CkovApp child(HiddenOn(kDay, &steps));
        ASSERT_EQ(child.InitInstance({"/ANALYZE=" + copy, "-cleanup", "/module=accoustic", "/test=0"}), 1);
        CMode_Mgr* modes = CSession_Mgr::GetSession_Mgr()->GetMode_Mgr();
        EXPECT_EQ(modes->GetMode(), CMode_Mgr::kRecallMode);
        EXPECT_EQ(modes->GetDisabledSteps(), 0xC3);
        EXPECT_EQ(modes->GetStep(CMode_Mgr::kRecallMode), 2);
        EXPECT_TRUE(modes->IsAnalysisChild());
        // Given in small letters on the command line and held in capitals, the form in which the
        // tests name their type.
        EXPECT_EQ(CSession_Mgr::GetSession_Mgr()->GetModule(), "ACCOUSTIC");
        EXPECT_EQ(child.GetCleanupPath(), copy) << "the path keeps its case";

        // "KOVAnalysisClose" ends the child.
        CMainFrame* frame = child.GetMainFrame();
        // RegisterWindowMessage gives the same number for the same text throughout the system, so
        // asking again by name yields the message the window listens for.
        frame->SendMessage(RegisterWindowMessage("KOVAnalysisClose"), 0, 0);
        // The message only leaves a request to quit. No message loop runs in this test, so
        // ExitInstance is called directly afterwards.
        EXPECT_TRUE(child.QuitRequested());
        child.ExitInstance();
    }
    EXPECT_FALSE(files::Exists(copy));

    {
        CkovApp child(HiddenOn(kDay, &steps));
        ASSERT_EQ(child.InitInstance({"/analyze=" + foreign, "/cleanup"}), 1);
        // An empty cleanup path means that nothing is marked for deletion, although /cleanup was
        // given.
        EXPECT_TRUE(child.GetCleanupPath().empty());
        child.ExitInstance();
    }
    EXPECT_TRUE(files::Exists(foreign)) << "a cleanup naming another file leaves it";

    // A normal instance ignores the message.
    {
        CkovApp app(HiddenOn(kDay, &steps));
        ASSERT_EQ(app.InitInstance({}), 1);
        app.GetMainFrame()->SendMessage(RegisterWindowMessage("KOVAnalysisClose"), 0, 0);
        EXPECT_FALSE(app.QuitRequested());
        app.ExitInstance();
    }
}

TEST(CkovApp, AnalysisChildOfARecordedTestShowsItsAnalysis)
{
    // A first start records a dynamometer test and writes the analysis copy as the session
    // does before it starts a child.
    std::string copy;
    // The path and the arguments are needed after the first program has gone, so they are kept
    // outside its block.
    std::vector<std::string> args;
    {
        StartedProgram run("child_of_test", {}, kDay, CMode_Mgr::kAcquireMode);
        ASSERT_EQ(run.started, 1);
        run.script.QueueAnswer(IDNO); // no instrument: keep it that way
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        files::CreateFolder(files::WorkspaceFolder() + "MyWells");
        ASSERT_EQ(session->NewWellFile("Well 9"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        session->NewDataSet(false);
        ASSERT_EQ(session->AddTest("DYNAMOMETER", new CTest("DYNAMOMETER", "DYNA")), 1);
        ASSERT_EQ(session->SaveDataSet(0, 1), 1);
        // Read while the session exists; ExitInstance deletes it.
        copy = session->GetAnalysisCopyPath();
        // The child is started with the arguments the session itself builds, so this also checks
        // that both sides agree on their form. The last value picks the first test.
        args = CSession_Mgr::AnalysisChildArguments(copy, "DYNAMOMETER", 0);
        run.app->ExitInstance();
    }
    ASSERT_TRUE(files::Exists(copy));
    // The copy is named after its data set with kTempSuffix added, so cutting the suffix off gives
    // the path of the original.
    const std::string dataSet = copy.substr(0, copy.size() - std::string(CDataSet_Mgr::kTempSuffix).size());
    ASSERT_TRUE(files::Exists(dataSet));

    std::vector<std::string> steps;
    // No answers are queued, and the check for an empty box list shows that the child opened a
    // readable copy without any message.
    UiScript script;
    {
        CkovApp child(HiddenOn(kDay, &steps));
        ASSERT_EQ(child.InitInstance(args), 1);
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        ASSERT_NE(session->GetDataSet(), nullptr);
        EXPECT_NE(session->GetTest("DYNAMOMETER"), nullptr);
        CMode_Mgr* modes = session->GetMode_Mgr();
        EXPECT_EQ(modes->GetShownStep(CMode_Mgr::kRecallMode), 2) << "Analyze Test is on screen";
        EXPECT_EQ(modes->GetDisabledSteps(), 0xC3);
        EXPECT_TRUE(script.Boxes().empty());
        child.ExitInstance();
    }
    EXPECT_FALSE(files::Exists(copy)) << "the child's copy goes";
    EXPECT_TRUE(files::Exists(dataSet)) << "the data set stays";
}

TEST(CkovAppDeathTest, AnExitWithEveryManagerAliveReleasesNothingTheManagersStillUse)
{
    // What the display going away does (the toolkit calls exit() from the message loop) and a
    // desktop log-out that ends the process: no shut-down runs, the statics go while every
    // manager and its workers still hold their sync objects.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary anew for this statement, so its exit does not end
    // the other tests. The program is made with new and not deleted, which keeps its destructor
    // from shutting the managers down, and std::exit then destroys the statics. A failed start
    // leaves through std::_Exit with 3, which skips the statics and cannot be mistaken for the
    // expected 0. A crash during the exit fails the check as well, since the process then ends by
    // a signal. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            StartedProgram* run = new StartedProgram("exit_managers_alive", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode);
            if (run->started != 1 || !CLLTMgr::GetLLTMgr() || !CDravMgr::GetDravMgr())
                std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
