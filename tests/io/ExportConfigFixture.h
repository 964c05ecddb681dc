#pragma once
// The data framework with the well-data catalogue and the dynamometer analyses, and a fresh
// folder for "export.cfg" and batch configurations.
#include "io/exportconfig/CDataExportMgr.h"

#include "framework/data/DataFramework.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ExportConfigFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        dynamometer::RegisterAnalyses();
        folder = testsupport::FreshDir(std::string("export_cfg_") +
                                       testsupport::TestName()) + "/";
    }
    void TearDown() override
    {
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }
    // A configuration of the six classes whose "export.cfg" is in the folder.
    std::unique_ptr<CDataExportMgr> NewMgr() const
    {
        auto mgr = std::make_unique<CDataExportMgr>();
        mgr->SetWorkspace(folder);
        mgr->RegisterClasses();
        return mgr;
    }
    std::string folder;
};
