#include "platform/serial/CSerialPort.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

struct BaudEntry {
    int32_t baud;
    speed_t speed;
};

constexpr BaudEntry kBauds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedFor(int32_t baud, speed_t& speed)
{
    for (const BaudEntry& entry : kBauds) {
        if (entry.baud == baud) {
            speed = entry.speed;
            return true;
        }
    }
    return false;
}

int32_t BaudFor(speed_t speed)
{
    for (const BaudEntry& entry : kBauds) {
        if (entry.speed == speed)
            return entry.baud;
    }
    return 0;
}

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the descriptor; 1 ready, 0 time-out, -1 error (errno set).
int WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        int result = ::poll(&entry, 1, timeoutMs);
        if (result < 0 && errno == EINTR)
            continue;
        if (result > 0 && (entry.revents & (POLLERR | POLLNVAL))) {
            errno = EIO;
            return -1;
        }
        return result;
    }
}

} // namespace

CSerialPort::~CSerialPort()
{
    Close();
}

bool CSerialPort::IsValidPortName(std::string_view name)
{
    constexpr std::string_view prefix = "/dev/";
    if (name.size() <= prefix.size() || name.size() > 255 || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '/';
        if (!ok)
            return false;
    }
    std::string_view rest = name.substr(prefix.size());
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool CSerialPort::Fail(int error)
{
    m_lastError = error;
    return false;
}

bool CSerialPort::Open(const std::string& name)
{
    if (IsOpen())
        return Fail(EBUSY);
    if (!IsValidPortName(name))
        return Fail(EINVAL);
    // Non-blocking, so neither a missing carrier nor a full line can hold a call past its
    // time-out; every wait below is a poll with a bound.
    int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    if (!::isatty(fd)) {
        ::close(fd);
        return Fail(ENOTTY);
    }
    // One owner at a time: the advisory lock keeps out other programs that honour it, the
    // terminal's exclusive mode any further open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return Fail(error);
    }
    if (::tcgetattr(fd, &m_saved) != 0) {
        int error = errno;
        ::close(fd);
        return Fail(error);
    }
    m_fd = fd;
    m_name = name;
    return true;
}

