// Data-set files on disk: numbering, first write, load with its checks of empty and damaged
// files, and the store with its ".tmp" and "_BU" copies.
#include "app/session/CDataSet_Mgr.h"
#include "UnsavableAnalysis.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "platform/core/archive/CFileException.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// These texts are compared whole, file name included, so the tests that expect them must work on a
// file called "Hawk 7.001".
const char kZeroLength[] = "File Hawk 7.001 has 0 length!\nWould you like to delete file?";
const char kCorrupted[] = "File Hawk 7.001 is corrupted!\nWould you like to delete file?";
const char kReadOnly[] = "Can not delete file, it has a read only attribute.\n";

// Gives each test its own workspace folder with one group in it, and a manager with no data set
// open. Both paths end in a slash, so file names are simply appended to them.
class DataSetMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the test and starts fresh, because files left from elsewhere
        // would shift the numbers that the manager hands out.
        ws = testsupport::FreshDir(std::string("datasetfiles_") + testsupport::TestName()) + "/";
        group = ws + "MyWells/";
        ASSERT_TRUE(files::CreateFolder(group));
    }
    std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(path, bytes)) << path;
        return bytes;
    }
    // A plain write: the fixture needs many files quickly.
    void Touch(const std::string& name, const std::string& bytes = {})
    {
        // Mode "wb" cuts an existing file to nothing first, so Touch with no bytes also turns a
        // stored data set into an empty file.
        std::FILE* f = std::fopen((group + name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    // Opens a new data set named "Hawk 7.001" on disk, described by the text.
    void OpenNewDataSet(const std::string& description)
    {
        ASSERT_EQ(mgr.CreateDataSet(), 1);
        mgr.GetDataSet()->SetDescription(description);
        // StoreNewDataSet writes the file and returns the name it chose, or an empty string on
        // failure; SetFileName answers 0 to an empty name, so this one check covers both steps.
        ASSERT_EQ(mgr.SetFileName(mgr.StoreNewDataSet(mgr.GetDataSet(), ws, "MyWells", "Hawk 7")), 1);
        // Holds only while the group has no "Hawk 7.001" yet, so call this helper once per test
        // and before other files of that name are made.
        ASSERT_EQ(mgr.GetFileName(), "Hawk 7.001");
    }
    std::string DescriptionIn(const std::string& name)
    {
        // A second manager does the reading, so the data set, name and group held by mgr stay as
        // the test left them.
        CDataSet_Mgr reader;
        UiScript script;
        auto ds = reader.LoadDataSet(ws, "MyWells", name);
        EXPECT_TRUE(script.Boxes().empty());
        return ds ? ds->GetDescription() : "<none>";
    }
    std::string ws, group;
    CDataSet_Mgr mgr;
};

TEST_F(DataSetMgrTest, FileNamesTakeTheLowestFreeNumber)
{
    // Numbers are padded to three digits and simply grow longer from 1000 on.
    const std::pair<int, const char*> names[] = {
        {1, "W.001"}, {42, "W.042"}, {999, "W.999"}, {1000, "W.1000"}, {999999, "W.999999"}};
    for (const auto& [n, name] : names)
        EXPECT_EQ(CDataSet_Mgr::NumberedFileName("W", n), name);

    EXPECT_EQ(mgr.NextFreeFileName(ws, "MyWells", "Hawk 7"), "Hawk 7.001");
    Touch("Hawk 7.001");
    Touch("Hawk 7.003");
    Touch("Hawk 8.002");  // another well's number
    // 001 and 003 are taken, so the gap at 002 is used before 004.
    EXPECT_EQ(mgr.NextFreeFileName(ws, "MyWells", "Hawk 7"), "Hawk 7.002");
    ASSERT_TRUE(files::CreateFolder(group + "Hawk 7.002"));  // a folder takes its name too
    EXPECT_EQ(mgr.NextFreeFileName(ws, "MyWells", "Hawk 7"), "Hawk 7.004");

    for (int n = 1; n <= 999; ++n)
        if (!files::Exists(group + CDataSet_Mgr::NumberedFileName("W", n)))
            Touch(CDataSet_Mgr::NumberedFileName("W", n));
    // With 001 to 999 all taken, the search goes on into four digits instead of giving up.
    EXPECT_EQ(mgr.NextFreeFileName(ws, "MyWells", "W"), "W.1000");
    files::Delete(group + "W.500");  // freed numbers come back, the lowest first
    EXPECT_EQ(mgr.NextFreeFileName(ws, "MyWells", "W"), "W.500");

    // Empty names, and names that would lead out of the group or the workspace, get an empty
    // string instead of a file name.
    for (const auto& [g, well] : std::vector<std::pair<std::string, std::string>>{
             {"MyWells", ""}, {"MyWells", "../x"}, {"MyWells", "a/b"}, {"..", "W"}, {"", "W"}})
        EXPECT_EQ(mgr.NextFreeFileName(ws, g, well), "") << g << "|" << well;
}

TEST_F(DataSetMgrTest, NamesGroupAndIndex)
{
    // The display name ends at the first dot, so "a.b.c" gives "a"; with no dot, or nothing before
    // it, the result is empty.
    const std::pair<const char*, const char*> display[] = {
        {"Hawk 7.001", "Hawk 7"}, {"Hawk 7.1000", "Hawk 7"}, {"a.b.c", "a"}, {"NoDot", ""}, {".001", ""}};
    for (const auto& [name, shown] : display) {
        mgr.SetFileName(name);
        EXPECT_EQ(mgr.GetDisplayName(), shown) << name;
    }
    // Setting a file name drops the index chosen before: 7 becomes -1, the value that also follows
    // Close.
    mgr.SetFileIndex(7);
    EXPECT_EQ(mgr.SetFileName("Hawk 7.007"), 1);
    EXPECT_EQ(mgr.GetFileIndex(), -1);
    // The return value tells whether the name is non-empty, not whether it was stored: the empty
    // name replaces the old one and still gives 0. SetGroup behaves the same way.
    EXPECT_EQ(mgr.SetFileName(""), 0);
    EXPECT_EQ(mgr.GetFileName(), "");
    EXPECT_EQ(mgr.SetGroup("MyWells"), 1);
    EXPECT_EQ(mgr.SetGroup(""), 0);
    EXPECT_EQ(mgr.GetGroup(), "");

    // Without a data set: no record, no time, nothing attached.
    EXPECT_EQ(mgr.GetWellData(), nullptr);
    EXPECT_EQ(mgr.GetCreationTimeText(), "");
    CWellData record;
    EXPECT_EQ(mgr.BorrowWellData(&record), 0);
    // There is no result to check; the call just has to return when no data set is open.
    mgr.SetCurrentTest(nullptr);

    ASSERT_EQ(mgr.CreateDataSet(), 1);
    EXPECT_EQ(mgr.GetCreationTimeText(), mgr.GetDataSet()->FormatTime("%m/%d/%y - %H:%M"));
    // The record lives on the stack, so the data set must not delete it. ReleaseDataSet below ends
    // the loan before the record goes out of scope.
    EXPECT_EQ(mgr.BorrowWellData(&record), 1);
    EXPECT_EQ(mgr.GetWellData(), &record);

    mgr.SetFileName("Hawk 7.002");
    mgr.SetGroup("MyWells");
    // ReleaseDataSet lets go of the data set but keeps file name and group, so the same file can
    // still be addressed; Close further down clears name, group and index too.
    mgr.ReleaseDataSet();
    EXPECT_EQ(mgr.GetDataSet(), nullptr);
    EXPECT_EQ(mgr.GetFileName(), "Hawk 7.002");
    EXPECT_EQ(mgr.GetGroup(), "MyWells");
    mgr.SetFileIndex(2);
    mgr.Close();
    EXPECT_EQ(mgr.GetFileName(), "");
    EXPECT_EQ(mgr.GetGroup(), "");
    EXPECT_EQ(mgr.GetFileIndex(), -1);
}

TEST_F(DataSetMgrTest, NewFileIsTheDataSetAndLoadsBack)
{
    CDataSet ds;
    ds.SetDescription("first");
    EXPECT_EQ(mgr.StoreNewDataSet(&ds, ws, "MyWells", "Hawk 7"), "Hawk 7.001");
    // Storing the same object again takes the next number and does not overwrite the first file.
    EXPECT_EQ(mgr.StoreNewDataSet(&ds, ws, "MyWells", "Hawk 7"), "Hawk 7.002");

    // The file is the data set from its first byte: header version 4.
    const std::string bytes = Read(group + "Hawk 7.001");
    ASSERT_GE(bytes.size(), 4u);
    // The length 4 is needed: built from the literal alone, the string would end at its first zero
    // byte. The bytes are the number 4, lowest byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\0\0\0", 4));

    UiScript script;
    // LoadDataSetFile makes the loaded data set the manager's current one and returns 1 or 0,
    // whereas LoadDataSet hands it to the caller and returns null on failure.
    ASSERT_EQ(mgr.LoadDataSetFile(ws, "MyWells", "Hawk 7.002"), 1);
    EXPECT_EQ(mgr.GetDataSet()->GetDescription(), "first");
    EXPECT_NE(mgr.GetWellData(), nullptr);
    EXPECT_EQ(mgr.GetDataSet()->OwnsWellData(), 1);

    // Missing files give nothing and say nothing; an unwritable place gives no name.
    EXPECT_EQ(mgr.LoadDataSet(ws, "MyWells", "Hawk 7.009"), nullptr);
    EXPECT_EQ(mgr.LoadDataSet(ws, "..", "Hawk 7.001"), nullptr);
    EXPECT_EQ(mgr.LoadDataSetFile(ws, "MyWells", "Hawk 7.009"), 0);
    // The data set loaded above is gone: a load that fails leaves nothing open, not the previous
    // data set.
    EXPECT_EQ(mgr.GetDataSet(), nullptr);
    EXPECT_EQ(mgr.StoreNewDataSet(&ds, ws, "Nowhere", "Hawk 7"), "");
    EXPECT_EQ(mgr.StoreNewDataSet(nullptr, ws, "MyWells", "Hawk 7"), "");
    EXPECT_TRUE(script.Boxes().empty());
    // The two failed stores have left no file behind, complete or partial.
    EXPECT_EQ(files::ListFiles(group, "*"), (std::vector<std::string>{"Hawk 7.001", "Hawk 7.002"}));
}

TEST_F(DataSetMgrTest, EmptyFileIsOfferedForDeletionUnlessReadOnly)
{
    // One row per way the question can end. Answering yes on a read-only file brings a second box
    // and the file stays; answering no ends after the first box.
    const struct {
        int answer;
        bool readOnly;
        bool kept;
        std::vector<std::string> boxes;
    } cases[] = {
        {IDYES, false, false, {kZeroLength}},
        {IDYES, true, true, {kZeroLength, kReadOnly}},
        {IDNO, false, true, {kZeroLength}},
    };
    for (const auto& c : cases) {
        Touch("Hawk 7.001");
        // Set after the file is written, as a read-only file could not be opened for writing, and
        // taken off again at the end of the loop so that it can be deleted.
        files::SetReadOnly(group + "Hawk 7.001", c.readOnly);
        UiScript script;
        // The answer has to be queued before the load, because the box opens and is answered
        // inside that call.
        script.QueueAnswer(c.answer);
        EXPECT_EQ(mgr.LoadDataSet(ws, "MyWells", "Hawk 7.001"), nullptr);
        EXPECT_EQ(script.BoxTexts(), c.boxes);
        // Guards the access to the first box on the next line.
        ASSERT_FALSE(script.Boxes().empty());
        EXPECT_EQ(script.Boxes()[0].type, UINT{MB_YESNO | MB_ICONQUESTION});
        EXPECT_EQ(files::Exists(group + "Hawk 7.001"), c.kept);
        files::SetReadOnly(group + "Hawk 7.001", false);
        files::Delete(group + "Hawk 7.001");
    }
}

TEST_F(DataSetMgrTest, DamagedFileIsRefusedAndKeptUnlessDeletionIsChosen)
{
    OpenNewDataSet("good");
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 1);
    const std::string good = Read(group + "Hawk 7.001");

    // Cuts inside the header's version number, right after it, halfway through and one byte before
    // the end. Length 0 is not among them, since an empty file gets a different message.
    for (size_t size : {size_t{1}, size_t{4}, good.size() / 2, good.size() - 1}) {
        Touch("Hawk 7.001", good.substr(0, size));
        UiScript script;
        script.QueueAnswer(IDNO);
        EXPECT_EQ(mgr.LoadDataSetFile(ws, "MyWells", "Hawk 7.001"), 0) << size;
        EXPECT_EQ(mgr.GetDataSet(), nullptr);  // nothing of it in memory
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kCorrupted}) << size;
        // Answering no must leave the damaged bytes exactly as they were, so that they can still
        // be examined or rescued.
        EXPECT_EQ(Read(group + "Hawk 7.001"), good.substr(0, size)) << size;
    }

    UiScript script;
    script.QueueAnswer(IDYES);
    // The file on disk is still the last cut of the loop, one byte short of the whole.
    EXPECT_EQ(mgr.LoadDataSet(ws, "MyWells", "Hawk 7.001"), nullptr);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kCorrupted});
    EXPECT_FALSE(files::Exists(group + "Hawk 7.001"));
}

