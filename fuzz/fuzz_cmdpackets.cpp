// Feeds arbitrary bytes, cut into reads by the first byte, to the packet splitter of the USB
// command link, then takes every packet out in wire form. Reading past the received bytes, a
// packet with more than 60 data bytes or a wire form that is not start/command/length/data/
// end is a finding.
#include "instrument/usb/CCmdBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = static_cast<size_t>(data[0] % 64) + 1;
    CCmdBuffer q;
    for (size_t i = 1; i < size; i += chunk) {
        const size_t n = std::min(chunk, size - i);
        q.ParseBytes(data + i, static_cast<uint32_t>(n), 0);
    }
    uint8_t wire[CCmdBuffer::kMaxPacketSize];
    uint32_t length = 0;
    while (q.ExtractPacket(wire, length, 0)) {
        if (length < 4 || length > CCmdBuffer::kMaxPacketSize || wire[0] != 0x5C || wire[2] + 4u != length ||
            wire[length - 1] != 0x0A)
            std::abort();
    }
    return 0;
}
