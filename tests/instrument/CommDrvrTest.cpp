// The serial instrument models' port against a pseudo-terminal: opening with the model
// settings, writes, the bounded reads and their time-out counting, and the log of a failure.
#include "instrument/serial/CCommDrvr.h"

#include "framework/CLogFile.h"
#include "support/PseudoTerminal.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort a measured wait. The cast
// cuts off the fraction of a millisecond.
long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class CommDrvrTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // missing terminal.
    void SetUp() override { ASSERT_TRUE(m_pty.IsValid()); }
    int Open(char parity = 'N', int stopBits = 1, int baud = 115200)
    {
        return m_comm.OpenPort(m_pty.SlaveName(), baud, parity, 8, stopBits);
    }

    // Members are destroyed in reverse order, so the port goes before the terminal it is connected
    // to. Keep m_pty declared first.
    testsupport::PseudoTerminal m_pty;
    CCommDrvr m_comm;
};

TEST_F(CommDrvrTest, ParityLettersInEitherCaseAndOneOrTwoStopBitsOpen)
{
    for (char parity : {'N', 'n', 'E', 'e', 'O', 'o', 'M', 'm', 'S', 's'}) {
        SCOPED_TRACE(parity);
        EXPECT_EQ(Open(parity), 1);
        EXPECT_EQ(m_comm.Close(), 1);
    }
    EXPECT_EQ(Open('N', 2, 9600), 1);
    // Reads the line settings back from the terminal side. CSTOPB stands for two stop bits, and a
    // cleared ICANON means bytes are delivered without waiting for a line end.
    termios tio = m_pty.Settings();
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_lflag & ICANON, 0u);
}

TEST_F(CommDrvrTest, BadParityOrStopBitsFailWithThePortLeftOpenForTheCaller)
{
    // A failed OpenPort can still leave the device open when the settings are refused, so the
    // result 0 does not release the caller from calling Close.
    EXPECT_EQ(Open('X'), 0);
    EXPECT_TRUE(m_comm.IsOpen());
    EXPECT_EQ(m_comm.Close(), 1);
    EXPECT_EQ(Open('N', 3), 0);
    EXPECT_TRUE(m_comm.IsOpen());
    EXPECT_EQ(m_comm.Close(), 1);
    // A baud rate the line cannot take fails in applying the settings.
    EXPECT_EQ(Open('N', 1, 12345), 0);
    EXPECT_TRUE(m_comm.IsOpen());
    EXPECT_EQ(m_comm.Close(), 1);
    EXPECT_FALSE(m_comm.IsOpen());
    // Closing a port that is already closed also counts as success.
    EXPECT_EQ(m_comm.Close(), 1);
}

TEST_F(CommDrvrTest, WrittenBytesArriveAndAClosedPortWritesNothing)
{
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(m_comm.WriteBuffer("/N\r", 3), 3);
    EXPECT_EQ(m_pty.Receive(3), "/N\r");
    m_comm.Close();
    EXPECT_EQ(m_comm.WriteBuffer("/N\r", 3), 0);
    char buffer[4];
    EXPECT_EQ(m_comm.ReadBuffer(buffer, 4, 0, 10), 0);
}

TEST_F(CommDrvrTest, AFullReadEndsWithAZeroAndTheRestIsPurged)
{
    ASSERT_EQ(Open(), 1);
    const std::string sent = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 bytes
    m_pty.Send(sent);
    char buffer[20];
    // The result of 20 includes the closing zero: 19 data bytes, A to S, and the zero in the last
    // place. The six bytes T to Y are discarded, so the next read finds nothing.
    EXPECT_EQ(m_comm.ReadBuffer(buffer, 20, 0, 500), 20);
    EXPECT_EQ(std::string(buffer, 19), sent.substr(0, 19));
    EXPECT_EQ(buffer[19], 0);
    EXPECT_EQ(m_comm.ReadBuffer(buffer, 20, 0, 50), 0);
}

TEST_F(CommDrvrTest, AShortAnswerEndsAtTheNextTimeOut)
{
    ASSERT_EQ(Open(), 1);
    m_pty.Send("/*\r");
    char buffer[20] = {};
    // A read that does not fill the buffer returns the data bytes alone, here 3, with no zero
    // counted.
    EXPECT_EQ(m_comm.ReadBuffer(buffer, 20, 0, 500), 3);
    EXPECT_EQ(std::string(buffer, 3), "/*\r");
}

TEST_F(CommDrvrTest, EachToleratedTimeOutCostsOneWait)
{
    ASSERT_EQ(Open(), 1);
    char buffer[8];
    struct Case {
        int extra;
        long minMs;
    };
    // The waits number extra + 1: one of 100 ms for extra 0, three for extra 2. The lower bounds
    // of 90 and 270 allow 10 ms per wait for timer tolerance, and the upper bound leaves room for
    // a busy machine.
    for (Case c : {Case{0, 90}, Case{2, 270}}) {
        SCOPED_TRACE(c.extra);
        auto start = Clock::now();
        EXPECT_EQ(m_comm.ReadBuffer(buffer, 8, c.extra, 100), 0);
        long ms = ElapsedMs(start);
        EXPECT_GE(ms, c.minMs);
        EXPECT_LT(ms, c.minMs + 1500);
    }
}

TEST(CommDrvrPortTest, PortNumbersNameTheSystemsSerialDevices)
{
    // Port numbers start at 1 and device numbers at 0, so port 4 is ttyS3. Zero and negative
    // numbers give an empty name.
    EXPECT_EQ(CCommDrvr::PortDeviceName(1), "/dev/ttyS0");
    EXPECT_EQ(CCommDrvr::PortDeviceName(4), "/dev/ttyS3");
    EXPECT_EQ(CCommDrvr::PortDeviceName(0), "");
    EXPECT_EQ(CCommDrvr::PortDeviceName(-2), "");
}

TEST(CommDrvrPortTest, AFailedOpenIsLoggedAndLeavesThePortClosed)
{
    std::string path = testsupport::FreshDir("commdrvr_log") + "/trace.log";
    CLogFile& log = CLogFile::GetLogFile();
    log.Enable();
    ASSERT_EQ(log.Open(path.c_str(), 5, 0), 0);

    CCommDrvr comm;
    EXPECT_EQ(comm.OpenPort("/dev/ttyS0; reboot", 115200, 'N', 8, 1), 0);
    EXPECT_EQ(comm.OpenPort(0, 115200, 'N', 8, 1), 0);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_NE(comm.GetLastError(), 0);
    // The log object is shared by the whole program, so logging is switched off again before the
    // file is read.
    log.Disable();

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // The second search starts one past the first hit, so each of the two failed opens must have
    // written its own entry.
    size_t first = s.find("CreateFile - error");
    ASSERT_NE(first, std::string::npos) << s;
    EXPECT_NE(s.find("CreateFile - error", first + 1), std::string::npos);
    EXPECT_NE(s.find("/dev/ttyS0; reboot: Invalid argument"), std::string::npos) << s;
}

} // namespace
