// The analysis holder of a test: which analysis the test's keys give, the holder's and the
// analysis base's records of every version, a record whose analysis no module knows, and the
// base's own operations.
#include "../ProbeAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "model/analysis/CAnalysis.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/ui/resources/StringTable.h"
#include "support/HandBytes.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::HandBytes;

Bytes StoreHolder(CAnalysis& holder) { return testsupport::StoreBody(holder); }

void LoadHolder(CAnalysis& holder, const Bytes& bytes) { testsupport::LoadBody(holder, bytes); }

TEST(AnalysisTest, KeysChooseTheAnalysisExactly)
{
    struct Case {
        const char* type;
        const char* subType;
        bool made;
    };
    const Case cases[] = {
        {"PROBE", "ONE", true},
        {"PROBE", "TWO", false},      // another sub-type of an exact entry
        {"probe", "ONE", false},      // keys are case-sensitive
        {"PROBE", "one", false},
        {"PROBEANY", "", true},       // any sub-type
        {"PROBEANY", "WHATEVER", true},
        {"GEN_DATA_ACQ", "", false},  // no module analyses a general acquisition
        {"POWER", "CURRENT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        CTest test(c.type, c.subType);
        EXPECT_EQ(test.GetCurrentAnalysis(), nullptr);  // nothing is made before it is asked for
        CTestAnalysis* analysis = test.GetTestAnalysis();
        EXPECT_EQ(analysis != nullptr, c.made);
        EXPECT_EQ(test.GetAnalysisHolder().HasAnalysis(), c.made ? 1 : 0);
        EXPECT_EQ(test.GetCurrentAnalysis(), analysis);
        if (analysis) {
            EXPECT_TRUE(analysis->IsKindOf(RUNTIME_CLASS(CProbeAnalysis)));
            EXPECT_EQ(analysis->GetTest(), &test);
            EXPECT_EQ(test.GetTestAnalysis(), analysis);  // made once
        }
    }
}

TEST(AnalysisTest, RegistryRefusesATakenPairAndPrefersTheExactOne)
{
    int exactMade = 0;
    int anyMade = 0;
    auto exact = [&](CTest* t, const CAnalysis& h) { ++exactMade; return std::make_unique<CProbeAnalysis>(t, h); };
    auto any = [&](CTest* t, const CAnalysis& h) { ++anyMade; return std::make_unique<CProbeAnalysis>(t, h); };
    ASSERT_TRUE(CAnalysisRegistry::RegisterAnySubType("REGTEST", any));
    ASSERT_TRUE(CAnalysisRegistry::Register("REGTEST", "EXACT", exact));
    EXPECT_FALSE(CAnalysisRegistry::Register("REGTEST", "EXACT", any));
    EXPECT_FALSE(CAnalysisRegistry::Register("REGTEST", "OTHER", nullptr));

    CTest a("REGTEST", "EXACT");
    CTest b("REGTEST", "OTHER");
    EXPECT_NE(a.GetTestAnalysis(), nullptr);
    EXPECT_NE(b.GetTestAnalysis(), nullptr);
    EXPECT_EQ(exactMade, 1);
    EXPECT_EQ(anyMade, 1);

    CAnalysisRegistry::Unregister("REGTEST", "EXACT");
    CAnalysisRegistry::UnregisterAnySubType("REGTEST");
    EXPECT_FALSE(CAnalysisRegistry::IsKnown("REGTEST", "EXACT"));
    CTest c("REGTEST", "EXACT");
    EXPECT_EQ(c.GetTestAnalysis(), nullptr);
}

TEST(AnalysisTest, HolderWithoutATestMakesNothingAndHandsItsChoicesToANewAnalysis)
{
    CAnalysis lone;
    EXPECT_EQ(lone.GetTestAnalysis(), nullptr);
    EXPECT_EQ(lone.HasAnalysis(), 0);

    CTest test("PROBE", "ONE");
    test.GetAnalysisHolder().SetShotDetectionLevel(42.5);
    auto* probe = static_cast<CProbeAnalysis*>(test.GetTestAnalysis());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_dLevelAtCreation, 42.5);
}

