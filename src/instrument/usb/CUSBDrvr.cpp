/*
 * Gives many short-lived objects access to one USB device through a process-wide handle and an
 * open count, both guarded by a single mutex. OpenDriver finds the device or joins the handle
 * already open, and CloseDriver drops the object's share and releases the device when the count
 * reaches zero. Between the two, control and bulk transfers go straight to the object's own
 * pointer without the mutex. WriteBulk and ReadBulk do the bulk work with a UsbStatus result,
 * which SendBulkData and GetBulkData2 turn into integer codes.
 */
#include "instrument/usb/CUSBDrvr.h"

#include "framework/CLogFile.h"
#include "instrument/usb/CIntelHexImage.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/usb/CLibUsbSource.h"
#include "platform/usb/CUsbDevice.h"
#include "platform/usb/UsbResult.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The process-wide device state: the shared handle, the open count and the lock that
// serialises every open and close.
struct DeviceState {
    std::mutex lock;
    // Outside the lock, this is non-null exactly when openCount is above zero; OpenDriver and
    // CloseDriver change the two together.
    std::shared_ptr<CUsbDevice> device;
    int openCount = 0;
    std::shared_ptr<CUsbDeviceSource> source;
    std::string imageFolder;
};

DeviceState& State()
{
    // Built on the first call, which C++ makes thread-safe, so callers do not depend on the order
    // in which global objects are constructed.
    static DeviceState state;
    return state;
}

CLogFile& Log() { return CLogFile::GetLogFile(); }

} // namespace

CUSBDrvr::CUSBDrvr() = default;

// Closing here keeps the shared count right when an object goes out of scope while still open; a
// missed decrement would hold the device open for the rest of the process.
CUSBDrvr::~CUSBDrvr()
{
    if (m_bOpen)
        CloseDriver();
}

void CUSBDrvr::SetDeviceSource(std::shared_ptr<CUsbDeviceSource> source)
{
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    s.source = std::move(source);
}

void CUSBDrvr::SetImageFolderOverride(std::string folder)
{
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    s.imageFolder = std::move(folder);
}

std::string CUSBDrvr::GetImageFolderOverride()
{
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    return s.imageFolder;
}

int CUSBDrvr::GetOpenCount()
{
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    return s.openCount;
}

UsbStatus CUSBDrvr::ProbeDevice(int& error)
{
    error = 0;
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    // An open shared handle already proves the device is there, so no second open is attempted on
    // it.
    if (s.openCount > 0 && s.device)
        return UsbStatus::Ok;
    // The default backend is created on first need and stays in the shared state, so a later
    // OpenDriver uses the same one.
    if (!s.source)
        s.source = std::make_shared<CLibUsbSource>();
    // Owned by this function alone and never stored in the shared state, so the probe's handle is
    // released on return and the open count stays as it was.
    std::unique_ptr<CUsbDevice> device;
    const UsbStatus r = s.source->Open(kVendorId, kProductId, device);
    if (r != UsbStatus::Ok)
        error = usb::LastError();
    // A source that reports Ok but hands over no device counts as Failed; error is then still 0.
    return r == UsbStatus::Ok && !device ? UsbStatus::Failed : r;
}

int CUSBDrvr::OpenDriver()
{
    // Reopening gives up the old share first, so each object counts at most once. This must come
    // before the lock below, because CloseDriver takes the same mutex and std::mutex cannot be
    // locked twice by one thread.
    if (m_bOpen)
        CloseDriver();
    DeviceState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    if (s.openCount <= 0 || !s.device) {
        if (!s.source)
            s.source = std::make_shared<CLibUsbSource>();
        // The instrument is looked for twice, first as itself and then as a bare controller;
        // both look for the same ids.
        std::unique_ptr<CUsbDevice> device;
        UsbStatus r = s.source->Open(kVendorId, kProductId, device);  // "OstrK3"
        if (r != UsbStatus::Ok) {
            r = s.source->Open(kVendorId, kProductId, device);  // "EZUSB"
            if (r == UsbStatus::Ok)
                Log().Print(LogLevel::Error, "OpenDriver: WARNING: Opening EZUSB device.\n");
        }
        // Leaves before the shared state or this object's members are touched, so a failed open
        // needs no matching close.
        if (r != UsbStatus::Ok || !device) {
            Log().Print(LogLevel::Error, "OpenDriver: Failed to open handle to device: %d\n", usb::LastError());
            return 0;
        }
        s.device = std::move(device);
        s.openCount = 0;
    }
    ++s.openCount;
    // The object keeps its own reference, which lets transfers run without going back to the
    // locked state.
    m_pDevice = s.device;
    m_bOpen = true;
    return 1;
}

