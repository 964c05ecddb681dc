#pragma once
// An in-process USB bus: a device source on which simulated devices are attached and
// detached (a controller that restarts after a firmware load leaves the bus and comes back).
// A handle opened on a device that has since been detached answers every call with -2, as a
// real instrument pulled from its cable does.
#include "platform/usb/CUsbDeviceSource.h"
#include "platform/usb/CUsbSimulatedDevice.h"

#include <memory>
#include <mutex>
#include <vector>

class CUsbSimulatedBus : public CUsbDeviceSource {
public:
    // The bus keeps the device until it is detached; attaching one that is present does
    // nothing.
    void Attach(std::shared_ptr<CUsbSimulatedDevice> device);
    void Detach(const std::shared_ptr<CUsbSimulatedDevice>& device);
    bool IsAttached(const std::shared_ptr<CUsbSimulatedDevice>& device) const;

    UsbStatus Open(uint16_t vendorId, uint16_t productId, std::unique_ptr<CUsbDevice>& device) override;

    struct Attachment;

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Attachment>> m_attached;
};
