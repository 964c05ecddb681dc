/*
 * Moves bytes between two threads through a circular vector whose write index, read index and byte
 * count are touched only under the mutex. Write and Read share one pattern: lock, test the count,
 * copy in up to two pieces, unlock, then set the event the other side sleeps on. When the test
 * fails they unlock before waiting, so the other thread can get in.
 */
#include "instrument/usb/CRingBuffer.h"

#include "instrument/usb/RetryClock.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using retryclock::Clock;
using retryclock::WaitSlice;

CRingBuffer::CRingBuffer(uint32_t capacity) : m_data(std::clamp(capacity, kMinCapacity, kMaxCapacity)) {}

int CRingBuffer::Write(const void* bytes, uint32_t count, uint32_t timeoutMs)
{
    if (count > 0 && !bytes)
        return 0;
    const auto* src = static_cast<const uint8_t*>(bytes);
    const uint32_t capacity = GetCapacity();
    const auto start = Clock::now();
    for (;;) {
        if (!m_lock.Lock(kLockWaitMs))
            return 0;
        if (capacity - m_count >= count) {
            // Splits the copy at the end of the vector: with capacity 10, m_write 8 and count 5,
            // two bytes go to 8 and 9, three to 0 to 2, and m_write becomes 13 % 10 = 3.
            const uint32_t first = std::min(count, capacity - m_write);
            std::memcpy(m_data.data() + m_write, src, first);
            std::memcpy(m_data.data(), src + first, count - first);
            m_write = (m_write + count) % capacity;
            m_count += count;
            m_lock.Unlock();
            m_written.SetEvent();
            return 1;
        }
        m_lock.Unlock();
        // WaitSlice returns true whether or not the event was set, so the loop must test the room
        // again.
        if (!WaitSlice(m_read, start, timeoutMs))
            return 0;
    }
}

uint32_t CRingBuffer::WriteWhole(const void* bytes, uint32_t count, uint32_t unit)
{
    if (unit == 0 || count == 0 || !bytes)
        return count;
    // Room stays 0 if the lock cannot be taken, and everything is then returned as left out. With
    // unit 4, count 12 and room 10, take is min(12, 8) = 8 and 4 is returned.
    uint32_t room = 0;
    if (m_lock.Lock(kLockWaitMs)) {
        room = GetCapacity() - m_count;
        m_lock.Unlock();
    }
    // This is the only writer of the ring, so the room can only grow before the write.
    const uint32_t take = std::min(count - count % unit, room - room % unit);
    if (take > 0 && !Write(bytes, take, 0))
        return count;
    return count - take;
}

int CRingBuffer::WriteText(const char* text, uint32_t timeoutMs)
{
    if (!text)
        return 0;
    return Write(text, static_cast<uint32_t>(std::strlen(text)), timeoutMs);
}

int CRingBuffer::Read(void* dest, uint32_t count, uint32_t timeoutMs)
{
    if (count > 0 && !dest)
        return 0;
    auto* out = static_cast<uint8_t*>(dest);
    const uint32_t capacity = GetCapacity();
    const auto start = Clock::now();
    for (;;) {
        if (!m_lock.Lock(kLockWaitMs))
            return 0;
        // All or nothing: a request larger than the capacity can never be met and ends at the
        // time-out.
        if (m_count >= count) {
            const uint32_t first = std::min(count, capacity - m_readPos);
            std::memcpy(out, m_data.data() + m_readPos, first);
            std::memcpy(out + first, m_data.data(), count - first);
            m_readPos = (m_readPos + count) % capacity;
            m_count -= count;
            m_lock.Unlock();
            m_read.SetEvent();
            return 1;
        }
        m_lock.Unlock();
        if (!WaitSlice(m_written, start, timeoutMs))
            return 0;
    }
}

uint32_t CRingBuffer::GetCount()
{
    if (!m_lock.Lock(kLockWaitMs))
        return 0;
    const uint32_t count = m_count;
    m_lock.Unlock();
    return count;
}