int CUSBDrvr::CloseDriver()
{
    DeviceState& s = State();
    std::shared_ptr<CUsbDevice> last;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        // Closing an object that is not open succeeds and leaves the count alone, so a repeated
        // close cannot take away another object's share.
        if (!m_bOpen)
            return 1;
        m_bOpen = false;
        // This object's reference has to go before the shared one is released below, or the device
        // would outlive that release. With two objects open, the first close takes the count from
        // 2 to 1 and returns; the second takes it to 0 and goes on.
        m_pDevice.reset();
        if (--s.openCount > 0)
            return 1;
        s.openCount = 0;
        last = std::move(s.device);
        s.device.reset();
        // Released while the lock is held, so a new open never meets a half-closed device.
        last.reset();
    }
    Log().Print(LogLevel::Trace, "Closed WinUSB Driver\n");
    return 1;
}

// Sends the one byte as a vendor request addressed to kCpuControlRegister. The value is not
// checked here; Reset is the entry that limits it to 0 or 1.
int CUSBDrvr::RunHold_8051(uint8_t value)
{
    if (!m_bOpen)
        return 0;
    uint8_t data = value;
    UsbStatus r = m_pDevice->ControlTransfer(kVendorRequestType, kFirmwareLoadRequest, kCpuControlRegister, 0, &data, 1,
                                       kVendorTimeoutMs);
    if (r != UsbStatus::Ok) {
        Log().Print(LogLevel::Error, "RunHold_8051: WinUSBControlTransfer() Failed: %d\n", usb::LastError());
        return 0;
    }
    return 1;
}

int CUSBDrvr::Reset(int mode)
{
    if (!m_bOpen || (mode != 0 && mode != 1))
        return 0;
    if (!RunHold_8051(static_cast<uint8_t>(mode))) {
        Log().Print(LogLevel::Error, "CUSBDrvr::Reset: RunHold_8051() Failed.\n");
        return 0;
    }
    return 1;
}

// The range check compares length with the space left instead of adding it to the address, so a
// huge length cannot wrap round: at address 0x1FC0 at most 0x40 bytes are accepted. The first
// failing chunk ends the download, and the chunks before it have already been sent.
int CUSBDrvr::DownloadIntRam(uint16_t address, const uint8_t* data, uint32_t length)
{
    Log().Print(LogLevel::Error, "DownloadIntRam(wAddr=0x%X, Data..., Length=%d)\n", address, static_cast<int>(length));
    // The whole write must lie in internal RAM: the vendor request would otherwise reach the
    // controller's registers above it.
    if (!m_bOpen || address >= kIntRamEnd || length > uint32_t(kIntRamEnd - address))
        return 0;
    std::vector<uint8_t> chunk(kIntRamChunk);
    while (length > 0) {
        // A length of 150 goes out as 64, 64 and 22 bytes, with the address moving on by the same
        // amounts. Each piece is copied to a local buffer, so the transfer never works on the
        // caller's const data.
        const uint32_t n = std::min(length, kIntRamChunk);
        std::memcpy(chunk.data(), data, n);
        UsbStatus r = m_pDevice->ControlTransfer(kVendorRequestType, kFirmwareLoadRequest, address, 0, chunk.data(),
                                           static_cast<uint16_t>(n), kVendorTimeoutMs);
        if (r != UsbStatus::Ok) {
            const int e = usb::LastError();
            Log().Print(LogLevel::Error, "Error %d (0x%08X) during DownloadIntRam\n", e, static_cast<unsigned>(e));
            return 0;
        }
        address = static_cast<uint16_t>(address + n);
        data += n;
        length -= n;
    }
    return 1;
}

