#include "platform/sys/CTimeScale.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {
std::atomic<double> g_speed{1.0};
}

void CTimeScale::SetSpeed(double speed)
{
    g_speed.store(std::isfinite(speed) && speed > 1.0 ? speed : 1.0);
}

double CTimeScale::GetSpeed() { return g_speed.load(); }

uint32_t CTimeScale::Real(uint32_t ms)
{
    if (ms == 0 || ms == 0xFFFFFFFFu)
        return ms;
    const double real = std::ceil(static_cast<double>(ms) / g_speed.load());
    return real < 1.0 ? 1u : static_cast<uint32_t>(real);
}

uint32_t CTimeScale::Timeout(uint32_t ms)
{
    constexpr uint32_t kFloorMs = 1000;
    if (ms == 0 || ms == 0xFFFFFFFFu)
        return ms;
    return std::max(Real(ms), std::min(ms, kFloorMs));
}

void CTimeScale::Sleep(uint32_t ms)
{
    if (ms != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Real(ms)));
}
