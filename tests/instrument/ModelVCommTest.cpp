// The command link against a simulated instrument on the in-process bus: commands out on the
// command pipe in wire form, replies and the instrument's own packets in, debug bytes and the
// acquisition stream, bulk data, and the threads' start, stop and the device pulled out.
#include "instrument/usb/CModelVComm.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/sys/CWinThread.h"
#include "platform/usb/CUsbSimulatedBus.h"

#include "FakeCommInstrument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool Eventually(const std::function<bool()>& pred, int ms = 2000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Sleep(1);
    }
    return true;
}

std::string DrainText(CRingBuffer& ring)
{
    std::string s(ring.GetCount(), '\0');
    if (!s.empty())
        ring.Read(s.data(), static_cast<uint32_t>(s.size()), 0);
    return s;
}

class ModelVCommTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bus = std::make_shared<CUsbSimulatedBus>();
        dev = std::make_shared<FakeCommInstrument>();
        bus->Attach(dev);
        CUSBDrvr::SetDeviceSource(bus);
    }
    void TearDown() override
    {
        EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
        CUSBDrvr::SetDeviceSource(nullptr);
    }

    std::shared_ptr<CUsbSimulatedBus> bus;
    std::shared_ptr<FakeCommInstrument> dev;
};

TEST_F(ModelVCommTest, StartsFourThreadsAfterResettingThePipesAndStopsThem)
{
    {
        CModelVComm link;
        ASSERT_TRUE(link.m_bIsStarted);
        EXPECT_EQ(dev->resets, (Bytes{0x02, 0x82, 0x81, 0x84}));
        EXPECT_EQ(CUSBDrvr::GetOpenCount(), 4);  // one device object per thread
        EXPECT_EQ(link.StopThreads(), 1);
        EXPECT_FALSE(link.m_bIsStarted);
        EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
        EXPECT_EQ(link.StopThreads(), 1);  // stopping twice is harmless
        EXPECT_EQ(link.SendCmd('A', nullptr, 0), 1);  // queued, nobody sends it
    }
}

TEST_F(ModelVCommTest, WithoutAnInstrumentTheLinkDoesNotStart)
{
    bus->Detach(dev);
    CModelVComm link;
    EXPECT_FALSE(link.m_bIsStarted);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
    link.Close();
    EXPECT_EQ(link.SendCmd('A', nullptr, 0), 0);  // closed: no queue
}

TEST_F(ModelVCommTest, SendCmdWritesTheWirePacketAndTakesTheMatchingReply)
{
    // The instrument reports something of its own before it answers with the same command.
    dev->answer = [this](const Bytes& p) {
        if (p.size() >= 2 && p[1] == 'V')
            dev->Send(0x82, {0x5C, 'Q', 0x00, 0x0A, 0x5C, 'V', 0x03, 0x01, 0x02, 0x03, 0x0A});
    };
    CModelVComm link;
    ASSERT_TRUE(link.m_bIsStarted);
    const uint8_t data[] = {0x10, 0x20};
    uint8_t reply[MAX_CmdDataLen];
    uint32_t n = 0;
    ASSERT_EQ(link.SendCmd('V', data, 2, reply, &n), 1);
    EXPECT_EQ(Bytes(reply, reply + n), (Bytes{1, 2, 3}));
    ASSERT_EQ(dev->Written(0x02).size(), 1u);
    EXPECT_EQ(dev->Written(0x02)[0], (Bytes{0x5C, 'V', 0x02, 0x10, 0x20, 0x0A}));

    // Without a reply destination it returns at once; the packet still goes out.
    ASSERT_EQ(link.SendCmd('S', nullptr, 0), 1);
    EXPECT_TRUE(Eventually([&] { return dev->Written(0x02).size() == 2; }));
    EXPECT_EQ(dev->Written(0x02)[1], (Bytes{0x5C, 'S', 0x00, 0x0A}));

    uint8_t tooLong[61] = {};
    EXPECT_EQ(link.SendCmd('L', tooLong, 61), 0);
}

TEST_F(ModelVCommTest, InstrumentPacketsAreRemovedAndDebugBytesCollected)
{
    CModelVComm link;
    ASSERT_TRUE(link.m_bIsStarted);
    dev->Send(0x81, {'h', 'i'});
    // An error report short of its two data bytes shows a zero for the missing one.
    dev->Send(0x82, {0x5C, '!', 0x00, 0x0A, 0x5C, '*', 0x02, 0x0A, 0x03, 0x0A, 0x5C, '*', 0x01, 0x05, 0x0A, 0x5C,
                     'D', 0x00, 0x0A});
    const std::string error = "RX CommThread: Recd CMD_Error: 0xa3\nRX CommThread: Recd CMD_Error: 0x50\n";
    std::string seen;
    EXPECT_TRUE(Eventually([&] {
        seen += DrainText(*link.GetDebugRing());
        return seen.size() >= error.size() + 2;
    }));
    EXPECT_EQ(seen, error + "hi");
    // Nothing of the instrument's own is left to be taken for a reply.
    dev->Send(0x82, {0x5C, 'R', 0x00, 0x0A});
    uint8_t reply[MAX_CmdDataLen];
    uint32_t n = 99;
    ASSERT_EQ(link.SendCmd('R', nullptr, 0, reply, &n), 1);
    EXPECT_EQ(n, 0u);
}

