// Data sets: the signature, finding tests and their current flags, and the data-set file
// from its first byte to its last.
#include "../ProbeAnalysis.h"

#include "framework/datainfo/CDataInfo.h"

#include "model/test/CAcqSet.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/BuildStamp.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "platform/core/archive/CFileException.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/FileUtil.h"
#include "support/ArchiveBytes.h"
#include "support/HandBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::HandBytes;

// An analysis whose body cannot be written: a save that fails half-way.
class CFailingAnalysis : public CTestAnalysis {
    DECLARE_SERIAL(CFailingAnalysis)

public:
    CFailingAnalysis() = default;
    explicit CFailingAnalysis(CTest* test) : CTestAnalysis(test) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        CTestAnalysis::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CFailingAnalysis, CTestAnalysis, 1)

const CAnalysisRegistrar s_failing("FAILING", "SAVE",
                                   [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
                                       return std::make_unique<CFailingAnalysis>(test);
                                   });

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }
};

// A test of the keys with one empty set, so that it takes part in the current-flag rules,
// and its analysis made, so that it can carry the flag.
CTest* AddTestWithSet(CDataSet& ds, const std::string& type, const std::string& subType, int current = 0)
{
    CTest* test = ds.AddNewTest(type, subType);
    test->AddNewAcqSet("S");
    if (test->GetTestAnalysis())
        test->SetCurrent(current);
    return test;
}

// The first offset where two byte strings part, for a readable failure.
::testing::AssertionResult SameBytes(const Bytes& got, const Bytes& want)
{
    if (got == want)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size()
                                         << ", first difference at byte " << at;
}

Bytes Store(CDataSet& ds)
{
    return testsupport::StoreBody(ds);
}

// Loads as the data-set file manager does: a new data set owning a new well record.
std::unique_ptr<CDataSet> Load(const Bytes& bytes)
{
    auto ds = std::make_unique<CDataSet>();
    ds->SetWellData(std::make_unique<CWellData>());
    CArchive ar(bytes.data(), bytes.size());
    ds->Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return ds;
}

TEST_F(DataSetTest, NewDataSetHasItsDefaults)
{
    const CTime before = CTime::GetCurrentTime();
    CDataSet ds;
    EXPECT_GE(ds.GetCreationTime(), before);
    EXPECT_LE(ds.GetCreationTime(), CTime::GetCurrentTime());
    EXPECT_EQ(ds.GetWellData(), nullptr);
    EXPECT_EQ(ds.GetSignature(), "");
    EXPECT_EQ(ds.GetSavingBuild(), COleDateTime());
    EXPECT_EQ(ds.GetCreatorBuild().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ds.GetCreatorBuildText(), " ");
    EXPECT_EQ(ds.BuildSignature(), "---------");

    ds.SetCreationTime(CTime(2003, 1, 2, 10, 20, 30));
    EXPECT_EQ(ds.FormatTime(), "01/02/03 - 10:20");
    EXPECT_EQ(ds.FormatTime("%Y"), "2003");

    ds.SetCreatorBuild(COleDateTime(2026, 12, 1, 17, 22, 9));
    EXPECT_EQ(ds.GetCreatorBuildText(), "Build: Dec 01 2026 -- 17:22:09");
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    ds.SetCreatorBuild(null);
    EXPECT_EQ(ds.GetCreatorBuildText(), " ");
    ds.StampCreatorBuild();
    EXPECT_EQ(ds.GetCreatorBuild(), GetBuildDateTime());
    EXPECT_EQ(ds.GetCreatorBuild().GetStatus(), COleDateTime::valid);
}

