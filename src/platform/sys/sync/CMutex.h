#pragma once
// A mutex that its owner may take again (each Lock needs its Unlock), with timed waits and an
// optional name. The sample buffers rely on taking their own mutex twice on one thread.
#include "platform/sys/sync/CSyncObject.h"

class CMutex : public CSyncObject {
public:
    // A named mutex that is already open keeps its state: initiallyOwned is then ignored.
    explicit CMutex(bool initiallyOwned = false, std::string_view name = {});
    // Gives up one level of ownership; false when the calling thread does not own it.
    bool Unlock() override;
};
