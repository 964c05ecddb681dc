// Archives written by CZipper, read back with minizip's reader and checked byte by byte.
#include "../ZipReader.h"

#include "selection/transfer/CZipper.h"

#include "platform/sys/files/FileUtil.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// Packs files with known bytes and local write times through CZipper into a folder made afresh for
// the test, then checks the result in two ways: as entries read back by ziptest::ReadBack and,
// where layout matters, as raw archive bytes. Each archive is closed before it is read.
class ZipperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testsupport::FreshDir(std::string("zipper_") +
                                    testsupport::TestName()) + "/";
    }
    // A file with the given local last-write time.
    std::string Make(const std::string& name, const std::string& bytes, int y, int mo, int d, int h, int mi, int s)
    {
        const std::string p = dir + name;
        EXPECT_TRUE(files::WriteFileAtomic(p, bytes));
        std::tm local{};
        local.tm_year = y - 1900;
        local.tm_mon = mo - 1;
        local.tm_mday = d;
        local.tm_hour = h;
        local.tm_min = mi;
        local.tm_sec = s;
        // With -1, mktime decides whether daylight saving applies on that date, so the hour given
        // is the wall-clock hour in whatever zone the test runs. A fixed 0 would move summer dates
        // by an hour in many zones.
        local.tm_isdst = -1;
        const utimbuf times{std::mktime(&local), std::mktime(&local)};
        EXPECT_EQ(utime(p.c_str(), &times), 0);
        return p;
    }
    std::string dir;
};

TEST_F(ZipperTest, FlatEntriesCarryBareNamesAndLocalTimesInTwoSecondSteps)
{
    ASSERT_TRUE(files::CreateFolder(dir + "group"));
    ASSERT_TRUE(files::CreateFolder(dir + "F"));
    std::string big;
    // Steps through the values 0 to 250, so the entry holds zero bytes and bytes above 127, and is
    // long enough to need more than a token read.
    for (int i = 0; i < 20000; ++i)
        big += static_cast<char>((i * 7919) % 251);
    const std::vector<std::string> sources = {
        Make("group/Hawk 7.001", "first", 2024, 3, 5, 10, 0, 7),
        Make("group/Hawk 7.002", big, 2024, 3, 9, 16, 45, 12),
        Make("group/Hawk 7.bwf", "", 2023, 12, 31, 23, 59, 59),
    };
    CZipper zip;
    ASSERT_TRUE(zip.Open(dir + "F/Hawk 7.zip"));
    EXPECT_EQ(zip.GetBaseFolder(), dir + "F/");
    for (const std::string& s : sources)
        EXPECT_TRUE(zip.AddFile(s, true)) << s;
    ASSERT_TRUE(zip.Close());

    const std::vector<ziptest::Entry> entries = ziptest::ReadBack(dir + "F/Hawk 7.zip");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Hawk 7.001");
    EXPECT_EQ(entries[1].name, "Hawk 7.002");
    EXPECT_EQ(entries[2].name, "Hawk 7.bwf");
    EXPECT_EQ(entries[0].bytes, "first");
    EXPECT_EQ(entries[1].bytes, big);
    EXPECT_EQ(entries[2].bytes, "");
    struct Expected { uInt y, mo, d, h, mi, s; };
    // Months count from 0 here, so March is 2. Seconds are stored halved and come back even: 7
    // gives 6, 59 gives 58, and 12 is unchanged.
    const Expected times[] = {{2024, 2, 5, 10, 0, 6}, {2024, 2, 9, 16, 45, 12}, {2023, 11, 31, 23, 59, 58}};
    for (size_t i = 0; i < 3; ++i) {
        const tm_unz& t = entries[i].time;
        EXPECT_EQ((std::vector<uInt>{t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}),
                  (std::vector<uInt>{times[i].y, times[i].mo, times[i].d, times[i].h, times[i].mi, times[i].s}))
            << entries[i].name;
    }

    // The first local header as the format lays it out: signature, version 2.0, method 8,
    // then DOS time (hour<<11 | minute<<5 | second/2) and date ((year-1980)<<9 | month<<5 | day).
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(dir + "F/Hawk 7.zip", bytes));
    // The fixed part of the header takes 30 bytes and the name 10, so the checks below read up to
    // index 39.
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), 8u);
    // Both fields are little-endian, low byte first: 0x5003 is stored as 03 50 and 0x5865 as 65
    // 58.
    EXPECT_EQ(bytes.substr(10, 4), std::string("\x03\x50\x65\x58", 4));  // 10:00:07 -> 0x5003, 2024-03-05 -> 0x5865
    // The low byte of the name length; "Hawk 7.001" has 10 characters.
    EXPECT_EQ(static_cast<uint8_t>(bytes[26]), 10u);
    EXPECT_EQ(bytes.substr(30, 10), "Hawk 7.001");
}

