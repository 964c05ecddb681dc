#include "platform/usb/CLibUsbSource.h"

#include "platform/usb/CLibUsbDevice.h"
#include "platform/usb/UsbResult.h"

#include <libusb.h>

#include <map>

CLibUsbSource::CLibUsbSource()
{
    libusb_context* context = nullptr;
    m_initError = libusb_init(&context);
    if (m_initError == LIBUSB_SUCCESS)
        m_context.reset(context, [](libusb_context* c) { libusb_exit(c); });
}

CLibUsbSource::~CLibUsbSource() = default;

UsbStatus CLibUsbSource::Open(uint16_t vendorId, uint16_t productId, std::unique_ptr<CUsbDevice>& device)
{
    device.reset();
    if (!m_context) {
        usb::SetLastError(m_initError);
        return UsbStatus::Failed;
    }
    libusb_device** list = nullptr;
    ssize_t count = libusb_get_device_list(m_context.get(), &list);
    if (count < 0) {
        usb::SetLastError(static_cast<int>(count));
        return UsbStatus::Failed;
    }
    libusb_device* found = nullptr;
    for (ssize_t i = 0; i < count && !found; ++i) {
        libusb_device_descriptor desc{};
        if (libusb_get_device_descriptor(list[i], &desc) == LIBUSB_SUCCESS && desc.idVendor == vendorId &&
            desc.idProduct == productId)
            found = list[i];
    }
    if (!found) {
        libusb_free_device_list(list, 1);
        usb::SetLastError(LIBUSB_ERROR_NOT_FOUND);
        return UsbStatus::Failed;
    }

    // Which endpoints of interface 0 (alternate setting 0) are interrupt pipes; a device
    // whose configuration cannot be read is not one the drivers can use.
    std::map<uint8_t, bool> interrupt;
    libusb_config_descriptor* config = nullptr;
    int rc = libusb_get_active_config_descriptor(found, &config);
    if (rc == LIBUSB_SUCCESS) {
        if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor& alt = config->interface[0].altsetting[0];
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                interrupt[ep.bEndpointAddress] =
                    (ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_INTERRUPT;
            }
        } else {
            rc = LIBUSB_ERROR_NOT_SUPPORTED;
        }
        libusb_free_config_descriptor(config);
    }
    libusb_device_handle* handle = nullptr;
    if (rc == LIBUSB_SUCCESS)
        rc = libusb_open(found, &handle);
    libusb_free_device_list(list, 1);
    if (rc != LIBUSB_SUCCESS) {
        usb::SetLastError(rc);
        return rc == LIBUSB_ERROR_NO_DEVICE ? UsbStatus::Gone : UsbStatus::Failed;
    }
    libusb_set_auto_detach_kernel_driver(handle, 1);
    rc = libusb_claim_interface(handle, 0);
    if (rc != LIBUSB_SUCCESS) {
        libusb_close(handle);
        usb::SetLastError(rc);
        return rc == LIBUSB_ERROR_NO_DEVICE ? UsbStatus::Gone : UsbStatus::Failed;
    }
    device = std::make_unique<CLibUsbDevice>(m_context, handle, std::move(interrupt));
    return UsbStatus::Ok;
}