TEST_F(DataSetMgrTest, TemporaryCopyLeavesTheFileAlone)
{
    OpenNewDataSet("saved");
    const std::string saved = Read(group + "Hawk 7.001");

    mgr.GetDataSet()->SetDescription("in progress");
    // The last two arguments are switches: the first asks for a backup, the second sends the data
    // to the ".tmp" file instead of the real one.
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 1), 1);
    EXPECT_EQ(Read(group + "Hawk 7.001"), saved);
    EXPECT_EQ(DescriptionIn("Hawk 7.001.tmp"), "in progress");

    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 1);
    EXPECT_EQ(DescriptionIn("Hawk 7.001"), "in progress");
    // A normal save does not clear away the temporary copy; both files are expected here.
    EXPECT_EQ(files::ListFiles(group, "*"), (std::vector<std::string>{"Hawk 7.001", "Hawk 7.001.tmp"}));
}

TEST_F(DataSetMgrTest, BackupKeepsThePreviousFileInAcquireModeOnly)
{
    bool acquire = false;
    // The query captures the flag by reference, so changing the flag later switches the mode
    // without setting a new query.
    mgr.SetAcquireModeQuery([&] { return acquire; });
    OpenNewDataSet("one");

    mgr.GetDataSet()->SetDescription("two");
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 0), 1);  // recall mode: no backup
    EXPECT_FALSE(files::Exists(group + "Hawk 7.001_BU"));

    acquire = true;
    mgr.GetDataSet()->SetDescription("three");
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 1);  // no backup asked
    EXPECT_FALSE(files::Exists(group + "Hawk 7.001_BU"));
    mgr.GetDataSet()->SetDescription("four");
    // A backup needs both the switch and acquire mode. The file held "three" at this point, so
    // that is what the backup must contain, while the file itself becomes "four".
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 0), 1);
    EXPECT_EQ(DescriptionIn("Hawk 7.001"), "four");
    EXPECT_EQ(DescriptionIn("Hawk 7.001_BU"), "three");

    // A read-only backup is still replaced.
    files::SetReadOnly(group + "Hawk 7.001_BU", true);
    mgr.GetDataSet()->SetDescription("five");
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 0), 1);
    EXPECT_EQ(DescriptionIn("Hawk 7.001_BU"), "four");

    // An empty previous file is not backed up: the last good backup stays.
    Touch("Hawk 7.001");
    // Touch emptied only the file on disk; the open data set still says "five" and is written
    // again. Without the check for an empty file, the backup "four" would be replaced by nothing.
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 0), 1);
    EXPECT_EQ(DescriptionIn("Hawk 7.001_BU"), "four");
    EXPECT_EQ(DescriptionIn("Hawk 7.001"), "five");

    // The temporary copy gets its own backup beside it.
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 1), 1);
    // The first of the two stores finds no ".tmp" file to back up; the second one backs up what
    // the first wrote.
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 1), 1);
    EXPECT_EQ(DescriptionIn("Hawk 7.001.tmp_BU"), "five");
    // With no file under that name there is nothing to copy, and the result is 0.
    EXPECT_EQ(CDataSet_Mgr::BackupFile(group + "Nothing"), 0);
}