bool CSerialPort::BuildTermios(const SerialSettings& settings, termios& tio)
{
    speed_t speed;
    if (!SpeedFor(settings.baud, speed) || settings.dataBits < 5 || settings.dataBits > 8 ||
        (settings.stopBits != 1 && settings.stopBits != 2))
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= sizes[settings.dataBits - 5];
    if (settings.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    switch (settings.parity) {
    case SerialParity::None: break;
    case SerialParity::Odd: tio.c_cflag |= PARENB | PARODD; break;
    case SerialParity::Even: tio.c_cflag |= PARENB; break;
    case SerialParity::Mark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: tio.c_cflag |= PARENB | CMSPAR; break;
    }
    if (settings.rtsCtsFlow)
        tio.c_cflag |= CRTSCTS;
    // Parity is generated but not checked: a damaged byte is passed on, not dropped.
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (settings.xonXoffFlow)
        tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return ::cfsetispeed(&tio, speed) == 0 && ::cfsetospeed(&tio, speed) == 0;
}

bool CSerialPort::Apply(const SerialSettings& settings)
{
    if (!IsOpen())
        return Fail(EBADF);
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
        return Fail(errno);
    if (!BuildTermios(settings, tio))
        return Fail(EINVAL);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return Fail(errno);

    int set = (settings.dtr ? TIOCM_DTR : 0) | (settings.rts ? TIOCM_RTS : 0);
    int clear = (settings.dtr ? 0 : TIOCM_DTR) | (settings.rts ? 0 : TIOCM_RTS);
    for (auto [request, bits] : {std::pair{TIOCMBIS, set}, std::pair{TIOCMBIC, clear}}) {
        // A pseudo-terminal has no modem lines; that is not a failure of the settings.
        if (bits != 0 && ::ioctl(m_fd, request, &bits) != 0 && errno != ENOTTY && errno != EINVAL)
            return Fail(errno);
    }
    return true;
}

bool CSerialPort::Query(SerialSettings& settings)
{
    if (!IsOpen())
        return Fail(EBADF);
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
        return Fail(errno);
    settings.baud = BaudFor(::cfgetospeed(&tio));
    switch (tio.c_cflag & CSIZE) {
    case CS5: settings.dataBits = 5; break;
    case CS6: settings.dataBits = 6; break;
    case CS7: settings.dataBits = 7; break;
    default: settings.dataBits = 8; break;
    }
    settings.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    if (!(tio.c_cflag & PARENB))
        settings.parity = SerialParity::None;
    else if (tio.c_cflag & CMSPAR)
        settings.parity = (tio.c_cflag & PARODD) ? SerialParity::Mark : SerialParity::Space;
    else
        settings.parity = (tio.c_cflag & PARODD) ? SerialParity::Odd : SerialParity::Even;
    settings.rtsCtsFlow = (tio.c_cflag & CRTSCTS) != 0;
    settings.xonXoffFlow = (tio.c_iflag & IXON) != 0;
    int lines = 0;
    if (::ioctl(m_fd, TIOCMGET, &lines) == 0) {
        settings.dtr = (lines & TIOCM_DTR) != 0;
        settings.rts = (lines & TIOCM_RTS) != 0;
    }
    return true;
}

int CSerialPort::Read(void* buffer, size_t size, uint32_t timeoutMs, uint32_t intervalMs)
{
    if (!IsOpen()) {
        Fail(EBADF);
        return -1;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    int wait = static_cast<int>(timeoutMs > 0x7FFFFFFF ? 0x7FFFFFFF : timeoutMs);
    while (got < size) {
        int ready = WaitFor(m_fd, POLLIN, wait);
        if (ready < 0) {
            Fail(errno);
            return got > 0 ? static_cast<int>(got) : -1;
        }
        if (ready == 0)
            break;
        ssize_t n = ::read(m_fd, bytes + got, size - got);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            Fail(errno);
            return got > 0 ? static_cast<int>(got) : -1;
        }
        if (n == 0) {
            // Ready but nothing to read: the far end hung up.
            Fail(EIO);
            return got > 0 ? static_cast<int>(got) : -1;
        }
        got += static_cast<size_t>(n);
        wait = static_cast<int>(intervalMs);
    }
    return static_cast<int>(got);
}

int CSerialPort::Write(const void* data, size_t size, uint32_t timeoutMs)
{
    if (!IsOpen()) {
        Fail(EBADF);
        return -1;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::write(m_fd, bytes + sent, size - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            Fail(errno);
            return sent > 0 ? static_cast<int>(sent) : -1;
        }
        int ready = WaitFor(m_fd, POLLOUT, RemainingMs(deadline));
        if (ready < 0) {
            Fail(errno);
            return sent > 0 ? static_cast<int>(sent) : -1;
        }
        if (ready == 0)
            break;
    }
    return static_cast<int>(sent);
}

int CSerialPort::WaitSent(uint32_t timeoutMs)
{
    if (!IsOpen()) {
        Fail(EBADF);
        return -1;
    }
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int queued = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0) {
            Fail(errno);
            return -1;
        }
        if (queued <= 0 || Clock::now() >= deadline)
            return queued > 0 ? queued : 0;
        ::usleep(1000);
    }
}

bool CSerialPort::PurgeInput()
{
    if (!IsOpen())
        return Fail(EBADF);
    return ::tcflush(m_fd, TCIFLUSH) == 0 || Fail(errno);
}

bool CSerialPort::PurgeOutput()
{
    if (!IsOpen())
        return Fail(EBADF);
    return ::tcflush(m_fd, TCOFLUSH) == 0 || Fail(errno);
}

bool CSerialPort::Close()
{
    if (!IsOpen())
        return true;
    // The last command written (the instrument's stop) must still go out: give the line a
    // bounded time to send what is queued before anything left is dropped.
    WaitSent(kCloseDrainMs);
    ::tcflush(m_fd, TCIOFLUSH);
    ::tcsetattr(m_fd, TCSANOW, &m_saved);
    int fd = m_fd;
    m_fd = -1;
    m_name.clear();
    // The descriptor is gone whatever close reports, so the port counts as closed.
    return ::close(fd) == 0 || Fail(errno);
}

std::string CSerialPort::GetLastErrorText() const
{
    return std::strerror(m_lastError.load());
}
