#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder per test: the tests of this fixture may run at the same time.
        const std::string test = testsupport::TestName();
        m_path = path::Join(testsupport::FreshDir("sys-profile-" + test), "brindlemark.ini");
    }
    void Write(const std::string& bytes) { ASSERT_TRUE(files::WriteFileAtomic(m_path, bytes)); }
    std::string Read()
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(m_path, bytes));
        return bytes;
    }
    std::string m_path;
};

TEST_F(ProfileFile, DefaultPathIsInTheConfigFolder)
{
    EXPECT_EQ(CProfileFile::DefaultPath(), files::ConfigFolder() + "brindlemark.ini");
}

TEST_F(ProfileFile, ReadsWithThePrivateProfileRules)
{
    Write("; comment\r\n"
          "[UserLevel]\r\n"
          "  ExtraWarnings =  1  \r\n"
          "HeaderLineA=\r\n"
          "Spaced =  two words\t\r\n"
          "noequals\r\n"
          "LastRun=12abc\r\n"
          "Bad=abc\r\n"
          "Neg= -7\r\n"
          "Twice=first\r\n"
          "Twice=second\r\n"
          "[ other ]\r\n"
          "ExtraWarnings=9\r\n"
          "[USERLEVEL]\r\n"
          "Late=ignored\r\n");
    CProfileFile p(m_path);
    EXPECT_EQ(p.GetProfileString("userlevel", "extrawarnings", "d"), "1");
    EXPECT_EQ(p.GetProfileInt("USERLEVEL", "ExtraWarnings", 5), 1);
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "HeaderLineA", "default"), "");   // empty, not missing
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "Missing", "default"), "default");
    EXPECT_EQ(p.GetProfileString("NoSuchSection", "ExtraWarnings", "d"), "d");
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "Spaced"), "two words");
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "noequals", "d"), "d");
    EXPECT_EQ(p.GetProfileString("OTHER", "ExtraWarnings"), "9");
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "Twice"), "first");
    EXPECT_EQ(p.GetProfileString("USERLEVEL", "Late", "d"), "d");   // a repeated section is not read

    struct Case { const char* key; int32_t expected; } ints[] = {
        {"LastRun", 12}, {"Bad", 42}, {"HeaderLineA", 42}, {"Missing", 42}, {"Neg", -7}};
    for (const Case& c : ints)
        EXPECT_EQ(p.GetProfileInt("USERLEVEL", c.key, 42), c.expected) << c.key;
}

TEST_F(ProfileFile, MissingOrDamagedFileGivesDefaults)
{
    CProfileFile p(m_path);
    EXPECT_EQ(p.GetProfileInt("LICENSE", "LastRun", 3), 3);
    Write(std::string("\0\xff[\x01=\n=x\n[LICENSE\nLastRun=5", 27));
    EXPECT_EQ(p.GetProfileInt("LICENSE", "LastRun", 3), 3);
}

TEST_F(ProfileFile, WritingKeepsOtherLinesAndTheirOrder)
{
    Write("; kept comment\n"
          "[PRINTPREFS]\n"
          "PrintHeader=1\n"
          "HeaderLineA=old\n"
          "ShowPageNums=0\n"
          "\n"
          "[LICENSE]\n"
          "LastRun=5\n");
    CProfileFile p(m_path);
    ASSERT_TRUE(p.WriteProfileString("printprefs", "headerlinea", "new text"));
    ASSERT_TRUE(p.WriteProfileInt("PRINTPREFS", "LogLevel", 3));
    ASSERT_TRUE(p.WriteProfileInt("LICENSE", "LastRun", -1));
    ASSERT_TRUE(p.WriteProfileString("GRFX", "Font", ""));
    EXPECT_EQ(Read(), "; kept comment\n"
                      "[PRINTPREFS]\n"
                      "PrintHeader=1\n"
                      "HeaderLineA=new text\n"
                      "ShowPageNums=0\n"
                      "LogLevel=3\n"
                      "\n"
                      "[LICENSE]\n"
                      "LastRun=-1\n"
                      "\n"
                      "[GRFX]\n"
                      "Font=\n");
    EXPECT_EQ(p.GetProfileString("GRFX", "Font", "d"), "");
}

TEST_F(ProfileFile, WritesANewFileAndItsFolder)
{
    const std::string nested = path::Join(testsupport::FreshDir("sys-profile-new"), "cfg/brindlemark.ini");
    CProfileFile p(nested);
    ASSERT_TRUE(p.WriteProfileInt("LICENSE", "LastRun", 200));
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(nested, bytes));
    EXPECT_EQ(bytes, "[LICENSE]\nLastRun=200\n");
}

TEST_F(ProfileFile, RefusesTextThatWouldChangeOtherLines)
{
    Write("[A]\nk=v\n");
    CProfileFile p(m_path);
    EXPECT_FALSE(p.WriteProfileString("A", "k", "v\n[B]\nx=1"));
    EXPECT_FALSE(p.WriteProfileString("A", "k=j", "v"));
    EXPECT_FALSE(p.WriteProfileString("A]", "k", "v"));
    EXPECT_FALSE(p.WriteProfileString("", "k", "v"));
    EXPECT_FALSE(p.WriteProfileString("A", " ", "v"));
    EXPECT_EQ(Read(), "[A]\nk=v\n");
}

TEST_F(ProfileFile, TwoThreadsWritingAtOnceLoseNothing)
{
    constexpr int kWrites = 100;
    auto writer = [this](const char* section) {
        CProfileFile p(m_path);   // an object per thread: the lock is on the file, not the object
        for (int i = 0; i < kWrites; ++i)
            ASSERT_TRUE(p.WriteProfileInt(section, "Key" + std::to_string(i % 10), i));
    };
    std::thread a(writer, "ALPHA"), b(writer, "BETA");
    a.join();
    b.join();
    CProfileFile p(m_path);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(p.GetProfileInt("ALPHA", "Key" + std::to_string(k), -1), 90 + k);
        EXPECT_EQ(p.GetProfileInt("BETA", "Key" + std::to_string(k), -1), 90 + k);
    }
    EXPECT_EQ(files::ListFiles(path::Folder(m_path), "*").size(), 2u);   // the profile and its lock
}

} // namespace

TEST_F(ProfileFile, SeveralKeysInOneWriteSkipOnlyTheBadOnes)
{
    Write("[A]\nx=1\n");
    CProfileFile profile(m_path);
    EXPECT_FALSE(profile.WriteProfileStrings({{"A", "x", "2"}, {"A", "bad=key", "3"}, {"B", "y", "4"}, {"A", "z", "5"}}));
    EXPECT_EQ(Read(), "[A]\nx=2\nz=5\n\n[B]\ny=4\n");
    EXPECT_TRUE(profile.WriteProfileStrings({{"b", "Y", "6"}}));
    EXPECT_EQ(profile.GetProfileString("B", "y"), "6");
    EXPECT_FALSE(profile.WriteProfileStrings({{"", "k", "v"}}));   // nothing storable: file untouched
    EXPECT_EQ(Read(), "[A]\nx=2\nz=5\n\n[B]\ny=6\n");
}
