#pragma once
// A shot series on a scripted instrument and a stepped clock: a session with a well file in
// a workspace of its own, the acquisition manager driving a recording driver (link starts
// that fail, battery readings, auto-off minutes, the acoustic samples of each block), the
// scheduler, and the worker run one round at a time on the test's thread.
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "ScriptedDriver.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace transienttest {

struct SeriesFixture : ::testing::Test {
    UiScript script;
    CSession_Mgr* session = nullptr;
    CDA_Mgr* da = nullptr;
    ScriptedDriver* driver = nullptr;
    std::string ws;
    CDriverRegistry::Factory saved;

    void SetUp() override
    {
        CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 10, 0, 0));
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        ws = testsupport::FreshDir(std::string("series_") +
                                   testsupport::TestName()) + "/";
        ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        session->GetWellData()->m_pdoDatumDepth = 3000.0;
        CSCH_Mgr::CreateSCH_Mgr();
        saved = CDriverRegistry::Exchange(CDA_Mgr::kModelK3, [this](const WindowHandle& window) {
            auto made = std::make_unique<ScriptedDriver>(window);
            driver = made.get();
            return made;
        });
        da = CDA_Mgr::CreateDA_Mgr();
        da->SetDriverName(CDA_Mgr::kModelK3);
        da->SetNotifyWindow(WindowHandle{});
        da->SetWaitFunction([](uint32_t) {});
        ASSERT_NE(driver, nullptr);
    }
    void TearDown() override
    {
        CDA_Mgr::DeleteDA_Mgr();
        CDriverRegistry::Exchange(CDA_Mgr::kModelK3, saved);
        CSCH_Mgr::DeleteSCH_Mgr();
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        CProgramClock::SetRunning();
    }
    // Blocks of background noise, then a pulse at `at` of the block after them.
    static std::vector<double> Noise(int n, double level = 0.001)
    {
        std::vector<double> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<size_t>(i)] = (i % 2 ? level : -level);
        return v;
    }
};

} // namespace transienttest
