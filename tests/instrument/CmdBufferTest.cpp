// The packet queue and the byte ring: packets split out of received bytes written by hand
// from the wire layout (0x5C, command, length, data, 0x0A), the wire form given back, and
// both containers when full.
#include "instrument/usb/CCmdBuffer.h"
#include "instrument/usb/CRingBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Taken {
    uint8_t command;
    Bytes data;
};

// Every queued packet, in order.
std::vector<Taken> Drain(CCmdBuffer& q)
{
    std::vector<Taken> out;
    uint8_t cmd = 0, data[MAX_CmdDataLen];
    uint32_t n = 0;
    while (q.ExtractCmd(cmd, data, n, 0)) {
        out.push_back({cmd, Bytes(data, data + n)});
        cmd = 0;
    }
    return out;
}

int Parse(CCmdBuffer& q, const Bytes& b) { return q.ParseBytes(b.data(), static_cast<uint32_t>(b.size()), 0); }

TEST(CmdBufferTest, ParseBytesSplitsPacketsOutOfReceivedBytes)
{
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        int lastResult;
        std::vector<Taken> packets;
        Bytes partial;
    };
    const std::vector<Case> cases = {
        {"one packet", {{0x5C, 0x42, 0x04, 0x2E, 0xE0, 0x01, 0x2A, 0x0A}}, 1, {{'B', {0x2E, 0xE0, 0x01, 0x2A}}}, {}},
        {"split over two reads",
         {{0x5C, 0x42, 0x04, 0x2E}, {0xE0, 0x01, 0x2A, 0x0A}},
         1,
         {{'B', {0x2E, 0xE0, 0x01, 0x2A}}},
         {}},
        {"wrong end byte skips a start", {{0x5C, 0x41, 0x00, 0xFF, 0x5C, 0x42, 0x00, 0x0A}}, 1, {{'B', {}}}, {}},
        {"length byte asks for more than came",
         {{0x5C, 0x00, 0x5C, 0x41, 0x00, 0x0A}},
         1,
         {},
         {0x5C, 0x00, 0x5C, 0x41, 0x00, 0x0A}},
        {"header only is held", {{0x11, 0x5C, 0x41}}, 1, {}, {0x5C, 0x41}},
        {"two packets and noise",
         {{0x00, 0x5C, 0x21, 0x00, 0x0A, 0x33, 0x5C, 0x2A, 0x02, 0x01, 0x02, 0x0A}},
         1,
         {{'!', {}}, {'*', {0x01, 0x02}}},
         {}},
        {"no start byte", {{0x01, 0x02, 0x0A}}, 0, {}, {}},
        {"only a false start", {{0x5C, 0x41, 0x00, 0xFF}}, 0, {}, {}},
        // A length over 60 that happens to end on 0x0A is no packet: the real one after it
        // still arrives.
        {"impossible length is no packet",
         [] {
             Bytes b{0x5C, 0x41, 61};
             b.resize(3 + 61, 0x00);
             b.push_back(0x0A);
             b.insert(b.end(), {0x5C, 0x42, 0x01, 0x07, 0x0A});
             return std::vector<Bytes>{b};
         }(),
         1,
         {{'B', {0x07}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCmdBuffer q;
        int r = -1;
        for (const Bytes& b : c.reads)
            r = Parse(q, b);
        EXPECT_EQ(r, c.lastResult);
        EXPECT_EQ(q.GetPartial(), c.partial);
        auto got = Drain(q);
        ASSERT_EQ(got.size(), c.packets.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].command, c.packets[i].command);
            EXPECT_EQ(got[i].data, c.packets[i].data);
        }
    }
}

TEST(CmdBufferTest, HeldShortPacketCompletesOrIsSkippedLater)
{
    CCmdBuffer q;
    // 5C 00 5C asks for 92 data bytes; once 96 bytes are there and byte 95 is no end byte,
    // the packets inside the held bytes are found after all.
    EXPECT_EQ(Parse(q, {0x5C, 0x00, 0x5C, 0x41, 0x00, 0x0A}), 1);
    EXPECT_EQ(q.GetCount(), 0);
    Bytes more(90, 0x33);
    EXPECT_EQ(Parse(q, more), 1);
    auto got = Drain(q);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, 'A');
    EXPECT_TRUE(q.GetPartial().empty());
}

