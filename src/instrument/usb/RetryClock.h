#pragma once
// The clock of the link's queues, which retry a full or empty queue until a time-out.
#include <chrono>
#include <cstdint>

namespace retryclock {

using Clock = std::chrono::steady_clock;

inline bool TimedOut(Clock::time_point start, uint32_t timeoutMs)
{
    return Clock::now() - start >= std::chrono::milliseconds(timeoutMs);
}

} // namespace retryclock
