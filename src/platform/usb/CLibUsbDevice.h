#pragma once
// An instrument opened through libusb-1.0. Every transfer is submitted asynchronously and
// waited for in short slices, so a read can give up as soon as its caller asks it to; the
// libusb errors and transfer states become the results of UsbResult.h.
#include "platform/usb/CUsbDevice.h"

#include <libusb.h>

#include <map>
#include <memory>
#include <mutex>

class CLibUsbDevice : public CUsbDevice {
public:
    // Takes over an opened handle whose interface 0 is claimed; `interruptEndpoints` lists
    // the endpoint addresses of that interface that are interrupt pipes (the others are bulk).
    CLibUsbDevice(std::shared_ptr<libusb_context> context, libusb_device_handle* handle,
                  std::map<uint8_t, bool> interruptEndpoints);
    ~CLibUsbDevice() override;
    CLibUsbDevice(const CLibUsbDevice&) = delete;
    CLibUsbDevice& operator=(const CLibUsbDevice&) = delete;

    UsbStatus ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                        uint16_t length, uint32_t timeoutMs) override;
    UsbStatus WritePipe(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& sent,
                  uint32_t timeoutMs) override;
    UsbStatus ReadPipe(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
                 const std::function<bool()>& abortRequested = {}) override;
    UsbStatus ResetPipe(uint8_t endpoint) override;
    UsbStatus AbortPipe(uint8_t endpoint) override;
    UsbStatus GetDescriptor(uint8_t type, uint8_t index, uint16_t languageId, uint8_t* dest, uint16_t capacity,
                      uint16_t& received) override;

    // The result a libusb error code stands for (LIBUSB_SUCCESS is 1).
    static UsbStatus MapError(int libusbError);
    // The result a finished transfer's state stands for.
    static UsbStatus MapStatus(int transferStatus);

private:
    // Submits and waits for one transfer; fills `actual` with the bytes moved. The result is
    // that of MapStatus, or kAborted.
    UsbStatus Run(libusb_transfer* transfer, const std::function<bool()>& abortRequested, int& actual);
    UsbStatus PipeTransfer(uint8_t endpoint, uint8_t* buffer, uint32_t length, uint32_t timeoutMs,
                     const std::function<bool()>& abortRequested, int& actual);

    std::shared_ptr<libusb_context> m_context;
    libusb_device_handle* m_handle;
    std::map<uint8_t, bool> m_interrupt;
    // Transfers in flight by endpoint, so that AbortPipe can cancel them from any thread.
    std::mutex m_pendingLock;
    std::multimap<uint8_t, libusb_transfer*> m_pending;
};
