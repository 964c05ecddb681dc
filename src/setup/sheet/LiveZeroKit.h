#pragma once
// What the transducer pages' live zero readings share: the cells of their own data objects,
// the bridge channels of a zero set (mV/V against the measured excitation on 11, or the
// instrument's fixed excitation) and the read of a channel's new samples.
#include <cstdint>
#include <vector>

class CAcqSet;
class CChannel;
class CDataObject;

namespace livezero {

// A double cell of an object; the missing mark without the object or its storage.
double Cell(const CDataObject* object, int i = 0);
void SetCell(CDataObject* object, double value, int i = 0);

// Channel 11 in volts when the instrument measures its excitation; true when it does.
bool AddExcitation(CAcqSet& set, double rate);
// A bridge channel in mV/V with a ring of 2000 samples; `measured` as AddExcitation answered.
CChannel* AddBridge(CAcqSet& set, int32_t id, const char* name, double rate, bool measured);
// Up to `most` new samples of a channel of the set; none without the channel.
std::vector<double> ReadNew(const CAcqSet* set, int32_t channelId, int32_t most);

} // namespace livezero