TEST(AnalysisTest, HolderRecordBytes)
{
    // A general acquisition has no analysis: the holder says so and stores its own fields.
    CTest general("GEN_DATA_ACQ", "");
    EXPECT_EQ(general.GetTestAnalysis(), nullptr);
    HandBytes expected;
    expected.U32(3);  // version
    expected.U32(0);  // has analysis
    expected.Str("Producing");
    expected.F64(100.0);
    expected.U32(1);
    EXPECT_EQ(StoreHolder(general.GetAnalysisHolder()), expected.Bytes());

    // With an analysis its body stands between the flag and the holder's fields.
    CTest probeTest("PROBE", "ONE");
    auto* probe = static_cast<CProbeAnalysis*>(probeTest.GetTestAnalysis());
    probe->SetCurrent(1);
    probe->m_nProbe = -2;
    CAnalysis& holder = probeTest.GetAnalysisHolder();
    holder.SetWellState("Static");
    holder.SetShotDetectionLevel(-0.5);
    holder.SetShotDetectionMethod(3);
    expected = HandBytes();
    expected.U32(3);
    expected.U32(1);
    expected.U32(2);            // analysis base: version
    expected.U32(1);            // current
    expected.U32(0xFFFFFFFE);   // the probe's own field
    expected.Str("Static");
    expected.F64(-0.5);
    expected.U32(3);
    const Bytes stored = StoreHolder(holder);
    EXPECT_EQ(stored, expected.Bytes());

    CTest loaded("PROBE", "ONE");
    LoadHolder(loaded.GetAnalysisHolder(), stored);
    EXPECT_EQ(loaded.GetAnalysisHolder().HasAnalysis(), 1);
    auto* back = static_cast<CProbeAnalysis*>(loaded.GetCurrentAnalysis());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTest(), &loaded);
    EXPECT_EQ(back->IsCurrent(), 1);
    EXPECT_EQ(back->m_nProbe, -2);
    EXPECT_EQ(loaded.IsCurrent(), 1);
    EXPECT_EQ(StoreHolder(loaded.GetAnalysisHolder()), stored);
}

TEST(AnalysisTest, OlderHolderAndBaseRecordsLoadWithDefaults)
{
    struct Case {
        const char* what;
        Bytes record;
        std::string wellState;
        double level;
        int32_t method;
        int current;  // -1: no analysis
    };
    auto record = [](uint32_t holderVersion, bool has, uint32_t baseVersion, bool withFields) {
        HandBytes b;
        b.U32(holderVersion);
        b.U32(has ? 1 : 0);
        if (has) {
            b.U32(baseVersion);
            if (baseVersion > 1)
                b.U32(1);
            b.U32(9);  // the probe's field
        }
        if (withFields && holderVersion > 1) {
            b.Str("Static");
            b.F64(55.0);
        }
        if (withFields && holderVersion > 2)
            b.U32(4);
        return b.Bytes();
    };
    const Case cases[] = {
        {"holder v1", record(1, false, 0, true), "Producing", 100.0, 1, -1},
        {"holder v2", record(2, false, 0, true), "Static", 55.0, 1, -1},
        {"holder v3", record(3, false, 0, true), "Static", 55.0, 4, -1},
        {"holder v1, base v1", record(1, true, 1, true), "Producing", 100.0, 1, 0},
        {"holder v3, base v1", record(3, true, 1, true), "Static", 55.0, 4, 0},
        {"holder v3, base v2", record(3, true, 2, true), "Static", 55.0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTest test("PROBE", "ONE");
        CAnalysis& holder = test.GetAnalysisHolder();
        LoadHolder(holder, c.record);
        EXPECT_EQ(holder.GetWellState(), c.wellState);
        EXPECT_EQ(holder.GetShotDetectionLevel(), c.level);
        EXPECT_EQ(holder.GetShotDetectionMethod(), c.method);
        EXPECT_EQ(holder.HasAnalysis(), c.current < 0 ? 0 : 1);
        if (c.current >= 0) {
            auto* probe = static_cast<CProbeAnalysis*>(holder.GetCurrentAnalysis());
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->IsCurrent(), c.current);
            EXPECT_EQ(probe->m_nProbe, 9);  // the body was read where it stands
        }
    }
}