TEST_F(ZipperTest, EntryNamesStayInsideTheBaseFolder)
{
    ASSERT_TRUE(files::CreateFolder(dir + "base"));
    ASSERT_TRUE(files::CreateFolder(dir + "base/sub"));
    Make("base/sub/a.001", "a", 2024, 1, 2, 3, 4, 6);
    Make("outside.001", "x", 2024, 1, 2, 3, 4, 6);
    CZipper zip(dir + "out.zip", dir + "base", false);
    ASSERT_TRUE(zip.IsOpen());
    EXPECT_EQ(zip.GetBaseFolder(), dir + "base/");
    struct Case {
        std::string path;
        const char* entry;  // empty: refused
    };
    // A ".." is refused even where the path would end up back inside the base, as in
    // "sub/../sub/a.001". "basement" begins with the letters of "base", so comparing without the
    // trailing slash would let it in.
    const Case cases[] = {
        {"sub/a.001", "sub/a.001"},
        {"./sub/a.001", "sub/a.001"},
        {dir + "base/sub/a.001", "sub/a.001"},
        {"../outside.001", ""},
        {"sub/../../outside.001", ""},
        {"sub/../sub/a.001", ""},
        {dir + "outside.001", ""},
        {dir + "base/../outside.001", ""},
        {dir + "basement/a.001", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zip.EntryName(c.path, false), c.entry) << c.path;
        // No basement/a.001 is ever created, so for that case the EntryName check above is what
        // shows a refusal by name.
        EXPECT_EQ(zip.AddFile(c.path, false), *c.entry != '\0') << c.path;
    }
    // Flat: the bare name, wherever the file is.
    EXPECT_TRUE(zip.AddFile(dir + "outside.001", true));
    ASSERT_TRUE(zip.Close());
    std::vector<std::string> names;
    for (const ziptest::Entry& e : ziptest::ReadBack(dir + "out.zip"))
        names.push_back(e.name);
    // The three accepted spellings of one file give three entries; repeated names are not merged.
    EXPECT_EQ(names, (std::vector<std::string>{"sub/a.001", "sub/a.001", "sub/a.001", "outside.001"}));
}

TEST_F(ZipperTest, FailuresAreReportedAndTheArchiveIsReplacedOrAppended)
{
    CZipper zip;
    EXPECT_FALSE(zip.AddFile(dir + "missing", true)) << "nothing open";
    EXPECT_TRUE(zip.Close()) << "nothing open";
    // A failed Open leaves the object usable: the same zip opens two archives below.
    EXPECT_FALSE(zip.Open(dir + "no such folder/a.zip"));
    ASSERT_TRUE(files::WriteFileAtomic(dir + "old.zip", "not a zip at all"));
    Make("one.001", "one", 2024, 5, 6, 7, 8, 10);
    ASSERT_TRUE(zip.Open(dir + "old.zip"));
    EXPECT_FALSE(zip.AddFile(dir + "missing", true));
    EXPECT_FALSE(zip.AddFile(dir, true)) << "a folder is no file";
    // On Linux this file opens, but reading from offset 0 fails because nothing is mapped there.
    // That reaches the read error rather than the open error.
    EXPECT_FALSE(zip.AddFile("/proc/self/mem", true)) << "a read that fails";
    EXPECT_TRUE(zip.AddFile(dir + "one.001", true));
    ASSERT_TRUE(zip.Close());
    std::vector<ziptest::Entry> entries = ziptest::ReadBack(dir + "old.zip");
    ASSERT_FALSE(entries.empty()) << "replaced, not appended to";
    EXPECT_EQ(entries.back().name, "one.001");

    // Append: the archive follows the file's existing bytes, which stay.
    ASSERT_TRUE(files::WriteFileAtomic(dir + "stub.bin", "HEAD"));
    // The empty second argument gives no base folder, and true asks for appending.
    ASSERT_TRUE(zip.Open(dir + "stub.bin", {}, true));
    EXPECT_TRUE(zip.AddFile(dir + "one.001", true));
    ASSERT_TRUE(zip.Close());
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(dir + "stub.bin", bytes));
    EXPECT_EQ(bytes.substr(0, 8), std::string("HEADPK\x03\x04", 8));
}

} // namespace
