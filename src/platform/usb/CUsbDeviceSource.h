#pragma once
// Finds and opens a present USB device by vendor and product id: the libusb backend for real
// instruments, the in-process bus for a simulated one.
#include "platform/usb/CUsbDevice.h"

#include <cstdint>
#include <memory>

class CUsbDeviceSource {
public:
    virtual ~CUsbDeviceSource() = default;

    // Ok with the first present device of these ids opened (its interface 0 claimed); Failed
    // when none is present (usb::LastError() is usb::kErrorNotFound) or one was found but
    // could not be opened or the USB service is unavailable (the error says why); Gone when
    // it left the bus while being opened.
    virtual UsbStatus Open(uint16_t vendorId, uint16_t productId, std::unique_ptr<CUsbDevice>& device) = 0;
};
