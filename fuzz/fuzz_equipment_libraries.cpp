// Loads arbitrary bytes as a pumping-unit library file (the header array, then the map of
// makers, classes and designations) and as a counterweight library file (the array of
// makers). Any outcome but a clean load or a CArchiveException is a finding.
#include "library/CCWEntry.h"
#include "platform/core/collections/COwnedArray.h"
#include "library/CUnit.h"
#include "library/CUnitMap.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CStringArray.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        CArchive ar(data, size);
        CStringArray header;
        header.Serialize(ar);
        CUnitMap makers;
        makers.Serialize(ar);
        (void)makers.IsUnitTree();
    } catch (const CArchiveException&) {
    }
    try {
        CArchive ar(data, size);
        COwnedArray<CCWEntry> entries;
        entries.Serialize(ar);
        for (int i = 0; i < entries.GetSize(); ++i)
            if (CCWEntry* e = entries.GetAt(i)) {
                e->PadToConfiguration();
                double weight = 0, moment = 0;
                e->CalcWeightAndMoment(weight, moment);
            }
    } catch (const CArchiveException&) {
    }
    return 0;
}
