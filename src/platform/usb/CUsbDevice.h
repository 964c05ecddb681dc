#pragma once
// One opened USB device as the drivers use it: vendor control transfers, reads and writes on
// the bulk and interrupt pipes (by endpoint address) with time-outs, pipe reset and abort, and
// descriptor reads. Results are UsbStatus values; on a failure usb::LastError() holds the
// cause. Transfers on different pipes may run on different threads at the same time.
#include "platform/usb/UsbResult.h"

#include <cstdint>
#include <functional>

class CUsbDevice {
public:
    virtual ~CUsbDevice() = default;

    // Sends (host-to-device request type) or receives `length` bytes of the data stage. Ok when
    // the whole data stage went through.
    virtual UsbStatus ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                uint8_t* data, uint16_t length, uint32_t timeoutMs) = 0;

    // Writes to an OUT endpoint. Ok with the count that went out (which may be short),
    // TimedOut when the time-out passed first.
    virtual UsbStatus WritePipe(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& sent,
                          uint32_t timeoutMs) = 0;

    // One read of at most `capacity` bytes from an IN endpoint. Ok with the bytes received,
    // TimedOut when the time-out passed with nothing received, Aborted when `abortRequested`
    // (polled while waiting) turned true. A pending read is cancelled before the call returns.
    virtual UsbStatus ReadPipe(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received,
                         uint32_t timeoutMs, const std::function<bool()>& abortRequested = {}) = 0;

    // Clears a halted pipe / cancels what is pending on it.
    virtual UsbStatus ResetPipe(uint8_t endpoint) = 0;
    virtual UsbStatus AbortPipe(uint8_t endpoint) = 0;

    // A standard GET_DESCRIPTOR request; Ok with the count received.
    virtual UsbStatus GetDescriptor(uint8_t type, uint8_t index, uint16_t languageId, uint8_t* dest,
                              uint16_t capacity, uint16_t& received) = 0;
};
