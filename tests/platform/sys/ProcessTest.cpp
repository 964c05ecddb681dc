#include "platform/sys/CInstanceLock.h"
#include "platform/sys/CMessagePort.h"
#include "platform/sys/CProcess.h"
#include "platform/sys/CWinThread.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
const std::string kHelper = BRINDLEMARK_SYS_HELPER;

int64_t MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

std::string ReadText(const std::string& file)
{
    std::string bytes;
    files::ReadFile(file, bytes);
    return bytes;
}

// Waits (up to a few seconds) until the status file holds the line.
bool WaitForLine(const std::string& file, const std::string& line)
{
    const auto start = Clock::now();
    while (MsSince(start) < 5000) {
        if (ReadText(file).find(line + "\n") != std::string::npos)
            return true;
        Sleep(10);
    }
    return false;
}

TEST(Process, ArgumentsArriveAsGivenWithoutAShell)
{
    const std::string out = path::Join(testsupport::FreshDir("sys-process"), "args.bin");
    const std::vector<std::string> args = {"/analyze=\"/w/My Wells/a.dat.tmp\"", "$HOME", "a;b|c", "", "*"};
    std::vector<std::string> all = {"args", out};
    all.insert(all.end(), args.begin(), args.end());
    CProcess p;
    ASSERT_TRUE(p.Start(kHelper, all));
    EXPECT_GT(p.GetPid(), 0);
    ASSERT_EQ(p.Wait(5000), WAIT_OBJECT_0);
    int code = -1;
    ASSERT_TRUE(p.GetExitCode(code));
    EXPECT_EQ(code, 7);
    std::string expected;
    for (const std::string& a : args)
        expected += a + '\0';
    EXPECT_EQ(ReadText(out), expected);
}

TEST(Process, WaitTimesOutAndKillEndsTheChild)
{
    CProcess p;
    ASSERT_TRUE(p.Start("sleep", {"10"}));   // found in PATH
    const auto start = Clock::now();
    EXPECT_EQ(p.Wait(200), WAIT_TIMEOUT);
    const int64_t spent = MsSince(start);
    EXPECT_GE(spent, 190);
    EXPECT_LT(spent, 2000);
    EXPECT_TRUE(p.IsRunning());
    int code = 0;
    EXPECT_FALSE(p.GetExitCode(code));

    // Waiting from another thread, as the analysis child's waiter does.
    uint32_t result = 0;
    CWinThread waiter([&] { result = p.Wait(INFINITE); return 0u; });
    ASSERT_TRUE(waiter.CreateThread());
    EXPECT_TRUE(p.Kill());
    waiter.Join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    ASSERT_TRUE(p.GetExitCode(code));
    EXPECT_EQ(code, 128 + 9);
    EXPECT_FALSE(p.Kill());   // ended and reaped: nothing to kill
}

TEST(Process, StartFailuresAreReported)
{
    CProcess p;
    EXPECT_FALSE(p.Start("/nonexistent/brindlemark", {}));
    EXPECT_FALSE(p.Start("", {}));
    EXPECT_EQ(p.Wait(0), WAIT_FAILED);
}

TEST(SingleInstance, SecondCopyFindsTheFirstAndCallsItToTheFront)
{
    const std::string dir = testsupport::FreshDir("sys-instance");
    const std::string firstStatus = path::Join(dir, "first.txt");
    const std::string secondStatus = path::Join(dir, "second.txt");

    CProcess first;
    ASSERT_TRUE(first.Start(kHelper, {"hold", dir, firstStatus}));
    ASSERT_TRUE(WaitForLine(firstStatus, "first")) << ReadText(firstStatus);

    CProcess second;
    ASSERT_TRUE(second.Start(kHelper, {"ask", dir, secondStatus}));
    ASSERT_EQ(second.Wait(5000), WAIT_OBJECT_0);
    int code = -1;
    ASSERT_TRUE(second.GetExitCode(code));
    EXPECT_EQ(code, 0) << ReadText(secondStatus);
    EXPECT_EQ(ReadText(secondStatus), "second\nasked\n");
    EXPECT_TRUE(WaitForLine(firstStatus, "front"));

    // This process is a later instance as well while the first runs.
    CInstanceLock here("KOVPreventSecondInstance", dir);
    EXPECT_FALSE(here.Acquire());
    EXPECT_FALSE(here.IsFirst());

    // A first instance that is killed leaves its lock file and socket behind; neither blocks.
    ASSERT_TRUE(first.Kill());
    ASSERT_EQ(first.Wait(5000), WAIT_OBJECT_0);
    EXPECT_TRUE(files::Exists(here.LockPath()));
    EXPECT_TRUE(here.Acquire());
    EXPECT_TRUE(here.IsFirst());

    CProcess third;
    const std::string thirdStatus = path::Join(dir, "third.txt");
    ASSERT_TRUE(third.Start(kHelper, {"hold", dir, thirdStatus}));
    ASSERT_EQ(third.Wait(5000), WAIT_OBJECT_0);
    ASSERT_TRUE(third.GetExitCode(code));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadText(thirdStatus), "second\n");
}

TEST(SingleInstance, FrontRequestWithoutAFirstInstanceFails)
{
    CInstanceLock lock("KOVPreventSecondInstance", testsupport::FreshDir("sys-instance-none"));
    EXPECT_FALSE(lock.RequestFront(200));
}

TEST(MessagePort, BroadcastCloseReachesTheChildWhichEnds)
{
    const std::string dir = testsupport::FreshDir("sys-port");
    const std::string status = path::Join(dir, "child.txt");
    CProcess child;
    ASSERT_TRUE(child.Start(kHelper, {"child", dir, status}));
    ASSERT_EQ(CMessagePort::WaitForInputIdle(child, 5000, dir), WAIT_OBJECT_0);

    EXPECT_EQ(CMessagePort::Broadcast("KOVAnalysisClose", dir), 1);
    ASSERT_EQ(child.Wait(5000), WAIT_OBJECT_0);
    int code = -1;
    ASSERT_TRUE(child.GetExitCode(code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(status), "ready\ngot KOVAnalysisClose\n");

    // Nothing listens any more: nobody is reached, and a name with a line break is refused.
    EXPECT_EQ(CMessagePort::Broadcast("KOVAnalysisClose", dir), 0);
    EXPECT_EQ(CMessagePort::Broadcast("KOV\nAnalysisClose", dir), 0);
    EXPECT_EQ(CMessagePort::WaitForInputIdle(child, 100, dir), WAIT_FAILED);
}

} // namespace
