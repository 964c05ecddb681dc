/*
 * Passes command packets between threads through a bounded, mutex-guarded queue and converts them
 * to and from wire form. Adding waits for room and taking waits for a match in the same way: look
 * under the lock, release it, then sleep on the event that the opposite operation sets. ParseBytes
 * feeds received bytes through AddCmd, and ExtractPacket builds on ExtractCmd to hand back framed
 * bytes. The partial-packet buffer lies outside the lock, so just one thread may parse.
 */
#include "instrument/usb/CCmdBuffer.h"

#include "framework/CLogFile.h"
#include "instrument/usb/RetryClock.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using retryclock::Clock;
using retryclock::WaitSlice;

int CCmdBuffer::AddCmd(uint8_t command, const uint8_t* data, uint32_t length, uint32_t timeoutMs)
{
    // The limit also keeps the copy inside Packet::data and lets the length fit its one-byte
    // field.
    if (length > MAX_CmdDataLen || (length > 0 && !data))
        return 0;
    // Taken once, so the time-out bounds the whole wait and not each slice.
    const auto start = Clock::now();
    for (;;) {
        if (!m_lock.Lock(kLockWaitMs))
            return 0;
        if (m_packets.size() < kMaxPackets) {
            Packet p;
            p.command = command;
            p.length = static_cast<uint8_t>(length);
            if (length > 0)
                std::memcpy(p.data, data, length);
            m_packets.push_back(p);
            m_lock.Unlock();
            m_added.SetEvent();
            return 1;
        }
        m_lock.Unlock();
        if (!WaitSlice(m_taken, start, timeoutMs))
            return 0;
    }
}

int CCmdBuffer::ExtractCmd(uint8_t& command, uint8_t* dest, uint32_t& length, uint32_t timeoutMs)
{
    length = 0;
    const auto start = Clock::now();
    for (;;) {
        if (!m_lock.Lock(kLockWaitMs)) {
            CLogFile::GetLogFile().Print(LogLevel::Error, "ExtractCmd - Failed to get resource\n");
            return 0;
        }
        // The first match may lie behind packets of other commands, which keep their places and
        // order.
        auto it = std::find_if(m_packets.begin(), m_packets.end(),
                               [command](const Packet& p) { return command == 0 || p.command == command; });
        if (it != m_packets.end()) {
            command = it->command;
            length = it->length;
            if (length > 0 && dest)
                std::memcpy(dest, it->data, length);
            m_packets.erase(it);
            m_lock.Unlock();
            m_taken.SetEvent();
            return 1;
        }
        m_lock.Unlock();
        if (!WaitSlice(m_added, start, timeoutMs))
            return 0;
    }
}

// The data goes straight to its final place behind the three header bytes, then the frame is
// closed around it: command 0x41 with two data bytes gives 5C 41 02 d0 d1 0A and a length of 6.
int CCmdBuffer::ExtractPacket(uint8_t* dest, uint32_t& length, uint32_t timeoutMs)
{
    length = 0;
    uint8_t command = 0;
    uint32_t n = 0;
    if (!ExtractCmd(command, dest + 3, n, timeoutMs))
        return 0;
    dest[0] = kPacketStart;
    dest[1] = command;
    dest[2] = static_cast<uint8_t>(n);
    dest[3 + n] = kPacketEnd;
    length = n + 4;
    return 1;
}

int CCmdBuffer::GetCount()
{
    if (!m_lock.Lock(kLockWaitMs))
        return 0;
    const int count = static_cast<int>(m_packets.size());
    m_lock.Unlock();
    return count;
}

int CCmdBuffer::ParseBytes(const uint8_t* bytes, uint32_t count, uint32_t timeoutMs)
{
    std::vector<uint8_t> buf = std::move(m_partial);
    m_partial.clear();
    if (count > 0 && bytes)
        buf.insert(buf.end(), bytes, bytes + count);

    int result = 0;
    size_t i = 0;
    for (;;) {
        auto it = std::find(buf.begin() + static_cast<std::ptrdiff_t>(i), buf.end(), kPacketStart);
        if (it == buf.end())
            return result;
        const size_t p = static_cast<size_t>(it - buf.begin());
        const size_t avail = buf.size() - p;
        // An incomplete packet is kept whole, never read past the bytes that arrived.
        if (avail < 4 || avail < static_cast<size_t>(buf[p + 2]) + 4) {
            m_partial.assign(buf.begin() + static_cast<std::ptrdiff_t>(p), buf.end());
            return 1;
        }
        const uint32_t n = buf[p + 2];
        // A length no packet can have marks a stray start byte just as a wrong end byte
        // does; taking it for a packet would drop every packet after it.
        if (n > MAX_CmdDataLen || buf[p + 3 + n] != kPacketEnd) {
            result = 0;
            // Only the start byte is skipped, as a real packet may begin inside the rejected
            // bytes.
            i = p + 1;
            continue;
        }
        if (!AddCmd(buf[p + 1], buf.data() + p + 3, n, timeoutMs))
            return 0;
        result = 1;
        i = p + 4 + n;
    }
}
