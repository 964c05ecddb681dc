/*
 * Drives the USB instrument: opens the link, loads firmware when needed, programs the channels,
 * switches hardware, tests memory and runs acquisitions. Commands go through CModelVComm, and most
 * must be answered by a single byte of value 1. A start has to come first, then ProgramAcqInfo,
 * then StartAcq. While acquiring, MainDataThread moves 4-byte words from the link's ring into
 * m_pRawData, and ModelVDTT turns them into volts and engineering units in the channels' buffers
 * and posts messages to the notify window. Both threads use the link and the raw ring, so they are
 * stopped before either is released.
 */
#include "instrument/usb/CModelVDrvr.h"

#include "framework/CLogFile.h"
#include "instrument/usb/CFirmwareDownload.h"
#include "instrument/usb/CModelVComm.h"
#include "instrument/usb/CUSBDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/CWinThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

CLogFile& Log() { return CLogFile::GetLogFile(); }

// The length is read after the call that fills it (by reference).
bool IsAck(int sent, const uint8_t* reply, const uint32_t& length) { return sent == 1 && length == 1 && reply[0] == 1; }

// Copies a fixed-width text field that ends at its first zero byte or at its full width, so a
// field that fills its width needs no terminator. The caller must keep offset + length inside the
// table; offset 24 with length 7 reads bytes 24 to 30 at most.
std::string FieldText(const uint8_t* table, int offset, int length)
{
    std::string text;
    for (int i = 0; i < length && table[offset + i] != 0; ++i)
        text += static_cast<char>(table[offset + i]);
    return text;
}

// Longest sleep of the data thread without an event; after it the ring is looked at anyway.
constexpr uint32_t kDataWaitMs = 1000;
// The translate thread has no data event, so this is its polling period. Together with kBatchWords
// it limits how many words per second can be converted.
constexpr uint32_t kTranslateWaitMs = 100;
// How long the arming of a capture waits for the data thread to empty both rings before it goes on
// regardless.
constexpr uint32_t kFlushWaitMs = 1000;
// Pause after an acknowledged stop, during which the data threads still run and can take words
// that arrive late.
constexpr uint32_t kAfterAcqMs = 50;

} // namespace

CModelVDrvr::CModelVDrvr(WindowHandle hNotifyWnd) : CBaseDrvr(std::move(hNotifyWnd))
{
    m_strDescription = "Model K3 - USBDrvr";
    m_dOperatingCurrent = 0.29;
    m_dBattTooLowVolts = 8.0;
    m_dBattLowVolts = 10.0;
    m_nInstrumentChannels = kMaxUsbChannels;
    m_nStartAcqDelay = 50;
    m_nStopDelay = 50;
    m_dExcitationVolts = 2.5;
    m_bExcitationKnown = 1;
    m_bUseVecterExcitationVoltage = 0;
    // Works as a ring between the two data threads. The element type is short, but both threads
    // move whole bytes, so a 4-byte word spans elements and the code must keep to word boundaries
    // itself.
    m_pRawData = std::make_unique<CXData>(10000, CXData::kShort, CXData::kRingMode);
    struct Made {
        std::unique_ptr<CEvent>& event;
        bool manual;
        const char* name;
    };
    // The exit and created events are manual: they stay set until code resets them. The others
    // reset themselves when a wait sees them, so one flush or capture request wakes its thread
    // once.
    const Made events[] = {{m_hThreadCreatedEvent, true, "m_hThreadCreatedEvent"},
                           {m_hMainDataThreadExitEvent, true, "m_hMainDataThreadExitEvent"},
                           {m_hDataTranslateThreadExitEvent, true, "m_hDataTranslateThreadExitEvent"},
                           {m_hMainDataThreadClosedEvent, false, "m_hMainDataThreadClosedEvent"},
                           {m_hDataTranslateThreadClosedEvent, false, "m_hDataTranslateThreadClosedEvent"},
                           {m_hResetCaptureModeEvent, false, "m_hResetCaptureModeEvent"},
                           {m_hFlushEvent, false, "m_hFlushEvent"},
                           {m_hFlushedEvent, false, "m_hFlushedEvent"}};
    for (const Made& e : events) {
        // The event member is a reference, so this fills the driver's own member although the
        // table entry is const.
        e.event = std::make_unique<CEvent>(false, e.manual);
        if (!e.event)
            Log().Print(LogLevel::Error, "InitThreadEvents: failed to create -- %s\n", e.name);
    }
    Log().Print(LogLevel::Trace, "Model K3 Constructor\n");
}

// StopQZ tells the instrument to stop while the link is still up. The threads are stopped again in
// any case, because a failed start or a lost connection can leave them without an active link, and
// they use both the link's ring and m_pRawData, which are freed after them.
CModelVDrvr::~CModelVDrvr()
{
    if (m_bConnectionActive)
        StopQZ();
    StopDataThreads();
    if (m_pComm)
        m_pComm->Close();
    m_pComm.reset();
    m_pRawData.reset();
    Log().Print(LogLevel::Trace, "Model K3 Destructor\n");
}

void CModelVDrvr::Pause(uint32_t ms) const { CTimeScale::Sleep(ms); }

// ---------------------------------------------------------------------------------------
// Settings

int CModelVDrvr::SaveSettings()
{
    // An empty profile path means the default profile; loading makes the same choice, so both work
    // on the same file.
    CProfileFile profile(m_strProfilePath.empty() ? CProfileFile::DefaultPath() : m_strProfilePath);
    return SaveSettings(profile);
}

int CModelVDrvr::LoadSettings()
{
    return LoadSettings(CProfileFile(m_strProfilePath.empty() ? CProfileFile::DefaultPath() : m_strProfilePath));
}

int CModelVDrvr::SaveSettings(CProfileFile& profile)
{
    // The image folder is the only setting kept here.
    return profile.WriteProfileString(kModelName, kImageFolderKey, m_strImageFolder) ? 1 : 0;
}

int CModelVDrvr::LoadSettings(const CProfileFile& profile)
{
    // A missing entry gives an empty folder and still counts as success; GetImagePath then returns
    // the bare file name.
    m_strImageFolder = profile.GetProfileString(kModelName, kImageFolderKey, "");
    return 1;
}

