#pragma once
// An event: signalled or not. A wait on a manual-reset event leaves it signalled and lets
// every waiter through; a wait on an auto-reset event consumes the signal, so one waiter
// passes per SetEvent.
#include "platform/sys/sync/CSyncObject.h"

class CEvent : public CSyncObject {
public:
    // A named event that is already open keeps its state: the flags are then ignored.
    explicit CEvent(bool initiallySignaled = false, bool manualReset = false, std::string_view name = {});
    bool SetEvent();
    bool ResetEvent();
    bool Unlock() override { return true; }
};
