#pragma once
// The device side of an in-process USB device: what a simulated instrument implements to be
// reached through CUsbSimulatedBus exactly as a real one is reached through libusb. The bus
// answers the device descriptor itself and tells the host "device gone" once the device is
// detached; everything else is passed here. Calls may come from several host threads at
// once (one per pipe).
#include "platform/usb/UsbResult.h"

#include <cstdint>
#include <functional>

class CUsbSimulatedDevice {
public:
    virtual ~CUsbSimulatedDevice() = default;

    virtual uint16_t GetVendorId() const = 0;
    virtual uint16_t GetProductId() const = 0;
    virtual uint16_t GetDeviceRelease() const = 0;

    // A control request other than GET_DESCRIPTOR; `data` holds the data stage (host to
    // device) or is filled (device to host). Ok accepted, Failed stalled.
    virtual UsbStatus OnControl(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                          uint16_t length) = 0;
    // Bytes the host wrote to an OUT endpoint; the result and the count taken.
    virtual UsbStatus OnWrite(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& accepted,
                        uint32_t timeoutMs) = 0;
    // The host reads an IN endpoint: fill at most `capacity` bytes, or wait up to the time-out
    // (giving up with Aborted when `abortRequested` turns true) and return TimedOut.
    virtual UsbStatus OnRead(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
                       const std::function<bool()>& abortRequested) = 0;
    virtual void OnResetPipe(uint8_t /*endpoint*/) {}
    virtual void OnAbortPipe(uint8_t /*endpoint*/) {}
};