int CUSBDrvr::GetVidPidDid(uint16_t& vendorId, uint16_t& productId, uint16_t& release)
{
    vendorId = productId = release = 0;
    if (!m_bOpen)
        return 0;
    uint8_t d[18] = {};
    uint16_t received = 0;
    // Asks for descriptor type 1, the device descriptor, which is 18 bytes long in USB; a shorter
    // answer is treated as a failure because the fields below might be incomplete.
    UsbStatus r = m_pDevice->GetDescriptor(1, 0, 1033, d, sizeof d, received);
    if (r != UsbStatus::Ok || received < sizeof d) {
        Log().Print(LogLevel::Error, "GetVidPidDid: WinUsb_GetDescriptor() failed: %d\n", usb::LastError());
        return 0;
    }
    // USB sends 16-bit fields low byte first: the bytes 0x47, 0x05 give 0x0547.
    vendorId = static_cast<uint16_t>(d[8] | d[9] << 8);
    productId = static_cast<uint16_t>(d[10] | d[11] << 8);
    release = static_cast<uint16_t>(d[12] | d[13] << 8);
    return 1;
}

int CUSBDrvr::ResetPipe(uint8_t pipe)
{
    if (!m_bOpen)
        return 0;
    if (m_pDevice->ResetPipe(pipe) != UsbStatus::Ok) {
        // Fetched once so that the decimal and hexadecimal forms in the message show the same
        // code.
        const int e = usb::LastError();
        Log().Print(LogLevel::Error, "ResetPipe: Error %d (0x%08X) during WinUsb_ResetPipe on Endpoint %d\n", e,
                    static_cast<unsigned>(e), pipe);
        return 0;
    }
    return 1;
}

UsbStatus CUSBDrvr::WriteBulk(uint8_t pipe, const uint8_t* data, uint32_t length, uint32_t& sent,
                              uint32_t timeoutMs)
{
    sent = 0;
    if (!m_bOpen)
        return UsbStatus::Failed;
    uint32_t wrote = 0;
    const UsbStatus r = m_pDevice->WritePipe(pipe, data, length, wrote, timeoutMs);
    if (r == UsbStatus::Ok) {
        // A short write still returns Ok but reports 0 bytes: if 500 of 512 went out, sent is 0.
        // Callers must therefore check sent as well as the result.
        sent = wrote == length ? length : 0;
        return r;
    }
    if (r == UsbStatus::TimedOut)
        Log().Print(LogLevel::Error, "SendBulkData: WinUsb_GetOverlappedResult() Failed with error %d, on pipe %d.\n",
                    usb::LastError(), pipe);
    else
        Log().Print(LogLevel::Error, "SendBulkData: WinUsb_WritePipe() failed with error %d, on pipe %d.\n", usb::LastError(), pipe);
    return r;
}

int CUSBDrvr::SendBulkData(uint8_t pipe, const uint8_t* data, uint32_t length, uint32_t& sent, uint32_t timeoutMs)
{
    // Tested here as well because WriteBulk answers Failed for a closed object, which the switch
    // would turn into -1 instead of 0.
    if (!m_bOpen) {
        sent = 0;
        return 0;
    }
    switch (WriteBulk(pipe, data, length, sent, timeoutMs)) {
    case UsbStatus::Ok: return 1;
    case UsbStatus::TimedOut: return 0;
    case UsbStatus::Gone: return -2;
    default: return -1;
    }
}