// The override from CUSBDrvr wins over the saved folder. Folder "/fw" and file "a.hex" give
// "/fw/a.hex", and "/fw/" gives the same.
std::string CModelVDrvr::GetImagePath(const std::string& fileName) const
{
    std::string folder = CUSBDrvr::GetImageFolderOverride();
    if (folder.empty())
        folder = m_strImageFolder;
    // This must come before the call of back() below, which is undefined on an empty string.
    if (folder.empty())
        return fileName;
    return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

// ---------------------------------------------------------------------------------------
// Connection

int CModelVDrvr::VerifyVidPidDid(uint32_t timeoutMs)
{
    Log().Print(LogLevel::Trace, "VerifyVidPidDid( %ld ms ) \n", static_cast<long>(timeoutMs));
    // One try per full second, at least one: 500 ms gives 1 try, 10000 ms gives 10. The pauses
    // fall between the tries only, so 10 tries pause 9 times, and the time spent opening the
    // device comes on top.
    const int tries = std::max<int>(1, static_cast<int>(timeoutMs / 1000));
    for (int i = 0; i < tries; ++i) {
        // Each try uses a fresh driver object, and the device is closed again before the
        // comparison. If opening fails, the three numbers stay 0 and the try counts as a mismatch.
        CUSBDrvr drv;
        uint16_t vendor = 0, product = 0, release = 0;
        if (drv.OpenDriver() == 1) {
            drv.GetVidPidDid(vendor, product, release);
            drv.CloseDriver();
        }
        if (vendor == CUSBDrvr::kVendorId && product == CUSBDrvr::kProductId && release == CUSBDrvr::kDeviceRelease) {
            Log().Print(LogLevel::Trace, "VerifyVidPidDid: USB_VendorId, USB_ProductId_QZ, USB_DeviceId_QZ\n");
            return 1;
        }
        if (i + 1 < tries)
            Pause(1000);
    }
    Log().Print(LogLevel::Error, "VerifyVidPidDid: Failed in %d tries!\n", tries);
    return 0;
}

int CModelVDrvr::IsConnectionActive()
{
    // m_bConnectionActive alone is not enough: it stays set when the device is pulled out, and
    // only the link's threads notice that.
    return m_bConnectionActive && m_pComm && !m_pComm->IsDeviceGone() ? 1 : 0;
}

// StartQZInner calls this function again after a download, so m_nDepth tells an outer start from a
// nested one. The download count is cleared only at depth 0, which limits an outer start and its
// nested ones to a single download.
int CModelVDrvr::StartQZ()
{
    // One download per start: the nested starts after a load share the outer one's count.
    if (m_nDepth == 0)
        m_nDownloads = 0;
    ++m_nDepth;
    const int result = StartQZInner();
    --m_nDepth;
    return result;
}

// Opens the link and then takes one of three ways. A forced start loads the memory-test image, a
// start with loading disabled returns once the instrument acknowledged, and a normal start checks
// the running firmware and loads the application if it is not ready. After each download StartQZ
// is called again to open a new link.
int CModelVDrvr::StartQZInner()
{
    Log().Print(LogLevel::Trace, "StartQZ: bDisableFirmwareLoad=%d, bForceBootCode=%d)\n", bDisableFirmwareLoad, bForceBootCode);
    // A start on an active connection is a restart. If the old session cannot be stopped cleanly,
    // the start is given up and no second link is opened.
    if (m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "StartQZ: first stop tarnivo\n");
        const int stopped = StopQZ();
        m_bConnectionActive = 0;
        m_bAcqMode = 0;
        m_bDataCapture = 0;
        if (!stopped) {
            Log().Print(LogLevel::Error, "StartQZ:- failed to Stop successfully\n");
            return 0;
        }
    }
    m_bConnectionActive = 0;
    m_bAcqMode = 0;
    m_bDataCapture = 0;
    // A link left from an earlier failure would hold the device while it restarts.
    if (m_pComm) {
        m_pComm->Close();
        m_pComm.reset();
    }
    // The identity check is made on every start, also right after a load: the instrument is
    // then leaving the bus and coming back, and a link opened before it did would be lost.
    if (!VerifyVidPidDid(kIdentityWaitMs)) {
        // Both flags are requests for one start only. Clearing them on failure keeps the next
        // ordinary start from loading the test image or skipping the firmware check.
        bDisableFirmwareLoad = 0;
        bForceBootCode = 0;
        return 0;
    }
    m_pComm = std::make_unique<CModelVComm>();
    if (!m_pComm->m_bIsStarted) {
        Log().Print(LogLevel::Error, "StartQZ: Threads did not start in CModelVComm!\n");
        m_pComm->Close();
        m_pComm.reset();
        bDisableFirmwareLoad = 0;
        bForceBootCode = 0;
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    if (!IsAck(m_pComm->SendCmd(CMD_StartQZ, nullptr, 0, reply, &length), reply, length)) {
        Log().Print(LogLevel::Error, "StartQZ: Invalid or missing response for CMD_StartQZ.\n");
        ForcedStopQZ();
        bDisableFirmwareLoad = 0;
        bForceBootCode = 0;
        return 0;
    }
    // Set only after the acknowledgement, and before the firmware check below: IsFirmwareLoaded
    // and GetCfgTable refuse to work without it.
    m_bConnectionActive = 1;

    if (bForceBootCode) {
        // Cleared before the nested start, which would otherwise enter this branch again.
        bForceBootCode = 0;
        bDisableFirmwareLoad = 0;
        if (m_nDownloads > 0) {
            Log().Print(LogLevel::Error, "StartQZ: a firmware image was loaded already in this start.\n");
            ForcedStopQZ();
            return 0;
        }
        // The controller must not be held while the link is open.
        ForcedStopQZ();
        ++m_nDownloads;
        if (DownloadFirmware(kMemoryTestImage)) {
            // Makes the nested start return right after its acknowledgement. With the firmware
            // check it might replace the test image just loaded by the application.
            bDisableFirmwareLoad = 1;
            Log().Print(LogLevel::Trace, "StartQZ: [1] RECURSIVE CALL.\n");
            const int started = StartQZ();
            // The memory-test firmware also reports ready: its version is what tells it from
            // the application afterwards.
            if (started)
                NoteMemoryTestVersion();
            return started;
        }
        Log().Print(LogLevel::Error, "StartQZ: DownloadFirmware OstrEEP.hex Failed.\n");
        ForcedStopQZ();
        return 0;
    }
    if (bDisableFirmwareLoad) {
        bDisableFirmwareLoad = 0;
        return 1;
    }
    // The application is ready, so the link opened above stays open and no download is needed.
    if (IsFirmwareLoaded())
        return 1;
    if (m_nDownloads > 0) {
        // The image just loaded does not report ready; loading it again would loop for ever.
        Log().Print(LogLevel::Error, "StartQZ: the firmware loaded does not run; no second download.\n");
        ForcedStopQZ();
        return 0;
    }
    // Closes the link so that the download has the device to itself; the nested start builds a new
    // one.
    ForcedStopQZ();
    ++m_nDownloads;
    if (DownloadFirmware(kApplicationImage)) {
        // The application is loaded now, whatever version it reports.
        m_strMemoryTestVersion.clear();
        Log().Print(LogLevel::Trace, "StartQZ: [2] RECURSIVE CALL.\n");
        // The nested start finds m_nDownloads at 1. If the firmware is still not ready, it ends
        // with failure and loads nothing more.
        return StartQZ();
    }
    Log().Print(LogLevel::Error, "StartQZ: DownloadFirmware OstrQZ.hex Failed.\n");
    ForcedStopQZ();
    return 0;
}

// The flag is used up by the start itself. Since the configuration table is not read on this way,
// m_nAutoOffMinutes keeps its earlier value.
int CModelVDrvr::StartWithoutFirmwareLoad()
{
    bDisableFirmwareLoad = 1;
    return StartQZ();
}

int CModelVDrvr::DownloadFirmware(const std::string& fileName)
{
    // StartQZInner calls ForcedStopQZ before it comes here, so no link is open during the
    // download. Any new caller must do the same.
    CFirmwareDownload download(this);
    download.m_nAfterDownloadDelayMs = CTimeScale::Real(100);
    return download.DownloadFirmware(GetImagePath(fileName));
}

// Ends the session whatever m_bConnectionActive says, so it also cleans up after a half-finished
// start. The link is closed in every case; the result is 1 only if the instrument acknowledged the
// stop.
int CModelVDrvr::ForcedStopQZ()
{
    Log().Print(LogLevel::Trace, "ForcedStopQZ()\n");
    // The data thread holds pointers to the link's ring and event, so it must be gone before the
    // link is freed below.
    StopDataThreads();
    Pause(static_cast<uint32_t>(m_nStopDelay));
    int result = 0;
    if (m_pComm) {
        uint8_t reply[MAX_CmdDataLen];
        uint32_t length = 0;
        // With the device gone no command is sent, which spares the wait of up to 4 s for a reply
        // that cannot come.
        if (!m_pComm->IsDeviceGone() &&
            IsAck(m_pComm->SendCmd(CMD_StopQZ, nullptr, 0, reply, &length), reply, length)) {
            Pause(static_cast<uint32_t>(m_nStopDelay));
            result = 1;
        } else {
            Log().Print(LogLevel::Error, "ForcedStopQZ: m_pComm->SendCmd(CMD_StopQZ... failed!\n");
        }
        m_pComm->Close();
        m_pComm.reset();
    } else {
        Log().Print(LogLevel::Warning, "ForcedStopQZ: m_pComm == NULL!\n");
    }
    m_bConnectionActive = 0;
    m_bAcqMode = 0;
    return result;
}

// Returns 0 if nothing is active, so a second stop reports failure. Whether StopAcq succeeds makes
// no difference here: the forced stop follows either way.
int CModelVDrvr::StopQZ()
{
    Log().Print(LogLevel::Trace, "StopQZ()\n");
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "StopQZ: Already Stopped!\n");
        return 0;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "StopQZ: stop acq mode first\n");
        StopAcq();
    }
    return ForcedStopQZ();
}

