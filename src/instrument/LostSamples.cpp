/*
 * Sums the dropped samples of a recording from the driver, from the recorded buffers and from the
 * rings it was read through, then reports a total above zero in the set's description and the log.
 */
#include "instrument/LostSamples.h"

#include "framework/CLogFile.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/usb/CModelVDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/core/TextUtil.h"

namespace lostsamples {

int64_t Record(const CDA_Mgr& da, CAcqSet& recorded, const char* what, const CAcqSet* path)
{
    // A driver of another type, or no driver, gives null here and adds nothing.
    const auto* usb = dynamic_cast<const CModelVDrvr*>(da.GetDriver());
    int64_t lost = usb ? usb->GetLostSamples() : 0;
    for (int i = 0; i < recorded.GetChannelCount(); ++i) {
        const CChannel* channel = recorded.GetChannel(i);
        const CXData* data = channel ? channel->GetSignalData() : nullptr;
        // The engineering buffer stands in only where there is no signal buffer, so no channel
        // counts twice in this loop.
        if (channel && !data)
            data = channel->GetEngineeringData();
        if (data && !(data->GetFlags() & CXData::kRingMode))
            lost += data->GetDroppedCount();
    }
    for (int i = 0; path && i < path->GetChannelCount(); ++i) {
        const CChannel* ring = path->GetChannel(i);
        // Rings of channels that were not recorded are left out: their drops cost this recording
        // nothing.
        if (!ring || !recorded.FindChannelById(ring->GetId()))
            continue;
        // The driver converts a channel in engineering units into its engineering ring.
        const CXData* read = ring->IsUseEngUnits() && ring->GetEngineeringData() ? ring->GetEngineeringData()
                                                                                 : ring->GetSignalData();
        if (read)
            lost += read->GetDroppedCount();
    }
    if (lost > 0) {
        recorded.SetDescription(text::Format("%lld samples lost", static_cast<long long>(lost)).c_str());
        CLogFile::GetLogFile().Print(LogLevel::Warning, "%s: %lld samples lost\n", what, static_cast<long long>(lost));
    }
    return lost;
}

} // namespace lostsamples
