// The diagnostic log: header and entry formats, the level filter, the cut of long messages,
// entries of many threads, the open modes and the switched-off log.
#include "framework/CLogFile.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kStamp = R"(\d\d (?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec), \d\d:\d\d\.\d\d)";
const std::string kDashLine = std::string(75, '-') + "\n";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string HeaderPattern(int level)
{
    return kDashLine + "Opened Log: " + kStamp + "\nLogging Level: " + std::to_string(level) + "\n" +
           kDashLine;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = testsupport::FreshDir(std::string("log_") + info->name()) + "/trace.log";
    }
    std::string m_path;
    CLogFile m_log;
};

TEST_F(LogFileTest, HeaderAndEntriesHaveTheirExactFormat)
{
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 2, 0), 0);
    m_log.Print(5, "StartQZ:\n");
    m_log.Print(2, "- not in data mode\n");
    m_log.Print(0, "FATAL: %s() Lock failed!\n", "GetDataSection");
    m_log.Print(3, "OpenRelay:\n");
    ASSERT_EQ(m_log.Close(), 0);

    const std::string text = ReadAll(m_path);
    const std::regex whole(HeaderPattern(2) + kStamp + " > - not in data mode\n" + kStamp +
                           " > FATAL: GetDataSection\\(\\) Lock failed!\n");
    EXPECT_TRUE(std::regex_match(text, whole)) << text;
}

TEST_F(LogFileTest, NamedLevelsKeepTheStoredNumbers)
{
    // A profile's stored threshold of 3 keeps meaning "fatal, errors, warnings and level 3".
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 3, 0), 0);
    const LogLevel levels[] = {LogLevel::Fatal, LogLevel::Error,  LogLevel::Warning,
                               LogLevel::Info,  LogLevel::Detail, LogLevel::Trace};
    for (const LogLevel level : levels)
        m_log.Print(level, "named %d\n", static_cast<int>(level));
    m_log.Print(2, "numbered 2\n");
    ASSERT_EQ(m_log.Close(), 0);
    const std::string text = ReadAll(m_path);
    for (const char* written : {"named 0\n", "named 1\n", "named 2\n", "named 3\n", "numbered 2\n"})
        EXPECT_NE(text.find(written), std::string::npos) << written;
    for (const char* filtered : {"named 4", "named 5"})
        EXPECT_EQ(text.find(filtered), std::string::npos) << filtered;
}

TEST_F(LogFileTest, LongMessageIsCutAt511Characters)
{
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 5, 0), 0);
    const std::string message(600, 'x');
    m_log.Print(1, "%s", message.c_str());
    m_log.Close();

    const std::string text = ReadAll(m_path);
    const auto gt = text.rfind(" > ");
    ASSERT_NE(gt, std::string::npos);
    EXPECT_EQ(text.substr(gt + 3), std::string(511, 'x'));
}

TEST_F(LogFileTest, EightThreadsNeverInterleaveInsideAnEntry)
{
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 5, 0), 0);
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([this, t] {
            // A long body makes a torn entry likely if the lock were missing.
            const std::string body(200, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i)
                m_log.Print(1, "T%d #%d %s\n", t, i, body.c_str());
        });
    for (auto& w : writers)
        w.join();
    m_log.Close();

    std::istringstream in(ReadAll(m_path));
    std::string line;
    for (int i = 0; i < 4; ++i)
        std::getline(in, line); // header
    const std::regex entry(kStamp + R"( > T(\d) #(\d+) ([a-h]+))");
    std::vector<int> next(kThreads, 0);
    int count = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, entry)) << line;
        const int t = std::stoi(m[1]);
        EXPECT_EQ(m[3].str(), std::string(200, static_cast<char>('a' + t)));
        EXPECT_EQ(std::stoi(m[2]), next[t]++);
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(LogFileTest, TruncatingOpenKeepsOnlyTheLastHeaderAndAppendKeepsBoth)
{
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 1, 0), 0);
    m_log.Print(1, "first\n");
    ASSERT_EQ(m_log.Open(m_path.c_str(), 3, 0), 0);
    m_log.Close();
    EXPECT_TRUE(std::regex_match(ReadAll(m_path), std::regex(HeaderPattern(3))));

    ASSERT_EQ(m_log.Open(m_path.c_str(), 4, 1), 0);
    m_log.Print(4, "second\n");
    m_log.Close();
    EXPECT_TRUE(std::regex_match(ReadAll(m_path),
                                 std::regex(HeaderPattern(3) + HeaderPattern(4) + kStamp + " > second\n")));
}

TEST_F(LogFileTest, DisabledLogCreatesNothingAndIgnoresEveryCall)
{
    EXPECT_EQ(m_log.Open(m_path.c_str(), 5, 0), 0);
    m_log.Print(0, "lost\n");
    EXPECT_EQ(m_log.Close(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(LogFileTest, SwitchingOffClosesTheFile)
{
    m_log.Enable();
    ASSERT_EQ(m_log.Open(m_path.c_str(), 5, 0), 0);
    m_log.Disable();
    EXPECT_FALSE(m_log.IsOpen());
    m_log.Print(0, "after off\n");
    m_log.Enable();
    m_log.Print(0, "enabled but not re-opened\n");
    EXPECT_EQ(ReadAll(m_path).find("> "), std::string::npos);
}

TEST_F(LogFileTest, FailedOpenReturnsOneAndSaysSoOnStandardError)
{
    m_log.Enable();
    const std::string bad = m_path + ".d/missing/trace.log";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_log.Open(bad.c_str(), 5, 0), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("FATAL"), std::string::npos);
    EXPECT_NE(err.find(bad), std::string::npos);
    m_log.Print(0, "nowhere\n"); // must not throw or crash

    // A later open of a good file works again.
    EXPECT_EQ(m_log.Open(m_path.c_str(), 5, 0), 0);
}

TEST(LogFileName, ReplacesOnlyTheProgramFilesExtension)
{
    struct Case {
        const char* program;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/field.kit/tool.exe", "/state/tool.log"},
        {"/opt/field.kit/brindlemark", "/state/brindlemark.log"},
        {"/usr/bin/brindlemark", "/state/brindlemark.log"},
        {"/usr/bin/a.b.c", "/state/a.b.log"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLogFile::LogFileNameFor("/state", c.program), c.expected) << c.program;
}

TEST_F(LogFileTest, WithoutANameTheLogGoesToTheStateFolder)
{
    const std::string state = testsupport::FreshDir("log_state");
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    m_log.Enable();
    const int result = m_log.Open(nullptr, 1, 0);
    old ? setenv("XDG_STATE_HOME", saved.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(result, 0);
    m_log.Close();
    // The test program is named test_framework.
    EXPECT_EQ(m_log.GetFileName(), state + "/brindlemark/test_framework.log");
    EXPECT_TRUE(std::regex_match(ReadAll(m_log.GetFileName()), std::regex(HeaderPattern(1))));
}

TEST(LogFileName, TheProcessHasOneLog)
{
    // Every thread reaches the same log, and it stays off until the program start enables it.
    CLogFile* fromWorker = nullptr;
    std::thread worker([&fromWorker] { fromWorker = &CLogFile::GetLogFile(); });
    worker.join();
    EXPECT_EQ(fromWorker, &CLogFile::GetLogFile());
    EXPECT_FALSE(CLogFile::GetLogFile().IsEnabled());
}

} // namespace
