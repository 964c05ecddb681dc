/*
 * Keeps scaled time as an anchor, the seconds reached at the last change of speed, plus the real
 * time since then multiplied by the current speed. SetSpeed moves the anchor and ScaledSeconds
 * reads it under one lock, while the conversions of pauses and time-outs just load the atomic
 * speed.
 */
#include "platform/sys/CTimeScale.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

std::atomic<double> g_speed{1.0};

// The scaled seconds at the last change of speed, and when it was.
struct Anchor {
    std::mutex lock;
    Steady::time_point at = Steady::now();
    double seconds = 0.0;
};

Anchor& TheAnchor()
{
    static Anchor anchor;
    return anchor;
}

} // namespace

void CTimeScale::SetSpeed(double speed)
{
    Anchor& a = TheAnchor();
    std::lock_guard<std::mutex> held(a.lock);
    const Steady::time_point now = Steady::now();
    // Time since the last change is added at the old speed before the new one is stored: 2 s at
    // speed 10 add 20.
    a.seconds += std::chrono::duration<double>(now - a.at).count() * g_speed.load();
    a.at = now;
    // NaN, infinity and anything up to 1 become 1, so Real never divides by zero.
    g_speed.store(std::isfinite(speed) && speed > 1.0 ? speed : 1.0);
}

double CTimeScale::ScaledSeconds()
{
    Anchor& a = TheAnchor();
    std::lock_guard<std::mutex> held(a.lock);
    return a.seconds + std::chrono::duration<double>(Steady::now() - a.at).count() * g_speed.load();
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
    // At speed 10, 5000 ms gives max(500, 1000) = 1000 and 300 ms gives max(30, 300) = 300.
    return std::max(Real(ms), std::min(ms, kFloorMs));
}

void CTimeScale::Sleep(uint32_t ms)
{
    if (ms != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(Real(ms)));
}
