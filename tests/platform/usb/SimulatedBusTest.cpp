// The in-process bus: a simulated device is found by its ids, answers the device descriptor
// through the bus, and a handle to a device that left the bus answers "gone".
#include "platform/usb/CUsbSimulatedBus.h"
#include "platform/usb/UsbResult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct Device : CUsbSimulatedDevice {
    uint16_t GetVendorId() const override { return 0x0547; }
    uint16_t GetProductId() const override { return 0x410A; }
    uint16_t GetDeviceRelease() const override { return 0x0100; }
    UsbStatus OnControl(uint8_t, uint8_t, uint16_t, uint16_t, uint8_t*, uint16_t) override { return UsbStatus::Ok; }
    UsbStatus OnWrite(uint8_t, const uint8_t*, uint32_t length, uint32_t& accepted, uint32_t) override
    {
        accepted = length;
        return UsbStatus::Ok;
    }
    UsbStatus OnRead(uint8_t, uint8_t*, uint32_t, uint32_t&, uint32_t, const std::function<bool()>&) override
    {
        return UsbStatus::TimedOut;
    }
};

TEST(SimulatedBusTest, DeviceIsFoundByIdsAndGoneOnceDetached)
{
    CUsbSimulatedBus bus;
    auto dev = std::make_shared<Device>();
    std::unique_ptr<CUsbDevice> handle;
    EXPECT_EQ(bus.Open(0x0547, 0x410A, handle), UsbStatus::Failed);
    bus.Attach(dev);
    EXPECT_EQ(bus.Open(0x0547, 0x410B, handle), UsbStatus::Failed);
    ASSERT_EQ(bus.Open(0x0547, 0x410A, handle), UsbStatus::Ok);

    uint8_t d[18];
    uint16_t n = 0;
    ASSERT_EQ(handle->GetDescriptor(1, 0, 1033, d, sizeof d, n), UsbStatus::Ok);
    const uint8_t expected[18] = {18, 1, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 64, 0x47, 0x05, 0x0A, 0x41, 0x00, 0x01,
                                  0, 0, 0, 1};
    ASSERT_EQ(n, 18);
    EXPECT_EQ(0, std::memcmp(d, expected, 18));
    EXPECT_EQ(handle->GetDescriptor(2, 0, 0, d, sizeof d, n), UsbStatus::Failed);

    bus.Detach(dev);
    EXPECT_FALSE(bus.IsAttached(dev));
    uint32_t sent = 0;
    const uint8_t byte = 0;
    EXPECT_EQ(handle->WritePipe(1, &byte, 1, sent, 10), UsbStatus::Gone);
    EXPECT_EQ(handle->ControlTransfer(0x40, 0xA0, 0x7F92, 0, d, 1, 10), UsbStatus::Gone);
    // Back on the bus: the old handle stays gone, a new one works.
    bus.Attach(dev);
    EXPECT_EQ(handle->WritePipe(1, &byte, 1, sent, 10), UsbStatus::Gone);
    ASSERT_EQ(bus.Open(0x0547, 0x410A, handle), UsbStatus::Ok);
    EXPECT_EQ(handle->WritePipe(1, &byte, 1, sent, 10), UsbStatus::Ok);
}

} // namespace