TEST_F(DataSetTest, SignatureFollowsTheTestsInListOrder)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> tests;
        bool dynaWithPower;  // the DYNAMOMETER/DYNA test records power and current
        const char* signature;
    };
    const Case cases[] = {
        {{{"ACCOUSTIC", "SINGLESHOT"}}, false, "A--------"},
        {{{"DRAV", "X"}, {"LIQLEVTRACK", "X"}, {"GEN_DATA_ACQ", "X"}, {"PLUNGER_LIFT", "X"}}, false, "-TL----GU"},
        {{{"DYNAMOMETER", "DYNA"}, {"DYNAMOMETER", "VALVE"}, {"DYNAMOMETER", "CBE"}}, false, "---DVC---"},
        {{{"DYNAMOMETER", "OTHER"}, {"accoustic", "SINGLESHOT"}}, false, "---------"},
        {{{"ACCOUSTIC", "SINGLESHOT"}, {"DYNAMOMETER", "DYNA"}}, true, "A--D--p--"},
        {{{"DYNAMOMETER", "DYNA"}, {"POWER", "X"}}, true, "---D--P--"},  // a later test overwrites
        {{{"POWER", "X"}, {"DYNAMOMETER", "DYNA"}}, true, "---D--p--"},
        {{{"POWER", "X"}, {"DYNAMOMETER", "DYNA"}}, false, "---D--P--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        CDataSet ds;
        for (const auto& [type, subType] : c.tests) {
            auto* test = new CTest(type, subType);
            if (c.dynaWithPower && std::string(type) == "DYNAMOMETER") {
                CAcqSet* set = test->AddNewAcqSet("DYNA");
                set->AddChannel(1, "POWER", 10, 1, 1e-6, 1e-6);
                set->AddChannel(2, "CURRENT", 10, 1, 1e-6, 1e-6);
            }
            ds.AddTest(test);
        }
        EXPECT_EQ(ds.GetSignature(), c.signature);  // every addition rebuilds it
    }

    // Power without current, or in another set, is no power record.
    CDataSet ds;
    CTest* dyna = ds.AddNewTest("DYNAMOMETER", "DYNA");
    dyna->AddNewAcqSet("DYNA")->AddChannel(1, "POWER", 10, 1, 1e-6, 1e-6);
    dyna->AddNewAcqSet("OTHER")->AddChannel(2, "CURRENT", 10, 1, 1e-6, 1e-6);
    EXPECT_EQ(ds.BuildSignature(), "---D-----");

    CTest* shot = ds.AddNewTest("ACCOUSTIC", "SINGLESHOT");
    EXPECT_EQ(ds.GetSignature(), "A--D-----");
    ds.RemoveTest(shot);
    EXPECT_EQ(ds.GetSignature(), "---D-----");
    EXPECT_EQ(shot->GetDataSet(), nullptr);
    delete shot;
    EXPECT_EQ(ds.DeleteTest(dyna), 1);
    EXPECT_EQ(ds.GetSignature(), "---------");
}

TEST_F(DataSetTest, TestListOperations)
{
    CDataSet ds;
    ds.SetWellData(std::make_unique<CWellData>());
    CTest* first = ds.AddNewTest("DYNAMOMETER", "DYNA");
    auto* second = new CTest("DYNAMOMETER", "VALVE");
    EXPECT_EQ(ds.AddTest(second), 1);
    EXPECT_EQ(ds.AddTest(first), 0);  // already there: nothing added
    EXPECT_EQ(ds.GetTestCount(), 2);
    EXPECT_EQ(ds.GetTest(1), second);
    EXPECT_EQ(ds.GetTest(2), nullptr);
    EXPECT_EQ(ds.GetTest(-1), nullptr);
    EXPECT_EQ(ds.FindTestIndex(second), 1);
    EXPECT_EQ(first->GetDataSet(), &ds);
    EXPECT_EQ(first->GetWellData(), ds.GetWellData());  // a test in a data set works on its well record

    CTest stranger("DYNAMOMETER", "DYNA");
    EXPECT_EQ(ds.FindTestIndex(&stranger), -1);
    EXPECT_EQ(ds.DeleteTest(&stranger), 0);
    ds.RemoveTest(&stranger);
    EXPECT_EQ(ds.GetTestCount(), 2);

    CObArray found;
    ds.AddNewTest("DYNAMOMETER", "DYNA");
    ds.CollectTests("DYNAMOMETER", "DYNA", found);
    ds.CollectTests("DYNAMOMETER", "", found);  // no empty-key rule here
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[0], first);

    // A record not owned outlives the data set's release of it.
    CWellData borrowed;
    ds.BorrowWellData(&borrowed);  // the owned one is deleted here
    EXPECT_EQ(ds.OwnsWellData(), 0);
    EXPECT_EQ(ds.TakeWellData(), nullptr);  // a lent record is not handed over
    EXPECT_EQ(ds.GetWellData(), &borrowed);
    ds.ReleaseWellData();
    EXPECT_EQ(ds.GetWellData(), nullptr);
    EXPECT_EQ(first->GetWellData(), nullptr);

    ds.DeleteAllTests();
    EXPECT_EQ(ds.GetTestCount(), 0);
}

