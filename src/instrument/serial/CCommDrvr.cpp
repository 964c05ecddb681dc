/*
 * Opens, writes, reads and closes one serial port, turning each outcome into a byte count or a 1
 * or 0. Reads and writes on a port that is not open return 0 at once. A write passes two timed
 * stages, handing the bytes over and then waiting for them to leave, while a read gathers pieces
 * until its buffer is full or its time-outs are used up. Failed port operations leave their code
 * in m_dwLastError, which later successes do not clear.
 */
#include "instrument/serial/CCommDrvr.h"

#include "framework/CLogFile.h"
#include "platform/core/TextUtil.h"

#include <cctype>

CCommDrvr::~CCommDrvr()
{
    // Releases a port that refused settings left open; after an earlier Close this does nothing.
    Close();
}

std::string CCommDrvr::PortDeviceName(int portNumber)
{
    if (portNumber < 1)
        return {};
    return text::Format("/dev/ttyS%d", portNumber - 1);
}

void CCommDrvr::StoreError()
{
    m_dwLastError = m_port.GetLastError();
}

int CCommDrvr::OpenPort(int portNumber, int baudRate, char parity, int byteSize, int stopBits)
{
    return OpenPort(PortDeviceName(portNumber), baudRate, parity, byteSize, stopBits);
}

int CCommDrvr::OpenPort(const std::string& deviceName, int baudRate, char parity, int byteSize, int stopBits)
{
    CLogFile& log = CLogFile::GetLogFile();
    if (!m_port.Open(deviceName)) {
        StoreError();
        log.Print(LogLevel::Error, "CreateFile - error\n");
        log.Print(LogLevel::Error, "%s: %s\n", deviceName.c_str(), m_port.GetLastErrorText().c_str());
        return 0;
    }

    // The queue sizes are the terminal driver's own on this system; the settings below are
    // the ones the instrument needs: raw 8-bit transfer, no parity check, no software or
    // CTS flow control, RTS low and DTR raised (the line has no DTR/DSR handshake here).
    SerialSettings settings;
    settings.baud = baudRate;
    settings.dataBits = byteSize;
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    switch (std::toupper(static_cast<unsigned char>(parity))) {
    case 'E': settings.parity = SerialParity::Even; break;
    case 'M': settings.parity = SerialParity::Mark; break;
    case 'N': settings.parity = SerialParity::None; break;
    case 'O': settings.parity = SerialParity::Odd; break;
    case 'S': settings.parity = SerialParity::Space; break;
    default: return 0;
    }
    if (stopBits != 1 && stopBits != 2)
        return 0;
    settings.stopBits = stopBits;
    settings.rtsCtsFlow = false;
    settings.xonXoffFlow = false;
    settings.dtr = true;
    settings.rts = false;
    if (!m_port.Apply(settings)) {
        StoreError();
        log.Print(LogLevel::Error, "SetCommState - error\n");
        log.Print(LogLevel::Error, "%s\n", m_port.GetLastErrorText().c_str());
        return 0;
    }
    return 1;
}

int CCommDrvr::WriteBuffer(const void* data, int count)
{
    if (!m_port.IsOpen() || count <= 0)
        return 0;
    CLogFile& log = CLogFile::GetLogFile();
    // This wait covers only handing the bytes over. WaitSent below gets a wait of its own, so one
    // call can take about twice kWriteWaitMs.
    int accepted = m_port.Write(data, static_cast<size_t>(count), kWriteWaitMs);
    if (accepted < 0) {
        StoreError();
        log.Print(LogLevel::Error, "ERR: WriteFile (in Writer)\n");
        m_port.PurgeOutput();
        return 0;
    }
    if (accepted < count) {
        log.Print(LogLevel::Error, "Write timed out. (immediate)\r\n");
        m_port.PurgeOutput();
        return accepted;
    }
    int unsent = m_port.WaitSent(kWriteWaitMs);
    if (unsent < 0) {
        StoreError();
        log.Print(LogLevel::Error, "ERR: GetOverlappedResult(in Writer)\n");
        m_port.PurgeOutput();
        return 0;
    }
    if (unsent > 0) {
        log.Print(LogLevel::Error, "Wait Timeout in WriterGeneric.\r\n");
        log.Print(LogLevel::Error, "Write timed out. (overlapped)\r\n");
        // Abort what is still queued. Only then: on a pseudo-terminal a flush can also drop
        // bytes that already went out.
        m_port.PurgeOutput();
        // With 10 bytes written and 3 still queued this returns 7, so a caller detects a partial
        // write by comparing with count.
        return count - unsent;
    }
    return count;
}

int CCommDrvr::ReadBuffer(void* destination, int size, int extraTimeouts, uint32_t waitMs)
{
    if (!m_port.IsOpen() || size <= 0)
        return 0;
    auto* bytes = static_cast<unsigned char*>(destination);
    int got = 0;
    int timeouts = 0;
    // The time-out count runs over the whole call and is not reset when bytes arrive. With
    // extraTimeouts at 2, the third silent wait ends the read even if data came in between.
    while (got < size) {
        int n = m_port.Read(bytes + got, static_cast<size_t>(size - got), waitMs, kReadIntervalMs);
        if (n < 0) {
            StoreError();
            CLogFile::GetLogFile().Print(LogLevel::Error, "CCommDrvr::ReadBuffer: %s\n", m_port.GetLastErrorText().c_str());
            break;
        }
        if (n == 0) {
            if (timeouts >= extraTimeouts)
                break;
            ++timeouts;
            continue;
        }
        got += n;
    }
    // The terminator replaces the last byte received, yet the count still includes it: 20 bytes
    // read into a buffer of 20 return 20 but leave 19 usable. A shorter read gets no terminator
    // here, so the caller must not assume one.
    if (got == size)
        bytes[size - 1] = 0;
    m_port.PurgeInput();
    return got;
}

void CCommDrvr::PurgeOutput()
{
    if (!m_port.PurgeOutput())
        StoreError();
}

void CCommDrvr::PurgeInput()
{
    if (!m_port.PurgeInput())
        StoreError();
}

int CCommDrvr::Close()
{
    if (!m_port.IsOpen())
        return 1;
    if (!m_port.Close()) {
        StoreError();
        return 0;
    }
    return 1;
}
