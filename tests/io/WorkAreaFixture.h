#pragma once
// A work area under the build tree with the session the import and export work with, and a
// second folder beside it for the DOS files.
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <string>

class WorkAreaFixture : public ::testing::Test {
protected:
    // The work area holds the group; files is the folder beside it.
    void SetUpWorkArea(const std::string& prefix, const std::string& group, const std::string& filesName)
    {
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        dynamometer::RegisterAnalyses();
        const std::string root =
            testsupport::FreshDir(prefix + testsupport::TestName());
        ws = root + "/ws/";
        files = root + "/" + filesName + "/";
        ASSERT_TRUE(files::CreateFolder(ws + group));
        ASSERT_TRUE(files::CreateFolder(files));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
    }
    void TearDown() override
    {
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }

    std::string ws, files;
    CSession_Mgr* session = nullptr;
};