TEST_F(DataSetTest, FindTestPrefersTheCurrentThenTheLast)
{
    CDataSet ds;
    CTest* early = AddTestWithSet(ds, "PROBE", "ONE");
    AddTestWithSet(ds, "PROBEANY", "ONE");
    CTest* late = AddTestWithSet(ds, "PROBE", "ONE");
    EXPECT_EQ(ds.FindTest("PROBE", "ONE"), late);
    early->SetCurrent(1);
    EXPECT_EQ(ds.FindTest("PROBE", "ONE"), early);
    late->SetCurrent(1);
    EXPECT_EQ(ds.FindTest("PROBE", "ONE"), early);  // the first current one
    EXPECT_EQ(ds.FindTest("PROBE", "one"), nullptr);  // keys compared exactly
    EXPECT_EQ(ds.FindTest("PROBE", ""), nullptr);

    ds.SetCurrentTest(late);
    EXPECT_EQ(early->IsCurrent(), 0);
    EXPECT_EQ(late->IsCurrent(), 1);
    EXPECT_EQ(ds.FindTest("PROBE", "ONE"), late);
    ds.SetCurrentTest(nullptr);  // nothing happens
    EXPECT_EQ(late->IsCurrent(), 1);
}

TEST_F(DataSetTest, ClearCurrentFlagsByKeys)
{
    struct Case {
        const char* type;
        const char* subType;
        int left[4];  // the current flags afterwards
    };
    // Tests: PROBE/ONE, PROBEANY/ONE, PROBEANY/TWO, PROBE/ONE without a set.
    const Case cases[] = {
        {"", "", {0, 0, 0, 1}},  // every test that has a set
        {"PROBEANY", "", {1, 0, 0, 1}},
        {"PROBEANY", "TWO", {1, 1, 0, 1}},
        {"PROBE", "ONE", {0, 1, 1, 1}},
        {"", "ONE", {1, 1, 1, 1}},  // a sub-type alone matches nothing
        {"probe", "ONE", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        CDataSet ds;
        CTest* tests[4] = {AddTestWithSet(ds, "PROBE", "ONE", 1), AddTestWithSet(ds, "PROBEANY", "ONE", 1),
                           AddTestWithSet(ds, "PROBEANY", "TWO", 1), ds.AddNewTest("PROBE", "ONE")};
        tests[3]->GetTestAnalysis()->SetCurrent(1);
        ds.ClearCurrentFlags(c.type, c.subType);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tests[i]->IsCurrent(), c.left[i]) << "test " << i;
    }
}

// ---------------------------------------------------------------------------------------
// The file

HandBytes& ChannelRecord(HandBytes& w, const std::string& name, uint32_t flags, int32_t number, double rate)
{
    w.U32(1).Str(name).Str("").U32(flags).I32(number).F64(1.0).F64(1e-6).Str("V").F64(rate).Str("");
    for (int i = 0; i < 20; ++i)
        w.F64(0.0);
    return w.F64(0.0).F64(1.0);
}

HandBytes& BufferRecord(HandBytes& w, std::initializer_list<double> samples)
{
    w.U32(3).U32(5).U32(CXData::kDouble).U32(static_cast<uint32_t>(samples.size() * 8)).I32(0);
    for (double d : samples)
        w.F64(d);
    return w;
}

// A sensor with only its serial number, type and calibration and zero dates set.
HandBytes& SensorRecord(HandBytes& w, const std::string& serial, const std::string& type, uint32_t calDate,
                        uint32_t zeroDate)
{
    w.U32(5).Str(serial).Str(type);
    for (int i = 0; i < 20; ++i)
        w.D(testsupport::kMissingBits);
    return w.F64(0.0).U32(0).U32(calDate).I32(CDataInfo::kMissingInt).Str("").I32(CDataInfo::kMissingInt).I32(0).F64(0.0).U32(zeroDate)
        .F64(0.0).D(testsupport::kMissingBits);
}

std::unique_ptr<CXData> Samples(std::initializer_list<double> values)
{
    auto buffer = std::make_unique<CXData>(0, CXData::kDouble, CXData::kGrowingMode);
    buffer->SetPersistent();
    buffer->UpdateDoubles(std::data(values), static_cast<int32_t>(values.size()));
    return buffer;
}

