#pragma once
// A queue of command packets as they travel between the host and the USB instrument: what the
// transmit thread is to send, or what the receive thread has split out of the reply pipe.
// Every operation takes the queue's own mutex with a 1000 ms wait and never holds another
// lock; waiting for room or for a packet sleeps on an event the other side sets when it adds
// or takes a packet (in slices, so a waiter that lost a wake-up to another waiter still
// looks again soon), never polling.
// Operations return 1 for success and 0 for failure.
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/sync/CMutex.h"

#include <cstdint>
#include <deque>
#include <vector>

// The longest data part of one packet.
constexpr uint32_t MAX_CmdDataLen = 60;

class CCmdBuffer {
public:
    static constexpr uint8_t kPacketStart = 0x5C;
    static constexpr uint8_t kPacketEnd = 0x0A;
    static constexpr size_t kMaxPackets = 10000;
    static constexpr uint32_t kLockWaitMs = 1000;
    // A whole packet on the wire: start, command, length, data, end.
    static constexpr uint32_t kMaxPacketSize = MAX_CmdDataLen + 4;

    CCmdBuffer() = default;
    CCmdBuffer(const CCmdBuffer&) = delete;
    CCmdBuffer& operator=(const CCmdBuffer&) = delete;

    // Appends a packet, waiting up to `timeoutMs` for room; a length above 60 fails at once.
    int AddCmd(uint8_t command, const uint8_t* data, uint32_t length, uint32_t timeoutMs);
    // Takes out the first packet of `command` (0: of any command) into `dest` (room for 60
    // bytes), giving its command and length. A time-out of 0 makes one attempt.
    int ExtractCmd(uint8_t& command, uint8_t* dest, uint32_t& length, uint32_t timeoutMs);
    // Takes out the first packet in wire form into `dest` (room for 64 bytes); `length` is
    // the whole packet's size.
    int ExtractPacket(uint8_t* dest, uint32_t& length, uint32_t timeoutMs);
    // Queued packets (0 when the lock cannot be taken).
    int GetCount();
    // Splits received bytes into packets and queues them; bytes of a packet not yet complete
    // are held for the next call. Called by one thread only (the receiver). 1 when the last
    // packet examined was queued or a partial packet is held, else 0.
    int ParseBytes(const uint8_t* bytes, uint32_t count, uint32_t timeoutMs);
    // The bytes held of an incomplete packet, for diagnostics and tests.
    const std::vector<uint8_t>& GetPartial() const { return m_partial; }

private:
    struct Packet {
        uint8_t command = 0;
        uint8_t length = 0;
        uint8_t data[MAX_CmdDataLen] = {};
    };
    CMutex m_lock;
    CEvent m_added{false, false};
    CEvent m_taken{false, false};
    std::deque<Packet> m_packets;
    std::vector<uint8_t> m_partial;
};
