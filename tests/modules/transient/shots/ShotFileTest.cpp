// Shot files beside the data-set file: their names, writing whole through a temporary file,
// loading bound to the open well record, damaged and missing files, and the labels.
#include "../TransientFixture.h"

#include "model/test/CDataSet.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/dialogs/CEditShotEntryDlg.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/shots/CShotFileUndo.h"
#include "platform/sys/files/FileUtil.h"

#include "platform/core/archive/CArchive.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

using transienttest::TransientFixture;

namespace {

struct ShotFiles : TransientFixture {
    CDRAVTestAnalysis pt;
    CLLTTestAnalysis llt;
    void SetUp() override
    {
        TransientFixture::SetUp();
        pt.SetShotFileSite(site);
        llt.SetShotFileSite(site);
    }
};

} // namespace

TEST_F(ShotFiles, NamesAreTheFirstFreeNumber)
{
    CShotEntry* e = pt.AddShotEntry(0, 1);
    EXPECT_EQ(e->MakeShotFileName(1), "Well A.003e001");
    Touch("Well A.003e001");
    Touch("Well A.003e002");
    EXPECT_EQ(e->MakeShotFileName(1), "Well A.003e003");
    EXPECT_EQ(e->MakeShotFileName(0), "Well A.003e003");  // a start below 1 starts at 1
    EXPECT_EQ(e->MakeShotFileName(1000), "Well A.003e1000");
    Touch("Well A.003e1000");
    EXPECT_EQ(e->MakeShotFileName(1000), "Well A.003e1001");

    CShotFileSite other = site;
    other.dataSetFileName = "Well A.004";
    llt.SetShotFileSite(other);
    EXPECT_EQ(llt.NewShotEntry(0, 1)->MakeShotFileName(1), "Well A.004l001");
}

TEST_F(ShotFiles, AHardShotIsWrittenReleasedAndLoadedAgainBoundToTheOpenWell)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_NE(e->GetShotDataSet(), nullptr);
    ASSERT_EQ(e->StoreAndRelease(true), 1);
    EXPECT_EQ(e->GetShotFileName(), "Well A.003e001");
    EXPECT_TRUE(Present("Well A.003e001"));
    EXPECT_EQ(e->GetAttachedTest(), nullptr);
    EXPECT_EQ(e->GetShotDataSet(), nullptr);
    EXPECT_EQ(e->FormatShotLabel(0), "000000-H");

    CWellData open;
    acoustictest::FillWell(open);
    CShotFileSite reopened = site;
    reopened.wellData = &open;
    pt.SetShotFileSite(reopened);
    CTest* test = e->LoadTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetType(), "ACCOUSTIC");
    EXPECT_EQ(e->GetShotDataSet()->GetWellData(), &open);
    EXPECT_FALSE(e->GetShotDataSet()->OwnsWellData());
    EXPECT_EQ(e->GetShotDataSet()->GetDescription(), "Shot No. 0");
    ASSERT_NE(test->FindChannel("SHOT", "ACOUSTIC"), nullptr);
}

TEST_F(ShotFiles, AFailedWriteGivesZeroAndKeepsNameAndData)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetTest(MakeShotTest().release());
    ASSERT_EQ(e->SaveShotData(false), 1);
    const auto before = std::filesystem::file_size(folder / "Well A.003e001");
    CShotFileSite gone = site;
    gone.folder = (folder / "removed").string() + "/";  // the group folder went away
    pt.SetShotFileSite(gone);
    const int written = e->SaveShotData(true);
    pt.SetShotFileSite(site);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(e->GetShotFileName(), "Well A.003e001");
    EXPECT_NE(e->GetShotDataSet(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(folder / "Well A.003e001"), before);
}