int CModelVDrvr::ResetQZ()
{
    Log().Print(LogLevel::Trace, "ResetQZ ()\n");
    // Uses a driver object of its own, so it needs no open CModelVComm link.
    CUSBDrvr drv;
    if (!drv.OpenDriver()) {
        Log().Print(LogLevel::Error, "ResetQZ: pUsbDrvr->OpenDriver() failed!\n");
        return 0;
    }
    // A failed first step is only logged and the second is still tried. The second alone decides
    // the result, so the controller is not left held because the first call reported an error.
    if (!drv.Reset(1))
        Log().Print(LogLevel::Error, "ResetQZ: pUsbDrvr->Reset(TRUE) failed!\n");
    int result = 1;
    if (!drv.Reset(0)) {
        Log().Print(LogLevel::Error, "ResetQZ: pUsbDrvr->Reset(FALSE) failed!\n");
        result = 0;
    }
    drv.CloseDriver();
    return result;
}

// ---------------------------------------------------------------------------------------
// Configuration

int CModelVDrvr::GetCfgTable(uint8_t* table)
{
    // Fetches the table in two requests, because one reply cannot carry all of it, and puts the
    // second part right behind the first. The caller's buffer needs kCfgPart1 + kCfgPart2 bytes.
    // If the second request fails, the first part is already written, so the contents count only
    // when the result is 1.
    Log().Print(LogLevel::Trace, "GetCfgTable()\n");
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Warning, "GetCfgTable: connection not active !\n");
        return 0;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "GetCfgTable: No Commands while in data mode!\n");
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    const uint8_t part1 = 1, part2 = 2;
    if (m_pComm->SendCmd(CMD_GetCfgTable, &part1, 1, reply, &length) != 1) {
        Log().Print(LogLevel::Error, "GetCfgTable: m_pComm->SendCmd(CMD_GetCfgTable... failed.\n");
        return 0;
    }
    // The length must match exactly: a shorter reply would leave stale bytes of the local buffer
    // in the caller's table.
    if (length != kCfgPart1) {
        Log().Print(LogLevel::Error, "GetCfgTable: responselen != MAX_CmdDataLen\n");
        return 0;
    }
    std::memcpy(table, reply, kCfgPart1);
    if (m_pComm->SendCmd(CMD_GetCfgTable, &part2, 1, reply, &length) != 1 || length != kCfgPart2) {
        Log().Print(LogLevel::Error, "GetCfgTable: GetCfgTable() failed.\n");
        return 0;
    }
    std::memcpy(table + kCfgPart1, reply, kCfgPart2);
    return 1;
}

// Says whether the application is running, not just any firmware: the table must be readable, its
// first byte must be 'R', and its version must differ from the one noted for the memory-test
// image.
int CModelVDrvr::IsFirmwareLoaded()
{
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "IsFirmwareLoaded: m_bConnectionActive == FALSE\n");
        return 0;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "IsFirmwareLoaded: m_bAcqMode == TRUE \n");
        return 0;
    }
    uint8_t table[kCfgTableSize] = {};
    if (!GetCfgTable(table)) {
        Log().Print(LogLevel::Error, "IsFirmwareLoaded: Invalid return GetCfgTable(&EEPROMCfgTable)\n");
        return 0;
    }
    if (table[0] != 'R') {
        Log().Print(LogLevel::Warning, "IsFirmwareLoaded: EEPROMCfgTable.cStatus != R\n");
        return 0;
    }
    const std::string version = FieldText(table, kVersionOffset, kVersionLength);
    // The test image reports 'R' as well, so only the version tells them apart. As long as none
    // has been noted, this check is skipped.
    if (!m_strMemoryTestVersion.empty() && version == m_strMemoryTestVersion) {
        Log().Print(LogLevel::Warning, "IsFirmwareLoaded: the memory-test firmware runs (%s)\n", version.c_str());
        return 0;
    }
    // The running application reports its power-off time on every start, so the keep-awake
    // of a background series knows it without the version having been read first.
    m_nAutoOffMinutes = table[20];
    return 1;
}

// Both texts get their error values first, so each early return leaves m_strVersion as "    ERROR"
// and m_strDetails as a blank. A caller sees failure only by that text.
std::string CModelVDrvr::GetVersionQZ()
{
    Log().Print(LogLevel::Trace, "GetVersionQZ()\n");
    m_strDetails = " ";
    m_strVersion = "    ERROR";
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "GetVersionQZ: connection not active !\n");
        return m_strVersion;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "GetVersionQZ: No Commands while in data mode!\n");
        return m_strVersion;
    }
    uint8_t t[kCfgTableSize] = {};
    if (!GetCfgTable(t)) {
        Log().Print(LogLevel::Error, "GetVersionQZ: Invlaid return from GetCfgTable()\n");
        return m_strVersion;
    }
    // The fields are cut out by fixed offsets: bytes 1 to 9, 10 to 19, 24 to 30, 31 to 33 and 50
    // to 100 are text, while byte 20 is a plain number. The table must therefore hold at least 101
    // bytes.
    m_strDetails = "Firmware Date: Boot-" + FieldText(t, 10, 10) + ", FW-" + FieldText(t, 1, 9) +
                   "\r\nHardware Rev: " + FieldText(t, 31, 3) + "\r\nQZ SN: " + FieldText(t, 24, 7) +
                   "\r\nComment: " + FieldText(t, 50, 51) + "\r\nAutoOff (mins): " + std::to_string(t[20]);
    m_nAutoOffMinutes = t[20];
    m_strVersion = FieldText(t, kVersionOffset, kVersionLength);
    return m_strVersion;
}

