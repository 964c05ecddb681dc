#pragma once
// A running data-object framework with the program's well-data catalogue, whose user units
// file lives in a fresh folder of the test's own.
#include "framework/data/CDataObject.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "platform/ui/dialogs/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

class WellDataTest : public ::testing::Test {
protected:
    using M = CWellDataDO_Mgr;

    void SetUp() override
    {
        InitDataFramework();
        folder = testsupport::FreshDir(std::string("welldata_") +
                                       testsupport::TestName());
        mgr = CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        mgr->SetWorkspaceFolder(folder);
    }
    void TearDown() override
    {
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }

    static CUnitsManager& Units() { return *CUnitsManager::GetUnitsManager(); }
    // The current unit's key, "" without one or without the category.
    static std::string UnitOf(const std::string& category)
    {
        const CUnitsCategory* c = Units().FindCategory(category);
        return c && c->GetUnit() ? c->GetUnit()->GetKey() : std::string();
    }
    static std::map<std::string, std::string> AllUnits()
    {
        std::map<std::string, std::string> units;
        for (const auto& c : Units().GetCategoryMap())
            units[c->GetName()] = c->GetUnit() ? c->GetUnit()->GetKey() : "";
        return units;
    }

    UiScript script;
    std::string folder;
    CWellDataDO_Mgr* mgr = nullptr;
};
