#pragma once
// The one way the acquisition pages start the instrument: program the set, start it sending,
// and when that fails tell the operator in a box why (never only the log).
class CAcqSet;
class CDA_Mgr;

namespace acqstart {

// True when the instrument is sending the set's channels; otherwise the box has been shown.
bool StartOrTell(CDA_Mgr& da, CAcqSet* set);

} // namespace acqstart
