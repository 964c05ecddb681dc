// Batch configurations of the data export: the column choice of all six classes and the
// output settings, saved, recalled and rewritten.
#include "io/exportconfig/CBatchConfigFile.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "io/exportconfig/CDataExportMgr.h"
#include "../ExportConfigFixture.h"

#include "framework/data/DataFramework.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using BatchConfigTest = ExportConfigFixture;

} // namespace

// Checks that CBatchConfigFile carries a complete column choice, and optionally the output
// settings, from one manager through a file into a fresh one. A column is chosen when its
// available flag is 0, and its order is then its place in the report. Save writes the choice,
// SetOutput adds the settings to that existing file, and Load fills both a manager and an optional
// settings object, which stays empty if the file has none.
TEST_F(BatchConfigTest, SaveAndRecallRestoreEveryClassWhicheverModuleShows)
{
    auto mgr = NewMgr();
    // A different choice in each class: every third column, placed backwards.
    for (const auto& info : mgr->GetClasses()) {
        const auto& columns = info->GetAllColumns();
        int place = 0;
        for (size_t i = columns.size(); i-- > 0;)
            if (i % 3 == 0) {
                columns[i]->SetAvailable(0);
                columns[i]->SetOrder(place++);
            }
    }
    // The module shown differs between saving here and loading below, so a file limited to the
    // current module would fail the comparison.
    mgr->SetCurrentModule("Valve");
    const std::string path = folder + "choice.bcf";
    ASSERT_TRUE(CBatchConfigFile::Save(path, *mgr));
    std::string text;
    ASSERT_TRUE(files::ReadFile(path, text));
    EXPECT_EQ(text.rfind("[BatchExportConfiguration]\r\n[CWellData]\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nWELLID = 0,"), std::string::npos) << "blanks around the equals sign";

    auto back = NewMgr();
    back->SetCurrentModule("Base Well Data");
    std::optional<BatchOutputSettings> output;
    ASSERT_TRUE(CBatchConfigFile::Load(path, *back, output));
    EXPECT_FALSE(output);
    for (size_t c = 0; c < mgr->GetClasses().size(); ++c) {
        const auto& a = mgr->GetClasses()[c]->GetAllColumns();
        const auto& b = back->GetClasses()[c]->GetAllColumns();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i]->IsAvailable(), b[i]->IsAvailable()) << a[i]->GetKey();
            ASSERT_EQ(a[i]->GetOrder(), b[i]->GetOrder()) << a[i]->GetKey();
        }
    }
    // Without the marker nothing changes.
    std::optional<BatchOutputSettings> none;
    // A fresh manager has no column chosen, so a count of 0 after the failed Parse shows that it
    // was left as it was.
    auto untouched = NewMgr();
    EXPECT_FALSE(CBatchConfigFile::Parse("[Other]\r\n", *untouched, none));
    EXPECT_EQ(untouched->FindInfo("DYNA")->CountChosen(), 0);
}

TEST_F(BatchConfigTest, OutputSettingsAreKeptOnceAndReadWhole)
{
    auto mgr = NewMgr();
    const std::string path = folder + "out.bcf";
    ASSERT_TRUE(CBatchConfigFile::Save(path, *mgr));
    // The path has 6 + 120 + 12 = 138 characters.
    const std::string longPath = "/data/" + std::string(120, 'p') + "/summary.txt";
    ASSERT_TRUE(CBatchConfigFile::SetOutput(path, {0, ",", "/tmp/first.csv"}));
    // Every setting differs from the first call, so a value left over from it would show after
    // loading.
    ASSERT_TRUE(CBatchConfigFile::SetOutput(path, {1, "\t", longPath}));
    std::string text;
    ASSERT_TRUE(files::ReadFile(path, text));
    size_t trios = 0;
    // The search resumes one character after each hit; starting again at the hit itself would
    // never end.
    for (size_t at = text.find("[Append]"); at != std::string::npos; at = text.find("[Append]", at + 1))
        ++trios;
    EXPECT_EQ(trios, 1u) << "a second pass replaces the settings";
    // The last 24 characters are ten of the p's, the 12 of "/summary.txt" and the line end. The
    // output path is thus the last line of the file and is not cut short.
    EXPECT_EQ(text.substr(text.size() - 24), std::string(120, 'p').substr(0, 10) + "/summary.txt\r\n");

    std::optional<BatchOutputSettings> output;
    auto back = NewMgr();
    ASSERT_TRUE(CBatchConfigFile::Load(path, *back, output));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->append, 1);
    // The delimiter is itself white space, so trimming the value while reading would lose it.
    EXPECT_EQ(output->delimiter, "\t") << "a tab comes back as a tab";
    EXPECT_EQ(output->outputPath, longPath) << "a path over 99 characters survives";
}
