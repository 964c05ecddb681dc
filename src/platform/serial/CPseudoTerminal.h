#pragma once
// The far end of a pseudo-terminal: a simulated serial instrument holds the master side and
// gives the slave's device name to the driver, which opens it as it would a real port.
#include <cstddef>
#include <cstdint>
#include <string>

class CPseudoTerminal {
public:
    CPseudoTerminal() = default;
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    // Creates the pair; false with the error text when the system has none to give.
    [[nodiscard]] bool Open();
    void Close();
    bool IsOpen() const { return m_master >= 0; }
    // The slave's device name ("/dev/pts/7"); empty before Open.
    const std::string& GetSlaveName() const { return m_slaveName; }
    const std::string& GetLastErrorText() const { return m_error; }

    // Bytes written by the side that opened the slave, waiting up to timeoutMs for the
    // first: the count, 0 on time-out (or while no one has the slave open), -1 on an error.
    int Read(void* buffer, size_t size, uint32_t timeoutMs);
    // Sends bytes to the slave side, waiting up to timeoutMs for room; the count written.
    int Write(const void* data, size_t size, uint32_t timeoutMs);

private:
    int m_master = -1;
    int m_keepOpen = -1;  // a slave descriptor of our own, so the line keeps its state
    std::string m_slaveName;
    std::string m_error;
};
