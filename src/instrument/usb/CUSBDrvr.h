#pragma once
// The USB instrument as the drivers reach it. Any code that needs the device makes its own
// short-lived CUSBDrvr, opens it, uses it and closes it; all of them share one process-wide
// device handle, opened by the first and released by the last, with one lock serialising
// every open and close. Transfers are not locked: each thread uses its own pipes.
// Operations return 1 for success and 0 for failure unless stated otherwise, and 0 when this
// object has not opened the device; every step is written to the diagnostic log.
#include "platform/usb/UsbResult.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

class CEvent;
class CIntelHexImage;
class CUsbDevice;
class CUsbDeviceSource;

class CUSBDrvr {
public:
    static constexpr uint16_t kVendorId = 0x0547;
    static constexpr uint16_t kProductId = 0x410A;
    static constexpr uint16_t kDeviceRelease = 0x0100;
    // The controller's vendor request that writes its RAM and its CPU control register.
    static constexpr uint8_t kVendorRequestType = 0x40;
    static constexpr uint8_t kFirmwareLoadRequest = 0xA0;
    static constexpr uint16_t kCpuControlRegister = 0x7F92;
    static constexpr uint16_t kIntRamEnd = 0x2000;
    static constexpr uint32_t kIntRamChunk = 64;
    static constexpr uint32_t kVendorTimeoutMs = 1000;
    static constexpr uint32_t kMaxBulkRead = 64;
    static constexpr uint32_t kMaxBulkRead2 = 10000;

    CUSBDrvr();
    ~CUSBDrvr();
    CUSBDrvr(const CUSBDrvr&) = delete;
    CUSBDrvr& operator=(const CUSBDrvr&) = delete;

    int OpenDriver();
    int CloseDriver();
    bool IsOpen() const { return m_bOpen; }

    // Holds (1) or runs (0) the controller's processor.
    int RunHold_8051(uint8_t value);
    // Mode 1 holds the processor, 0 lets it run; any other mode fails.
    int Reset(int mode);
    // Writes into the controller's internal RAM (below 0x2000) in chunks of 64 bytes.
    int DownloadIntRam(uint16_t address, const uint8_t* data, uint32_t length);
    // From the device descriptor; all three 0 on failure.
    int GetVidPidDid(uint16_t& vendorId, uint16_t& productId, uint16_t& release);
    int ResetPipe(uint8_t pipe);

    // 1 when the write went through (`sent` is the length, or 0 when fewer bytes went out),
    // 0 on a time-out, -2 when the device is gone, -1 for any other error.
    int SendBulkData(uint8_t pipe, const uint8_t* data, uint32_t length, uint32_t& sent, uint32_t timeoutMs);
    // One read of at most 64 bytes into `dest` (which holds 64). 1 with the count, 0 on a
    // time-out, -2 when the device is gone, -1 for any other error.
    int GetBulkData(uint8_t pipe, uint8_t* dest, uint32_t& count, uint32_t timeoutMs);
    // One read of at most `count` bytes (capped at 10,000), waiting also for `abort` when
    // given. 0 data received, 1 aborted, 2 time-out, -2 device gone, -1 anything else; on all
    // but data the pipe is aborted.
    int GetBulkData2(uint8_t pipe, uint8_t* dest, uint32_t& count, CEvent* abort, uint32_t timeoutMs);

    // The same transfers with the link's own result: WriteBulk as SendBulkData, ReadBulk as
    // GetBulkData2 (the pipe aborted on all but data).
    UsbStatus WriteBulk(uint8_t pipe, const uint8_t* data, uint32_t length, uint32_t& sent, uint32_t timeoutMs);
    UsbStatus ReadBulk(uint8_t pipe, uint8_t* dest, uint32_t& count, CEvent* abort, uint32_t timeoutMs);

    // Reads an Intel-hex file into the image; a null stream is a file that could not be
    // opened. 1 on success.
    static int IntelHexIn(std::istream* file, CIntelHexImage& image);

    // Where devices are found: the libusb backend unless a simulated instrument's bus was
    // set (null sets libusb back). Takes effect at the next open of the shared handle.
    static void SetDeviceSource(std::shared_ptr<CUsbDeviceSource> source);
    // The folder the firmware images are loaded from while a simulated instrument runs (its
    // own images, which a real instrument must never get); empty: the driver's own setting.
    static void SetImageFolderOverride(std::string folder);
    static std::string GetImageFolderOverride();
    // Looks for the instrument where OpenDriver would, opening and closing it again (present
    // at once when the shared handle is open), with the error code behind a failure.
    static UsbStatus ProbeDevice(int& error);
    // The number of objects that have the device open, for diagnostics and tests.
    static int GetOpenCount();

private:
    bool m_bOpen = false;
    // This object's share of the process-wide handle, kept while open.
    std::shared_ptr<CUsbDevice> m_pDevice;
};
