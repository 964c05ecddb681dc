// Merging the shots of a later data-set file into the open pressure-transient test: every
// refusal, which entries come along and how, and the traces of the merged hard shots, read
// beside the merged file (also in another group's folder) and stored as new shot files here.
#include "../TransientFixture.h"

#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/archive/CArchive.h"

#include <fstream>

using transienttest::TransientFixture;

namespace {

constexpr double kDay = 46000.0;

struct ShotMerge : TransientFixture {
    CDataSet current;
    CDRAVTestAnalysis* a = nullptr;
    std::filesystem::path otherGroup;

    void SetUp() override
    {
        TransientFixture::SetUp();
        otherGroup = folder / "Other Group";
        std::filesystem::create_directories(otherGroup);
        current.BorrowWellData(&well);
        current.SetCreationTime(CTime(1'700'000'000));
        a = dynamic_cast<CDRAVTestAnalysis*>(current.AddNewTest("DRAV", "DRAV")->GetTestAnalysis());
        ASSERT_NE(a, nullptr);
        a->SetShotFileSite(site);
        a->m_TestStartTime.SetValue(kDay);
        Finished(*a, 0, 0.0, "Producing");
        Finished(*a, 0, 1.0, "Transient");
    }
    // A finished entry at the given hour of the day.
    static CShotEntry* Finished(CDRAVTestAnalysis& owner, int kind, double hour, const char* label)
    {
        CShotEntry* s = owner.AddShotEntry(kind, 0);
        s->m_nListIndex = owner.GetShotCount() - 1;
        s->m_ReferenceTime = owner.m_TestStartTime;
        s->m_AcquisitionTime.SetValue(kDay + hour / 24.0);
        s->m_CompletionTime.SetValue(kDay + (hour + 0.01) / 24.0);
        s->m_strLabel = label;
        s->m_dBHP = 1000.0 + hour;
        s->m_bHasResults = 1;
        return s;
    }
    // A hard entry whose trace is an acoustic test marked with its description, in its own
    // shot file beside the other data set, or (ownFile 0) a test of that data set.
    void Hard(CShotEntry* s, const std::string& mark, int ownFile) const
    {
        s->SetKeepTrace(1);
        s->SetOwnFileFlag(ownFile);
        std::unique_ptr<CTest> trace = MakeShotTest();
        trace->SetDescription(mark);
        s->SetTest(trace.release());
        (void)s->StoreAndRelease(true);
    }
    struct Other {
        std::unique_ptr<CDataSet> dataSet = std::make_unique<CDataSet>();
        CDRAVTestAnalysis* analysis = nullptr;
    };
    // A data set of the same well acquired later (by seconds), its test started a day later.
    Other MakeOther(int64_t laterBy = 3600)
    {
        Other o;
        o.dataSet->BorrowWellData(&well);
        o.dataSet->SetCreationTime(CTime(1'700'000'000 + laterBy));
        o.analysis = dynamic_cast<CDRAVTestAnalysis*>(o.dataSet->AddNewTest("DRAV", "DRAV")->GetTestAnalysis());
        CShotFileSite there = site;
        there.folder = otherGroup.string() + "/";
        there.dataSetFileName = "Well A.004";
        o.analysis->SetShotFileSite(there);
        o.analysis->m_TestStartTime.SetValue(kDay + 1.0);
        return o;
    }
    std::string Write(CDataSet& dataSet) const
    {
        const std::string path = (otherGroup / "Well A.004").string();
        Store(dataSet, path);
        return path;
    }
    // The description of the acoustic test in a merged entry's new shot file.
    std::string TraceMark(CShotEntry* s) const
    {
        CTest* test = s->LoadTest();
        const std::string mark = test ? test->GetDescription() : "<none>";
        s->ReleaseTest();
        return mark;
    }
};

} // namespace

TEST_F(ShotMerge, EntriesOfALaterFileAreAppendedWithTheirTracesStoredHere)
{
    Other o = MakeOther();
    CDRAVTestAnalysis& b = *o.analysis;
    Hard(Finished(b, CShotEntry::kPreShot, 24.0, "Producing"), "pre", 1);
    Hard(Finished(b, 0, 24.5, "Producing"), "producing", 1);
    Finished(b, 0, 25.0, "Transient");  // soft
    // Two entries of an older file: traces kept as tests of the data set itself.
    Hard(Finished(b, 0, 26.0, "Transient"), "in data set 1", 0);
    Hard(Finished(b, 0, 27.0, "Transient"), "in data set 2", 0);
    ASSERT_TRUE(std::filesystem::exists(otherGroup / "Well A.004e001"));
    const std::string path = Write(*o.dataSet);
    // A file in the current folder under the other data set's shot-file name must not be
    // taken for the merged trace.
    Touch("Well A.004e002");

    std::string message;
    ASSERT_EQ(a->MergeFromFile(path, message), 1) << message;
    EXPECT_EQ(message, "Merge operation completed successfully.\n\n[ 4 ] Shot Entries were merged into current "
                       "pressure transient analysis.");
    ASSERT_EQ(a->GetShotCount(), 6);
    EXPECT_EQ(a->m_nRunNumber, 2);
    const char* marks[] = {"producing", "", "in data set 1", "in data set 2"};
    for (int i = 2; i < 6; ++i) {
        CShotEntry* s = a->GetShotEntry(i);
        EXPECT_EQ(s->m_strLabel, "Transient") << i;
        EXPECT_EQ(s->m_nRunNumber, 2) << i;
        EXPECT_EQ(s->m_ReferenceTime, a->m_TestStartTime) << i;
        EXPECT_EQ(s->GetOwner(), a) << i;
        EXPECT_NE(s->m_CompletionTime.GetStatus(), COleDateTime::invalid);
        if (i == 3) {
            EXPECT_EQ(s->KeepsTrace(), 0);
            continue;
        }
        EXPECT_EQ(s->GetOwnFileFlag(), 1) << i;
        EXPECT_EQ(s->GetShotFileName().rfind("Well A.003e", 0), 0u) << s->GetShotFileName();
        EXPECT_TRUE(s->ShotFileExists()) << i;
        EXPECT_EQ(TraceMark(s), marks[i - 2]) << i;
    }
    // Its elapsed time counts from this test's start now (it was 1 h after the other's).
    EXPECT_NEAR(a->GetShotEntry(3)->GetElapsedHours(), 25.0, 1e-6);

    // A second merge raises the run number again.
    Other again = MakeOther(7200);
    Finished(*again.analysis, 0, 30.0, "Producing");
    Finished(*again.analysis, 0, 31.0, "Transient");
    ASSERT_EQ(a->MergeFromFile(Write(*again.dataSet), message), 1) << message;
    EXPECT_EQ(a->m_nRunNumber, 3);
    EXPECT_EQ(a->GetShotEntry(7)->m_nRunNumber, 3);
}

TEST_F(ShotMerge, EveryRefusalLeavesTheTestAsItWas)
{
    std::string message;
    auto refused = [&](const std::string& path, const std::string& expected) {
        EXPECT_EQ(a->MergeFromFile(path, message), 0) << expected;
        EXPECT_EQ(message, expected);
        EXPECT_EQ(a->GetShotCount(), 2);
        EXPECT_EQ(a->m_nRunNumber, 1);
    };
    const std::string missing = (otherGroup / "missing.004").string();
    refused(missing, "Unable to Open '" + missing + "'!");
    const std::string damaged = (otherGroup / "damaged.004").string();
    std::ofstream(damaged) << "not a data set";
    refused(damaged, "Unable to Open '" + damaged + "'!");

    Other older = MakeOther(0);  // the same time is not later
    Finished(*older.analysis, 0, 24.0, "Producing");
    Finished(*older.analysis, 0, 25.0, "Transient");
    refused(Write(*older.dataSet), "Unable to merge!\n\nSelect a Data Set that was acquired after current Data Set.");

    Other noTest;
    noTest.dataSet->BorrowWellData(&well);
    noTest.dataSet->SetCreationTime(CTime(1'700'003'600));
    noTest.dataSet->AddNewTest("ACCOUSTIC", "SINGLESHOT");
    refused(Write(*noTest.dataSet), "Unable to locate a Pressure Transient Test in file!");

    Other empty = MakeOther();
    refused(Write(*empty.dataSet), "Selected File does not contain any Shot Entries!");

    Other one = MakeOther();
    Finished(*one.analysis, 0, 24.0, "Producing");
    refused(Write(*one.dataSet), "Unable to verify shot acquisition date-time of selected file!");

    Other early = MakeOther();
    Finished(*early.analysis, 0, 0.5, "Producing");
    Finished(*early.analysis, 0, 0.9, "Transient");  // finished before this test's last entry
    refused(Write(*early.dataSet), "Shot Entries of selected file were not acquired after entries in current file!");

    // Into a test without entries: nothing to compare with.
    Other later = MakeOther();
    Finished(*later.analysis, 0, 24.0, "Producing");
    Finished(*later.analysis, 0, 25.0, "Transient");
    const std::string path = Write(*later.dataSet);
    a->ClearShotEntries();
    EXPECT_EQ(a->MergeFromFile(path, message), 0);
    EXPECT_EQ(message, "Unable to verify shot acquisition date-time of selected file!");
    EXPECT_EQ(a->GetShotCount(), 0);
}