TEST(AnalysisTest, AnalysisNoModuleKnowsRaisesTheFormatException)
{
    HandBytes record;
    record.U32(3);
    record.U32(1);  // has analysis
    record.U32(2);
    record.U32(0);
    record.Str("Producing");
    record.F64(100.0);
    record.U32(1);

    for (const char* type : {"GEN_DATA_ACQ", "NOBODY"}) {
        SCOPED_TRACE(type);
        CTest test(type, "X");
        try {
            LoadHolder(test.GetAnalysisHolder(), record.Bytes());
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        EXPECT_EQ(test.GetAnalysisHolder().HasAnalysis(), 0);
    }
    CAnalysis lone;  // no test: no keys to make the class from
    EXPECT_THROW(LoadHolder(lone, record.Bytes()), CArchiveException);
}

TEST(AnalysisTest, BaseOperations)
{
    CTest test("PROBE", "ONE");
    CTestAnalysis base(&test);
    std::string message = "kept";
    EXPECT_EQ(base.CheckInputs(message), 1);
    EXPECT_EQ(message, "kept");
    EXPECT_EQ(base.ProcessChannelData(1), 1);
    EXPECT_EQ(base.PrepareData(0), 1);
    EXPECT_EQ(base.PreCalc(1), 1);
    EXPECT_EQ(base.Calculate(1), 1);
    EXPECT_EQ(base.PreparePrinting(nullptr), 1);
    EXPECT_EQ(base.GetResultText("anything"), "");
    EXPECT_EQ(base.GetTypeName(), "");
    const double missing = base.GetResultValue(7);
    EXPECT_EQ(std::memcmp(&missing, &CDataInfo::kMissingDouble, sizeof missing), 0);

    EXPECT_EQ(base.IsResultsBuilt(), 0);
    base.BuildResults();
    EXPECT_EQ(base.IsResultsBuilt(), 1);
    base.InvalidateResults();
    EXPECT_EQ(base.IsResultsBuilt(), 0);

    EXPECT_EQ(base.IsBatchDone(), 0);
    EXPECT_EQ(base.PrintBatchReport(nullptr, nullptr), 1);
    EXPECT_EQ(base.IsBatchDone(), 1);

    base.SetAllPrintOptions(5);
    base.SetPrintOptions({0, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(base.GetPrintOption(i), 11 + i);
    EXPECT_EQ(base.GetPrintOption(9), 5);  // no element feeds the last option
    EXPECT_EQ(base.GetPrintOption(10), 0);

    EXPECT_EQ(base.GetWellData(), test.GetWellData());
    EXPECT_EQ(CTestAnalysis().GetWellData(), nullptr);
    EXPECT_EQ(base.AddDataObject(nullptr), 0);
}

TEST(AnalysisTest, CurrentFlagNeedsAnAnalysis)
{
    CTest general("GEN_DATA_ACQ", "");
    general.SetCurrent(1);
    EXPECT_EQ(general.IsCurrent(), 0);

    CTest probe("PROBE", "ONE");
    probe.SetCurrent(1);  // the analysis was never made: nothing to set
    EXPECT_EQ(probe.IsCurrent(), 0);
    EXPECT_EQ(probe.GetCurrentAnalysis(), nullptr);
    ASSERT_NE(probe.GetTestAnalysis(), nullptr);
    probe.SetCurrent(1);
    EXPECT_EQ(probe.IsCurrent(), 1);
}

class AddMissingTest : public ::testing::Test {
protected:
    void SetUp() override { CDataManager::CreateRoot(); }
    void TearDown() override { CDataManager::DeleteDataManager(); }
};

TEST_F(AddMissingTest, AppendsALineForEachCellWithoutAValue)
{
    double values[2] = {CDataInfo::kMissingDouble, 1200.0};
    CDataObject* depth = CDataManager::CreateDataObject(nullptr, "m_pdoPumpDepth", "Pump Depth");
    ASSERT_EQ(depth->Bind(CDataInfo::kTypeDouble, values, 2, 1), 1);
    CDataObject* unbound = CDataManager::CreateDataObject(nullptr, "m_pdoRate", "Rate");
    CTestAnalysis analysis;

    std::string message = "First line\r\n";
    EXPECT_EQ(analysis.AddMissing(message, depth, 1, " (ft)"), 0);
    EXPECT_EQ(message, "First line\r\n");
    EXPECT_EQ(analysis.AddMissing(message, depth, 0, " (ft)"), 1);
    EXPECT_EQ(analysis.AddMissing(message, unbound, 0), 1);
    EXPECT_EQ(message, "First line\r\nMissing: Pump Depth (ft)\r\nMissing: Rate\r\n");
}

TEST_F(AddMissingTest, TakesTheTextFromTheStringTable)
{
    CDataObject* rate = CDataManager::CreateDataObject(nullptr, "m_pdoRate", "Rate");
    CTestAnalysis analysis;
    std::string message;
    analysis.AddMissing(message, rate, 0);  // the model's entry is in place from here on
    StringTable::Add(1593, "Fehlt: ");
    message.clear();
    analysis.AddMissing(message, rate, 0);
    StringTable::Add(1593, "Missing: ");
    EXPECT_EQ(message, "Fehlt: Rate\r\n");
}

} // namespace
