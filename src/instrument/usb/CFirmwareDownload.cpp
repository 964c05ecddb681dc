/*
 * Loads a hex image into the instrument in two stages. The file is parsed into sorted segments,
 * which are then divided at the end of internal RAM and merged into contiguous runs, so that each
 * run is one write call. The external runs go first because they are written over the link to the
 * firmware now running, which the internal stage then halts and overwrites. A failed external
 * stage ends the download before internal RAM is changed.
 */
#include "instrument/usb/CFirmwareDownload.h"

#include "framework/CLogFile.h"
#include "instrument/usb/CFirmwareLink.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/core/TextUtil.h"

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

namespace {
CLogFile& Log() { return CLogFile::GetLogFile(); }
} // namespace

CFirmwareDownload::CFirmwareDownload(CFirmwareLink* link) : m_pLink(link) {}

std::vector<CFirmwareDownload::Run> CFirmwareDownload::ExternalRuns(const CIntelHexImage& image)
{
    std::vector<Run> runs;
    uint32_t runEnd = 0;
    for (const CIntelHexImage::Segment& seg : image.GetSegments()) {
        if (seg.nAddress < CUSBDrvr::kIntRamEnd)
            continue;
        // Segments are at most 4096 bytes long, so a long stretch arrives in pieces: 0x2000 to
        // 0x2FFF followed by 16 bytes at 0x3000 becomes one run of 4112 bytes. This relies on the
        // segments being sorted.
        if (runs.empty() || seg.nAddress != runEnd)
            runs.push_back(Run{static_cast<uint16_t>(seg.nAddress), {}});
        runs.back().bytes.insert(runs.back().bytes.end(), seg.pData, seg.pData + seg.nLength);
        runEnd = seg.nAddress + seg.nLength;
    }
    return runs;
}

std::vector<CFirmwareDownload::Run> CFirmwareDownload::InternalRuns(const CIntelHexImage& image)
{
    std::array<uint8_t, CUSBDrvr::kIntRamEnd> ram{};
    // Marks which bytes the image sets, as a zero in ram may be real data or a gap; gaps are not
    // written to the device.
    std::array<bool, CUSBDrvr::kIntRamEnd> mask{};
    for (const CIntelHexImage::Segment& seg : image.GetSegments()) {
        if (seg.nAddress >= CUSBDrvr::kIntRamEnd)
            continue;
        for (uint32_t i = 0; i < seg.nLength && seg.nAddress + i < CUSBDrvr::kIntRamEnd; ++i) {
            ram[seg.nAddress + i] = seg.pData[i];
            mask[seg.nAddress + i] = true;
        }
    }
    std::vector<Run> runs;
    // Neighbouring marked bytes form one run whichever segments they came from: 3 bytes at address
    // 0 and 5 at address 3 give a single run of 8.
    for (uint32_t a = 0; a < CUSBDrvr::kIntRamEnd;) {
        if (!mask[a]) {
            ++a;
            continue;
        }
        Run run{static_cast<uint16_t>(a), {}};
        while (a < CUSBDrvr::kIntRamEnd && mask[a])
            run.bytes.push_back(ram[a++]);
        runs.push_back(std::move(run));
    }
    return runs;
}

int CFirmwareDownload::DownloadFirmware(const std::string& fileName)
{
    Log().Print(LogLevel::Trace, "DownloadFirmware: %s\n", fileName.c_str());
    const auto started = std::chrono::steady_clock::now();
    if (text::ToLower(fileName).find(".hex") == std::string::npos) {
        Log().Print(LogLevel::Error, "DownloadFirmware: cstrHexFileName does not have .hex ext!\n");
        return 0;
    }
    CIntelHexImage image;
    {
        std::ifstream file(fileName, std::ios::binary);
        if (!file.is_open()) {
            Log().Print(LogLevel::Error, "DownloadFirmware: Unable to open cstrHexFileName.\n");
            return 0;
        }
        if (!CUSBDrvr::IntelHexIn(&file, image)) {
            Log().Print(LogLevel::Error, "DownloadFirmware: CUSBDrvr::IntelHexIn() failed.\n");
            return 0;
        }
    }
    if (!DownloadExternal(image))
        return 0;

    int result = DownloadInternal(image);
    // A result of 0 goes on past this test: the controller was let run after the failed write, so
    // the pause below applies to that case as well.
    if (result < 0)
        return 0;
    // Measured before the pause, so the logged time leaves it out.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    Log().Print(LogLevel::Trace, "DownloadFirmware:  Elapsed Time = %dms\n", static_cast<int>(elapsed));
    std::this_thread::sleep_for(std::chrono::milliseconds(m_nAfterDownloadDelayMs));
    return result;
}

int CFirmwareDownload::DownloadExternal(const CIntelHexImage& image)
{
    const std::vector<Run> runs = ExternalRuns(image);
    // An image with internal parts alone needs no link, so a null link passes here.
    if (runs.empty())
        return 1;
    if (!m_pLink) {
        Log().Print(LogLevel::Error, "DownloadFirmware: StartQZ() Failed\n");
        return 0;
    }
    Log().Print(LogLevel::Trace, "DownloadFirmware: [1] RECURSIVE CALL.\n");
    if (!m_pLink->StartWithoutFirmwareLoad()) {
        Log().Print(LogLevel::Error, "DownloadFirmware: StartQZ() Failed\n");
        return 0;
    }
    for (const Run& run : runs)
        if (!m_pLink->SendCmd_ExtMemWrite(run.nAddress, run.bytes.data(), static_cast<uint32_t>(run.bytes.size()))) {
            Log().Print(LogLevel::Error, "DownloadFirmware: SendCmd_ExtMemWrite() failed.\n");
            // The link was started above and has to be stopped on this path too.
            m_pLink->StopQZ();
            return 0;
        }
    m_pLink->StopQZ();
    return 1;
}

// 1 loaded, 0 a write failed (the controller is let run all the same), -1 the device could
// not be opened.
int CFirmwareDownload::DownloadInternal(const CIntelHexImage& image)
{
    CUSBDrvr drvr;
    if (!drvr.OpenDriver()) {
        Log().Print(LogLevel::Error, "DownloadFirmware: pUsbDrvr->OpenDriver()==FALSE\n");
        return -1;
    }
    // Writing RAM under a running processor would corrupt what it executes: a failed hold
    // ends the download.
    int result = drvr.Reset(1);
    if (result) {
        for (const Run& run : InternalRuns(image))
            if (!drvr.DownloadIntRam(run.nAddress, run.bytes.data(), static_cast<uint32_t>(run.bytes.size()))) {
                Log().Print(LogLevel::Error, "DownloadFirmware: ERROR: IntMemWrite failed.\n");
                result = 0;
                break;
            }
    }
    drvr.Reset(0);
    drvr.CloseDriver();
    return result;
}
