/*
 * Stands in for a USB device so that driver code can be exercised without hardware. A test sets
 * the identity, the results and the bytes to be read, lets the driver run, then inspects the
 * recorded requests, written bytes and aborted pipes. Reads answer at once and do not wait for
 * data or for the time-out.
 */
#pragma once
// A test double of the instrument's USB side: records every control request in order and
// answers pipe reads and writes with results the test sets.
#include "platform/usb/CUsbSimulatedDevice.h"
#include "platform/usb/UsbResult.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct ControlRecord {
    uint8_t requestType;
    uint8_t request;
    uint16_t value;
    uint16_t index;
    std::vector<uint8_t> data;
    // Compares the payload as well, so a whole recorded sequence can be checked against an
    // expected one.
    bool operator==(const ControlRecord&) const = default;
};

class FakeUsbInstrument : public CUsbSimulatedDevice {
public:
    uint16_t GetVendorId() const override { return vid; }
    uint16_t GetProductId() const override { return pid; }
    uint16_t GetDeviceRelease() const override { return release; }

    UsbStatus OnControl(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                  uint16_t length) override
    {
        std::lock_guard<std::mutex> lock(m);
        controls.push_back(ControlRecord{requestType, request, value, index, std::vector<uint8_t>(data, data + length)});
        // The request is recorded before this test, so the size is already its index plus one:
        // with failControlAt at 2, the third request fails and later ones succeed again.
        if (failControlAt >= 0 && static_cast<int>(controls.size()) == failControlAt + 1)
            return UsbStatus::Failed;
        return UsbStatus::Ok;
    }
    UsbStatus OnWrite(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& accepted, uint32_t) override
    {
        std::lock_guard<std::mutex> lock(m);
        lastEndpoint = endpoint;
        written.assign(data, data + length);
        // A short write reports half, rounded down, so 7 bytes give 3, while `written` still keeps
        // the full block.
        accepted = writeShort ? length / 2 : length;
        return writeResult;
    }
    UsbStatus OnRead(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t,
               const std::function<bool()>& abortRequested) override
    {
        std::lock_guard<std::mutex> lock(m);
        lastEndpoint = endpoint;
        // Abort takes precedence over readResult. The callback runs with the mutex held, so it
        // must not lock `m` itself.
        if (abortRequested && abortRequested())
            return UsbStatus::Aborted;
        if (readResult != UsbStatus::Ok)
            return readResult;
        // The bytes are not consumed: with 100 in toRead and a capacity of 64, each read returns
        // the same first 64.
        received = std::min<uint32_t>(capacity, static_cast<uint32_t>(toRead.size()));
        std::copy(toRead.begin(), toRead.begin() + received, dest);
        return UsbStatus::Ok;
    }
    void OnAbortPipe(uint8_t endpoint) override { aborted.push_back(endpoint); }

    std::mutex m;
    uint16_t vid = 0x0547, pid = 0x410A, release = 0x0100;
    std::vector<ControlRecord> controls;
    int failControlAt = -1;  // index of the control request to stall
    UsbStatus writeResult = UsbStatus::Ok;
    bool writeShort = false;
    UsbStatus readResult = UsbStatus::Ok;
    std::vector<uint8_t> toRead, written;
    std::vector<uint8_t> aborted;
    uint8_t lastEndpoint = 0;
};