TEST_F(ModelVCommTest, AcquisitionStreamFillsTheRingAndDropsWhatFindsNoRoom)
{
    CModelVComm link;
    ASSERT_TRUE(link.m_bIsStarted);
    CRingBuffer& ring = *link.GetAcqRing();
    Bytes block(8192);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    dev->Send(0x84, block);
    ASSERT_EQ(WaitForSingleObject(*link.GetAcqDataEvent(), 2000), WAIT_OBJECT_0);
    Bytes got(8192);
    ASSERT_EQ(ring.Read(got.data(), 8192, 1000), 1);
    EXPECT_EQ(got, block);

    // Nobody reads: the ring fills to its 1,000,000 bytes with whole words, the rest is
    // dropped and counted, and the pipe is still drained.
    for (int i = 0; i < 130; ++i)
        dev->Send(0x84, block);
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(dev->m);
        return dev->pending[0x84].empty();
    }));
    EXPECT_TRUE(Eventually([&] { return ring.GetCount() == 1000000u; }));
    Sleep(20);
    EXPECT_EQ(ring.GetCount(), 1000000u);
    EXPECT_EQ(link.GetDroppedAcqBytes(), 130 * 8192 - 1000000);
}

TEST_F(ModelVCommTest, BulkDataGoesOutAndComesInExactly)
{
    CModelVComm link;
    const uint8_t out[] = {9, 8, 7};
    ASSERT_EQ(link.SendCmdData(out, 3), 1);
    ASSERT_EQ(dev->Written(0x01).size(), 1u);
    EXPECT_EQ(dev->Written(0x01)[0], (Bytes{9, 8, 7}));

    // 100 bytes wanted from transfers of 64 and 64: the second read gives only what is
    // still wanted and nothing lands past the caller's buffer.
    Bytes a(64, 0x11), b(64, 0x22);
    dev->Send(0x83, a);
    dev->Send(0x83, b);
    uint8_t in[101];
    in[100] = 0xEE;
    ASSERT_EQ(link.GetCmdData(in, 100), 1);
    EXPECT_EQ(in[0], 0x11);
    EXPECT_EQ(in[63], 0x11);
    EXPECT_EQ(in[64], 0x22);
    EXPECT_EQ(in[99], 0x22);
    EXPECT_EQ(in[100], 0xEE);

    {
        std::lock_guard<std::mutex> lock(dev->m);
        dev->writeResult = UsbStatus::Failed;
    }
    EXPECT_EQ(link.SendCmdData(out, 3), 0);
}

TEST_F(ModelVCommTest, CloseWhileThreadsAreBusyEndsThemAll)
{
    auto link = std::make_unique<CModelVComm>();
    ASSERT_TRUE(link->m_bIsStarted);
    for (int i = 0; i < 20; ++i) {
        dev->Send(0x84, Bytes(4096, 1));
        dev->Send(0x82, {0x5C, 'X', 0x00, 0x0A});
        link->SendCmd('T', nullptr, 0);
    }
    link->Close();
    EXPECT_FALSE(link->m_bIsStarted);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
    EXPECT_EQ(link->GetAcqRing(), nullptr);
    link.reset();  // the destructor closes again without harm
}

TEST_F(ModelVCommTest, DevicePulledOutEndsTheThreadsAndIsReported)
{
    CModelVComm link;
    ASSERT_TRUE(link.m_bIsStarted);
    EXPECT_FALSE(link.IsDeviceGone());
    bus->Detach(dev);
    dev->Unplug();
    EXPECT_TRUE(Eventually([&] { return link.IsDeviceGone() && CUSBDrvr::GetOpenCount() == 0; }));
    EXPECT_EQ(link.SendCmd('A', nullptr, 0), 1);  // queued; no thread is left to send it
    // A command that wants an answer fails at once instead of waiting for one.
    uint8_t reply[64];
    uint32_t length = 7;
    EXPECT_EQ(link.SendCmd('B', nullptr, 0, reply, &length), 0);
    EXPECT_EQ(length, 0u);
    link.Close();
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
}

} // namespace
