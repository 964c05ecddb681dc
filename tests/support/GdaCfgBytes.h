#pragma once
// The bytes of a general-acquisition configuration file ("gda.cfg", "*.GDA"), written out field
// by field from the format's description: the header, the eight slot channels and the set's
// trailer.
#include "model/test/CChannel.h"
#include "support/HandBytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct GdaSlotBytes {
    std::string name;
    std::string label = "-- NONE --";
    uint32_t flags = CChannel::kVoltsMode;
    std::string units = "V";
    std::string realUnits;
    double c0 = 0.0, c1 = 1.0, c2 = 0.0, offset = 0.0, scale = 1.0;
};

struct GdaHeaderBytes {
    int32_t rate = 30, axis = 5, special = 0;
    std::array<int32_t, 8> streams{}, normalize{}, engUnits{};
    int32_t autoSave = 0, minutes = 10;
};

inline void AppendGdaChannel(HandBytes& b, const GdaSlotBytes& s)
{
    b.U32(1).Str(s.name).Str(s.label).U32(s.flags).I32(0).F64(1.0).F64(1.0).Str(s.units).F64(30.0).Str(s.realUnits);
    b.F64(s.c0).F64(s.c1).F64(s.c2);
    for (int i = 3; i < 20; ++i)
        b.F64(0.0);
    b.F64(s.offset).F64(s.scale);
}

// A whole file of the given version.
inline HandBytes GdaFileBytes(uint32_t version, const GdaHeaderBytes& h, const std::vector<GdaSlotBytes>& slotBytes)
{
    HandBytes b;
    b.U32(version).I32(h.rate).I32(h.axis).I32(h.special);
    for (int32_t v : h.streams)
        b.I32(v);
    for (int32_t v : h.normalize)
        b.I32(v);
    for (int32_t v : h.engUnits)
        b.I32(v);
    if (version > 1)
        b.I32(h.autoSave).I32(h.minutes);
    b.U16(static_cast<uint16_t>(slotBytes.size()));
    for (size_t i = 0; i < slotBytes.size(); ++i) {
        if (i == 0)
            b.NewClass(1, "CChannel");
        else
            b.ClassRef(1);
        AppendGdaChannel(b, slotBytes[i]);
    }
    b.U32(3).Str("").U32(0).Str("").I32(0).I32(0).I32(0).I32(0);
    return b;
}

} // namespace testsupport