TEST_F(DataSetMgrTest, ABackupReplacesALinkUnderItsNameAndNeverWritesThroughIt)
{
    mgr.SetAcquireModeQuery([] { return true; });
    OpenNewDataSet("one");
    const std::string outside = ws + "notes.txt";
    ASSERT_TRUE(files::WriteFileAtomic(outside, "the user's notes"));
    // The link stands where the backup will go. Writing through it would put the old data set into
    // notes.txt, so the test checks both the kind of file left in the group and the text outside
    // it.
    std::filesystem::create_symlink(outside, group + "Hawk 7.001_BU");
    mgr.GetDataSet()->SetDescription("two");
    ASSERT_EQ(mgr.StoreDataSet(ws, "MyWells", 1, 0), 1);
    EXPECT_TRUE(files::IsPlainFile(group + "Hawk 7.001_BU"));
    EXPECT_EQ(DescriptionIn("Hawk 7.001_BU"), "one");
    EXPECT_EQ(Read(outside), "the user's notes");
}

TEST_F(DataSetMgrTest, FailedStoreReportsZeroAndKeepsTheFile)
{
    EXPECT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 0);  // nothing open
    OpenNewDataSet("kept");
    const std::string saved = Read(group + "Hawk 7.001");

    // From here on the open data set cannot be written, so the stores below fail while a good file
    // is already on disk.
    apptest::AddUnsavableTest(*mgr.GetDataSet());
    EXPECT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 0);
    EXPECT_EQ(Read(group + "Hawk 7.001"), saved);
    // Every failure comes back with its cause, running out of memory too.
    const struct {
        std::exception_ptr failure;
        const char* cause;
    } kFailures[] = {
        {std::make_exception_ptr(std::bad_alloc()), "there is not enough memory"},
        {std::make_exception_ptr(CFileException(CFileException::diskFull, ENOSPC, group + "Hawk 7.001")),
         "the disk is full"},
        {std::make_exception_ptr(std::runtime_error("the cable came loose")), "the cable came loose"},
    };
    for (const auto& [failure, cause] : kFailures) {
        apptest::SetStoreFailure(failure);
        EXPECT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 0) << cause;
        EXPECT_EQ(mgr.GetLastFailure(), cause);
        EXPECT_EQ(Read(group + "Hawk 7.001"), saved);
    }
    apptest::SetStoreFailure(nullptr);
    // Clearing the chosen exception does not make the data set savable, as the test added above is
    // still in it; a new file therefore gets no name.
    EXPECT_EQ(mgr.StoreNewDataSet(mgr.GetDataSet(), ws, "MyWells", "Hawk 7"), "");
    EXPECT_EQ(mgr.StoreDataSet(ws, "Nowhere", 0, 0), 0);
    // A file name that leads out of the group is refused, even though the group itself is valid.
    mgr.SetFileName("../Hawk 7.001");
    EXPECT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 0);
    // After all these failures the group still holds the one file, with no temporary or numbered
    // leftovers.
    EXPECT_EQ(files::ListFiles(group, "*"), std::vector<std::string>{"Hawk 7.001"});
    {
        // The block keeps this object alive across the store, which would otherwise fail like
        // those before it.
        const apptest::SavableAgain savable;
        mgr.SetFileName("Hawk 7.001");
        EXPECT_EQ(mgr.StoreDataSet(ws, "MyWells", 0, 0), 1);  // the next save goes through
        // A successful save clears the cause of the earlier failure, so an old message cannot be
        // taken for a new one.
        EXPECT_EQ(mgr.GetLastFailure(), "");
    }
}