// Two tests, each with a set, a channel with buffers, a sensor and an analysis.
std::unique_ptr<CDataSet> TwoTestDataSet()
{
    auto ds = std::make_unique<CDataSet>();
    // The well record as a base well file gives it: once loaded, its load-time values are
    // worked out, so a reload stores the same bytes.
    CWellData entered;
    entered.m_strWellName = "Hawk 7";
    entered.m_pdoPumpDepth = 5012.5;
    const Bytes wellFile = testsupport::StoreBody(entered);
    auto wd = std::make_unique<CWellData>();
    CArchive in(wellFile.data(), wellFile.size());
    wd->Serialize(in);
    ds->SetWellData(std::move(wd));
    ds->SetCreationTime(CTime(1700000000));
    ds->SetName("Hawk 7 tests");
    ds->SetDataSetWord(0xCAFE0001);
    ds->SetDescription("two tests");
    ds->SetCreatorBuild(COleDateTime(2020, 5, 6, 7, 8, 9));

    CTest* dyna = ds->AddNewTest("PROBE", "ONE");
    dyna->SetTestTime(CTime(1700000100));
    dyna->SetSecondTime(CTime(1700000200));
    dyna->SetDescription("first");
    CAcqSet* set = dyna->AddNewAcqSet("DYNA");
    set->AddChannel(1, "LOAD", 100, 1, 1e-6, 1e-6)->SetSignalData(Samples({1.5, -2.0}));
    set->CreateSensor("R1200", "DYNA")->SetCalibrationDate(CTime(500000000));
    set->GetSensor()->SetFieldZeroDate(CTime(600000000));
    auto* probe = static_cast<CProbeAnalysis*>(dyna->GetTestAnalysis());
    probe->m_nProbe = 11;

    CTest* shot = ds->AddNewTest("PROBEANY", "SHOT");
    shot->SetTestTime(CTime(1700000300));
    shot->SetSecondTime(CTime(1700000400));
    CAcqSet* shots = shot->AddNewAcqSet("SHOT");
    CChannel* mic = shots->AddChannel(0, "MIC", 1000, 1, 1e-6, 1e-6);
    mic->SetSignalData(Samples({0.125}));
    mic->SetEngineeringData(Samples({4.0, 8.0}));
    shots->CreateSensor2("PT3000", "QF")->SetCalibrationDate(CTime(700000000));
    shots->GetSensor2()->SetFieldZeroDate(CTime(800000000));
    auto* second = static_cast<CProbeAnalysis*>(shot->GetTestAnalysis());
    second->m_nProbe = 22;
    second->SetCurrent(1);
    return ds;
}

