#pragma once
// The clock of the link's queues, which wait for a full or empty queue to change until a
// time-out.
#include "platform/sys/sync/CEvent.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace retryclock {

using Clock = std::chrono::steady_clock;

inline bool TimedOut(Clock::time_point start, uint32_t timeoutMs)
{
    return Clock::now() - start >= std::chrono::milliseconds(timeoutMs);
}

// Waits for the other side's event for at most a short slice of what is left of the time-out;
// false once the time-out has passed (a time-out of 0 is one attempt).
inline bool WaitSlice(CEvent& event, Clock::time_point start, uint32_t timeoutMs)
{
    constexpr int64_t kSliceMs = 20;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (elapsed >= timeoutMs)
        return false;
    const int64_t left = static_cast<int64_t>(timeoutMs) - elapsed;
    WaitForSingleObject(event, static_cast<uint32_t>(std::min(left, kSliceMs)));
    return true;
}

} // namespace retryclock
