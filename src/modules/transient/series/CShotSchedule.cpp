/*
 * Keeps the last hand-out, the last completion and the test start as seconds on the monotonic
 * clock, and compares them with now. A run begins with Reset, after which TakeFirstShot lets one
 * shot through; IsDue stays false until CompleteScheduled has stamped a completion. From then on
 * HandOutScheduled and CompleteScheduled mark the start and end of scheduled shots, and IsDue and
 * SecondsToNext work from those marks.
 */
#include "modules/transient/series/CShotSchedule.h"

#include "modules/transient/analysis/TransientSettings.h"
#include "platform/sys/CProgramClock.h"

#include <algorithm>
#include <cmath>

namespace {

bool Valid(double t)
{
    return t != CShotSchedule::kInvalid;
}

// now >= t + span, false for an invalid t.
bool Reached(double now, double t, double span)
{
    return Valid(t) && now >= t + span;
}

} // namespace

void CShotSchedule::Reset(const COleDateTime& testStart)
{
    m_nScheduled = 0;
    m_bFirstShot = true;
    m_dLastCompleted = m_dLastScheduled = kInvalid;
    SetTestStart(testStart);
}

void CShotSchedule::SetTestStart(const COleDateTime& testStart)
{
    if (testStart.GetStatus() != COleDateTime::valid) {
        m_dTestStart = kInvalid;
        return;
    }
    // The wall clock is read only here, to get the test's age: 600 s old at monotonic 1000 gives
    // 400. The result may be negative, which is still a valid time.
    const double since = (CProgramClock::Now() - testStart).GetTotalSeconds();
    m_dTestStart = CProgramClock::Monotonic() - since;
}

bool CShotSchedule::TakeFirstShot()
{
    const bool first = m_bFirstShot;
    m_bFirstShot = false;
    return first;
}

double CShotSchedule::NextLogOffset(const TransientSettings& settings) const
{
    // Each log step multiplies the elapsed whole minutes, at least 1, by 10^(1/logRate). With
    // logRate 10 and the last shot 6030 s after the start, 100 minutes times 1.2589 gives 7553 s
    // after the test start.
    const double growth = std::pow(10.0, 1.0 / std::max(settings.logRate, TransientSettings::kMinLogRate));
    double minutes = std::floor((m_dLastScheduled - m_dTestStart) / 60.0);
    if (minutes < 1.0)
        minutes = 1.0;
    return std::trunc(minutes * growth * 60.0);
}

bool CShotSchedule::IsDue(TransientSettings& settings) const
{
    const double now = CProgramClock::Monotonic();
    if (settings.scheduleType == 0) {
        const double interval = settings.GetLinearInterval() * 86400.0;
        return Reached(now, m_dLastCompleted, std::trunc(settings.recoverTime)) &&
               Reached(now, m_dLastScheduled, interval);
    }
    // With an invalid test start or hand-out time this is false, which leaves the maximum interval
    // alone to bring the next shot.
    const bool spaced = Reached(now, m_dLastCompleted, std::trunc(settings.deltaMin)) && Valid(m_dLastScheduled) &&
                        Reached(now, m_dTestStart, NextLogOffset(settings));
    return spaced || Reached(now, m_dLastCompleted, std::trunc(settings.deltaMax * 3600.0));
}

bool CShotSchedule::HandOutScheduled(const TransientSettings& settings)
{
    // Tested before the counter goes up, so the first shot is kept: an interval of 3 keeps shots
    // 0, 3 and 6, and zero or less keeps all.
    const bool keep = settings.saveInterval <= 0 || m_nScheduled % settings.saveInterval == 0;
    m_dLastScheduled = CProgramClock::Monotonic();
    ++m_nScheduled;
    return keep;
}

void CShotSchedule::CompleteScheduled()
{
    m_dLastCompleted = CProgramClock::Monotonic();
}

double CShotSchedule::SecondsToNext(TransientSettings& settings) const
{
    if (!Valid(m_dLastCompleted))
        return 0.0;
    double next = 0.0;
    if (settings.scheduleType == 0) {
        next = std::max(m_dLastCompleted + std::trunc(settings.recoverTime),
                        m_dLastScheduled + settings.GetLinearInterval() * 86400.0);
    } else {
        next = m_dLastCompleted + std::trunc(settings.deltaMin);
        if (Valid(m_dTestStart) && Valid(m_dLastScheduled))
            next = std::max(next, m_dTestStart + NextLogOffset(settings));
    }
    return std::max(next - CProgramClock::Monotonic(), 0.0);
}

double CShotSchedule::LinearSpacing(TransientSettings& settings, double shotSeconds)
{
    return std::max(settings.GetLinearInterval() * 86400.0, std::max(shotSeconds, 0.0) + std::trunc(settings.recoverTime));
}

double CShotSchedule::GetLastShotSeconds() const
{
    // A completion older than the hand-out belongs to the previous shot: the latest one is still
    // running.
    if (!Valid(m_dLastScheduled) || !Valid(m_dLastCompleted) || m_dLastCompleted < m_dLastScheduled)
        return kMissingValue;
    return m_dLastCompleted - m_dLastScheduled;
}
