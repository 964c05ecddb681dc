#include "platform/serial/CPseudoTerminal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

CPseudoTerminal::~CPseudoTerminal() { Close(); }

bool CPseudoTerminal::Open()
{
    Close();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = std::strerror(errno);
        Close();
        return false;
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        m_error = std::strerror(errno);
        Close();
        return false;
    }
    m_slaveName = name;
    // Raw from the start, and held open so the line's settings and queued bytes survive the
    // driver closing and reopening its side.
    m_keepOpen = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_keepOpen >= 0) {
        termios tio{};
        if (::tcgetattr(m_keepOpen, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_keepOpen, TCSANOW, &tio);
        }
    }
    return true;
}

void CPseudoTerminal::Close()
{
    if (m_keepOpen >= 0)
        ::close(m_keepOpen);
    if (m_master >= 0)
        ::close(m_master);
    m_keepOpen = -1;
    m_master = -1;
    m_slaveName.clear();
}

int CPseudoTerminal::Read(void* buffer, size_t size, uint32_t timeoutMs)
{
    if (m_master < 0)
        return -1;
    pollfd entry{m_master, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(timeoutMs));
    if (ready <= 0 || !(entry.revents & POLLIN))
        return ready < 0 && errno != EINTR ? -1 : 0;
    const ssize_t n = ::read(m_master, buffer, size);
    if (n < 0)
        return errno == EAGAIN || errno == EIO ? 0 : -1;
    return static_cast<int>(n);
}

int CPseudoTerminal::Write(const void* data, size_t size, uint32_t timeoutMs)
{
    if (m_master < 0)
        return -1;
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        pollfd entry{m_master, POLLOUT, 0};
        if (::poll(&entry, 1, static_cast<int>(timeoutMs)) <= 0)
            break;
        const ssize_t n = ::write(m_master, bytes + done, size - done);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}
