#include "platform/sys/CProgramClock.h"

#include "platform/sys/sync/CSyncObject.h"
#include "platform/sys/CTimeScale.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
    std::mutex lock;
    bool stepped = false;
    // Stepped clock.
    double steppedWall = 0.0;  // days
    double steppedMono = 0.0;  // s
    // Scaled clock: times measured from the moment the speed last changed. Once it has run at
    // another speed than 1 it stays on its anchors: going back to the system's wall time would
    // step the clock back by all it ran ahead.
    double speed = 1.0;
    bool scaled = false;
    Steady::time_point anchorSteady = Steady::now();
    double anchorWall = COleDateTime::GetCurrentTime().GetValue();
    double anchorMono = std::chrono::duration<double>(anchorSteady.time_since_epoch()).count();
};

ClockState& State()
{
    static ClockState state;
    return state;
}

// Re-anchors when the speed changed, so neither clock jumps with it.
void Reanchor(ClockState& s, Steady::time_point now)
{
    const double speed = CTimeScale::GetSpeed();
    if (speed == s.speed)
        return;
    const double elapsed = std::chrono::duration<double>(now - s.anchorSteady).count() * s.speed;
    s.anchorMono += elapsed;
    s.anchorWall += elapsed / 86400.0;
    s.anchorSteady = now;
    s.speed = speed;
    s.scaled = true;
}

} // namespace

COleDateTime CProgramClock::Now()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    if (s.stepped)
        return COleDateTime(s.steppedWall);
    if (CTimeScale::GetSpeed() == 1.0 && s.speed == 1.0 && !s.scaled)
        return COleDateTime::GetCurrentTime();
    const Steady::time_point now = Steady::now();
    Reanchor(s, now);
    return COleDateTime(s.anchorWall + std::chrono::duration<double>(now - s.anchorSteady).count() * s.speed / 86400.0);
}

double CProgramClock::Monotonic()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    if (s.stepped)
        return s.steppedMono;
    const Steady::time_point now = Steady::now();
    Reanchor(s, now);
    return s.anchorMono + std::chrono::duration<double>(now - s.anchorSteady).count() * s.speed;
}

CTime CProgramClock::NowTime()
{
    std::tm fields{};
    if (!Now().GetAsTm(fields))
        return CTime::GetCurrentTime();
    fields.tm_isdst = -1;
    return CTime(static_cast<int64_t>(std::mktime(&fields)));
}

bool CProgramClock::Wait(CSyncObject& object, uint32_t ms)
{
    if (IsStepped())
        return object.Lock(0);
    return object.Lock(CTimeScale::Real(ms));
}

void CProgramClock::Sleep(uint32_t ms)
{
    if (!IsStepped())
        CTimeScale::Sleep(ms);
}

void CProgramClock::SetStepped(const COleDateTime& start)
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    s.stepped = true;
    s.steppedWall = start.GetValue();
    s.steppedMono = 0.0;
}

void CProgramClock::Advance(double seconds)
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    if (seconds <= 0.0)
        return;
    s.steppedWall += seconds / 86400.0;
    s.steppedMono += seconds;
}

void CProgramClock::SetRunning()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    s.stepped = false;
}

bool CProgramClock::IsStepped()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> held(s.lock);
    return s.stepped;
}