int CUSBDrvr::GetBulkData(uint8_t pipe, uint8_t* dest, uint32_t& count, uint32_t timeoutMs)
{
    count = 0;
    if (!m_bOpen)
        return 0;
    // Reading into a local buffer leaves dest untouched unless the read succeeds. The incoming
    // value of count is ignored, so dest must have room for kMaxBulkRead bytes whatever the caller
    // put there.
    uint8_t buffer[kMaxBulkRead];
    uint32_t received = 0;
    const UsbStatus r = m_pDevice->ReadPipe(pipe, buffer, kMaxBulkRead, received, timeoutMs);
    if (r == UsbStatus::Ok) {
        std::memcpy(dest, buffer, received);
        count = received;
        return 1;
    }
    if (r == UsbStatus::TimedOut) {
        Log().Print(LogLevel::Error, "GetBulkData: WinUsb_ReadPipe() timeout with error: %d on pipe %d\n", usb::LastError(), pipe);
        return 0;
    }
    Log().Print(LogLevel::Error, "GetBulkData: WinUsb_ReadPipe() failed with error: %d on pipe %d\n", usb::LastError(), pipe);
    return r == UsbStatus::Gone ? -2 : -1;
}

UsbStatus CUSBDrvr::ReadBulk(uint8_t pipe, uint8_t* dest, uint32_t& count, CEvent* abort, uint32_t timeoutMs)
{
    // The caller's count is both the request and the result, so it has to be read before it is
    // cleared; a request for 20,000 bytes becomes 10,000.
    const uint32_t wanted = std::min(count, kMaxBulkRead2);
    count = 0;
    if (!m_bOpen)
        return UsbStatus::Failed;
    try {
        std::function<bool()> aborted;
        // Polls the event with a zero wait, so the check itself never blocks. The event is held by
        // plain pointer and must live until the read returns.
        if (abort)
            aborted = [abort] { return WaitForSingleObject(*abort, 0) == WAIT_OBJECT_0; };
        uint32_t received = 0;
        const UsbStatus r = m_pDevice->ReadPipe(pipe, dest, wanted, received, timeoutMs, aborted);
        if (r == UsbStatus::Ok) {
            count = received;
            return r;
        }
        // An abort or a time-out is an expected end of a read and is not logged as an error.
        if (r != UsbStatus::Aborted && r != UsbStatus::TimedOut)
            Log().Print(LogLevel::Error, "GetBulkData2: WinUsb_ReadPipe() failed with error:%d on pipe %d\n", usb::LastError(), pipe);
        m_pDevice->AbortPipe(pipe);
        return r;
    } catch (...) {
        // An exception becomes an ordinary Failed result with count still 0, so it does not spread
        // into the caller's thread.
        Log().Print(LogLevel::Error, "Caught exception while trying to read from USB pipe\n");
        return UsbStatus::Failed;
    }
}

int CUSBDrvr::GetBulkData2(uint8_t pipe, uint8_t* dest, uint32_t& count, CEvent* abort, uint32_t timeoutMs)
{
    // A closed object gives -1 here, since 0 means data received in this method, unlike in
    // GetBulkData, where 1 is success.
    if (!m_bOpen) {
        count = 0;
        return -1;
    }
    switch (ReadBulk(pipe, dest, count, abort, timeoutMs)) {
    case UsbStatus::Ok: return 0;
    case UsbStatus::Aborted: return 1;
    case UsbStatus::TimedOut: return 2;
    case UsbStatus::Gone: return -2;
    default: return -1;
    }
}

int CUSBDrvr::IntelHexIn(std::istream* file, CIntelHexImage& image)
{
    if (!file) {
        Log().Print(LogLevel::Error, "IntelHexIn(): ERROR: Null file handle.\n");
        return 0;
    }
    CIntelHexImage::Error e = image.Read(*file);
    if (e == CIntelHexImage::Error::None)
        return 1;
    Log().Print(LogLevel::Error, "%s", CIntelHexImage::Message(e));
    // The line number is logged only when the image recorded one above zero.
    if (image.GetErrorLine() > 0)
        Log().Print(LogLevel::Error, "IntelHexIn(): at line %d\n", image.GetErrorLine());
    return 0;
}
