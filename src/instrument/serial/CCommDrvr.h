#pragma once
// The serial line of a serial instrument model: opened with the settings the instrument
// needs, with writes and reads that never block longer than their time-outs. A serial driver
// holds one by value; its command calls and its reader thread share the open port. Every
// failure is written to the diagnostic log; nothing is shown to the user.
#include "platform/serial/CSerialPort.h"

#include <cstdint>
#include <string>

class CCommDrvr {
public:
    static constexpr int kInputQueueSize = 4096;
    static constexpr int kOutputQueueSize = 1024;
    // Longest a write waits for its bytes to go out before they are aborted.
    static constexpr uint32_t kWriteWaitMs = 50;
    // A read completes once the line has been quiet this long after a byte.
    static constexpr uint32_t kReadIntervalMs = 4;

    CCommDrvr() = default;
    virtual ~CCommDrvr();
    CCommDrvr(const CCommDrvr&) = delete;
    CCommDrvr& operator=(const CCommDrvr&) = delete;

    // The device of port number n (1 for the first port): "/dev/ttyS<n-1>"; empty below 1.
    static std::string PortDeviceName(int portNumber);

    // 1 when the port is open with the settings. Parity letters E, M, N, O, S (either case),
    // stop bits 1 or 2. A bad letter or stop-bit count, or settings the line refuses, give 0
    // with the port left open: the caller closes it.
    int OpenPort(int portNumber, int baudRate, char parity, int byteSize, int stopBits);
    int OpenPort(const std::string& deviceName, int baudRate, char parity, int byteSize, int stopBits);

    // The number of bytes that went out (0 when the port is closed). Bytes still unsent after
    // kWriteWaitMs are aborted.
    int WriteBuffer(const void* data, int count);
    // Reads until size bytes have come, each wait lasting up to waitMs; a full destination
    // gets 0 as its last byte. The (extraTimeouts + 1)th time-out ends the read, as does an
    // error. The number of bytes read; 0 when the port is closed. Unread input is purged.
    int ReadBuffer(void* destination, int size, int extraTimeouts, uint32_t waitMs);

    void PurgeOutput();
    void PurgeInput();
    // 1 when closed (also when it was not open); 0 with the error stored when the close fails.
    int Close();

    bool IsOpen() const { return m_port.IsOpen(); }
    int GetLastError() const { return m_dwLastError; }
    // For the driver's reader thread, which reads the same open port.
    CSerialPort& GetPort() { return m_port; }

private:
    void StoreError();

    CSerialPort m_port;
    int m_dwLastError = 0;
};