TEST_F(ShotFiles, MissingAndDamagedFilesShowLowerCaseAndLoadNothing)
{
    CShotEntry* e = pt.NewShotEntry(0, 1);
    e->SetShotFileName("Well A.003e001");
    e->SetOmitted(1);
    EXPECT_EQ(e->FormatShotLabel(12), "000012-h#");
    EXPECT_EQ(e->LoadTest(), nullptr);
    EXPECT_EQ(e->KeepsTrace(), 1);

    std::ofstream(folder / "Well A.003e001", std::ios::binary) << "not a data set";
    EXPECT_EQ(e->GetTest(), nullptr);  // logged, not thrown
    EXPECT_TRUE(e->IsShotFileDamaged());
    EXPECT_EQ(e->FormatShotLabel(12), "000012-h#");
    EXPECT_EQ(pt.SelectShot(0), 1);

    CShotEntry* nameless = pt.AddShotEntry(0, 1);
    EXPECT_EQ(nameless->LoadShotData(), 0);
    EXPECT_EQ(nameless->KeepsTrace(), 0);  // a trace without a file is dropped

    struct Case {
        int kind, trace;
        bool file;
        const char* label;
    };
    const Case cases[] = {{0, 0, false, "000003-S"}, {1, 1, true, "000003-M"}, {1, 1, false, "000003-m"},
                          {2, 1, true, "000003-P"}, {2, 1, false, "000003-p"}, {5, 0, false, "000003-?"}};
    Touch("kept");
    for (const Case& c : cases) {
        CShotEntry* x = pt.AddShotEntry(c.kind, c.trace);
        x->SetShotFileName(c.file ? "kept" : "gone");
        EXPECT_EQ(x->FormatShotLabel(3), c.label);
    }
}

TEST_F(ShotFiles, TrackingLabelsDoNotLookForTheFile)
{
    CLLTShotEntry* e = llt.NewShotEntry(0, 1);
    e->SetShotFileName("Well A.004l001");
    EXPECT_EQ(e->FormatShotLabel(7), "0007-H");
    e->m_bOmitted = 1;
    e->m_nKind = 1;
    EXPECT_EQ(e->FormatShotLabel(7), "0007-M#");
}

TEST_F(ShotFiles, FinishingWritesAndReleasesAndOnlyTheSelectedShotHoldsItsTrace)
{
    for (int i = 0; i < 3; ++i) {
        CShotEntry* e = pt.NewShotEntry(0, 1);
        e->SetTest(MakeShotTest().release());
        EXPECT_EQ(pt.FinishCurrentShot(0), 0);
        EXPECT_EQ(e->GetAttachedTest(), nullptr);
        EXPECT_EQ(pt.GetCurrentShot(), nullptr);
        EXPECT_EQ(e->m_CompletionTime.GetStatus(), COleDateTime::valid);
    }
    EXPECT_TRUE(Present("Well A.003e001") && Present("Well A.003e002") && Present("Well A.003e003"));
    for (int pick : {1, 2, 0, -1}) {
        ASSERT_EQ(pt.SelectShot(pick), 1);
        for (int i = 0; i < pt.GetShotCount(); ++i)
            EXPECT_EQ(pt.GetLoadedShotTest(i) != nullptr, i == pick) << pick << " " << i;
    }
    EXPECT_EQ(pt.SelectShot(3), 0);
    EXPECT_EQ(pt.SelectShot(-2), 0);
    EXPECT_EQ(pt.FinishCurrentShot(0), 0);  // none current
}

TEST_F(ShotFiles, ASoftShotLetsItsTraceGoWhenFinished)
{
    // Over a week of soft shots no trace may stay in memory, in either series.
    CShotEntry* soft = pt.NewShotEntry(0, 0);
    soft->SetTest(MakeShotTest().release());
    ASSERT_NE(soft->GetShotDataSet(), nullptr);
    pt.FinishCurrentShot(0);
    EXPECT_EQ(soft->GetShotDataSet(), nullptr);
    EXPECT_EQ(soft->GetAttachedTest(), nullptr);
    EXPECT_FALSE(Present("Well A.003e001"));

    CLLTShotEntry* tracked = llt.NewShotEntry(0, 0);
    tracked->SetTest(MakeShotTest().release());
    llt.FinishCurrentShot(1);
    EXPECT_EQ(tracked->GetAttachedTest(), nullptr);
    EXPECT_EQ(llt.GetSelectedShotIndex(), 0);
}

