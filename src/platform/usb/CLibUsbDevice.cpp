#include "platform/usb/CLibUsbDevice.h"

#include "platform/usb/UsbResult.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// How long one wait for libusb events lasts before the abort check runs again.
constexpr int kSliceMs = 20;

void LIBUSB_CALL OnTransferDone(libusb_transfer* transfer)
{
    *static_cast<int*>(transfer->user_data) = 1;
}

// libusb treats a time-out of 0 as "wait for ever"; a caller's 0 means "do not wait".
unsigned int LibUsbTimeout(uint32_t timeoutMs)
{
    return timeoutMs == 0 ? 1u : static_cast<unsigned int>(std::min<uint32_t>(timeoutMs, UINT_MAX));
}

} // namespace

CLibUsbDevice::CLibUsbDevice(std::shared_ptr<libusb_context> context, libusb_device_handle* handle,
                             std::map<uint8_t, bool> interruptEndpoints)
    : m_context(std::move(context)), m_handle(handle), m_interrupt(std::move(interruptEndpoints))
{
}

CLibUsbDevice::~CLibUsbDevice()
{
    libusb_release_interface(m_handle, 0);
    libusb_close(m_handle);
}

UsbStatus CLibUsbDevice::MapError(int libusbError)
{
    switch (libusbError) {
    case LIBUSB_SUCCESS: return UsbStatus::Ok;
    case LIBUSB_ERROR_TIMEOUT: return UsbStatus::TimedOut;
    case LIBUSB_ERROR_NO_DEVICE: return UsbStatus::Gone;
    default: return UsbStatus::Failed;
    }
}

UsbStatus CLibUsbDevice::MapStatus(int transferStatus)
{
    switch (transferStatus) {
    case LIBUSB_TRANSFER_COMPLETED: return UsbStatus::Ok;
    case LIBUSB_TRANSFER_TIMED_OUT: return UsbStatus::TimedOut;
    case LIBUSB_TRANSFER_STALL: return UsbStatus::Failed;
    case LIBUSB_TRANSFER_NO_DEVICE: return UsbStatus::Gone;
    default: return UsbStatus::Failed;  // error, cancelled by someone else, overflow
    }
}

UsbStatus CLibUsbDevice::Run(libusb_transfer* transfer, const std::function<bool()>& abortRequested, int& actual)
{
    int completed = 0;
    transfer->user_data = &completed;
    transfer->callback = OnTransferDone;
    actual = 0;
    int rc = libusb_submit_transfer(transfer);
    if (rc != LIBUSB_SUCCESS) {
        usb::SetLastError(rc);
        return MapError(rc);
    }
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        m_pending.emplace(transfer->endpoint, transfer);
    }
    bool aborted = false;    // the caller asked to stop
    bool cancelled = false;  // the transfer was cancelled, for that or for a failure
    while (!completed) {
        if (!cancelled && abortRequested && abortRequested()) {
            aborted = cancelled = true;
            libusb_cancel_transfer(transfer);
        }
        timeval slice{0, kSliceMs * 1000};
        rc = libusb_handle_events_timeout_completed(m_context.get(), &slice, &completed);
        if (rc != LIBUSB_SUCCESS && rc != LIBUSB_ERROR_INTERRUPTED && rc != LIBUSB_ERROR_TIMEOUT && !cancelled) {
            // The event loop itself failed: stop the transfer and wait for its callback, as
            // its buffer must not be freed while libusb still owns it.
            cancelled = true;
            libusb_cancel_transfer(transfer);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        auto range = m_pending.equal_range(transfer->endpoint);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == transfer) {
                m_pending.erase(it);
                break;
            }
    }
    actual = transfer->actual_length;
    if (aborted && transfer->status == LIBUSB_TRANSFER_CANCELLED)
        return UsbStatus::Aborted;
    UsbStatus result = MapStatus(transfer->status);
    if (result != UsbStatus::Ok)
        usb::SetLastError(transfer->status == LIBUSB_TRANSFER_NO_DEVICE ? LIBUSB_ERROR_NO_DEVICE
                          : transfer->status == LIBUSB_TRANSFER_TIMED_OUT ? LIBUSB_ERROR_TIMEOUT
                          : transfer->status == LIBUSB_TRANSFER_STALL     ? LIBUSB_ERROR_PIPE
                                                                          : LIBUSB_ERROR_IO);
    return result;
}

