#pragma once
// A base well file written and loaded back through the session, as the well-data dialogs
// find the current well record: workspace group "MyWells", well "Hawk 7". Reload saves the
// record, opens the file again and returns the record read from it.
#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class WellFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        catalogue = CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        ws = testsupport::FreshDir(std::string("wellfile_") +
                                   testsupport::TestName()) + "/";
        ASSERT_TRUE(files::CreateFolder(ws + "MyWells"));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
        ASSERT_TRUE(files::Exists(ws + "MyWells/Hawk 7.bwf"));
        ASSERT_EQ(session->OpenWellFile(), 1);
        ASSERT_NE(Well(), nullptr);
    }
    void TearDown() override
    {
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }
    CWellData* Well() const { return session->GetWellData(); }
    // Saves the current record and reads it back from the file.
    CWellData* Reload()
    {
        EXPECT_EQ(session->SaveWellFile(), 1);
        EXPECT_EQ(session->OpenWellFile(), 1);
        return Well();
    }
    // Opens the dialog with the handler run inside its modal loop.
    template <class Dialog>
    int Run(std::function<void(CDialog&)> inside)
    {
        script.QueueDialog([inside](CDialog& d) { inside(d); });
        Dialog dlg;
        return static_cast<int>(dlg.DoModal());
    }

    UiScript script;
    CWellDataDO_Mgr* catalogue = nullptr;
    CSession_Mgr* session = nullptr;
    std::string ws;
};