TEST_F(DataSetTest, FileHasTheHandWrittenBytesAndLoadsBackEqual)
{
    std::unique_ptr<CDataSet> ds = TwoTestDataSet();
    const COleDateTime build = GetBuildDateTime();

    HandBytes w;
    w.U32(4).U32(1700000000).Str("Hawk 7 tests").U32(0xCAFE0001).Str("---------").Str("two tests");
    w.U32(0).F64(build.GetValue());                           // this program's build saves it
    w.U32(0).F64(COleDateTime(2020, 5, 6, 7, 8, 9).GetValue());  // the creator build as stored
    // The well record's own stream, untagged. Its fields are checked byte by byte against a
    // hand-written stream in the well-record tests; here only its place in the file matters.
    const Bytes well = testsupport::StoreBody(*ds->GetWellData());
    HandBytes tests;
    // One archive numbers every class and object of the file. The well record's empty
    // counterweight configuration takes 1 to 17 (three classes; two cranks, four masters and
    // eight auxiliary weights); then 18 CTest, 19 first test, 20 CAcqSet, 21 DYNA,
    // 22 CChannel, 23 LOAD, 24 second test, 25 SHOT, 26 MIC.
    tests.U16(2);
    tests.NewClass(1, "CTest");
    tests.U32(4).U32(1700000100).Str("PROBE").Str("ONE").U32(0).Str("first").I32(2).Str("").U32(1700000200);
    tests.U16(1).NewClass(1, "CAcqSet");
    tests.U16(1).NewClass(1, "CChannel");
    ChannelRecord(tests, "LOAD", 0x21, 1, 100.0);
    BufferRecord(tests, {1.5, -2.0});
    tests.U32(3).Str("DYNA").U32(0).Str("").I32(1);
    SensorRecord(tests, "R1200", "DYNA", 500000000, 600000000);
    tests.I32(0).I32(0).I32(0);
    tests.U32(3).I32(1).U32(2).I32(0).I32(11).Str("Producing").F64(100.0).I32(1);
    tests.ClassRef(18);
    tests.U32(4).U32(1700000300).Str("PROBEANY").Str("SHOT").U32(0).Str("").I32(2).Str("").U32(1700000400);
    tests.U16(1).ClassRef(20);
    tests.U16(1).ClassRef(22);
    ChannelRecord(tests, "MIC", 0x61, 0, 1000.0);
    BufferRecord(tests, {0.125});
    BufferRecord(tests, {4.0, 8.0});
    tests.U32(3).Str("SHOT").U32(0).Str("").I32(0);
    tests.I32(0).I32(0).I32(1);
    SensorRecord(tests, "PT3000", "QF", 700000000, 800000000);
    tests.U32(3).I32(1).U32(2).I32(1).I32(22).Str("Producing").F64(100.0).I32(1);

    Bytes expected = w.Bytes();
    expected.insert(expected.end(), well.begin(), well.end());
    expected.insert(expected.end(), tests.Bytes().begin(), tests.Bytes().end());

    // The keys here are no module's: the signature is all dashes.
    ASSERT_EQ(ds->GetSignature(), "---------");
    const Bytes stored = Store(*ds);
    ASSERT_TRUE(SameBytes(stored, expected));

    std::unique_ptr<CDataSet> back = Load(stored);
    EXPECT_TRUE(SameBytes(Store(*back), stored));  // every stored field came back
    EXPECT_EQ(back->OwnsWellData(), 1);
    EXPECT_EQ(back->GetWellData()->m_strWellName, "Hawk 7");
    EXPECT_EQ(back->GetName(), "Hawk 7 tests");
    EXPECT_EQ(back->GetDataSetWord(), 0xCAFE0001u);
    EXPECT_EQ(back->GetDescription(), "two tests");
    EXPECT_EQ(back->GetSavingBuild(), build);
    EXPECT_EQ(back->GetCreatorBuildText(), "Build: May 06 2020 -- 07:08:09");
    ASSERT_EQ(back->GetTestCount(), 2);
    CTest* shot = back->GetTest(1);
    EXPECT_EQ(shot->GetDataSet(), back.get());
    EXPECT_EQ(shot->GetWellData(), back->GetWellData());
    EXPECT_EQ(back->FindTest("PROBEANY", "SHOT"), shot);
    EXPECT_EQ(shot->IsCurrent(), 1);
    const CChannel* mic = shot->FindChannel("SHOT", "MIC");
    ASSERT_NE(mic, nullptr);
    ASSERT_EQ(mic->GetEngineeringCount(), 2);
    EXPECT_EQ(static_cast<const double*>(mic->GetEngineeringData()->GetDataPointer())[1], 8.0);
    EXPECT_EQ(static_cast<CProbeAnalysis*>(back->GetTest(0)->GetCurrentAnalysis())->m_nProbe, 11);
    EXPECT_EQ(back->GetTest(0)->GetAcqSet(0)->GetSensorSerial(), "R1200");
}

// The header of an older file, a well record and an empty test list.
Bytes OldFile(uint32_t version)
{
    HandBytes w;
    w.U32(version).U32(1600000000).Str("old").U32(7).Str("stale sig");
    if (version > 1)
        w.Str("described");
    if (version > 2)
        w.U32(0).F64(40000.5);
    if (version > 3)
        w.U32(0).F64(41000.25);
    Bytes bytes = w.Bytes();
    CWellData wd;
    CArchive ar(bytes);
    wd.Serialize(ar);
    ar.WriteCount(0);
    ar.Close();
    return bytes;
}

TEST_F(DataSetTest, OlderHeadersKeepTheDefaultsOfWhatTheyLack)
{
    for (uint32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        std::unique_ptr<CDataSet> ds = Load(OldFile(version));
        EXPECT_EQ(ds->GetCreationTime(), CTime(1600000000));
        EXPECT_EQ(ds->GetName(), "old");
        EXPECT_EQ(ds->GetDataSetWord(), 7u);
        EXPECT_EQ(ds->GetSignature(), "---------");  // rebuilt from the tests after loading
        EXPECT_EQ(ds->GetDescription(), version > 1 ? "described" : "");
        EXPECT_EQ(ds->GetSavingBuild(), version > 2 ? COleDateTime(40000.5) : COleDateTime());
        if (version > 3) {
            EXPECT_EQ(ds->GetCreatorBuild(), COleDateTime(41000.25));
        } else {
            EXPECT_EQ(ds->GetCreatorBuild().GetStatus(), COleDateTime::invalid);
            EXPECT_EQ(ds->GetCreatorBuildText(), " ");
        }
    }
}