UsbStatus CLibUsbDevice::ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                   uint8_t* data, uint16_t length, uint32_t timeoutMs)
{
    std::vector<unsigned char> buffer(LIBUSB_CONTROL_SETUP_SIZE + length);
    libusb_fill_control_setup(buffer.data(), requestType, request, value, index, length);
    const bool toHost = (requestType & LIBUSB_ENDPOINT_IN) != 0;
    if (!toHost && length > 0)
        std::memcpy(buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, data, length);
    libusb_transfer* transfer = libusb_alloc_transfer(0);
    if (!transfer) {
        usb::SetLastError(LIBUSB_ERROR_NO_MEM);
        return UsbStatus::Failed;
    }
    libusb_fill_control_transfer(transfer, m_handle, buffer.data(), nullptr, nullptr, LibUsbTimeout(timeoutMs));
    int actual = 0;
    UsbStatus result = Run(transfer, {}, actual);
    libusb_free_transfer(transfer);
    if (result == UsbStatus::Ok && toHost && actual > 0)
        std::memcpy(data, buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, static_cast<size_t>(actual));
    if (result == UsbStatus::Ok && !toHost && actual != length) {
        usb::SetLastError(LIBUSB_ERROR_IO);
        return UsbStatus::Failed;
    }
    return result;
}

UsbStatus CLibUsbDevice::PipeTransfer(uint8_t endpoint, uint8_t* buffer, uint32_t length, uint32_t timeoutMs,
                                const std::function<bool()>& abortRequested, int& actual)
{
    if (length > static_cast<uint32_t>(INT_MAX)) {
        usb::SetLastError(LIBUSB_ERROR_INVALID_PARAM);
        return UsbStatus::Failed;
    }
    libusb_transfer* transfer = libusb_alloc_transfer(0);
    if (!transfer) {
        usb::SetLastError(LIBUSB_ERROR_NO_MEM);
        return UsbStatus::Failed;
    }
    auto kind = m_interrupt.find(endpoint);
    if (kind != m_interrupt.end() && kind->second)
        libusb_fill_interrupt_transfer(transfer, m_handle, endpoint, buffer, static_cast<int>(length), nullptr,
                                       nullptr, LibUsbTimeout(timeoutMs));
    else
        libusb_fill_bulk_transfer(transfer, m_handle, endpoint, buffer, static_cast<int>(length), nullptr, nullptr,
                                  LibUsbTimeout(timeoutMs));
    UsbStatus result = Run(transfer, abortRequested, actual);
    libusb_free_transfer(transfer);
    return result;
}

UsbStatus CLibUsbDevice::WritePipe(uint8_t endpoint, const uint8_t* data, uint32_t length, uint32_t& sent,
                             uint32_t timeoutMs)
{
    sent = 0;
    // libusb wants a writable buffer even for OUT transfers.
    std::vector<uint8_t> buffer(data, data + length);
    int actual = 0;
    UsbStatus result = PipeTransfer(endpoint & 0x7F, buffer.data(), length, timeoutMs, {}, actual);
    sent = static_cast<uint32_t>(actual);
    return result;
}

UsbStatus CLibUsbDevice::ReadPipe(uint8_t endpoint, uint8_t* dest, uint32_t capacity, uint32_t& received,
                            uint32_t timeoutMs, const std::function<bool()>& abortRequested)
{
    received = 0;
    int actual = 0;
    UsbStatus result = PipeTransfer(endpoint | 0x80, dest, capacity, timeoutMs, abortRequested, actual);
    received = static_cast<uint32_t>(actual);
    // Bytes that arrived before the time-out are data all the same.
    if (result == UsbStatus::TimedOut && received > 0)
        return UsbStatus::Ok;
    return result;
}

UsbStatus CLibUsbDevice::ResetPipe(uint8_t endpoint)
{
    int rc = libusb_clear_halt(m_handle, endpoint);
    if (rc != LIBUSB_SUCCESS) {
        usb::SetLastError(rc);
        return MapError(rc);
    }
    return UsbStatus::Ok;
}

UsbStatus CLibUsbDevice::AbortPipe(uint8_t endpoint)
{
    std::lock_guard<std::mutex> lock(m_pendingLock);
    auto range = m_pending.equal_range(endpoint);
    for (auto it = range.first; it != range.second; ++it)
        libusb_cancel_transfer(it->second);
    return UsbStatus::Ok;
}

UsbStatus CLibUsbDevice::GetDescriptor(uint8_t type, uint8_t index, uint16_t languageId, uint8_t* dest,
                                 uint16_t capacity, uint16_t& received)
{
    received = 0;
    std::vector<unsigned char> buffer(LIBUSB_CONTROL_SETUP_SIZE + capacity);
    libusb_fill_control_setup(buffer.data(), LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                              static_cast<uint16_t>((type << 8) | index), languageId, capacity);
    libusb_transfer* transfer = libusb_alloc_transfer(0);
    if (!transfer) {
        usb::SetLastError(LIBUSB_ERROR_NO_MEM);
        return UsbStatus::Failed;
    }
    libusb_fill_control_transfer(transfer, m_handle, buffer.data(), nullptr, nullptr, 1000);
    int actual = 0;
    UsbStatus result = Run(transfer, {}, actual);
    libusb_free_transfer(transfer);
    if (result == UsbStatus::Ok) {
        std::memcpy(dest, buffer.data() + LIBUSB_CONTROL_SETUP_SIZE, static_cast<size_t>(actual));
        received = static_cast<uint16_t>(actual);
    }
    return result;
}
