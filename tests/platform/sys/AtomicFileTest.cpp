// A file written whole or not at all.
#include "platform/core/CFileException.h"
#include "platform/sys/CAtomicFile.h"
#include "platform/sys/FileUtil.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

} // namespace