// Has to run while the test image is active, right after its start. RestoreApplicationFirmware
// depends on the noted version: it is what makes the next start reject the running firmware and
// load the application.
void CModelVDrvr::NoteMemoryTestVersion()
{
    uint8_t table[kCfgTableSize] = {};
    if (!GetCfgTable(table)) {
        Log().Print(LogLevel::Error, "NoteMemoryTestVersion: no configuration table\n");
        return;
    }
    m_strMemoryTestVersion = FieldText(table, kVersionOffset, kVersionLength);
    Log().Print(LogLevel::Detail, "NoteMemoryTestVersion: %s\n", m_strMemoryTestVersion.c_str());
}

int CModelVDrvr::RestoreApplicationFirmware()
{
    // A start now finds the memory-test version and loads the application image again.
    ForcedStopQZ();
    // This is an outer start, so the download count begins at 0 again and the one download needed
    // here is allowed.
    if (StartQZ())
        return 1;
    Log().Print(LogLevel::Error, "RestoreApplicationFirmware: the application firmware did not start\n");
    return 0;
}

// ---------------------------------------------------------------------------------------
// Programming

bool CModelVDrvr::DecodeRecord(const ChannelRecord& sent, const ChannelRecord& reply, ChannelFactors& f,
                               std::string& why)
{
    // Turns the instrument's answer to a channel record into conversion factors. The reason text
    // must be empty on entry, since a non-empty one is taken as refusal, and the factors are
    // written only on success.
    const uint8_t* s = sent.bytes;
    const uint8_t* r = reply.bytes;
    // Two-byte values arrive high byte first: 0x03 and 0xE8 give 1000.
    const unsigned actualRate = static_cast<unsigned>(r[ActualRate] << 8 | r[ActualRate + 1]);
    const unsigned refMillivolts = static_cast<unsigned>(r[RefMillivolts] << 8 | r[RefMillivolts + 1]);
    const unsigned bits = r[Bits];
    // Number, input and rate must come back as sent, or the factors would belong to another setup.
    // Gain is not compared, because the instrument reports the one it uses in AmpGain. The
    // remaining tests keep the arithmetic below meaningful, and the first that fails gives the
    // reason.
    if (r[LogicalNum] != s[LogicalNum] || r[PhysicalNum] != s[PhysicalNum] || r[SampleRate] != s[SampleRate] ||
        r[SampleRate + 1] != s[SampleRate + 1])
        why = "the instrument changed the channel's number or rate";
    else if (actualRate == 0)
        why = "ActualRate 0";
    else if (bits < 1 || bits > 31)
        why = text::Format("Bits %u", bits);
    else if (r[Multiplier] == 0)
        why = "Multiplier 0";
    else if (refMillivolts == 0)
        why = "RefMillivolts 0";
    if (!why.empty())
        return false;
    // The reference in volts is divided by 2 to the power of bits. With 2500 mV and 16 bits that
    // is 2.5 / 65536, about 38.1 microvolts per count; with flag 0x08 clear it doubles to about
    // 76.3. The multiplier is applied last.
    double step = refMillivolts / 1000.0 / std::ldexp(1.0, static_cast<int>(bits));
    if (!(r[Flags] & 0x08))
        step *= 2.0;
    f.voltsPerCount = step * r[Multiplier];
    f.gain = r[AmpGain];
    f.actualRate = actualRate;
    return true;
}

