#include "platform/usb/CUsbSimulatedBus.h"

#include "platform/usb/UsbResult.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// One stay of a device on the bus; handles opened during it see `present` turn false when
// the device is detached, and keep failing even if the device is attached again.
struct CUsbSimulatedBus::Attachment {
    std::shared_ptr<CUsbSimulatedDevice> device;
    std::atomic<bool> present{true};
};

namespace {

// The error code recorded for "device gone" (libusb's LIBUSB_ERROR_NO_DEVICE), so logs read
// the same for simulated and real instruments.
constexpr int kNoDeviceError = -4;
constexpr int kPipeError = -9;

class SimulatedHandle : public CUsbDevice {
public:
    explicit SimulatedHandle(std::shared_ptr<CUsbSimulatedBus::Attachment> a) : m_a(std::move(a)) {}

    UsbStatus ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, uint8_t* data,
                        uint16_t length, uint32_t /*timeoutMs*/) override
    {
        if (!Present())
            return Gone();
        if (m_a->device->OnControl(requestType, request, value, index, data, length) == UsbStatus::Ok)
            return UsbStatus::Ok;
        usb::SetLastError(kPipeError);
        return UsbStatus::Failed;
    }
    UsbStatus WritePipe(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& sent,
                  uint32_t timeoutMs) override
    {
        sent = 0;
        if (!Present())
            return Gone();
        UsbStatus r = m_a->device->OnWrite(endpoint, data, length, sent, timeoutMs);
        return Present() ? r : Gone();
    }
    UsbStatus ReadPipe(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received, uint32_t timeoutMs,
                 const std::function<bool()>& abortRequested) override
    {
        received = 0;
        if (!Present())
            return Gone();
        UsbStatus r = m_a->device->OnRead(endpoint, dest, capacity, received, timeoutMs, abortRequested);
        if (received > capacity)
            received = capacity;
        return Present() ? r : Gone();
    }
    UsbStatus ResetPipe(uint8_t endpoint) override
    {
        if (!Present())
            return Gone();
        m_a->device->OnResetPipe(endpoint);
        return UsbStatus::Ok;
    }
    UsbStatus AbortPipe(uint8_t endpoint) override
    {
        if (!Present())
            return Gone();
        m_a->device->OnAbortPipe(endpoint);
        return UsbStatus::Ok;
    }
    UsbStatus GetDescriptor(uint8_t type, uint8_t index, uint16_t /*languageId*/, uint8_t* dest, uint16_t capacity,
                      uint16_t& received) override
    {
        received = 0;
        if (!Present())
            return Gone();
        if (type != 1 || index != 0) {
            usb::SetLastError(kPipeError);
            return UsbStatus::Failed;
        }
        const uint16_t vid = m_a->device->GetVendorId(), pid = m_a->device->GetProductId(),
                       rel = m_a->device->GetDeviceRelease();
        // A standard device descriptor: USB 2.0, vendor-specific class, 64-byte endpoint 0,
        // one configuration.
        const uint8_t descriptor[18] = {18, 1, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 64,
                                        uint8_t(vid), uint8_t(vid >> 8), uint8_t(pid), uint8_t(pid >> 8),
                                        uint8_t(rel), uint8_t(rel >> 8), 0, 0, 0, 1};
        received = std::min<uint16_t>(capacity, sizeof descriptor);
        std::memcpy(dest, descriptor, received);
        return UsbStatus::Ok;
    }

private:
    bool Present() const { return m_a->present.load(); }
    static UsbStatus Gone()
    {
        usb::SetLastError(kNoDeviceError);
        return UsbStatus::Gone;
    }
    std::shared_ptr<CUsbSimulatedBus::Attachment> m_a;
};

} // namespace

void CUsbSimulatedBus::Attach(std::shared_ptr<CUsbSimulatedDevice> device)
{
    if (!device)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& a : m_attached)
        if (a->device == device)
            return;
    auto a = std::make_shared<Attachment>();
    a->device = std::move(device);
    m_attached.push_back(std::move(a));
}

void CUsbSimulatedBus::Detach(const std::shared_ptr<CUsbSimulatedDevice>& device)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it)
        if ((*it)->device == device) {
            (*it)->present = false;
            m_attached.erase(it);
            return;
        }
}

bool CUsbSimulatedBus::IsAttached(const std::shared_ptr<CUsbSimulatedDevice>& device) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return std::any_of(m_attached.begin(), m_attached.end(), [&](const auto& a) { return a->device == device; });
}

UsbStatus CUsbSimulatedBus::Open(uint16_t vendorId, uint16_t productId, std::unique_ptr<CUsbDevice>& device)
{
    device.reset();
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& a : m_attached)
        if (a->device->GetVendorId() == vendorId && a->device->GetProductId() == productId) {
            device = std::make_unique<SimulatedHandle>(a);
            return UsbStatus::Ok;
        }
    usb::SetLastError(usb::kErrorNotFound);
    return UsbStatus::Failed;
}
