#pragma once
// A workspace of real files for the data-set dialogs and the scan: groups, base well files
// and data sets written by the program's own file managers into a folder under the build
// tree, with the session the dialogs work with.
#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace seltest {

struct TestKind {
    const char* type;
    const char* subType;
};

class WorkspaceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        ws = testsupport::FreshDir(std::string("selection_") +
                                   testsupport::TestName()) + "/";
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        session->GetWS_Mgr()->SetShowDravFiles(0);
    }
    void TearDown() override
    {
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }

    std::string Folder(const std::string& group) const { return path::Join(ws, group); }
    std::string PathOf(const std::string& group, const std::string& name) const
    {
        return path::Join(Folder(group), name);
    }

    void WellFile(const std::string& group, const std::string& well)
    {
        ASSERT_TRUE(files::CreateFolder(Folder(group)));
        CWellData record;
        record.m_strWellName = well;
        CBWF_Mgr writer;
        ASSERT_EQ(writer.StoreWellData(&record, ws, group, well), 1);
    }

    // The next numbered data set of the well, created at the time given, holding one test of
    // each kind; returns its file name.
    std::string DataSet(const std::string& group, const std::string& well, CTime created,
                        const std::string& description, std::vector<TestKind> tests = {{"ACCOUSTIC", "SINGLESHOT"}},
                        double atmosphere = 14.7)
    {
        EXPECT_TRUE(files::CreateFolder(Folder(group)));
        CDataSet_Mgr writer;
        EXPECT_EQ(writer.CreateDataSet(), 1);
        CDataSet* ds = writer.GetDataSet();
        auto record = std::make_unique<CWellData>();
        record->m_strWellName = well;
        record->m_dAtmosphericPressure = atmosphere;
        ds->SetWellData(std::move(record));
        ds->SetCreationTime(created);
        ds->SetName(well);
        ds->SetDescription(description);
        for (const TestKind& kind : tests)
            ds->AddNewTest(kind.type, kind.subType);
        const std::string name = writer.StoreNewDataSet(ds, ws, group, well);
        EXPECT_FALSE(name.empty());
        return name;
    }

    std::string Bytes(const std::string& path) const
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(path, bytes)) << path;
        return bytes;
    }
    void Write(const std::string& path, const std::string& bytes) const
    {
        ASSERT_TRUE(files::WriteFileAtomic(path, bytes)) << path;
    }

    // Where the fields of a stored data-set header begin: version (4 bytes), time (4), name,
    // a 32-bit word, signature, description, then the saving and the creating build (a 4-byte
    // status and a double each). Strings shorter than 255 bytes have a one-byte length.
    struct Header {
        size_t signature = 0;
        size_t description = 0;
        size_t savingBuild = 0;
    };
    static Header HeaderOf(const std::string& bytes)
    {
        Header h;
        size_t at = 8;
        at += 1 + static_cast<uint8_t>(bytes.at(at));  // name
        at += 4;
        h.signature = at;
        at += 1 + static_cast<uint8_t>(bytes.at(at));
        h.description = at;
        at += 1 + static_cast<uint8_t>(bytes.at(at));
        h.savingBuild = at;
        return h;
    }
    // The same file with an empty signature in its header.
    void EmptySignature(const std::string& path)
    {
        std::string bytes = Bytes(path);
        const Header h = HeaderOf(bytes);
        const size_t length = static_cast<uint8_t>(bytes[h.signature]);
        bytes.replace(h.signature, 1 + length, std::string(1, '\0'));
        Write(path, bytes);
    }
    // The same file as if a build of the given time had saved it.
    void SavedByBuild(const std::string& path, const COleDateTime& build)
    {
        std::string bytes = Bytes(path);
        const Header h = HeaderOf(bytes);
        const double days = build.GetValue();
        std::memcpy(&bytes[h.savingBuild + 4], &days, sizeof days);
        Write(path, bytes);
    }

    std::string ws;
    CSession_Mgr* session = nullptr;
};

} // namespace seltest