int CModelVDrvr::ProgramAcqInfo(CAcqSet* pAcqSet)
{
    // The same command is used in three forms: one byte 0 opens the programming, one record per
    // channel follows and is answered by a record, and one byte 1 closes it. Factors are gathered
    // on the way and applied at the end.
    Log().Print(LogLevel::Trace, "ProgramAcqInfo()\n");
    // The translate thread converts with the programmed set, its channels and their factors:
    // a running acquisition stops before any of them changes.
    if (m_bAcqMode || m_bMainDataThreadRunning || m_bDataTranslateThreadRunning) {
        Log().Print(LogLevel::Warning, "ProgramAcqInfo: the running acquisition is stopped first\n");
        (void)StopAcq();
    }
    // Cleared before anything can fail, so after a failed programming StartAcq finds no set and
    // refuses to run.
    m_pAcqSet = nullptr;
    if (!pAcqSet) {
        Log().Print(LogLevel::Error, "ProgramAcqInfo: pAcqSet == NULL\n");
        return 0;
    }
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Warning, "ProgramAcqInfo: connection not active!\n");
        return 0;
    }
    const int count = pAcqSet->GetChannelCount();
    // The upper limit also keeps the loop that fills m_pChannels within kMaxUsbChannels entries.
    if (count <= 0 || count > kMaxUsbChannels) {
        Log().Print(LogLevel::Error, "ProgramAcqInfo: %d channels, the instrument takes 1 to %d\n", count, kMaxUsbChannels);
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    const uint8_t begin = 0, end = 1;
    if (!IsAck(m_pComm->SendCmd(CMD_ProgramAcqInfo, &begin, 1, reply, &length), reply, length)) {
        Log().Print(LogLevel::Error, "ProgramAcqInfo: first - SendCmd(CMD_ProgramAcqInfo... failed!\n");
        return 0;
    }
    // The factors are applied only once the whole set was accepted, so a failure leaves no
    // half-programmed set behind.
    struct Programmed {
        CChannel* channel;
        int logical;
        ChannelFactors factors;
    };
    std::vector<Programmed> programmed;
    for (int i = 0; i < count; ++i) {
        CChannel* ch = pAcqSet->GetChannel(i);
        // A missing channel becomes id -1 and fails the same range test, which also protects the
        // index into m_nChannelMap.
        const int id = ch ? ch->GetId() : -1;
        if (id < 0 || id >= kMappedChannels) {
            Log().Print(LogLevel::Error, "ProgramAcqInfo: channel %d is not an instrument channel\n", id);
            return 0;
        }
        ChannelRecord sent;
        // The rate is sent as a whole 16-bit number: 70000 becomes 65535, a negative rate 0, and
        // 99.9 is cut to 99. The instrument answers with the rate it really uses.
        const auto rate = static_cast<uint16_t>(std::clamp(ch->GetSampleRate(), 0.0, 65535.0));
        sent.bytes[LogicalNum] = static_cast<uint8_t>(id);
        sent.bytes[PhysicalNum] = static_cast<uint8_t>(m_nChannelMap[id]);
        sent.bytes[Gain] = 0;
        // High byte first: a rate of 1000 is sent as 3 and 232.
        sent.bytes[SampleRate] = static_cast<uint8_t>(rate >> 8);
        sent.bytes[SampleRate + 1] = static_cast<uint8_t>(rate);
        if (m_pComm->SendCmd(CMD_ProgramAcqInfo, sent.bytes, kRecordSize, reply, &length) != 1) {
            Log().Print(LogLevel::Error, "ProgramAcqInfo: second - SendCmd(CMD_ProgramAcqInfo... FAILED!\n");
            return 0;
        }
        if (length != kRecordSize) {
            Log().Print(LogLevel::Error, "ProgramAcqInfo: _SetupAcqChannelCfg != responselen\n");
            return 0;
        }
        ChannelRecord answer;
        std::memcpy(answer.bytes, reply, kRecordSize);
        Log().Print(LogLevel::Trace, "index %d: LogicalNum=%d, SampleRate=%d, Gain=%d\n", i, answer.bytes[LogicalNum], rate,
                    answer.bytes[Gain]);
        // Kept aside with its logical number, since the channel itself must not change until the
        // closing command is acknowledged.
        Programmed p{ch, id, {}};
        std::string why;
        if (!DecodeRecord(sent, answer, p.factors, why)) {
            Log().Print(LogLevel::Error, "ProgramAcqInfo: channel %d refused: %s\n", id, why.c_str());
            return 0;
        }
        programmed.push_back(p);
    }
    if (!IsAck(m_pComm->SendCmd(CMD_ProgramAcqInfo, &end, 1, reply, &length), reply, length)) {
        Log().Print(LogLevel::Error, "ProgramAcqInfo: third - SendCmd(CMD_ProgramAcqInfo... failed!\n");
        return 0;
    }
    // From here on nothing can be refused. The factors go to the driver and to the channel alike,
    // and the requested rate is replaced by the actual one, which ModelVDTT later uses to pace its
    // messages. The order in m_pChannels is the position ModelVDTT works with.
    m_nChannels = 0;
    for (const Programmed& p : programmed) {
        SetGain(p.logical, p.factors.gain);
        p.channel->SetGain(p.factors.gain);
        SetVoltsPerCount(p.logical, p.factors.voltsPerCount);
        p.channel->SetVoltsPerCount(p.factors.voltsPerCount);
        p.channel->SetSampleRate(p.factors.actualRate);
        m_pChannels[m_nChannels++] = p.channel;
    }
    m_pAcqSet = pAcqSet;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Switches, battery, memory

int CModelVDrvr::SendSimple(uint8_t code, const char* name)
{
    // Shared by the commands that carry no data and expect only the one-byte acknowledgement.
    // Unlike GetCfgTable it does not look at m_bAcqMode, so these can also be sent during an
    // acquisition.
    Log().Print(LogLevel::Trace, "%s()\n", name);
    if (!m_bConnectionActive || !m_pComm) {
        if (code == CMD_ZeroHardware)
            Log().Print(LogLevel::Warning, "  - connection not active!\n");
        else
            Log().Print(LogLevel::Warning, "%s: connection not active !\n", name);
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    return IsAck(m_pComm->SendCmd(code, nullptr, 0, reply, &length), reply, length) ? 1 : 0;
}

int CModelVDrvr::OpenSolenoid() { return SendSimple(CMD_OpenSolenoid, "OpenSolenoid"); }
int CModelVDrvr::CloseSolenoid() { return SendSimple(CMD_CloseSolenoid, "CloseSolenoid"); }
int CModelVDrvr::OpenRelay() { return SendSimple(CMD_OpenRelay, "OpenRelay"); }
int CModelVDrvr::CloseRelay() { return SendSimple(CMD_CloseRelay, "CloseRelay"); }
int CModelVDrvr::ZeroHardware() { return SendSimple(CMD_ZeroHardware, "ZeroHardware"); }

int CModelVDrvr::GetBattVAndTemp(double& dBattVolts, double& dTemperature, int, int)
{
    Log().Print(LogLevel::Trace, "GetBattVAndTemp()\n");
    // Both outputs are set to 0 first, so a failed call never leaves old readings with the caller.
    dBattVolts = 0.0;
    dTemperature = 0.0;
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Warning, "  - connection not active !\n");
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    if (m_pComm->SendCmd(CMD_GetBattVAndTemp, nullptr, 0, reply, &length) != 1 || length != 4) {
        Log().Print(LogLevel::Error, "  - FAILED !\n");
        return 0;
    }
    // Two unsigned 16-bit values in thousandths, high byte first: 0x23 and 0x28 make 9000, which
    // is 9.0. Neither result can be negative or exceed 65.535.
    dBattVolts = (reply[0] * 256 + reply[1]) / 1000.0;
    dTemperature = (reply[2] * 256 + reply[3]) / 1000.0;
    Log().Print(LogLevel::Trace, "  - OK\n");
    return 1;
}

int CModelVDrvr::SendCmd_ExtMemWrite(uint16_t address, const uint8_t* data, uint32_t length)
{
    Log().Print(LogLevel::Trace, "SendCmd_ExtMemWrite(wAddr=0x%X, Data..., Length=%d)\n", address, static_cast<int>(length));
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Error, "ERROR!  - m_pComm == NULL\n");
        return 0;
    }
    // Address and length go high byte first: 0x5A00 bytes at 0x2000 are requested as 20 00 5A 00
    // in hexadecimal.
    const uint8_t request[4] = {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                                static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    uint8_t reply[MAX_CmdDataLen];
    uint32_t n = 0;
    // The length has only two bytes in the request, so larger blocks are turned down before
    // anything is sent. The data may follow only after the acknowledgement.
    if (length > 0xFFFF || !IsAck(m_pComm->SendCmd(CMD_ExtMemWrite, request, 4, reply, &n), reply, n))
        return 0;
    return m_pComm->SendCmdData(data, length);
}

int CModelVDrvr::SendCmd_ExtMemReadFast(uint16_t address, uint8_t* dest, uint32_t length)
{
    Log().Print(LogLevel::Trace, "SendCmd_ExtMemReadFast(wAddr=0x%x, Length=%d)\n", address, static_cast<int>(length));
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Error, "ERROR!  - m_pComm == NULL\n");
        return 0;
    }
    // Same request layout as for writing; only the command code and the direction of the data
    // differ.
    const uint8_t request[4] = {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                                static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    uint8_t reply[MAX_CmdDataLen];
    uint32_t n = 0;
    if (length > 0xFFFF || !IsAck(m_pComm->SendCmd(CMD_ExtMemRead, request, 4, reply, &n), reply, n))
        return 0;
    // The data comes after the acknowledgement on a pipe of its own, and the buffer must have room
    // for all of the requested length.
    return m_pComm->GetCmdData(dest, length);
}

int CModelVDrvr::StartDiagnostic(int test)
{
    Log().Print(LogLevel::Trace, "StartDiagnostic(%d)\n", test);
    if (!m_bConnectionActive) {
        Log().Print(LogLevel::Warning, "  - connection not active!\n");
        return 0;
    }
    // Only test 1 exists; other numbers fail without touching the running firmware.
    if (test != 1)
        return 0;
    // Read by StartQZInner. As the connection is active here, the start first closes the old
    // session and then loads the test image.
    bForceBootCode = 1;
    if (!StartQZ())
        return 0;
    const int result = RunMemoryTest();
    // The memory-test firmware cannot acquire: the application goes back in at once, so the
    // next acquisition finds it running (the link stays open, as it was for the test).
    (void)RestoreApplicationFirmware();
    // Reports the memory test alone; a failed return to the application is only logged.
    return result;
}

