// The real USB backend without an instrument attached, and how libusb's errors and transfer
// states become the drivers' results.
#include "platform/usb/CLibUsbDevice.h"
#include "platform/usb/CLibUsbSource.h"
#include "platform/usb/UsbResult.h"

#include <gtest/gtest.h>

#include <libusb.h>

namespace {

TEST(LibUsbTest, ErrorsAndTransferStatesMapToTheResults)
{
    const struct {
        int error;
        int result;
    } errors[] = {{LIBUSB_SUCCESS, 1},          {LIBUSB_ERROR_TIMEOUT, 0}, {LIBUSB_ERROR_NO_DEVICE, -2},
                  {LIBUSB_ERROR_PIPE, -1},      {LIBUSB_ERROR_IO, -1},     {LIBUSB_ERROR_ACCESS, -1},
                  {LIBUSB_ERROR_OVERFLOW, -1},  {LIBUSB_ERROR_BUSY, -1}};
    for (const auto& e : errors)
        EXPECT_EQ(CLibUsbDevice::MapError(e.error), e.result) << e.error;
    const struct {
        int status;
        int result;
    } states[] = {{LIBUSB_TRANSFER_COMPLETED, 1}, {LIBUSB_TRANSFER_TIMED_OUT, 0}, {LIBUSB_TRANSFER_STALL, 0},
                  {LIBUSB_TRANSFER_NO_DEVICE, -2}, {LIBUSB_TRANSFER_ERROR, -1},    {LIBUSB_TRANSFER_OVERFLOW, -1},
                  {LIBUSB_TRANSFER_CANCELLED, -1}};
    for (const auto& s : states)
        EXPECT_EQ(CLibUsbDevice::MapStatus(s.status), s.result) << s.status;
}

TEST(LibUsbTest, NoInstrumentAttachedIsNoDeviceFound)
{
    CLibUsbSource source;
    if (source.GetInitError() != 0)
        GTEST_SKIP() << "libusb cannot initialise here: " << source.GetInitError();
    std::unique_ptr<CUsbDevice> device;
    EXPECT_EQ(source.Open(0x0547, 0x410A, device), usb::kFailed);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(usb::LastError(), LIBUSB_ERROR_NOT_FOUND);
}

} // namespace
