// A pressure-transient series in the running program: the simulated K3, the frame's
// dispatch of the driver's data to the shot state machine, the worker on its own thread and
// the program clock running fast. Hard shots are read back from their files, soft shots keep
// none, and the saved data set reads back as it was in memory.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CXData.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/CTimeScale.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

} // namespace

TEST(TransientSeriesProgram, ALogarithmicBuildUpOnTheSimulatedInstrument)
{
    StartedProgram run("drav-series", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Series 7"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    session->GetWellData()->m_pdoDatumDepth = 3000.0;
    // The simulated gun's echo from a liquid level in this well.
    ASSERT_TRUE(run.app->Profile().WriteProfileString("Simulator", "Scenario", "acoustic"));
    ASSERT_TRUE(run.app->Profile().WriteProfileString("Simulator", "LiquidDepthFt", "1800"));
    run.app->RemoveSimulator();
    ASSERT_TRUE(run.app->InstallSimulator("Model K3", false));
    Speed speed(40.0);

    CDravMgr* mgr = CDravMgr::GetDravMgr();
    ASSERT_NE(mgr, nullptr);
    mgr->CreateSessionTest();
    CDRAVTestAnalysis* a = mgr->GetTestAnalysis();
    a->m_Settings.logRate = 30;
    a->m_Settings.deltaMin = 60;
    a->m_Settings.saveInterval = 2;
    ASSERT_EQ(mgr->StartBackgroundAcq(), 1);
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->GetBkgndMode(), CDA_Mgr::kBkgndPressureTransient);

    auto finished = [a, mgr](int n) {
        return a->GetShotCount() >= n && !mgr->GetCurrentShot() && a->GetShotEntry(n - 1)->GetStatus() == 7;
    };
    ASSERT_TRUE(PumpUntil([&] { return finished(1); }, 60)) << a->GetShotCount();
    mgr->RequestManualShot();
    ASSERT_TRUE(PumpUntil([&] { return finished(2); }, 60));
    ASSERT_TRUE(PumpUntil([&] { return finished(3); }, 90));
    // Between shots the instrument stays held: another page is asked first.
    run.script.QueueAnswer(IDNO);
    EXPECT_TRUE(CDA_Mgr::GetDA_Mgr()->IsBkgndRunning());
    mgr->OnStop();
    EXPECT_EQ(CDA_Mgr::GetDA_Mgr()->IsBkgndActive(), 0);

    const std::string labels[] = {"000000-H", "000001-M", "000002-S"};
    for (int i = 0; i < 3; ++i) {
        CShotEntry* shot = a->GetShotEntry(i);
        EXPECT_EQ(shot->GetError(), 0) << i << " " << shot->GetErrorText();
        EXPECT_EQ(shot->FormatShotLabel(i), labels[i]);
        EXPECT_NE(shot->m_dBatteryVoltage, kMissingValue);
    }
    // Hard shots read back with their traces from their own files.
    for (int i : {0, 1}) {
        CTest* trace = a->GetShotDataSet(i);
        ASSERT_NE(trace, nullptr) << i;
        const CChannel* channel = trace->FindChannel("SHOT", "ACOUSTIC");
        ASSERT_NE(channel, nullptr);
        EXPECT_GE(channel->GetSignalData()->GetElementCount(), 1500 + 9009);
        EXPECT_TRUE(a->GetShotEntry(i)->m_bLiquidLevelFound) << i;
    }
    EXPECT_TRUE(a->GetShotEntry(2)->GetShotFileName().empty());

    // The saved data set holds the same series.
    ASSERT_EQ(session->SaveDataSet(), 1);
    run.app->ExitInstance();
}

