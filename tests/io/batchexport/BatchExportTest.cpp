// The batch file export into group folders and into a zip archive read back with Python's
// zipfile (entry names, bytes, times), and the rules for offering Finish.
#include "io/batchexport/CBatchExportMgr.h"

#include "platform/core/datetime/CTime.h"
#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utime.h>

namespace {

// Two groups with small files of known content. Group A has the base well file of its data sets
// while B has none, so each export meets one missing file.
class BatchExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::FreshDir("batch_export_" +
                                     testsupport::TestName()) +
               "/";
        ws = root + "ws/";
        for (const char* g : {"A", "B"})
            ASSERT_TRUE(files::CreateFolder(ws + g));
        Put("A/WELL.001", "data set one");
        Put("A/WELL.002", "data set two");
        Put("A/WELL.bwf", "well A");
        Put("B/OTHER.003", "other");
    }
    // Stores a file under the work area and gives it a fixed modification time, which the archive
    // test reads back. The seconds are even because a zip entry keeps time in steps of two
    // seconds.
    void Put(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(files::WriteFileAtomic(ws + name, bytes));
        const time_t t = static_cast<time_t>(CTime(2026, 3, 4, 10, 20, 30).GetTime());
        utimbuf times{t, t};
        ASSERT_EQ(::utime((ws + name).c_str(), &times), 0);
    }
    static std::string Read(const std::string& path)
    {
        std::string bytes;
        // A file that cannot be read gives a text unlike any fixture content, so the comparison
        // fails and shows why.
        return files::ReadFile(path, bytes) ? bytes : std::string("<missing>");
    }
    // Four calls choose three different data sets, as the repeated one must count once. With the
    // well files switched on, WELL.bwf is added for A and OTHER.bwf is looked for in B.
    void ChooseAll(CBatchExportMgr& m)
    {
        m.AddFile("A", "WELL.001");
        m.AddFile("A", "WELL.002");
        m.AddFile("A", "WELL.001"); // chosen again after going back
        m.AddFile("B", "OTHER.003");
        m.SetExportWellFiles(true);
    }

    std::string root, ws;
};

} // namespace

TEST_F(BatchExport, OneFolderPerGroupAndEachBaseWellFileOnce)
{
    const std::string out = root + "out/";
    ASSERT_TRUE(files::CreateFolder(out + "A"));
    // A file of the same name waits in the target, to show that it is overwritten and counted as
    // replaced.
    ASSERT_TRUE(files::WriteFileAtomic(out + "A/WELL.002", "old copy"));
    CBatchExportMgr m(ws);
    ChooseAll(m);
    m.SetFolder(out);
    const CBatchExportMgr::Result r = m.Run();
    EXPECT_TRUE(r.ok);
    // Both folders are compared as whole lists, so a leftover or doubled file would show.
    EXPECT_EQ(files::ListFiles(out + "A", "*"), (std::vector<std::string>{"WELL.001", "WELL.002", "WELL.bwf"}));
    EXPECT_EQ(files::ListFiles(out + "B", "*"), (std::vector<std::string>{"OTHER.003"}));
    EXPECT_EQ(Read(out + "A/WELL.002"), "data set two") << "replaced without a question";
    EXPECT_EQ(Read(out + "A/WELL.bwf"), "well A");
    // OTHER.bwf was never saved: skipped like any missing file, and said so.
    EXPECT_EQ(r.copied, 4);
    EXPECT_EQ(r.replaced, 1);
    EXPECT_EQ(r.missing, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(m.ResultMessage(r), "NOTE:\n\n4 file(s) exported to " + out +
                                      ".\n1 of them replaced a file of the same name."
                                      "\n1 chosen or base well file(s) were not found.");
}

TEST_F(BatchExport, ZipEntriesAreGroupSlashFileInChosenOrderWithTheirBytesAndTimes)
{
    const std::string zip = root + "export.zip";
    // The old content is no archive, so the new one has to replace it and cannot be added to it.
    ASSERT_TRUE(files::WriteFileAtomic(zip, "an older archive"));
    CBatchExportMgr m(ws);
    ChooseAll(m);
    m.SetZipFile(zip);
    const CBatchExportMgr::Result r = m.Run();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.copied, 4);
    // The base well file follows the first data set of its well and is not repeated after
    // WELL.002; the missing OTHER.bwf leaves no entry. testzip reads every entry and compares its
    // checksum.
    const std::string script =
        "import sys,zipfile\n"
        "z=zipfile.ZipFile(sys.argv[1])\n"
        "names=[i.filename for i in z.infolist()]\n"
        "assert names==['A/WELL.001','A/WELL.bwf','A/WELL.002','B/OTHER.003'],names\n"
        "assert z.read('A/WELL.001')==b'data set one'\n"
        "assert z.read('A/WELL.bwf')==b'well A'\n"
        "assert z.read('B/OTHER.003')==b'other'\n"
        "assert all(i.compress_type==zipfile.ZIP_DEFLATED for i in z.infolist())\n"
        "assert all(i.date_time==(2026,3,4,10,20,30) for i in z.infolist()),[i.date_time for i in z.infolist()]\n"
        "assert z.testzip() is None\n";
    ASSERT_TRUE(files::WriteFileAtomic(root + "check.py", script));
    EXPECT_EQ(std::system(("python3 '" + root + "check.py' '" + zip + "'").c_str()), 0);
}

TEST_F(BatchExport, ATargetThatCannotBeMadeExportsNothingAndSaysSo)
{
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the user has.
    ASSERT_TRUE(files::WriteFileAtomic(root + "plainfile", "x"));
    CBatchExportMgr m(ws);
    ChooseAll(m);
    m.SetFolder(root + "plainfile/out");
    CBatchExportMgr::Result r = m.Run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(m.ResultMessage(r).rfind("ERROR:", 0), 0u);
    // The same manager is now pointed at an archive, with its choice of files kept.
    m.SetZipFile(root + "no/such/folder/x.zip");
    r = m.Run();
    EXPECT_FALSE(r.ok);
    // The missing parent folders are not created on the way to the failure.
    EXPECT_FALSE(files::Exists(root + "no"));
}

TEST_F(BatchExport, FinishNeedsAnExistingFolderOrAnArchiveInOne)
{
    struct Case {
        bool folder;
        std::string folderText, archiveText;
        bool ready;
    };
    // Each row holds the kind of target, the two texts and the expected answer. Only the text of
    // the chosen kind counts: a good folder does not help an archive, nor the reverse. A bare
    // "x.zip" is refused because it names no folder.
    const Case cases[] = {
        {true, root, "", true},
        {true, root + "missing", "", false},
        {true, "", root + "x.zip", false},
        {false, root, "", false},
        {false, "", "x.zip", false},
        {false, "", root + "x.zip", true},
        {false, "", root + "missing/x.zip", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBatchExportMgr::IsTargetReady(c.folder, c.folderText, c.archiveText), c.ready)
            << c.folder << " [" << c.folderText << "] [" << c.archiveText << "]";
}

TEST_F(BatchExport, NamesThatWouldLeaveTheWorkAreaAreNotTaken)
{
    CBatchExportMgr m(ws);
    m.AddFile("..", "WELL.001");
    // The group itself is a proper one here and only the file name climbs out of it, so the empty
    // list below also shows that a refused file leaves no empty group behind.
    m.AddFile("A", "../B/OTHER.003");
    EXPECT_TRUE(m.GetGroups().empty());
}
