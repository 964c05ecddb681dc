#pragma once
// A group folder of its own, a well record and an acoustic shot made by the simulator's
// generator, for the shot-series tests.
#include "../../acoustic/ShotFixture.h"
#include "model/test/CDataSet.h"
#include "model/test/CXData.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "platform/core/archive/CArchive.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace transienttest {

struct TransientFixture : ::testing::Test {
    std::filesystem::path folder;
    CWellData well;
    CShotFileSite site;

    void SetUp() override
    {
        CreateSampleHeap();
        acoustictest::FillWell(well);
        folder = std::filesystem::temp_directory_path() /
                 ("transient-" + std::to_string(::getpid()) + "-" +
                  testsupport::TestName());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        site.folder = folder.string() + "/";
        site.dataSetFileName = "Well A.003";
        site.wellData = &well;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        DestroySampleHeap();
    }
    void Touch(const std::string& name) const { std::FILE* f = std::fopen((folder / name).c_str(), "wb"); std::fclose(f); }
    bool Present(const std::string& name) const { return std::filesystem::exists(folder / name); }
    // Writes the data set to a file as the session stores it.
    static void Store(CDataSet& dataSet, const std::string& path)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        CArchive ar(f, CArchive::store, 4096, path);
        dataSet.Serialize(ar);
        ar.Close();
        std::fclose(f);
    }

    // An acoustic shot test (not yet owned by anything) from the generator's default shot.
    std::unique_ptr<CTest> MakeShotTest() const
    {
        auto test = std::make_unique<CTest>("ACCOUSTIC", "SINGLESHOT");
        test->SetWellData(const_cast<CWellData*>(&well));
        const auto shot = acoustictest::DefaultShot();
        acoustictest::AddTrace(*test, CShotGenerator(shot).Generate(), shot.sampleRate, false);
        return test;
    }
};

} // namespace transienttest
