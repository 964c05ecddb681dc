#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

TEST(PathUtil, JoinSplitAndExtension)
{
    EXPECT_EQ(path::Join("/w/MyWells", "a.dat"), "/w/MyWells/a.dat");
    EXPECT_EQ(path::Join("/w/MyWells/", "a.dat"), "/w/MyWells/a.dat");
    EXPECT_EQ(path::Join("", "a.dat"), "a.dat");
    EXPECT_EQ(path::WithSeparator("/w"), "/w/");
    EXPECT_EQ(path::WithSeparator("/w/"), "/w/");

    std::string folder, name;
    path::Split("/w/MyWells/a.dat.tmp", folder, name);
    EXPECT_EQ(folder, "/w/MyWells/");
    EXPECT_EQ(name, "a.dat.tmp");
    EXPECT_EQ(path::Folder("brindlemark"), "");   // no separator: no folder
    EXPECT_EQ(path::FileName("/w/"), "");

    EXPECT_EQ(path::Extension("/w/a.dat.tmp"), ".tmp");
    EXPECT_EQ(path::Extension("/w.d/noext"), "");
    EXPECT_EQ(path::Extension("/w/.hidden"), "");
    EXPECT_EQ(path::WithoutExtension("/w/a.dat"), "/w/a");
}

TEST(PathUtil, NamesFromOutside)
{
    for (const char* bad : {"", ".", "..", "a/b", "/abs", "a\\b", "../up", "x..y", "tab\there", "nl\n", "del\x7f"})
        EXPECT_FALSE(path::IsSafeName(bad)) << '"' << bad << '"';
    for (const char* good : {"A B-1", "MyWells", "well.dat", "Müller 3", ".profile"})
        EXPECT_TRUE(path::IsSafeName(good)) << good;
}

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(FileUtil, UserFoldersFollowXdgWithDefaults)
{
    EnvGuard env;
    env.Set("HOME", "/home/op");
    env.Set("XDG_CONFIG_HOME", "/cfg");
    env.Set("XDG_DATA_HOME", "/data");
    env.Set("XDG_STATE_HOME", "/state");
    EXPECT_EQ(files::ConfigFolder(), "/cfg/brindlemark/");
    EXPECT_EQ(files::WorkspaceFolder(), "/data/brindlemark/workspace/");
    EXPECT_EQ(files::StateFolder(), "/state/brindlemark/");

    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("XDG_DATA_HOME", "");
    env.Set("XDG_STATE_HOME", "relative/path");   // not absolute: ignored
    EXPECT_EQ(files::ConfigFolder(), "/home/op/.config/brindlemark/");
    EXPECT_EQ(files::WorkspaceFolder(), "/home/op/.local/share/brindlemark/workspace/");
    EXPECT_EQ(files::StateFolder(), "/home/op/.local/state/brindlemark/");

    env.Set("XDG_RUNTIME_DIR", "/run/user/77");
    EXPECT_EQ(files::RuntimeFolder(), "/run/user/77/");
}

TEST(FileUtil, RuntimeFolderInTmpOnlyWhenPrivate)
{
    EnvGuard env;
    const std::string home = testsupport::FreshDir("sys-runtime-home");
    env.Set("XDG_RUNTIME_DIR", nullptr);
    env.Set("XDG_CONFIG_HOME", home.c_str());
    const std::string tmpFolder = "/tmp/brindlemark-runtime-" + std::to_string(getuid()) + "/";
    ASSERT_EQ(files::RuntimeFolder(), tmpFolder);

    // Opened to others (as someone else's planted folder would be): not used.
    ASSERT_EQ(::chmod(tmpFolder.c_str(), 0777), 0);
    const std::string fallback = files::RuntimeFolder();
    ::chmod(tmpFolder.c_str(), 0700);
    EXPECT_EQ(fallback, path::WithSeparator(path::Join(files::ConfigFolder(), "run")));
    EXPECT_TRUE(files::IsFolder(fallback));
}

TEST(FileUtil, FileOperations)
{
    const std::string dir = testsupport::FreshDir("sys-files");
    const std::string a = path::Join(dir, "a.dat");
    const std::string b = path::Join(dir, "b.dat");
    EXPECT_FALSE(files::Exists(a));
    EXPECT_EQ(files::Size(a), -1);
    ASSERT_TRUE(files::WriteFileAtomic(a, "hello"));
    EXPECT_TRUE(files::Exists(a));
    EXPECT_EQ(files::Size(a), 5);

    ASSERT_TRUE(files::Copy(a, b, true));
    EXPECT_FALSE(files::Copy(a, b, true));   // target kept
    ASSERT_TRUE(files::WriteFileAtomic(a, "changed"));
    EXPECT_TRUE(files::Copy(a, b, false));
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(b, bytes));
    EXPECT_EQ(bytes, "changed");
    EXPECT_FALSE(files::Copy(path::Join(dir, "missing"), b, false));

    EXPECT_FALSE(files::Rename(a, b));   // never replaces
    EXPECT_TRUE(files::Rename(a, path::Join(dir, "c.dat")));
    EXPECT_FALSE(files::Exists(a));

    EXPECT_FALSE(files::IsReadOnly(b));
    ASSERT_TRUE(files::SetReadOnly(b, true));
    EXPECT_TRUE(files::IsReadOnly(b));
    ASSERT_TRUE(files::SetReadOnly(b, false));
    EXPECT_FALSE(files::IsReadOnly(b));

    EXPECT_TRUE(files::Delete(b));
    EXPECT_FALSE(files::Delete(b));
    EXPECT_TRUE(files::CreateFolder(path::Join(dir, "g1/g2")));
    EXPECT_TRUE(files::IsFolder(path::Join(dir, "g1/g2")));
    EXPECT_FALSE(files::Delete(path::Join(dir, "g1")));   // a folder is not a file
    EXPECT_FALSE(files::ExecutablePath().empty());
    EXPECT_TRUE(files::Exists(files::ExecutablePath()));
}

TEST(FileUtil, ListByPatternWithoutCase)
{
    const std::string dir = testsupport::FreshDir("sys-list");
    for (const char* name : {"Well1.DAT", "well2.dat", "notes.txt", "README"})
        ASSERT_TRUE(files::WriteFileAtomic(path::Join(dir, name), "x"));
    ASSERT_TRUE(files::CreateFolder(path::Join(dir, "MyWells")));
    ASSERT_TRUE(files::CreateFolder(path::Join(dir, "other.dat")));

    EXPECT_EQ(files::ListFiles(dir, "*.dat"), (std::vector<std::string>{"Well1.DAT", "well2.dat"}));
    EXPECT_EQ(files::ListFiles(dir, "WELL?.*"), (std::vector<std::string>{"Well1.DAT", "well2.dat"}));
    EXPECT_EQ(files::ListFiles(dir, "*.*").size(), 4u);   // also "README", as on the old system
    EXPECT_EQ(files::ListFolders(dir, "*"), (std::vector<std::string>{"MyWells", "other.dat"}));
    EXPECT_TRUE(files::ListFiles(path::Join(dir, "none"), "*").empty());

    EXPECT_TRUE(files::MatchesPattern("abc", "a*c"));
    EXPECT_TRUE(files::MatchesPattern("a", "a*"));
    EXPECT_FALSE(files::MatchesPattern("ab", "a?c"));
    EXPECT_FALSE(files::MatchesPattern("abcd", "*c"));
}

} // namespace
