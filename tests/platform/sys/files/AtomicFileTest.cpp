// A file written whole or not at all.
#include "platform/core/archive/CFileException.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/FileUtil.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <utime.h>

#include <algorithm>

#include <cstdio>
#include <string>

namespace {

std::string Contents(const std::string& path)
{
    std::string bytes;
    return files::ReadFile(path, bytes) ? bytes : "<none>";
}

void Put(CAtomicFile& out, const std::string& text)
{
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), out.GetFile()), text.size());
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit)
{
    const std::string dir = testsupport::FreshDir("atomic_replace");
    const std::string path = dir + "/well.001";
    ASSERT_TRUE(files::WriteFileAtomic(path, "old contents"));
    ::chmod(path.c_str(), 0640);
    {
        CAtomicFile out(path);
        Put(out, "half of the new");
        EXPECT_EQ(Contents(path), "old contents");  // readers still see the old file
    }  // dropped without Commit
    EXPECT_EQ(Contents(path), "old contents");
    EXPECT_EQ(files::ListFiles(dir, "*"), std::vector<std::string>{"well.001"});  // no temporary left

    CAtomicFile out(path);
    Put(out, "new contents");
    out.Commit();
    EXPECT_EQ(Contents(path), "new contents");
    EXPECT_EQ(files::ListFiles(dir, "*"), std::vector<std::string>{"well.001"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replacement keeps the permissions
    EXPECT_THROW(out.Commit(), CFileException);  // once only

    CAtomicFile fresh(dir + "/new.002");
    Put(fresh, "x");
    fresh.Commit();
    EXPECT_EQ(Contents(dir + "/new.002"), "x");
}

TEST(AtomicFile, RefusesWhatCannotBeWritten)
{
    const std::string dir = testsupport::FreshDir("atomic_refuse");
    EXPECT_THROW(CAtomicFile(dir + "/no such folder/a.001"), CFileException);
    EXPECT_THROW(CAtomicFile{dir}, CFileException);  // a folder
    if (::geteuid() != 0) {  // root writes read-only files anyway
        const std::string locked = dir + "/locked.001";
        ASSERT_TRUE(files::WriteFileAtomic(locked, "keep"));
        ASSERT_TRUE(files::SetReadOnly(locked, true));
        EXPECT_THROW(CAtomicFile{locked}, CFileException);
        EXPECT_EQ(Contents(locked), "keep");
    }
}

// The id of a process that has ended.
long EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void MakeOld(const std::string& path)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - CAtomicFile::kStaleAgeSeconds - 5;
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(AtomicFile, TemporaryNamePattern)
{
    long pid = 0;
    EXPECT_TRUE(CAtomicFile::IsTemporaryName(".Hawk 7.001.part123-4-0", &pid));
    EXPECT_EQ(pid, 123);
    for (const char* other : {"Hawk 7.001.tmp", "Hawk 7.001_BU", "Hawk 7.001", ".Hawk.part12-3", ".Hawk.partx-1-2",
                              "Hawk.part1-2-3", ".part1-2-3", ".Hawk.part1-2-3x"})
        EXPECT_FALSE(CAtomicFile::IsTemporaryName(other)) << other;
}

TEST(AtomicFile, TheNextWriterRemovesOnlyStaleTemporaries)
{
    const std::string dir = testsupport::FreshDir("atomic_stale");
    const std::string killed = "." + std::string("Hawk 7.001.part") + std::to_string(EndedProcessId()) + "-0-0";
    const std::string oldOfOurs = ".Hawk 7.002.part" + std::to_string(::getpid()) + "-90-0";
    const std::string youngOfOurs = ".Hawk 7.003.part" + std::to_string(::getpid()) + "-91-0";
    const std::string heldOld = ".Hawk 7.004.part" + std::to_string(::getpid()) + "-92-0";
    for (const std::string& name : {killed, oldOfOurs, youngOfOurs, heldOld, std::string("Hawk 7.001.tmp"),
                                    std::string("Hawk 7.001_BU"), std::string(".Hawk 7.notes")})
        ASSERT_TRUE(files::WriteFileAtomic(dir + "/" + name, "left over"));
    MakeOld(dir + "/" + oldOfOurs);
    MakeOld(dir + "/" + heldOld);
    MakeOld(dir + "/Hawk 7.001.tmp");
    // Another writer still holds this one.
    const int held = ::open((dir + "/" + heldOld).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    CAtomicFile out(dir + "/Hawk 7.001");
    Put(out, "new");
    out.Commit();
    ::close(held);

    std::vector<std::string> left = files::ListFiles(dir, "*");
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{youngOfOurs, heldOld, ".Hawk 7.notes", "Hawk 7.001", "Hawk 7.001.tmp",
                                      "Hawk 7.001_BU"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace

namespace {

TEST(AtomicFile, AWriteFollowsALinkOnlyWhenAskedTo)
{
    const std::string dir = testsupport::FreshDir("atomic_links");
    const std::string outside = dir + "/outside.txt", link = dir + "/group.undo";
    ASSERT_TRUE(files::WriteFileAtomic(outside, "the user's file"));
    ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
    EXPECT_FALSE(files::IsPlainFile(link));
    EXPECT_TRUE(files::IsPlainFile(outside));

    // A name the program gives its own file: the link is replaced, its target untouched.
    EXPECT_TRUE(files::WriteFileAtomic(link, "copy", files::LinkAtTarget::Replace));
    EXPECT_TRUE(files::IsPlainFile(link));
    EXPECT_EQ(Contents(link), "copy");
    EXPECT_EQ(Contents(outside), "the user's file");

    ASSERT_TRUE(files::Delete(link));
    ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
    EXPECT_TRUE(files::Copy(outside, link, false, files::LinkAtTarget::Replace));
    EXPECT_TRUE(files::IsPlainFile(link));
    EXPECT_EQ(Contents(outside), "the user's file");

    // The operator's own file linked from elsewhere stays linked and is written through.
    const std::string profile = dir + "/profile.ini";
    ASSERT_EQ(::symlink(outside.c_str(), profile.c_str()), 0);
    EXPECT_TRUE(files::WriteFileAtomic(profile, "settings"));
    EXPECT_FALSE(files::IsPlainFile(profile));
    EXPECT_EQ(Contents(outside), "settings");
}

} // namespace
