#pragma once
// Real instruments: finds a present device by vendor and product id through libusb-1.0,
// opens it, claims interface 0 and learns its endpoints. libusb is initialised once per
// source; when that fails (no USB service, as in some sandboxes) every Open returns -1.
#include "platform/usb/CUsbDeviceSource.h"

#include <memory>

struct libusb_context;

class CLibUsbSource : public CUsbDeviceSource {
public:
    CLibUsbSource();
    ~CLibUsbSource() override;

    // The libusb error of the initialisation, 0 when libusb is ready.
    int GetInitError() const { return m_initError; }

    UsbStatus Open(uint16_t vendorId, uint16_t productId, std::unique_ptr<CUsbDevice>& device) override;

private:
    std::shared_ptr<libusb_context> m_context;
    int m_initError = 0;
};
