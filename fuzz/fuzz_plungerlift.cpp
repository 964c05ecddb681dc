// Loads arbitrary bytes as a plunger-lift analysis record (lists, markers, settings, gas data)
// and, when it loads, loads its signals and formats its markers' times. Any outcome but a
// clean load or a CArchiveException is a finding.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPLiftTestAnalysis analysis;
    try {
        CArchive ar(data, size);
        analysis.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    analysis.ProcessChannelData(1);
    for (int unit = 0; unit <= 5; ++unit) {
        analysis.SetTimeUnit(unit);
        (void)analysis.FormatTime(analysis.GetMarkerAIndex(), false);
        (void)analysis.ParseTime(analysis.FormatTime(analysis.GetMarkerBIndex(), false));
    }
    return 0;
}