namespace {

// A data-set file of a group whose entries name shot files outside the group: through "../"
// into a neighbouring group and by an absolute path. Both name real shot files there, so any
// read or write through such a name shows in the trace or the file's bytes.
struct ForeignShotNames : TransientFixture {
    std::filesystem::path group, neighbour;
    std::string upName, absoluteName;

    void SetUp() override
    {
        TransientFixture::SetUp();
        group = folder / "Group";
        neighbour = folder / "Other";
        std::filesystem::create_directories(group);
        std::filesystem::create_directories(neighbour);
        site.folder = group.string() + "/";
        CShotFileSite there = site;
        there.folder = neighbour.string() + "/";
        CDRAVTestAnalysis victims;
        victims.SetShotFileSite(there);
        for (int i = 0; i < 2; ++i) {
            CShotEntry* e = victims.NewShotEntry(0, 1);
            e->SetTest(MakeShotTest().release());
            ASSERT_EQ(e->StoreAndRelease(true), 1);
        }
        upName = "../Other/Well A.003e001";
        absoluteName = (neighbour / "Well A.003e002").string();
    }
    // Every file outside the group folder, with its bytes.
    std::map<std::string, std::string> FilesOutsideGroup() const
    {
        std::map<std::string, std::string> all;
        for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
            if (f.is_regular_file() && f.path().parent_path() != group) {
                std::ifstream in(f.path(), std::ios::binary);
                all[f.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }
    std::string Write(CDataSet& dataSet, const std::string& name) const
    {
        const std::string path = (group / name).string();
        Store(dataSet, path);
        return path;
    }
    // A pressure-transient series of the group's data set with count kept shots, each finished
    // into its shot file of the group; null when one was not.
    CDRAVTestAnalysis* SeriesWithShots(CDataSet& written, int count)
    {
        written.BorrowWellData(&well);
        written.SetCreationTime(CTime(1'700'000'000));
        auto* series = dynamic_cast<CDRAVTestAnalysis*>(written.AddNewTest("DRAV", "DRAV")->GetTestAnalysis());
        series->SetShotFileSite(site);
        for (int i = 0; i < count; ++i) {
            CShotEntry* e = series->NewShotEntry(0, 1);
            e->SetTest(MakeShotTest().release());
            if (series->FinishCurrentShot(0) != 0 || e->GetShotFileName().empty())
                return nullptr;
        }
        return series;
    }
    // The series of the data set written at path (loaded, with its analysis a) merged into a
    // data set of a group of its own ("Current", "Well A.001") holding one earlier shot; null
    // when the merge failed.
    CDRAVTestAnalysis* MergeIntoCurrent(CDataSet& current, CDataSet& loaded, CDRAVTestAnalysis& a,
                                        const std::string& path)
    {
        std::filesystem::create_directories(folder / "Current");
        current.BorrowWellData(&well);
        current.SetCreationTime(CTime(1'600'000'000));
        auto* into = dynamic_cast<CDRAVTestAnalysis*>(current.AddNewTest("DRAV", "DRAV")->GetTestAnalysis());
        CShotFileSite here = site;
        here.folder = (folder / "Current").string() + "/";
        here.dataSetFileName = "Well A.001";
        into->SetShotFileSite(here);
        into->AddShotEntry(0, 0)->m_CompletionTime.SetValue(1.0);
        for (int i = 0; i < a.GetShotCount(); ++i)
            a.GetShotEntry(i)->m_CompletionTime.SetValue(2.0 + i);
        (void)Write(loaded, "Well A.003");
        std::string message;
        const int merged = into->MergeFromFile(path, message);
        EXPECT_EQ(merged, 1) << message;
        return merged == 1 ? into : nullptr;
    }
    std::unique_ptr<CDataSet> Read(const std::string& path) const
    {
        auto loaded = std::make_unique<CDataSet>();
        std::FILE* f = std::fopen(path.c_str(), "rb");
        CArchive ar(f, CArchive::load, 4096, path);
        loaded->Serialize(ar);
        ar.Close();
        std::fclose(f);
        loaded->ReleaseWellData();
        loaded->BorrowWellData(const_cast<CWellData*>(&well));
        return loaded;
    }
};

} // namespace

TEST_F(ForeignShotNames, ReachNothingThroughSelectReselectReprocessOrMerge)
{
    // The series: the two foreign names and one shot file of the group itself.
    CDataSet written;
    CDRAVTestAnalysis* pt = SeriesWithShots(written, 3);
    ASSERT_NE(pt, nullptr);
    for (int i = 0; i < 3; ++i)
        pt->GetShotEntry(i)->m_dBHP = 900.0 + i;
    pt->GetShotEntry(0)->SetShotFileName(upName);
    pt->GetShotEntry(1)->SetShotFileName(absoluteName);
    std::filesystem::remove(group / "Well A.003e001");
    std::filesystem::remove(group / "Well A.003e002");
    const std::string path = Write(written, "Well A.003");
    const auto kept = FilesOutsideGroup();

    std::unique_ptr<CDataSet> loaded = Read(path);
    auto* a = dynamic_cast<CDRAVTestAnalysis*>(loaded->FindTest("DRAV", "DRAV")->GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    a->SetShotFileSite(site);
    ASSERT_EQ(a->GetShotCount(), 3);
    for (int i : {0, 1}) {
        const CShotEntry* e = a->GetShotEntry(i);
        EXPECT_EQ(e->m_dBHP, 900.0 + i);  // the entry keeps its numbers
        EXPECT_EQ(e->GetShotFileName(), i == 0 ? upName : absoluteName);
        EXPECT_EQ(e->GetShotFilePath(), "");
        EXPECT_EQ(e->FormatShotLabel(i), i == 0 ? "000000-h" : "000001-h");  // its trace is missing
        EXPECT_EQ(CEditShotEntryDlg::PathText(*e), e->GetShotFileName() + "  (NOT FOUND)");
    }
    for (int pick : {0, 1, 2, 0, 1}) {
        ASSERT_EQ(a->SelectShot(pick), 1);
        EXPECT_EQ(a->GetLoadedShotTest(pick) != nullptr, pick == 2) << pick;
    }
    ASSERT_EQ(a->SelectShot(0), 1);
    EXPECT_EQ(a->ReprocessShotTraces(), 1);
    EXPECT_EQ(FilesOutsideGroup(), kept);

    // The merge reads the same entries from the file: the foreign traces stay missing, the
    // group's own trace comes along into a new shot file of the current series.
    CDataSet current;
    CDRAVTestAnalysis* into = MergeIntoCurrent(current, *loaded, *a, path);
    ASSERT_NE(into, nullptr);
    ASSERT_EQ(into->GetShotCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        CShotEntry* e = into->GetShotEntry(i);
        EXPECT_EQ(e->LoadTest() != nullptr, i == 3) << i;
        e->ReleaseTest();
    }
    auto after = FilesOutsideGroup();
    EXPECT_TRUE(after.count((folder / "Current" / "Well A.001e001").string()));  // the group's own trace
    after.erase((folder / "Current" / "Well A.001e001").string());
    EXPECT_EQ(after, kept);
}

TEST_F(ForeignShotNames, ATrackingSeriesReadsNothingThroughThem)
{
    CDataSet written;
    written.BorrowWellData(&well);
    auto* llt = dynamic_cast<CLLTTestAnalysis*>(written.AddNewTest("LIQLEVTRACK", "LLT")->GetTestAnalysis());
    ASSERT_NE(llt, nullptr);
    llt->SetShotFileSite(site);
    for (const std::string& name : {upName, absoluteName}) {
        CLLTShotEntry* e = llt->NewShotEntry(0, 1);
        e->m_dLiquidDepth = 4321.0;
        e->SetShotFileName(name);
    }
    const auto kept = FilesOutsideGroup();
    std::unique_ptr<CDataSet> loaded = Read(Write(written, "Well A.004"));
    auto* a = dynamic_cast<CLLTTestAnalysis*>(loaded->FindTest("LIQLEVTRACK", "LLT")->GetTestAnalysis());
    a->SetShotFileSite(site);
    for (int pick : {0, 1, 0}) {
        a->SelectShot(pick);
        CLLTShotEntry* e = a->GetShotEntry(pick);
        EXPECT_EQ(e->m_dLiquidDepth, 4321.0);
        EXPECT_EQ(e->GetShotFilePath(), "");
        EXPECT_EQ(e->LoadTest(), nullptr);
        EXPECT_EQ(e->StoreAndRelease(false), 0);
    }
    EXPECT_EQ(FilesOutsideGroup(), kept);
}

namespace {

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(ForeignShotNames, TheGroupsOtherDataSetsAndLinksStayUntouchedThroughSelectReprocessAndMerge)
{
    // Beside this data set ("Well A.003") the group holds another data set with its shot file
    // and the well's base well file; a link under this series' own pattern points into the
    // neighbouring group; a shot file of an older name, not named after a data-set file, is
    // still this data set's.
    CShotFileSite otherSite = site;
    otherSite.dataSetFileName = "Well B.001";
    CDRAVTestAnalysis otherSeries;
    otherSeries.SetShotFileSite(otherSite);
    CShotEntry* theirs = otherSeries.NewShotEntry(0, 1);
    theirs->SetTest(MakeShotTest().release());
    ASSERT_EQ(theirs->StoreAndRelease(true), 1);
    CDataSet otherSet;
    otherSet.BorrowWellData(&well);
    (void)Write(otherSet, "Well B.001");
    std::ofstream(group / "Well A.bwf", std::ios::binary) << "the base well file";
    std::filesystem::create_symlink(neighbour / "Well A.003e001", group / "Well A.003e007");

    CDataSet written;
    CDRAVTestAnalysis* pt = SeriesWithShots(written, 6);
    ASSERT_NE(pt, nullptr);
    std::filesystem::rename(group / "Well A.003e005", group / "SHOT0005.DAT");
    struct Named {
        const char* name;
        bool own;
    };
    const Named named[] = {{"Well B.001e001", false}, {"Well B.001", false},      {"Well A.bwf", false},
                           {"Well A.003e007", false}, {"SHOT0005.DAT", true}, {"Well A.003e006", true}};
    for (int i = 0; i < 5; ++i) {
        pt->GetShotEntry(i)->SetShotFileName(named[i].name);
        if (i < 4)
            std::filesystem::remove(group / ("Well A.003e00" + std::to_string(i + 1)));
    }
    const std::string path = Write(written, "Well A.003");
    auto theirFiles = [&] {
        auto all = FilesOutsideGroup();
        for (const char* name : {"Well B.001e001", "Well B.001", "Well A.bwf"})
            all[name] = Bytes(group / name);
        return all;
    };
    const auto kept = theirFiles();

    std::unique_ptr<CDataSet> loaded = Read(path);
    auto* a = dynamic_cast<CDRAVTestAnalysis*>(loaded->FindTest("DRAV", "DRAV")->GetTestAnalysis());
    ASSERT_NE(a, nullptr);
    a->SetShotFileSite(site);
    ASSERT_EQ(a->GetShotCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a->GetShotEntry(i)->GetShotFilePath().empty(), !named[i].own) << named[i].name;
    for (int pick : {0, 1, 2, 3, 4, 5, 0, 3, 4}) {
        ASSERT_EQ(a->SelectShot(pick), 1);
        EXPECT_EQ(a->GetLoadedShotTest(pick) != nullptr, named[pick].own) << named[pick].name;
    }
    ASSERT_EQ(a->SelectShot(0), 1);
    EXPECT_EQ(a->ReprocessShotTraces(), 1);
    EXPECT_EQ(theirFiles(), kept);
    EXPECT_TRUE(std::filesystem::is_symlink(group / "Well A.003e007"));

    // Merged into a data set of another group: only this data set's own traces come along.
    CDataSet current;
    CDRAVTestAnalysis* into = MergeIntoCurrent(current, *loaded, *a, path);
    ASSERT_NE(into, nullptr);
    ASSERT_EQ(into->GetShotCount(), 7);
    for (int i = 0; i < 6; ++i) {
        CShotEntry* e = into->GetShotEntry(i + 1);
        EXPECT_EQ(e->LoadTest() != nullptr, named[i].own) << named[i].name;
        e->ReleaseTest();
    }
    auto after = theirFiles();
    for (const char* made : {"Well A.001e001", "Well A.001e002"})
        EXPECT_EQ(after.erase((folder / "Current" / made).string()), 1u) << made;
    EXPECT_EQ(after, kept);
}

// A data set copied from another ("Well B.001" to "Well A.003") names that data set's shot
// files; once "Well B.001" and "Well C.002" are gone from the group, their shot files are
// still theirs: neither series reads, rewrites or removes them, and the entries keep their
// numbers with the trace missing.
TEST_F(ForeignShotNames, AShotFileOfADataSetNoLongerInTheGroupStaysThatDataSets)
{
    struct Case {
        const char* module;
        const char* subType;
        const char* theirDataSet;
        const char* foreign;  // the other data set's shot file this series names
    };
    for (const Case& c : {Case{"DRAV", "DRAV", "Well B.001", "Well B.001e001"},
                          Case{"LIQLEVTRACK", "LLT", "Well C.002", "Well C.002l001"}}) {
        SCOPED_TRACE(c.module);
        const bool transient = std::string(c.module) == "DRAV";
        // The other data set's shot file, written as its own series wrote it.
        CShotFileSite theirSite = site;
        theirSite.dataSetFileName = c.theirDataSet;
        CDRAVTestAnalysis theirDrav;
        CLLTTestAnalysis theirLlt;
        if (transient) {
            theirDrav.SetShotFileSite(theirSite);
            CShotEntry* e = theirDrav.NewShotEntry(0, 1);
            e->SetTest(MakeShotTest().release());
            ASSERT_EQ(e->StoreAndRelease(true), 1);
        } else {
            theirLlt.SetShotFileSite(theirSite);
            CLLTShotEntry* e = theirLlt.NewShotEntry(0, 1);
            e->SetTest(MakeShotTest().release());
            ASSERT_EQ(e->StoreAndRelease(true), 1);
        }
        ASSERT_TRUE(std::filesystem::exists(group / c.foreign));
        ASSERT_FALSE(std::filesystem::exists(group / theirSite.dataSetFileName));
        const std::string theirs = Bytes(group / c.foreign);

        CDataSet written;
        written.BorrowWellData(&well);
        CTestAnalysis* analysis = written.AddNewTest(c.module, c.subType)->GetTestAnalysis();
        if (transient) {
            auto* a = dynamic_cast<CDRAVTestAnalysis*>(analysis);
            a->SetShotFileSite(site);
            CShotEntry* e = a->NewShotEntry(0, 1);
            e->m_dBHP = 901.0;
            e->SetShotFileName(c.foreign);
        } else {
            auto* a = dynamic_cast<CLLTTestAnalysis*>(analysis);
            a->SetShotFileSite(site);
            CLLTShotEntry* e = a->NewShotEntry(0, 1);
            e->m_dLiquidDepth = 4321.0;
            e->SetShotFileName(c.foreign);
        }
        std::unique_ptr<CDataSet> loaded = Read(Write(written, "Well A.003"));
        CTestAnalysis* back = loaded->FindTest(c.module, c.subType)->GetTestAnalysis();
        if (transient) {
            auto* a = dynamic_cast<CDRAVTestAnalysis*>(back);
            a->SetShotFileSite(site);
            ASSERT_EQ(a->SelectShot(0), 1);
            EXPECT_EQ(a->GetLoadedShotTest(0), nullptr);
            EXPECT_EQ(a->GetShotEntry(0)->GetShotFilePath(), "");
            EXPECT_EQ(a->GetShotEntry(0)->m_dBHP, 901.0);
            EXPECT_EQ(a->ReprocessShotTraces(), 1);
        } else {
            auto* a = dynamic_cast<CLLTTestAnalysis*>(back);
            a->SetShotFileSite(site);
            a->SelectShot(0);
            CLLTShotEntry* e = a->GetShotEntry(0);
            EXPECT_EQ(e->GetShotFilePath(), "");
            EXPECT_EQ(e->LoadTest(), nullptr);
            EXPECT_EQ(e->StoreAndRelease(false), 0);
            EXPECT_EQ(e->m_dLiquidDepth, 4321.0);
        }
        EXPECT_TRUE(Bytes(group / c.foreign) == theirs) << c.foreign << " was rewritten";
    }
}

TEST_F(ShotFiles, UndoCopiesReplaceLinksPlantedUnderTheirNamesAndNeverWriteThroughThem)
{
    // A file of the user's outside the group, and links to it under the names the undo copies
    // of a reprocessing take.
    std::filesystem::create_directories(folder / "elsewhere");
    const auto notes = folder / "elsewhere" / "notes.txt";
    std::ofstream(notes, std::ios::binary) << "the user's notes";
    CDataSet dataSet;
    dataSet.BorrowWellData(&well);
    auto* a = dynamic_cast<CDRAVTestAnalysis*>(dataSet.AddNewTest("DRAV", "DRAV")->GetTestAnalysis());
    a->SetShotFileSite(site);
    for (int i = 0; i < 3; ++i) {
        CShotEntry* e = a->NewShotEntry(0, 1);
        e->SetTest(MakeShotTest().release());
        ASSERT_EQ(a->FinishCurrentShot(0), 0);
    }
    std::map<std::string, std::string> shots;
    for (const char* name : {"Well A.003e001", "Well A.003e002", "Well A.003e003"}) {
        shots[name] = Bytes(folder / name);
        std::filesystem::create_symlink(notes, folder / CShotFileUndo::CopyName(name));
    }
    // Reprocessing called off after its second shot puts every file back from its copies.
    int steps = 0;
    EXPECT_EQ(a->ReprocessShotTracesOrPutBack([&steps] { return ++steps < 2; }),
              CDRAVTestAnalysis::ReprocessOutcome::Cancelled);
    EXPECT_EQ(Bytes(notes), "the user's notes");
    for (const auto& [name, bytes] : shots)
        EXPECT_EQ(Bytes(folder / name), bytes) << name;

    // A link planted at the shot file itself while the work ran is replaced on the way back.
    CShotFileUndo undo;
    const std::string shot = (folder / "Well A.003e001").string();
    ASSERT_TRUE(undo.Keep(shot));
    EXPECT_EQ(Bytes(notes), "the user's notes");
    EXPECT_TRUE(files::IsPlainFile((folder / CShotFileUndo::CopyName("Well A.003e001")).string()));
    std::filesystem::remove(shot);
    std::filesystem::create_symlink(notes, shot);
    EXPECT_TRUE(undo.Restore());
    EXPECT_TRUE(files::IsPlainFile(shot));
    EXPECT_EQ(Bytes(shot), shots["Well A.003e001"]);
    EXPECT_EQ(Bytes(notes), "the user's notes");
}
