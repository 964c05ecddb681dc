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
    using S = UsbStatus;
    // Only a timeout and a vanished device have results of their own, because a driver can act on
    // them; the other errors listed here all become Failed.
    const struct {
        int error;
        UsbStatus result;
    } errors[] = {{LIBUSB_SUCCESS, S::Ok},         {LIBUSB_ERROR_TIMEOUT, S::TimedOut}, {LIBUSB_ERROR_NO_DEVICE, S::Gone},
                  {LIBUSB_ERROR_PIPE, S::Failed},  {LIBUSB_ERROR_IO, S::Failed},        {LIBUSB_ERROR_ACCESS, S::Failed},
                  {LIBUSB_ERROR_OVERFLOW, S::Failed}, {LIBUSB_ERROR_BUSY, S::Failed}};
    for (const auto& e : errors)
        EXPECT_EQ(CLibUsbDevice::MapError(e.error), e.result) << e.error;
    // Follows the same split for finished transfers. A cancelled transfer counts as Failed, not as
    // TimedOut.
    const struct {
        int status;
        UsbStatus result;
    } states[] = {{LIBUSB_TRANSFER_COMPLETED, S::Ok},     {LIBUSB_TRANSFER_TIMED_OUT, S::TimedOut},
                  {LIBUSB_TRANSFER_STALL, S::Failed},      {LIBUSB_TRANSFER_NO_DEVICE, S::Gone},
                  {LIBUSB_TRANSFER_ERROR, S::Failed},      {LIBUSB_TRANSFER_OVERFLOW, S::Failed},
                  {LIBUSB_TRANSFER_CANCELLED, S::Failed}};
    for (const auto& s : states)
        EXPECT_EQ(CLibUsbDevice::MapStatus(s.status), s.result) << s.status;
}

TEST(LibUsbTest, NoInstrumentAttachedIsNoDeviceFound)
{
    CLibUsbSource source;
    // Without a working libusb the result of Open would say nothing about a missing device, so the
    // test is skipped rather than failed.
    if (source.GetInitError() != 0)
        GTEST_SKIP() << "libusb cannot initialise here: " << source.GetInitError();
    std::unique_ptr<CUsbDevice> device;
    // Open reports only Failed and leaves device null; the precise reason has to be read from
    // usb::LastError afterwards. The test assumes that no device with these ids is plugged in.
    EXPECT_EQ(source.Open(0x0547, 0x410A, device), UsbStatus::Failed);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(usb::LastError(), LIBUSB_ERROR_NOT_FOUND);
}

} // namespace
