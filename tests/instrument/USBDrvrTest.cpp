// The USB driver object against an in-process test double: the shared handle, the vendor
// requests to the controller, the result of every pipe outcome, and the firmware download's
// exact control transfers in order.
#include "instrument/usb/CFirmwareDownload.h"
#include "instrument/usb/CFirmwareLink.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/usb/CUsbSimulatedBus.h"
#include "support/TestOutput.h"

#include "FakeUsbInstrument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// The first two fields of the expected control records. By the USB standard 0x40 marks a vendor
// request to the device with data going out; 0xA0 is the request number used for reset and RAM
// writes alike.
constexpr uint8_t kOut = 0x40, kReq = 0xA0;

// The driver's device source and open count are static, so they outlive a single object. Each test
// puts in its own bus and takes it out again; drivers local to a test body are destroyed, and so
// closed, before TearDown runs.
class USBDrvrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bus = std::make_shared<CUsbSimulatedBus>();
        dev = std::make_shared<FakeUsbInstrument>();
        bus->Attach(dev);
        CUSBDrvr::SetDeviceSource(bus);
    }
    void TearDown() override { CUSBDrvr::SetDeviceSource(nullptr); }

    std::shared_ptr<CUsbSimulatedBus> bus;
    std::shared_ptr<FakeUsbInstrument> dev;
};

// The count goes to 2 with a and b, stays 2 when a re-opens, and falls to 1 when a closes. A
// second close of a still returns 1 but must not take away the share that belongs to b.
TEST_F(USBDrvrTest, ObjectsShareOneHandleThatTheLastCloseFrees)
{
    CUSBDrvr a, b;
    ASSERT_EQ(a.OpenDriver(), 1);
    ASSERT_EQ(b.OpenDriver(), 1);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 2);
    EXPECT_EQ(a.OpenDriver(), 1);  // re-open closes first: still two
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 2);
    EXPECT_EQ(a.CloseDriver(), 1);
    EXPECT_EQ(a.CloseDriver(), 1);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 1);
    uint16_t vid, pid, rel;
    // The handle still works for b after a has closed, which would fail if the first close freed
    // it.
    EXPECT_EQ(b.GetVidPidDid(vid, pid, rel), 1);
    EXPECT_EQ(vid, 0x0547);
    EXPECT_EQ(pid, 0x410A);
    EXPECT_EQ(rel, 0x0100);
    EXPECT_EQ(a.GetVidPidDid(vid, pid, rel), 0);  // closed object
    {
        CUSBDrvr c;
        ASSERT_EQ(c.OpenDriver(), 1);
    }  // destroying an open object closes it
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 1);
    b.CloseDriver();
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
}

TEST_F(USBDrvrTest, NoDeviceOnTheBusFailsToOpen)
{
    bus->Detach(dev);
    CUSBDrvr d;
    EXPECT_EQ(d.OpenDriver(), 0);
    EXPECT_FALSE(d.IsOpen());
    // Calls on an object that is not open return 0, and the failed open adds nothing to the count.
    EXPECT_EQ(d.Reset(1), 0);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
}

// A reset is a one-byte write to address 0x7F92, and RAM data goes out in pieces of at most 64
// bytes. The 130 bytes therefore become 64, 64 and 2 at 0x0100, 0x0140 and 0x0180.
TEST_F(USBDrvrTest, ResetAndInternalRamWritesAreTheControllersVendorRequests)
{
    CUSBDrvr d;
    ASSERT_EQ(d.OpenDriver(), 1);
    EXPECT_EQ(d.Reset(1), 1);
    EXPECT_EQ(d.Reset(0), 1);
    // Only 0 and 1 are accepted. The refused value leaves no transfer in the list compared below.
    EXPECT_EQ(d.Reset(2), 0);
    std::vector<uint8_t> bytes(130);
    // Each byte equals its own index, so a piece sent from the wrong offset would be noticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    // Internal RAM ends at 0x1FFF, so 0x2000 is the first address refused. In the next call 0x1FF0
    // + 17 = 0x2001 goes one byte too far, and nothing is sent at all.
    EXPECT_EQ(d.DownloadIntRam(0x2000, bytes.data(), 1), 0);
    EXPECT_EQ(d.DownloadIntRam(0x1FF0, bytes.data(), 17), 0);  // would run past internal RAM
    EXPECT_EQ(d.DownloadIntRam(0x0100, bytes.data(), 130), 1);
    const std::vector<ControlRecord> expected = {
        {kOut, kReq, 0x7F92, 0, {1}},
        {kOut, kReq, 0x7F92, 0, {0}},
        {kOut, kReq, 0x0100, 0, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 64)},
        {kOut, kReq, 0x0140, 0, std::vector<uint8_t>(bytes.begin() + 64, bytes.begin() + 128)},
        {kOut, kReq, 0x0180, 0, std::vector<uint8_t>(bytes.begin() + 128, bytes.end())},
    };
    EXPECT_EQ(dev->controls, expected);

    // The index counts from zero, so the present size picks the very next transfer to fail.
    dev->failControlAt = static_cast<int>(dev->controls.size());
    EXPECT_EQ(d.Reset(1), 0);
}