TEST_F(DataSetMgrTest, ARefusedFileLeavesTheAtmosphericOffsetAsItWas)
{
    // The units manager is fetched after this call and must exist; the matching shutdown comes at
    // the end of the test.
    InitDataFramework();
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(mgr.CreateDataSet(), 1);
    mgr.GetDataSet()->SetWellData(std::make_unique<CWellData>());
    mgr.GetDataSet()->GetWellData()->m_dAtmosphericPressure = 11.5;  // a well high up
    ASSERT_EQ(mgr.SetFileName(mgr.StoreNewDataSet(mgr.GetDataSet(), ws, "MyWells", "Hawk 7")), 1);
    const std::string good = Read(group + "Hawk 7.001");

    // Set after the file was written with 11.5, so a change away from 14.7 can come only from
    // loading.
    units->SetAtmosphericPressure(14.7, "PSI");
    // Missing just its last byte, the file still has the complete well record with 11.5 in it. A
    // loader that applied the offset as soon as it read the record would leave 11.5 behind when
    // the load then fails.
    Touch("Hawk 7.001", good.substr(0, good.size() - 1));  // cut after the well record
    {
        UiScript script;
        EXPECT_EQ(mgr.LoadDataSetFile(ws, "MyWells", "Hawk 7.001"), 0);
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{kCorrupted});
    }
    EXPECT_EQ(units->GetAtmosphericPressure(), 14.7);

    Touch("Hawk 7.001", good);  // the whole file sets its own
    EXPECT_EQ(mgr.LoadDataSetFile(ws, "MyWells", "Hawk 7.001"), 1);
    EXPECT_DOUBLE_EQ(units->GetAtmosphericPressure(), 11.5);
    // Closes the data set before the framework is shut down, so that no well record is still open
    // at that point.
    mgr.Close();
    ShutdownDataFramework();
}

} // namespace
