#include "instrument/usb/CRingBuffer.h"

#include "instrument/usb/RetryClock.h"
#include "platform/sys/CWinThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using retryclock::Clock;
using retryclock::TimedOut;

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
            const uint32_t first = std::min(count, capacity - m_write);
            std::memcpy(m_data.data() + m_write, src, first);
            std::memcpy(m_data.data(), src + first, count - first);
            m_write = (m_write + count) % capacity;
            m_count += count;
            m_lock.Unlock();
            return 1;
        }
        m_lock.Unlock();
        if (TimedOut(start, timeoutMs))
            return 0;
        Sleep(0);
    }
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
        if (m_count >= count) {
            const uint32_t first = std::min(count, capacity - m_read);
            std::memcpy(out, m_data.data() + m_read, first);
            std::memcpy(out + first, m_data.data(), count - first);
            m_read = (m_read + count) % capacity;
            m_count -= count;
            m_lock.Unlock();
            return 1;
        }
        m_lock.Unlock();
        if (TimedOut(start, timeoutMs))
            return 0;
        Sleep(0);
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
