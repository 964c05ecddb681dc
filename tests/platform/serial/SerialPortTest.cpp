// The serial line against a pseudo-terminal: bytes both ways, bounded reads, the settings
// the terminal ends up with, refused names, one owner at a time and settings restored.
#include "platform/serial/CSerialPort.h"

#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.IsValid());
        ASSERT_TRUE(m_port.Open(m_pty.SlaveName())) << m_port.GetLastErrorText();
        ASSERT_TRUE(m_port.Apply(SerialSettings{}));
    }

    testsupport::PseudoTerminal m_pty;
    CSerialPort m_port;
};

TEST_F(SerialPortTest, BytesTravelBothWays)
{
    const std::string out("/G\r\x00\xFF", 5);
    EXPECT_EQ(m_port.Write(out.data(), out.size(), 50), 5);
    EXPECT_EQ(m_pty.Receive(5), out);

    m_pty.Send("/*\rxyz");
    char buffer[16] = {};
    int n = m_port.Read(buffer, sizeof buffer, 1000, 50);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "/*\rxyz");
}

TEST_F(SerialPortTest, ReadStopsWhenTheBufferIsFull)
{
    m_pty.Send("0123456789");
    char buffer[4];
    EXPECT_EQ(m_port.Read(buffer, sizeof buffer, 1000, 50), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
}

TEST_F(SerialPortTest, ReadWithoutDataTimesOutRoughlyOnTime)
{
    char buffer[8];
    auto start = Clock::now();
    EXPECT_EQ(m_port.Read(buffer, sizeof buffer, 200, 4), 0);
    long ms = ElapsedMs(start);
    EXPECT_GE(ms, 180);
    EXPECT_LT(ms, 1500);
}

TEST(SerialTermiosTest, EachSettingSetsItsTerminalFlags)
{
    struct Case {
        SerialSettings settings;
        speed_t speed;
        tcflag_t size;
        tcflag_t parityBits;
        bool twoStops;
    };
    const Case cases[] = {
        {{115200, SerialParity::None, 8, 1}, B115200, CS8, 0, false},
        {{9600, SerialParity::Even, 7, 2}, B9600, CS7, PARENB, true},
        {{19200, SerialParity::Odd, 8, 1}, B19200, CS8, PARENB | PARODD, false},
        {{57600, SerialParity::Mark, 6, 1}, B57600, CS6, PARENB | PARODD | CMSPAR, false},
        {{2400, SerialParity::Space, 5, 2}, B2400, CS5, PARENB | CMSPAR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.baud);
        // Start from a cooked terminal with every flag this code must clear set.
        termios tio{};
        tio.c_iflag = ICRNL | INPCK | IXON | IXOFF | ISTRIP;
        tio.c_oflag = OPOST;
        tio.c_lflag = ICANON | ECHO | ISIG;
        tio.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
        ASSERT_TRUE(CSerialPort::BuildTermios(c.settings, tio));
        EXPECT_EQ(cfgetospeed(&tio), c.speed);
        EXPECT_EQ(cfgetispeed(&tio), c.speed);
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parityBits);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
        // Raw transfer, no parity check, no flow control of any kind.
        EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF | ICRNL | ISTRIP), 0u);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        EXPECT_EQ(tio.c_cc[VSTART], 0x11);
        EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
    }
}

TEST_F(SerialPortTest, SettingsReachTheTerminal)
{
    // A pseudo-terminal keeps 8 bits without parity; speed, stop bits and raw mode it takes.
    for (SerialSettings settings : {SerialSettings{9600, SerialParity::None, 8, 2}, SerialSettings{115200, SerialParity::None, 8, 1}}) {
        SCOPED_TRACE(settings.baud);
        ASSERT_TRUE(m_port.Apply(settings));
        termios tio = m_pty.Settings();
        EXPECT_EQ(cfgetospeed(&tio), settings.baud == 9600 ? B9600 : B115200);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, settings.stopBits == 2);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);

        SerialSettings back;
        ASSERT_TRUE(m_port.Query(back));
        EXPECT_EQ(back.baud, settings.baud);
        EXPECT_EQ(back.stopBits, settings.stopBits);
        EXPECT_FALSE(back.rtsCtsFlow);
        EXPECT_FALSE(back.xonXoffFlow);
    }
}

TEST_F(SerialPortTest, SettingsTheLineCannotTakeAreRefused)
{
    ASSERT_TRUE(m_port.Apply(SerialSettings{9600, SerialParity::None, 8, 2}));
    for (SerialSettings bad : {SerialSettings{12345, SerialParity::None, 8, 1}, SerialSettings{9600, SerialParity::None, 9, 1},
                               SerialSettings{9600, SerialParity::None, 4, 1}, SerialSettings{9600, SerialParity::None, 8, 3}}) {
        EXPECT_FALSE(m_port.Apply(bad));
        EXPECT_EQ(m_port.GetLastError(), EINVAL);
    }
    // A refused change leaves the line as it was.
    termios tio = m_pty.Settings();
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
}

TEST_F(SerialPortTest, APortHasOneOwnerAndCloseRestoresItsSettings)
{
    CSerialPort second;
    EXPECT_FALSE(second.Open(m_pty.SlaveName()));
    EXPECT_EQ(second.GetLastError(), EBUSY);

    ASSERT_TRUE(m_port.Close());
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_TRUE(m_port.Close());
    char byte;
    EXPECT_EQ(m_port.Read(&byte, 1, 10, 4), -1);
    EXPECT_EQ(m_port.Write("x", 1, 10), -1);

    // The probe saw canonical mode with echo before the port took the line; it has it again.
    termios tio = m_pty.Settings();
    EXPECT_NE(tio.c_lflag & ICANON, 0u);
    EXPECT_TRUE(second.Open(m_pty.SlaveName()));
}

TEST(SerialPortNameTest, OnlyPlainDevicePathsAreAccepted)
{
    for (const char* good : {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/pts/3", "/dev/serial/by-id/usb-Maker_1.0-port0"})
        EXPECT_TRUE(CSerialPort::IsValidPortName(good)) << good;
    for (const char* bad : {"", "/dev/", "ttyS0", "COM1", "/tmp/ttyS0", "/dev/../etc/passwd", "/dev/./ttyS0", "/dev//ttyS0",
                            "/dev/ttyS0/", "/dev/tty S0", "/dev/ttyS0;reboot", "/dev/ttyS0\n", "/dev/$(id)", "/dev/tty`x`"})
        EXPECT_FALSE(CSerialPort::IsValidPortName(bad)) << bad;

    CSerialPort port;
    EXPECT_FALSE(port.Open("/dev/../etc/passwd"));
    EXPECT_EQ(port.GetLastError(), EINVAL);
    EXPECT_FALSE(port.Open("/dev/no-such-serial-port"));
    EXPECT_EQ(port.GetLastError(), ENOENT);
    // A device that is no terminal is no serial line.
    EXPECT_FALSE(port.Open("/dev/null"));
    EXPECT_EQ(port.GetLastError(), ENOTTY);
    EXPECT_FALSE(port.IsOpen());
}

} // namespace
