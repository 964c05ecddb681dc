#pragma once
// One serial line opened by its device path, for a driver's command calls and its reader
// thread at the same time. Reads and writes never block longer than their time-outs, so a
// reader thread can check its exit event between reads. Works on real ports and on
// pseudo-terminals, which is how the simulated instrument is attached.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <termios.h>

enum class SerialParity { None, Odd, Even, Mark, Space };

struct SerialSettings {
    int32_t baud = 115200;
    SerialParity parity = SerialParity::None;
    int32_t dataBits = 8;   // 5 to 8
    int32_t stopBits = 1;   // 1 or 2
    bool rtsCtsFlow = false;
    bool xonXoffFlow = false;
    // Modem lines held while open (ignored where the line has none, as on a pseudo-terminal).
    bool dtr = true;
    bool rts = false;
};

class CSerialPort {
public:
    CSerialPort() = default;
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // A device path under /dev made of letters, digits, '_', '-', '.' and '/', without empty
    // or ".." components. Names come from the profile or the user and are only ever opened,
    // never handed to a shell.
    static bool IsValidPortName(std::string_view name);

    // Opens the terminal device for reading and writing, not shared, and remembers its
    // settings for Close. False with the error stored (a bad name, a missing device, a
    // device that is no terminal, a port in use).
    bool Open(const std::string& name);
    bool IsOpen() const { return m_fd >= 0; }

    // Raw mode with the given line settings; receiver on, modem status ignored. False with
    // EINVAL for a baud rate, byte size or stop-bit count the line cannot take.
    bool Apply(const SerialSettings& settings);
    // Changes terminal settings to raw mode with the given line settings; false for a baud
    // rate, byte size or stop-bit count the line cannot take. (A pseudo-terminal keeps
    // 8 bits without parity whatever it is given, so this is where the rest can be seen.)
    static bool BuildTermios(const SerialSettings& settings, termios& tio);
    // The settings the line has now (read back from the device).
    bool Query(SerialSettings& settings);

    // Waits up to timeoutMs for the first byte, then keeps collecting while the next byte
    // follows within intervalMs, up to size bytes. The count read (0 on time-out), -1 on
    // an error or a closed port.
    int Read(void* buffer, size_t size, uint32_t timeoutMs, uint32_t intervalMs);
    // Hands the bytes to the line, waiting up to timeoutMs for room. The count accepted,
    // -1 on an error or a closed port.
    int Write(const void* data, size_t size, uint32_t timeoutMs);
    // Waits up to timeoutMs until the line has sent everything written; the count of bytes
    // still waiting (0 when all went out), -1 on an error.
    int WaitSent(uint32_t timeoutMs);
    // How long Close lets queued output go out before it drops the rest.
    static constexpr uint32_t kCloseDrainMs = 500;
    // Throws away received bytes not yet read / written bytes not yet sent.
    bool PurgeInput();
    bool PurgeOutput();

    // Restores the settings the device had before Open and closes it. True when closed
    // (also when it was not open).
    bool Close();

    // errno of the last failure and its text.
    int GetLastError() const { return m_lastError.load(); }
    std::string GetLastErrorText() const;
    const std::string& GetName() const { return m_name; }

private:
    bool Fail(int error);

    int m_fd = -1;
    std::string m_name;
    termios m_saved{};
    // Written by the command thread and the reader thread alike.
    std::atomic<int> m_lastError{0};
};
