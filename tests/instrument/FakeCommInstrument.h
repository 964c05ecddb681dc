#pragma once
// A test double of the instrument's command side: every IN pipe has its own queue of bytes
// the test (or the automatic answer) puts there, and a read waits for them, for the abort
// check or for its time-out, as a real pipe does. Writes are recorded per pipe; a packet
// written to the command pipe can be answered at once by `answer`.
#include "platform/usb/CUsbSimulatedDevice.h"
#include "platform/usb/UsbResult.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

class FakeCommInstrument : public CUsbSimulatedDevice {
public:
    uint16_t GetVendorId() const override { return 0x0547; }
    uint16_t GetProductId() const override { return 0x410A; }
    uint16_t GetDeviceRelease() const override { return 0x0100; }
    UsbStatus OnControl(uint8_t, uint8_t, uint16_t, uint16_t, uint8_t*, uint16_t) override { return UsbStatus::Ok; }

    UsbStatus OnWrite(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& accepted, uint32_t) override
    {
        std::function<void(const std::vector<uint8_t>&)> reply;
        std::vector<uint8_t> bytes(data, data + length);
        {
            std::lock_guard<std::mutex> lock(m);
            if (writeResult != UsbStatus::Ok)
                return writeResult;
            writes[endpoint].push_back(bytes);
            accepted = length;
            reply = endpoint == 0x02 ? answer : nullptr;
        }
        cv.notify_all();
        if (reply)
            reply(bytes);
        return UsbStatus::Ok;
    }

    UsbStatus OnRead(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
               const std::function<bool()>& abortRequested) override
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            if (unplugged)
                return UsbStatus::Gone;
            auto& q = pending[endpoint];
            if (!q.empty()) {
                // One queued chunk is one transfer from the device; a read takes at most its
                // capacity of it.
                auto& chunk = q.front();
                received = std::min<uint32_t>(capacity, static_cast<uint32_t>(chunk.size()));
                std::copy(chunk.begin(), chunk.begin() + received, dest);
                chunk.erase(chunk.begin(), chunk.begin() + received);
                if (chunk.empty())
                    q.pop_front();
                ++reads[endpoint];
                return UsbStatus::Ok;
            }
            if (abortRequested && abortRequested())
                return UsbStatus::Aborted;
            if (timeoutMs != 0xFFFFFFFF && std::chrono::steady_clock::now() >= end)
                return UsbStatus::TimedOut;
            cv.wait_for(lock, std::chrono::milliseconds(2));
        }
    }
    void OnResetPipe(uint8_t endpoint) override
    {
        std::lock_guard<std::mutex> lock(m);
        resets.push_back(endpoint);
    }

    // Bytes the instrument sends on an IN pipe, as one transfer.
    void Send(uint8_t endpoint, std::vector<uint8_t> bytes)
    {
        {
            std::lock_guard<std::mutex> lock(m);
            pending[endpoint].push_back(std::move(bytes));
        }
        cv.notify_all();
    }
    void Unplug()
    {
        {
            std::lock_guard<std::mutex> lock(m);
            unplugged = true;
        }
        cv.notify_all();
    }
    // Waits (briefly) until `pred` holds under the lock.
    bool WaitFor(const std::function<bool()>& pred, int ms = 2000)
    {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), pred);
    }
    std::vector<std::vector<uint8_t>> Written(uint8_t endpoint)
    {
        std::lock_guard<std::mutex> lock(m);
        return writes[endpoint];
    }

    std::mutex m;
    std::condition_variable cv;
    std::map<uint8_t, std::deque<std::vector<uint8_t>>> pending;
    std::map<uint8_t, std::vector<std::vector<uint8_t>>> writes;
    std::map<uint8_t, int> reads;
    std::vector<uint8_t> resets;
    std::function<void(const std::vector<uint8_t>&)> answer;
    UsbStatus writeResult = UsbStatus::Ok;
    bool unplugged = false;
};