int CModelVDrvr::RunMemoryTest()
{
    struct Range {
        uint32_t start, end;
    };
    // Both ends belong to the range, hence the + 1 below: 0x2000 to 0x79FF is 23040 bytes and
    // 0x8000 to 0xFFFF is 32768, both within the 16-bit length of a request.
    const Range ranges[] = {{0x2000, 0x79FF}, {0x8000, 0xFFFF}};
    int result = 1;
    int pass = 0;
    for (const Range& range : ranges) {
        // Zeros and ones in turn, so each bit is tested in both states; two ranges and two
        // patterns make four passes.
        for (uint8_t pattern : {uint8_t{0x00}, uint8_t{0xFF}}) {
            ++pass;
            const uint32_t length = range.end - range.start + 1;
            std::vector<uint8_t> written(length, pattern);
            // Filled with the opposite of the pattern, so bytes that the read does not deliver
            // show up as differences.
            std::vector<uint8_t> read(length, static_cast<uint8_t>(~pattern));
            Log().Print(LogLevel::Trace, "MemoryTest-%d, 0x%04x to 0x%04x\n", pass, range.start, range.end);
            if (!SendCmd_ExtMemWrite(static_cast<uint16_t>(range.start), written.data(), length)) {
                Log().Print(LogLevel::Error, "MemoryTest-ERROR-Unable to Write.\n");
                return 0;
            }
            if (!SendCmd_ExtMemReadFast(static_cast<uint16_t>(range.start), read.data(), length)) {
                Log().Print(LogLevel::Error, "MemoryTest-ERROR-Unable to Read.\n");
                return 0;
            }
            int differences = 0;
            // At most 101 differences are logged per pass, so a dead memory does not flood the
            // log.
            for (uint32_t i = 0; i < length && differences < 101; ++i) {
                if (read[i] != written[i]) {
                    Log().Print(LogLevel::Error, "MemoryTest-ERROR-at Addr 0x%04x: Wr=0x%02x Rd=0x%02x\n", range.start + i,
                                written[i], read[i]);
                    ++differences;
                }
            }
            // A mismatch fails the test but the remaining passes still run, whereas a failed
            // transfer ends it at once.
            if (differences > 0)
                result = 0;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Data mode

int CModelVDrvr::StartAcq()
{
    Log().Print(LogLevel::Trace, "StartAcq()\n");
    if (!m_bConnectionActive || !m_pComm) {
        Log().Print(LogLevel::Warning, "StartAcq: m_bConnectionActive = FALSE\n");
        return 0;
    }
    if (m_bAcqMode) {
        Log().Print(LogLevel::Warning, "StartAcq: m_bAcqMode == TRUE \n");
        return 0;
    }
    // Set only by a ProgramAcqInfo that went through completely.
    if (!m_pAcqSet) {
        Log().Print(LogLevel::Warning, "StartAcq: m_pAcqSet==NULL.\n");
        return 0;
    }
    if (!m_pRawData || !m_pRawData->GetDataPointer()) {
        Log().Print(LogLevel::Error, "StartAcq: no storage for the raw samples\n");
        return 0;
    }
    // The ring and the loss counters start afresh before any thread runs that could use them.
    m_pRawData->ResetPositions();
    m_droppedWords = 0;
    m_invalidWords = 0;
    // The link counts dropped bytes over its whole life, so the count at the start is kept and
    // subtracted in GetLostSamples.
    m_linkDroppedAtStart = m_pComm->GetDroppedAcqBytes();
    // Both threads must be up before the instrument is told to stream, so the first words already
    // find a reader.
    if (!StartMainDataThread()) {
        Log().Print(LogLevel::Error, "StartAcq: StartMainDataThread() Failed\n");
        // Also serves as clean-up: it stops whichever threads were created, even though m_bAcqMode
        // is not set yet.
        StopAcq();
        return 0;
    }
    if (!StartDataTranslateThread()) {
        Log().Print(LogLevel::Error, "StartAcq: StartDataTranslateThread() Failed\n");
        StopAcq();
        return 0;
    }
    Pause(static_cast<uint32_t>(m_nStartAcqDelay));
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    if (!IsAck(m_pComm->SendCmd(CMD_StartAcq, nullptr, 0, reply, &length), reply, length)) {
        Log().Print(LogLevel::Error, "StartAcq: m_pComm->SendCmd(CMD_StartAcq... Failed\n");
        StopAcq();
        return 0;
    }
    // Set last, so a start that failed on the way never looks like a running acquisition.
    m_bAcqMode = 1;
    return 1;
}

int CModelVDrvr::StopAcq()
{
    Log().Print(LogLevel::Trace, "StopAcq()\n");
    if (!m_bConnectionActive || !m_pComm) {
        // Without a link no command can be sent, but the threads may still exist and are stopped
        // all the same.
        m_bAcqMode = 0;
        Log().Print(LogLevel::Warning, "StopAcq: connection not active!\n");
        StopDataThreads();
        return 0;
    }
    uint8_t reply[MAX_CmdDataLen];
    uint32_t length = 0;
    int result = 1;
    if (IsAck(m_pComm->SendCmd(CMD_StopAcq, nullptr, 0, reply, &length), reply, length)) {
        Pause(kAfterAcqMs);
    } else {
        // The instrument may still be streaming: say so to the caller.
        Log().Print(LogLevel::Error, "StopAcq: SendCmd(CMD_StopAcq,... Failed\n");
        result = 0;
    }
    // The instrument is stopped before the threads, so words still under way can be taken. The
    // threads and the mode flags are cleared even if the stop was not acknowledged; only the
    // result tells the difference.
    StopDataThreads();
    m_bAcqMode = 0;
    m_bDataCapture = 0;
    return result;
}

int CModelVDrvr::StartAcqDataCapture(int nTarget)
{
    Log().Print(LogLevel::Trace, "StartAcqDataCapture(%d)\n", nTarget);
    // ModelVDTT reads mode 2 as a new capture. The target is a number of samples for each channel;
    // 0, to which negative values are raised, means a capture without an end.
    SetCaptureRequest(2, std::max(0, nTarget));
    return 1;
}

int CModelVDrvr::StopAcqDataCapture()
{
    Log().Print(LogLevel::Trace, "StopAcqDataCapture()\n");
    // Mode 0 makes ModelVDTT stop taking words, while both threads keep running.
    SetCaptureRequest(0, 0);
    return 1;
}

int CModelVDrvr::StartMainDataThread()
{
    m_bMainDataThreadRunning = false;
    // Both thread starts share this event, so it must be cleared before each and the two starts
    // must not overlap. Otherwise the signal of one thread would pass for the other's.
    m_hThreadCreatedEvent->ResetEvent();
    m_hMainDataThreadClosedEvent->ResetEvent();
    m_hMainDataThreadExitEvent->ResetEvent();
    m_hFlushEvent->ResetEvent();
    // The thread works on this object through the captured pointer, so the driver must not go away
    // before StopDataThreads has joined it.
    m_pMainDataThread = std::make_unique<CWinThread>([this]() { return MainDataThread(); });
    if (!m_pMainDataThread->CreateThread() ||
        !WaitForThreadCreateSignal(CTimeScale::Timeout(kThreadCreateWaitMs), *m_hThreadCreatedEvent)) {
        Log().Print(LogLevel::Error, "StartMainDataThread: WaitForThreadCreateSignal failed!\n");
        // The thread object is kept on failure. StopDataThreads goes by that object, not by the
        // running flag, and so still joins a thread that reported too late.
        return 0;
    }
    m_bMainDataThreadRunning = true;
    return 1;
}

int CModelVDrvr::StartDataTranslateThread()
{
    m_bDataTranslateThreadRunning = false;
    {
        std::lock_guard<std::mutex> held(m_captureLock);
        // Mode 1 runs freely: samples are converted from the start with no target, until a capture
        // is requested.
        m_nCaptureMode = 1;
    }
    m_hThreadCreatedEvent->ResetEvent();
    m_hDataTranslateThreadClosedEvent->ResetEvent();
    m_hResetCaptureModeEvent->ResetEvent();
    m_hDataTranslateThreadExitEvent->ResetEvent();
    m_pDataTranslateThread = std::make_unique<CWinThread>([this]() { return ModelVDTT(); });
    if (!m_pDataTranslateThread->CreateThread() ||
        !WaitForThreadCreateSignal(CTimeScale::Timeout(kThreadCreateWaitMs), *m_hThreadCreatedEvent)) {
        Log().Print(LogLevel::Error, "StartDataTranslateThread: WaitForThreadCreateSignal failed!\n");
        return 0;
    }
    m_bDataTranslateThreadRunning = true;
    return 1;
}

void CModelVDrvr::StopDataThreads()
{
    // The translate thread first, so it takes the last words before the data thread goes.
    struct Stop {
        std::unique_ptr<CWinThread>& thread;
        CEvent& exit;
        CEvent& closed;
        const char* name;
    };
    const Stop stops[] = {
        {m_pDataTranslateThread, *m_hDataTranslateThreadExitEvent, *m_hDataTranslateThreadClosedEvent, "translate"},
        {m_pMainDataThread, *m_hMainDataThreadExitEvent, *m_hMainDataThreadClosedEvent, "data"}};
    // A thread that was never created, or was stopped before, is skipped, which makes repeated
    // calls harmless.
    for (const Stop& s : stops) {
        if (!s.thread)
            continue;
        if (!WaitForThreadExitSignal(CTimeScale::Timeout(kThreadExitWaitMs), s.exit, s.closed)) {
            Log().Print(LogLevel::Error, "StopDataThreads: the %s thread did not close in time\n", s.name);
            // Sets the exit event once more, because the join below cannot finish until the thread
            // leaves its loop.
            s.exit.SetEvent();
        }
        s.thread->Join();
        s.thread.reset();
        // The exit event is manual and would end the next thread at once if it stayed set.
        s.exit.ResetEvent();
    }
    m_bDataTranslateThreadRunning = false;
    m_bMainDataThreadRunning = false;
    if (m_droppedWords > 0)
        Log().Print(LogLevel::Error, "StopDataThreads: %lld words dropped (raw ring full)\n", static_cast<long long>(m_droppedWords));
}

int64_t CModelVDrvr::GetLostSamples() const
{
    // Never below 0, since a link opened later counts from 0 and can be behind the stored start
    // value.
    const int64_t link = m_pComm ? std::max<int64_t>(0, m_pComm->GetDroppedAcqBytes() - m_linkDroppedAtStart) : 0;
    // The link counts bytes and this driver counts words, and a word is one sample: 4096 bytes and
    // 256 words make 1280. Words with an invalid channel are not included.
    return m_droppedWords.load() + link / 4;
}

uint32_t CModelVDrvr::MainDataThread()
{
    // Taken once for the thread's whole life, which is why the link may be closed only after this
    // thread has ended.
    CRingBuffer* ring = m_pComm ? m_pComm->GetAcqRing() : nullptr;
    CEvent* dataEvent = m_pComm ? m_pComm->GetAcqDataEvent() : nullptr;
    CXData& raw = *m_pRawData;
    // Done before the created event, so the starter goes on only when the ring is empty.
    raw.ResetPositions();
    m_hThreadCreatedEvent->SetEvent();
    std::vector<uint8_t> bytes(kBatchWords * 4);
    const int64_t capacity = raw.GetCapacityBytes();
    // If several are set, the lowest index is reported: exit comes before flush, and flush before
    // new data.
    CSyncObject* waits[3] = {m_hMainDataThreadExitEvent.get(), m_hFlushEvent.get(), dataEvent};
    // Without a link the third entry is null and must be left out of the wait.
    const uint32_t count = dataEvent ? 3 : 2;
    for (;;) {
        const uint32_t w = WaitForMultipleObjects(count, waits, false, CTimeScale::Real(kDataWaitMs));
        if (w == WAIT_OBJECT_0)
            break;
        if (w == WAIT_OBJECT_0 + 1) {
            // A capture is being armed: what came before it is not part of it.
            if (ring)
                while (ring->GetCount() > 0)
                    ring->Read(bytes.data(), std::min<uint32_t>(ring->GetCount(), kBatchWords * 4), 0);
            // The translate thread normally reads this ring, but it is waiting for the flushed
            // event at this point. The link's ring is emptied first, as its words are the newer
            // ones.
            while (raw.GetDataByteWise(bytes.data(), static_cast<int64_t>(bytes.size())) > 0) {
            }
            m_hFlushedEvent->SetEvent();
            continue;
        }
        if (w != WAIT_OBJECT_0 + 2 && w != WAIT_TIMEOUT)
            continue;
        while (ring) {
            // Only whole words that the raw ring has room for leave the link's ring; the rest
            // wait there.
            const int64_t used = (raw.GetWritePosition() - raw.GetReadPosition() + capacity) % capacity;
            // One element always stays free: a completely full ring would have equal positions and
            // look empty. With capacity 100, 92 used and an element of 2 bytes, 6 remain, which
            // the next line cuts to one whole word of 4.
            int64_t room = capacity - used - raw.GetElementSize();
            room -= room % 4;
            // Rounds down to whole words: of 10 bytes 8 can go, and the other 2 wait for the rest
            // of their word.
            const uint32_t held = ring->GetCount() & ~3u;
            const auto take = static_cast<uint32_t>(std::min<int64_t>({room, held, kBatchWords * 4}));
            if (take == 0) {
                // Nothing fits into the raw ring and the link's ring has no room for another word.
                // Dropping 256 whole words keeps the stream aligned and makes room for new ones.
                if (held > 0 && ring->GetCount() + 4 > ring->GetCapacity()) {
                    // Both rings are full: the oldest words go, counted.
                    ring->Read(bytes.data(), 4 * 256, 0);
                    m_droppedWords += 256;
                }
                break;
            }
            if (!ring->Read(bytes.data(), take, 0))
                break;
            raw.UpdateBufferByteWise(bytes.data(), take);
        }
    }
    m_hMainDataThreadClosedEvent->SetEvent();
    return 0;
}

uint32_t CModelVDrvr::ModelVDTT()
{
    // Channels and factors are read without a lock. That works because ProgramAcqInfo stops this
    // thread before it changes them.
    const int n = std::min(m_nChannels, kMaxUsbChannels);
    // Maps the logical number found in a word to the position in the arrays below; -1 marks a
    // channel that is not part of the acquisition.
    int index[256];
    std::fill(std::begin(index), std::end(index), -1);
    CChannel* channels[kMaxUsbChannels] = {};
    CXData* signal[kMaxUsbChannels] = {};
    CXData* engineering[kMaxUsbChannels] = {};
    for (int d = 0; d < n; ++d) {
        CChannel* ch = m_pChannels[d];
        channels[d] = ch;
        index[ch->GetId() & 0xFF] = d;
        signal[d] = ch->GetSignalData();
        if (ch->IsUseEngUnits()) {
            engineering[d] = ch->GetEngineeringData();
            // Created only if missing, with the capacity of the signal buffer, so both hold the
            // same stretch of time.
            if (!engineering[d] && signal[d])
                engineering[d] = ch->CreateEngineeringData(signal[d]->GetCapacity(), CXData::kDouble, CXData::kRingMode);
            if (engineering[d])
                engineering[d]->ResetPositions();
        }
    }
    const double firstRate = n > 0 ? channels[0]->GetSampleRate() : 0.0;
    // About a tenth of a second of samples over all channels, by the first channel's rate: 1000
    // per second and 4 channels give 400. Below 10 per second it is 0, and each pass that brought
    // samples posts a message.
    const int64_t threshold = static_cast<int64_t>(firstRate * 0.1) * n;
    std::vector<int32_t> counts[kMaxUsbChannels];
    for (auto& c : counts)
        c.reserve(kBatchWords);
    std::vector<uint8_t> bytes(kBatchWords * 4);
    size_t carried = 0;  // bytes of a word not yet complete
    std::vector<double> values(kBatchWords), eng(kBatchWords);
    int64_t delivered[kMaxUsbChannels] = {};
    int64_t notify = 0;
    bool stopped = false;
    bool armed = false;
    int target = 0;
    // Only now may the starter go on, as the channel tables and buffers are ready.
    m_hThreadCreatedEvent->SetEvent();

    CSyncObject* waits[2] = {m_hDataTranslateThreadExitEvent.get(), m_hResetCaptureModeEvent.get()};
    for (;;) {
        const uint32_t w = WaitForMultipleObjects(2, waits, false, CTimeScale::Real(kTranslateWaitMs));
        if (w == WAIT_OBJECT_0 + 1) {
            stopped = false;
            int mode = 1;
            {
                std::lock_guard<std::mutex> held(m_captureLock);
                mode = m_nCaptureMode;
                target = m_nCaptureTarget;
            }
            if (mode == 0) {
                // While stopped, words stay in the raw ring. Once that and the link's ring are
                // full, MainDataThread drops and counts the oldest.
                stopped = true;
            } else if (mode == 2) {
                notify = 0;
                armed = false;
                std::fill(std::begin(delivered), std::end(delivered), 0);
                // Words taken before the capture was asked for are not part of it.
                m_hFlushedEvent->ResetEvent();
                // The flushed event was reset just before, so an answer left from an earlier flush
                // cannot end the wait below too soon.
                m_hFlushEvent->SetEvent();
                WaitForSingleObject(*m_hFlushedEvent, CTimeScale::Real(kFlushWaitMs));
                // The started word belongs to the data just thrown away; joined to new bytes it
                // would shift all words after it.
                carried = 0;
                for (int d = 0; d < n; ++d) {
                    if (signal[d]) {
                        CSingleLock hold(&signal[d]->GetLock(), 1000);
                        signal[d]->ResetPositions();
                        signal[d]->SetBufferSize(target);
                    }
                }
                // With target 0 the capture stays unarmed and runs until it is stopped or
                // replaced.
                armed = target > 0;
            }
            continue;
        }
        if (w != WAIT_OBJECT_0 && w != WAIT_TIMEOUT) {
            Log().Print(LogLevel::Error, "ModelVDTT: WaitForMultipleObjects Invalid Result!\n");
            continue;
        }
        // Exit does not leave at once: the pass below runs a last time, so up to one batch of
        // waiting words is still converted.
        const bool exiting = w == WAIT_OBJECT_0;
        if (!stopped && n > 0) {
            const int64_t got =
                m_pRawData->GetDataByteWise(bytes.data() + carried, static_cast<int64_t>(bytes.size() - carried));
            // New bytes are appended to the 0 to 3 left from the last pass: 2 carried and 9 read
            // make 11, which is 2 words with 3 bytes carried on. A negative count is treated as
            // nothing read.
            const size_t total = carried + static_cast<size_t>(std::max<int64_t>(got, 0));
            const size_t words = total / 4;
            for (size_t i = 0; i < words; ++i) {
                uint32_t word = 0;
                // Copied rather than cast, so that the alignment of the byte buffer does not
                // matter.
                std::memcpy(&word, bytes.data() + 4 * i, 4);
                const int channel = WordChannel(word);
                if (channel > 15) {
                    Log().Print(LogLevel::Error, "ModelVDTT: Log Chnl [%d] invalid!\n", channel);
                    ++m_invalidWords;
                    continue;
                }
                const int d = index[channel];
                if (d < 0) {
                    Log().Print(LogLevel::Error, "ModelVDTT: %d not in acq!\n", channel);
                    ++m_invalidWords;
                    continue;
                }
                // A channel already holding the capture's target takes no more.
                if (armed && delivered[d] + static_cast<int64_t>(counts[d].size()) >= target)
                    continue;
                // Sorted by channel first, because conversion and filter below work on a run of
                // samples of one channel.
                counts[d].push_back(WordCounts(word));
                ++notify;
            }
            carried = total - 4 * words;
            // Brings the incomplete word to the front, where the next read continues it.
            std::memmove(bytes.data(), bytes.data() + 4 * words, carried);
            for (int d = 0; d < n; ++d) {
                CChannel* ch = channels[d];
                const auto k = static_cast<int32_t>(counts[d].size());
                if (k == 0)
                    continue;
                // The order matters: counts become volts, then the scaling, then the filter. The
                // signal buffer gets the filtered values and the calibration starts from them too.
                ch->CountsToVolts(counts[d].data(), k, values.data());
                // Unless the channel is in volts mode, values are multiplied by 1000 / 2.5 = 400,
                // so 0.005 V becomes 2.0.
                if (!(ch->GetFlags() & CChannel::kVoltsMode))
                    for (int32_t i = 0; i < k; ++i)
                        values[static_cast<size_t>(i)] = values[static_cast<size_t>(i)] * 1000.0 / 2.5;
                if (ch->GetFilter())
                    ch->Filter(values.data(), k, values.data());
                if (signal[d])
                    signal[d]->UpdateDoubles(values.data(), k);
                if (engineering[d]) {
                    ch->ApplyCalibration(values.data(), eng.data(), k);
                    engineering[d]->UpdateDoubles(eng.data(), k);
                }
                // Counted even if the channel has no signal buffer, so such a channel cannot keep
                // a capture from completing.
                delivered[d] += k;
                counts[d].clear();
            }
            // A capture is complete only when every channel has its target; faster channels wait,
            // their surplus words being skipped above.
            bool full = armed;
            for (int d = 0; d < n && full; ++d)
                full = delivered[d] >= target;
            if (full) {
                // No further words are converted until the next request, so the captured samples
                // stay as they are. The new-data message follows the capture message, since the
                // last samples may not have reached the threshold.
                stopped = true;
                armed = false;
                m_hNotifyWnd.PostMessage(kDataMessage, 0, kKeyCaptureDone);
                m_hNotifyWnd.PostMessage(kDataMessage, 0, kKeyNewData);
                notify = 0;
            } else if (notify > threshold) {
                m_hNotifyWnd.PostMessage(kDataMessage, 0, kKeyNewData);
                notify = 0;
            }
        }
        if (exiting)
            break;
    }
    // Last use of the shared state; StopDataThreads waits for this signal before it joins the
    // thread.
    m_hDataTranslateThreadClosedEvent->SetEvent();
    return 0;
}
