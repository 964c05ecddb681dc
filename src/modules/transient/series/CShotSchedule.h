#pragma once
// The clock of a shot series: when the next shot is due, which scheduled shots keep their
// trace, and the time to the next shot. Intervals are measured on the program clock's
// monotonic time, so setting the wall clock never brings a burst of shots or a long gap;
// the test start time (a wall time of the analysis) is placed on that time line at each
// start of the series.
#include "platform/core/datetime/COleDateTime.h"

#include <string>

struct TransientSettings;

class CShotSchedule {
public:
    static constexpr double kInvalid = -1.0e300;

    // A new run: the first due test says yes; no shot handed out or completed yet.
    void Reset(const COleDateTime& testStart);
    // The test start time moved (it was not known at the start).
    void SetTestStart(const COleDateTime& testStart);

    // The rules of the due test after the first-shot, running-shot and manual checks.
    bool IsDue(TransientSettings& settings) const;
    // A scheduled shot was handed out: whether it keeps its trace; the counter goes up.
    bool HandOutScheduled(const TransientSettings& settings);
    void CompleteScheduled();
    bool TakeFirstShot();
    int GetScheduledCount() const { return m_nScheduled; }

    // Monotonic seconds from now to the next shot by the rules (0 when it is due or the
    // previous shot has not ended); the maximum interval does not enter.
    double SecondsToNext(TransientSettings& settings) const;

    // Seconds from the start of one linear shot to the next: the recovery time counts from
    // the end of a shot's own work, so a shot of shotSeconds and its recovery can take longer
    // than the interval the rate asks for.
    static double LinearSpacing(TransientSettings& settings, double shotSeconds);
    // The last scheduled shot's own seconds, from its hand-out to its completion; missing
    // before one has ended.
    double GetLastShotSeconds() const;

    double GetLastCompleted() const { return m_dLastCompleted; }
    double GetLastScheduled() const { return m_dLastScheduled; }
    double GetTestStart() const { return m_dTestStart; }

private:
    double NextLogOffset(const TransientSettings& settings) const;

    int m_nScheduled = 0;
    bool m_bFirstShot = false;
    double m_dLastCompleted = kInvalid;
    double m_dLastScheduled = kInvalid;
    double m_dTestStart = kInvalid;
};
