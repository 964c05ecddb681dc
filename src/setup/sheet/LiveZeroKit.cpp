/*
 * Sets up the channels of a live zero set and reads their samples back. AddExcitation goes first
 * and its answer is passed to AddBridge, so bridge channels refer to channel 11 only when the
 * instrument measures its excitation. ReadNew then fetches samples by channel id; nothing is kept
 * here between calls.
 */
#include "setup/sheet/LiveZeroKit.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"

#include <algorithm>

namespace livezero {

namespace {
constexpr int32_t kBufferSamples = 2000;
constexpr int32_t kExcitationChannel = 11;
} // namespace

double Cell(const CDataObject* object, int i)
{
    double value = CDataInfo::kMissingDouble;
    if (object && object->GetDataInfo())
        object->GetDataInfo()->GetDouble(value, i, 0);
    return value;
}

void SetCell(CDataObject* object, double value, int i)
{
    if (object && object->GetDataInfo())
        object->GetDataInfo()->SetDouble(value, i, 0);
}

bool AddExcitation(CAcqSet& set, double rate)
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->UsesMeasuredExcitation())
        return false;
    if (CChannel* excitation = set.AddChannel(kExcitationChannel, "EXCITATION", rate, 0, 0, 0)) {
        excitation->SetVoltsMode();
        excitation->CreateSignalData(kBufferSamples, CXData::kDouble, CXData::kRingMode);
    }
    return true;
}

CChannel* AddBridge(CAcqSet& set, int32_t id, const char* name, double rate, bool measured)
{
    CChannel* channel = set.AddChannel(id, name, rate, 0, 0, 0);
    if (!channel)
        return nullptr;
    channel->CreateSignalData(kBufferSamples, CXData::kDouble, CXData::kRingMode);
    if (measured) {
        channel->SetMeasuredExcitation(kExcitationChannel);
    } else {
        // Without an instrument the fixed excitation becomes 0.0, and the channel is still
        // returned.
        const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        channel->SetExcitation(da ? da->GetExcitationVoltage() : 0.0);
    }
    return channel;
}

std::vector<double> ReadNew(const CAcqSet* set, int32_t channelId, int32_t most)
{
    CChannel* channel = set ? set->FindChannelById(channelId) : nullptr;
    if (!channel)
        return {};
    // With 350 samples waiting and a limit of 200, n is 200. A count of zero or less must leave
    // here, before the cast to size_t would turn a negative into a huge size.
    const int32_t n = std::min(channel->GetSignalAvailable(), most);
    if (n <= 0)
        return {};
    std::vector<double> values(static_cast<size_t>(n));
    // Cuts the vector to the count really read; a negative answer from ReadSignal becomes an empty
    // result.
    values.resize(static_cast<size_t>(std::max(0, channel->ReadSignal(values.data(), n))));
    return values;
}

} // namespace livezero