TEST_F(USBDrvrTest, PipeOutcomesMapToTheDriverResults)
{
    CUSBDrvr d;
    ASSERT_EQ(d.OpenDriver(), 1);
    const uint8_t cmd[4] = {1, 2, 3, 4};
    // Starts with a value that no case expects, so the driver has to set the count itself.
    uint32_t n = 99;
    const struct {
        UsbStatus device;
        bool shortWrite;
        int result;
        uint32_t sent;
    } writes[] = {
        {UsbStatus::Ok, false, 1, 4}, {UsbStatus::Ok, true, 1, 0}, {UsbStatus::TimedOut, false, 0, 0},
        {UsbStatus::Failed, false, -1, 0}, {UsbStatus::Gone, false, -2, 0},
    };
    // A short write still returns 1 and shows only in the count of 0, so callers have to check
    // both. A timeout gives 0, a failure -1 and a missing device -2.
    for (const auto& w : writes) {
        dev->writeResult = w.device;
        dev->writeShort = w.shortWrite;
        EXPECT_EQ(d.SendBulkData(0x01, cmd, 4, n, 100), w.result) << static_cast<int>(w.device);
        EXPECT_EQ(n, w.sent);
    }
    EXPECT_EQ(dev->lastEndpoint, 0x01);

    uint8_t buf[64];
    // The two read calls number their results differently: data is 1 from GetBulkData but 0 from
    // GetBulkData2, and a timeout is 0 from the first but 2 from the second. The negative codes
    // agree.
    const struct {
        UsbStatus device;
        int bulk;
        int bulk2;
    } reads[] = {{UsbStatus::Ok, 1, 0}, {UsbStatus::TimedOut, 0, 2}, {UsbStatus::Failed, -1, -1}, {UsbStatus::Gone, -2, -2}};
    dev->toRead = {9, 8, 7};
    for (const auto& r : reads) {
        dev->readResult = r.device;
        EXPECT_EQ(d.GetBulkData(0x81, buf, n, 100), r.bulk) << static_cast<int>(r.device);
        // The count goes in as the buffer size and comes back as the bytes read, so it must be set
        // again before each call.
        n = 64;
        EXPECT_EQ(d.GetBulkData2(0x84, buf, n, nullptr, 100), r.bulk2) << static_cast<int>(r.device);
        EXPECT_EQ(n, r.device == UsbStatus::Ok ? 3u : 0u);
    }
    // One abort for each of the three outcomes other than Ok, on the pipe of GetBulkData2 only;
    // GetBulkData on 0x81 aborts nothing.
    EXPECT_EQ(dev->aborted, (std::vector<uint8_t>{0x84, 0x84, 0x84}));

    dev->readResult = UsbStatus::Ok;
    // The event is already set when the read starts. GetBulkData2 then returns 1 with no bytes,
    // although the device would have answered Ok.
    CEvent abort(true, true);
    n = 64;
    EXPECT_EQ(d.GetBulkData2(0x84, buf, n, &abort, 100), 1);
    EXPECT_EQ(n, 0u);

    // Pulled from the cable while open: every call says the device is gone.
    bus->Detach(dev);
    EXPECT_EQ(d.SendBulkData(0x01, cmd, 4, n, 100), -2);
    EXPECT_EQ(d.GetBulkData(0x81, buf, n, 100), -2);
    EXPECT_EQ(d.Reset(1), 0);
}

// A link that records the external-memory writes of a download.
struct FakeLink : CFirmwareLink {
    // A test sets startResult to 0 to play a link that refuses to start.
    int StartWithoutFirmwareLoad() override
    {
        calls.push_back("start");
        return startResult;
    }
    int SendCmd_ExtMemWrite(uint16_t address, const uint8_t* data, uint32_t length) override
    {
        calls.push_back("write " + std::to_string(address) + " " + std::to_string(length));
        // Copies the bytes, because the pointer need only be valid during the call.
        runs.emplace_back(data, data + length);
        return 1;
    }
    int StopQZ() override
    {
        calls.push_back("stop");
        return 1;
    }
    int startResult = 1;
    std::vector<std::string> calls;
    std::vector<std::vector<uint8_t>> runs;
};

