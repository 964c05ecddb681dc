#pragma once
// Loads an Intel-hex firmware image ("OstrQZ.hex", "OstrEEP.hex") into the instrument: the
// external-memory part over the driver's link, then the internal-RAM part through the USB
// controller's vendor requests with its processor held, and lets the processor run the new
// image (the device then leaves the bus and comes back). The file is opened by name as a
// plain file, never through a shell.
#include "instrument/usb/CIntelHexImage.h"

#include <cstdint>
#include <string>
#include <vector>

class CFirmwareLink;

class CFirmwareDownload {
public:
    struct Run {
        uint16_t nAddress;
        std::vector<uint8_t> bytes;
    };

    // `link` serves the external part; an image that has one fails without it.
    explicit CFirmwareDownload(CFirmwareLink* link);

    // 1 when the image was loaded, 0 otherwise (the reason is in the log).
    int DownloadFirmware(const std::string& fileName);

    // The contiguous runs of the segments at 0x2000 and above, in address order.
    static std::vector<Run> ExternalRuns(const CIntelHexImage& image);
    // The runs of internal-RAM bytes (below 0x2000) of the segments that start there, in
    // address order.
    static std::vector<Run> InternalRuns(const CIntelHexImage& image);

    // The pause after the controller was let run, giving it time to leave the bus.
    uint32_t m_nAfterDownloadDelayMs = 100;

private:
    int DownloadExternal(const CIntelHexImage& image);
    int DownloadInternal(const CIntelHexImage& image);

    CFirmwareLink* m_pLink;
};
