#pragma once
// A pseudo-terminal pair for serial-line tests: the code under test opens the slave by its
// name; the test plays the far end on the master and looks at the line's settings through a
// probe descriptor of its own on the slave, opened before the code under test takes it.
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        const char* name = ::ptsname(m_master);
        if (name == nullptr)
            return;
        m_name = name;
        m_probe = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~PseudoTerminal()
    {
        if (m_probe >= 0)
            ::close(m_probe);
        if (m_master >= 0)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsValid() const { return m_master >= 0 && m_probe >= 0; }
    const std::string& SlaveName() const { return m_name; }

    // The far end sends.
    void Send(const std::string& bytes) const
    {
        ssize_t n = ::write(m_master, bytes.data(), bytes.size());
        (void)n;
    }
    // What the far end has received within the time-out, stopping once `expected` bytes came.
    std::string Receive(size_t expected, int timeoutMs = 1000) const
    {
        std::string got;
        while (got.size() < expected) {
            pollfd entry{m_master, POLLIN, 0};
            if (::poll(&entry, 1, timeoutMs) <= 0)
                break;
            char buffer[256];
            ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }
    // The line settings as the terminal holds them now.
    termios Settings() const
    {
        termios tio{};
        ::tcgetattr(m_probe, &tio);
        return tio;
    }

private:
    int m_master = -1;
    int m_probe = -1;
    std::string m_name;
};

} // namespace testsupport