TEST(CmdBufferTest, ExtractMatchesCommandKeepsOrderAndWritesWireForm)
{
    CCmdBuffer q;
    const uint8_t d1[] = {1, 2}, d2[] = {3}, d3[] = {4, 5, 6};
    ASSERT_EQ(q.AddCmd('A', d1, 2, 0), 1);
    ASSERT_EQ(q.AddCmd('B', d2, 1, 0), 1);
    ASSERT_EQ(q.AddCmd('C', d3, 3, 0), 1);

    uint8_t cmd = 'B', data[MAX_CmdDataLen];
    uint32_t n = 0;
    ASSERT_EQ(q.ExtractCmd(cmd, data, n, 0), 1);
    EXPECT_EQ(cmd, 'B');
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(data[0], 3);
    cmd = 'B';
    EXPECT_EQ(q.ExtractCmd(cmd, data, n, 0), 0);  // one attempt, none left

    uint8_t wire[CCmdBuffer::kMaxPacketSize];
    ASSERT_EQ(q.ExtractPacket(wire, n, 0), 1);
    EXPECT_EQ(Bytes(wire, wire + n), (Bytes{0x5C, 'A', 0x02, 1, 2, 0x0A}));
    ASSERT_EQ(q.ExtractPacket(wire, n, 0), 1);
    EXPECT_EQ(Bytes(wire, wire + n), (Bytes{0x5C, 'C', 0x03, 4, 5, 6, 0x0A}));
    EXPECT_EQ(q.ExtractPacket(wire, n, 0), 0);
    EXPECT_EQ(n, 0u);
}

TEST(CmdBufferTest, AddCmdRefusesLongDataAndAFullQueue)
{
    CCmdBuffer q;
    uint8_t data[61] = {};
    EXPECT_EQ(q.AddCmd('A', data, 61, 1000), 0);  // at once, not after the time-out
    EXPECT_EQ(q.AddCmd('A', data, 60, 0), 1);
    for (size_t i = 1; i < CCmdBuffer::kMaxPackets; ++i)
        ASSERT_EQ(q.AddCmd('B', data, 0, 0), 1);
    EXPECT_EQ(q.GetCount(), 10000);
    EXPECT_EQ(q.AddCmd('C', data, 0, 0), 0);
    EXPECT_EQ(q.AddCmd('C', data, 0, 20), 0);
    // Once a packet is taken out there is room again.
    uint8_t cmd = 0;
    uint32_t n = 0;
    ASSERT_EQ(q.ExtractCmd(cmd, data, n, 0), 1);
    EXPECT_EQ(n, 60u);
    EXPECT_EQ(q.AddCmd('C', data, 0, 0), 1);
}

TEST(RingBufferTest, WritesAndReadsWrapAroundAndRefuseWhatDoesNotFit)
{
    CRingBuffer ring(8);
    const uint8_t a[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(ring.Write(a, 6, 0), 1);
    uint8_t out[8] = {};
    ASSERT_EQ(ring.Read(out, 4, 0), 1);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 3, 4}));
    const uint8_t b[] = {7, 8, 9, 10, 11, 12};  // wraps past the end
    ASSERT_EQ(ring.Write(b, 6, 0), 1);
    EXPECT_EQ(ring.GetCount(), 8u);
    EXPECT_EQ(ring.Write(a, 1, 0), 0);  // full
    EXPECT_EQ(ring.Write(a, 1, 10), 0);
    EXPECT_EQ(ring.Read(out, 9, 0), 0);  // more than held
    ASSERT_EQ(ring.Read(out, 8, 0), 1);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.Read(out, 1, 10), 0);

    ASSERT_EQ(ring.WriteText("abc", 0), 1);
    EXPECT_EQ(ring.GetCount(), 3u);  // no terminator
    ASSERT_EQ(ring.Read(out, 3, 0), 1);
    EXPECT_EQ(std::string(out, out + 3), "abc");
}

TEST(RingBufferTest, CapacityIsKeptInItsRange)
{
    EXPECT_EQ(CRingBuffer(0).GetCapacity(), 1u);
    EXPECT_EQ(CRingBuffer(10000).GetCapacity(), 10000u);
    EXPECT_EQ(CRingBuffer(20000000).GetCapacity(), 9999999u);
}

} // namespace
