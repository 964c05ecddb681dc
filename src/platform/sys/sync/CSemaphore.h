#pragma once
// A counting semaphore: a wait takes one count, Unlock gives counts back up to the maximum.
#include "platform/sys/sync/CSyncObject.h"

class CSemaphore : public CSyncObject {
public:
    // Invalid when maximumCount < 1 or initialCount is outside [0, maximumCount].
    explicit CSemaphore(int32_t initialCount = 1, int32_t maximumCount = 1, std::string_view name = {});
    bool Unlock() override { return Unlock(1, nullptr); }
    // false, changing nothing, when the count would pass the maximum.
    bool Unlock(int32_t count, int32_t* previousCount);
};
