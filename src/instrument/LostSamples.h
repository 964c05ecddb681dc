#pragma once
// The samples a recording lost: those the driver's data path dropped since the acquisition
// started (the USB model counts the words its raw ring and the link's acquisition ring could
// not take; the serial models lose none unseen) and those the recorded set's own fixed or
// growing buffers could not store. A ring (a live display's buffer, the driver's device set)
// lets go of unread samples by design and does not count, unless the recording reads its
// samples through it: then what the ring dropped before it was read is lost too.
#include <cstdint>

class CAcqSet;
class CDA_Mgr;

namespace lostsamples {

// Counts the samples; when there are any, the set's description says how many (so the test
// saved with it does) and the log too, with what was recorded. `path`, when given, is the set
// of rings the recording was read from: of each of its channels that the recorded set also
// holds, the buffer it is read through counts (the engineering ring of a channel in
// engineering units, else the signal ring).
int64_t Record(const CDA_Mgr& da, CAcqSet& recorded, const char* what, const CAcqSet* path = nullptr);

} // namespace lostsamples