std::string WriteHexFile(const std::string& name, const std::string& text)
{
    std::string path = testsupport::FreshDir("usbdrvr_" + name) + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST_F(USBDrvrTest, DownloadWritesExternalRunsOverTheLinkThenInternalRamWithTheProcessorHeld)
{
    // Intel HEX records, deliberately out of address order. Each ends in a checksum that brings
    // the byte sum to zero: 02 + 30 + 00 + 00 + 30 + 31 = 93, and 93 + 6D = 100 in hex.
    const std::string path = WriteHexFile("OstrQZ.hex", ":0230000030316D\n"
                                                        ":1020000020202020202020202020202020202020D0\n"
                                                        ":1020100021212121212121212121212121212121B0\n"
                                                        ":081FF8008081828384858687C5\n"
                                                        ":10000000000102030405060708090A0B0C0D0E0F78\n"
                                                        ":10001000101112131415161718191A1B1C1D1E1F68\n"
                                                        ":04010000DEADBEEFC3\n"
                                                        ":00000001FF\n");
    FakeLink link;
    CFirmwareDownload download(&link);
    download.m_nAfterDownloadDelayMs = 0;
    ASSERT_EQ(download.DownloadFirmware(path), 1);

    // The addresses are in decimal: 8192 is 0x2000 and 12288 is 0x3000. The runs come out sorted,
    // and the records at 0x2000 and 0x2010 are joined into one of 32 bytes.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"start", "write 8192 32", "write 12288 2", "stop"}));
    EXPECT_EQ(link.runs[0][0], 0x20);
    EXPECT_EQ(link.runs[0][31], 0x21);

    std::vector<uint8_t> first32(32);
    for (int i = 0; i < 32; ++i)
        first32[i] = static_cast<uint8_t>(i);
    // The block at 0x1FF8 ends exactly where the external run at 0x2000 begins, yet it is sent
    // separately, because the two memories are written by different routes. The writes of 1 and 0
    // to 0x7F92 must enclose the RAM data.
    const std::vector<ControlRecord> expected = {
        {kOut, kReq, 0x7F92, 0, {1}},
        {kOut, kReq, 0x0000, 0, first32},
        {kOut, kReq, 0x0100, 0, {0xDE, 0xAD, 0xBE, 0xEF}},
        {kOut, kReq, 0x1FF8, 0, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87}},
        {kOut, kReq, 0x7F92, 0, {0}},
    };
    EXPECT_EQ(dev->controls, expected);
    EXPECT_EQ(CUSBDrvr::GetOpenCount(), 0);
}

TEST_F(USBDrvrTest, DownloadFailuresLeaveTheControllerRunning)
{
    FakeLink link;
    CFirmwareDownload download(&link);
    download.m_nAfterDownloadDelayMs = 0;
    EXPECT_EQ(download.DownloadFirmware(WriteHexFile("firmware.bin", ":00000001FF\n")), 0);  // not .hex
    EXPECT_EQ(download.DownloadFirmware(testsupport::FreshDir("usbdrvr_none") + "/OstrQZ.hex"), 0);
    // The right checksum is C3; with C4 the file is rejected as a whole, before any transfer.
    EXPECT_EQ(download.DownloadFirmware(WriteHexFile("bad.hex", ":04010000DEADBEEFC4\n:00000001FF\n")), 0);
    EXPECT_TRUE(dev->controls.empty());

    // Only internal RAM: no link needed; a failing RAM write still lets the processor run.
    const std::string path = WriteHexFile("OstrEEP.HEX", ":04010000DEADBEEFC3\n:00000001FF\n");
    // Transfer 0 holds the processor, transfer 1 writes the RAM and fails, and transfer 2 must
    // still release it; hence three records.
    dev->failControlAt = 1;
    EXPECT_EQ(CFirmwareDownload(nullptr).DownloadFirmware(path), 0);
    ASSERT_EQ(dev->controls.size(), 3u);
    EXPECT_EQ(dev->controls.back(), (ControlRecord{kOut, kReq, 0x7F92, 0, {0}}));
    EXPECT_TRUE(link.calls.empty());

    // The link cannot start: nothing reaches the controller.
    dev->controls.clear();
    // Switches the simulated failure off, so the empty list below can only come from the link that
    // did not start.
    dev->failControlAt = -1;
    link.startResult = 0;
    EXPECT_EQ(download.DownloadFirmware(WriteHexFile("ext.hex", ":0230000030316D\n:00000001FF\n")), 0);
    EXPECT_TRUE(dev->controls.empty());

    bus->Detach(dev);
    EXPECT_EQ(CFirmwareDownload(nullptr).DownloadFirmware(path), 0);
}

} // namespace