TEST_F(DataSetTest, NullTestEntryIsDropped)
{
    Bytes bytes = OldFile(4);
    bytes.resize(bytes.size() - 2);  // the empty list goes
    HandBytes tests;
    tests.U16(3).U16(0);  // a null entry first
    tests.NewClass(1, "CTest");
    tests.U32(4).U32(1600000000).Str("ACCOUSTIC").Str("SINGLESHOT").U32(0).Str("").I32(2).Str("").U32(0);
    tests.U16(0).U32(1).I32(0);
    tests.U16(0);  // and one last
    bytes.insert(bytes.end(), tests.Bytes().begin(), tests.Bytes().end());

    std::unique_ptr<CDataSet> ds = Load(bytes);
    ASSERT_EQ(ds->GetTestCount(), 1);
    EXPECT_EQ(ds->GetTest(0)->GetType(), "ACCOUSTIC");
    EXPECT_EQ(ds->GetTest(0)->GetDataSet(), ds.get());
    EXPECT_EQ(ds->GetSignature(), "A--------");
}

void ExpectLoadRaises(const Bytes& bytes, CArchiveException::Cause cause)
{
    CDataSet ds;
    ds.SetWellData(std::make_unique<CWellData>());
    CArchive ar(bytes.data(), bytes.size());
    try {
        ds.Serialize(ar);
        ADD_FAILURE() << "loaded " << bytes.size() << " bytes";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, cause) << bytes.size() << " bytes";
    }
    // ds goes with whatever was read: nothing leaks, nothing is deleted twice.
}

TEST_F(DataSetTest, DamagedFilesRaiseTheArchiveException)
{
    const Bytes good = Store(*TwoTestDataSet());
    // Cut short anywhere: never a data set presented as good.
    for (size_t size = 0; size < good.size(); size += (size < 200 || good.size() - size < 1200) ? 1 : 37)
        ExpectLoadRaises(Bytes(good.begin(), good.begin() + static_cast<long>(size)), CArchiveException::endOfFile);

    for (uint32_t version : {0u, 5u, 0x01000000u}) {
        Bytes bad = good;
        std::memcpy(bad.data(), &version, 4);
        ExpectLoadRaises(bad, CArchiveException::badSchema);
    }

    // A set where a test belongs.
    Bytes wrong = OldFile(4);
    wrong.resize(wrong.size() - 2);
    HandBytes entry;
    entry.U16(1).NewClass(1, "CAcqSet").U16(0).U32(3).Str("S").U32(0).Str("").I32(0).I32(0).I32(0).I32(0);
    wrong.insert(wrong.end(), entry.Bytes().begin(), entry.Bytes().end());
    ExpectLoadRaises(wrong, CArchiveException::badClass);
}

TEST_F(DataSetTest, FileOnDiskIsReplacedOnlyWhenWrittenWhole)
{
    const std::string path = testsupport::FreshDir("dataset_file") + "/Hawk 7.001";
    auto save = [&](CDataSet& ds) {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, 4096, path);
        ds.Serialize(ar);
        ar.Close();
        out.Commit();
    };
    std::unique_ptr<CDataSet> ds = TwoTestDataSet();
    save(*ds);
    std::string before;
    ASSERT_TRUE(files::ReadFile(path, before));
    EXPECT_TRUE(SameBytes(Bytes(before.begin(), before.end()), Store(*ds)));

    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        CDataSet back;
        back.SetWellData(std::make_unique<CWellData>());
        CArchive ar(f, CArchive::load, 4096, path);
        back.Serialize(ar);
        std::fclose(f);
        EXPECT_TRUE(SameBytes(Store(back), Store(*ds)));
    }

    ds->AddNewTest("FAILING", "SAVE")->GetTestAnalysis();
    EXPECT_THROW(save(*ds), CArchiveException);
    std::string after;
    ASSERT_TRUE(files::ReadFile(path, after));
    EXPECT_EQ(after, before);  // the old file, whole
    EXPECT_EQ(files::ListFiles(testsupport::OutputDir() + "/dataset_file", "*").size(), 1u);
}

} // namespace
