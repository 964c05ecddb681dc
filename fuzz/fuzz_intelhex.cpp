// Reads arbitrary bytes as an Intel-hex firmware file. Any outcome but a clean read or a
// refusal is a finding, and so is a segment table that reaches outside the image or breaks
// its own limits.
#include "instrument/usb/CIntelHexImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CIntelHexImage image;
    if (image.Read(in) != CIntelHexImage::Error::None) {
        if (image.GetSegmentCount() != 0)
            std::abort();
        return 0;
    }
    if (image.GetSegments().size() > CIntelHexImage::kMaxSegments)
        std::abort();
    uint32_t previous = 0;
    for (const CIntelHexImage::Segment& s : image.GetSegments()) {
        if (s.nLength == 0 || s.nLength > CIntelHexImage::kMaxSegmentLength ||
            s.nAddress + s.nLength > CIntelHexImage::kMemorySize || s.pData != image.GetImage() + s.nAddress ||
            s.nAddress < previous)
            std::abort();
        previous = s.nAddress;
    }
    return 0;
}
