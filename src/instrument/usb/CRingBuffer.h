#pragma once
// A byte ring of fixed capacity between a producer and a consumer thread (the instrument's
// acquisition stream and its reader, or the link's debug bytes). Every operation takes the
// ring's own mutex with a 1000 ms wait; a write waits for room for all its bytes and a read
// for all the bytes it asks for, sleeping on an event the other side sets, until the
// time-out (0: one attempt). 1 success, 0 failure.
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/sync/CMutex.h"

#include <cstdint>
#include <vector>

class CRingBuffer {
public:
    static constexpr uint32_t kMinCapacity = 1;
    static constexpr uint32_t kMaxCapacity = 9999999;
    static constexpr uint32_t kLockWaitMs = 1000;

    // The capacity is brought into 1 .. 9,999,999 bytes.
    explicit CRingBuffer(uint32_t capacity);
    CRingBuffer(const CRingBuffer&) = delete;
    CRingBuffer& operator=(const CRingBuffer&) = delete;

    int Write(const void* bytes, uint32_t count, uint32_t timeoutMs);
    // Writes the whole `unit`-byte pieces of `count` bytes that fit now; the bytes left out
    // (a multiple of `unit`) are returned, so a stream of words never loses part of one.
    uint32_t WriteWhole(const void* bytes, uint32_t count, uint32_t unit);
    // The text's characters without its terminator.
    int WriteText(const char* text, uint32_t timeoutMs);
    int Read(void* dest, uint32_t count, uint32_t timeoutMs);
    // Bytes held (0 when the lock cannot be taken).
    uint32_t GetCount();
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_data.size()); }

private:
    CMutex m_lock;
    CEvent m_written{false, false};
    CEvent m_read{false, false};
    std::vector<uint8_t> m_data;
    uint32_t m_write = 0;
    uint32_t m_readPos = 0;
    uint32_t m_count = 0;
};
