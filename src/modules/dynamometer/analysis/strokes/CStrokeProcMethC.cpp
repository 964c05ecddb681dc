/*
 * Cuts an acceleration record into strokes that run from one accepted peak to the next.
 * LocateStrokes filters the samples and takes out their mean, FindStrokeIntervals picks the peaks
 * from m_Filtered, and AddIntegratedStroke goes back to m_Samples and integrates each piece twice
 * into positions. The steps share the work arrays and m_dDt, so the interval and the samples must
 * be in place before either helper is called.
 */
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethC.h"

#include "framework/CLogFile.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>
#include <cmath>
#include <vector>

CStrokeProcMethC::CStrokeProcMethC()
{
    m_strName = "MethodC";
}

CStrokeProcMethC::~CStrokeProcMethC()
{
    CStrokeProcMethC::Reset();
}

void CStrokeProcMethC::Reset()
{
    CBaseStrokeProc::Reset();
    FreeWorkCopies();
}

bool CStrokeProcMethC::LocateStrokes(const double* samples, int count, double dt)
{
    SetInterval(dt);
    Reset();
    if (!TakeSamples(samples, count))
        return true;
    Filter();
    // The sign change touches only the copy that is searched; the strokes are still integrated
    // from m_Samples with their own sign.
    if (m_bInvert)
        MultiplyValues(m_Filtered.data(), m_nCount, -1.0);
    RemoveMean(m_Filtered.data(), m_nCount);

    std::vector<int> peaks(kMaxPeaks);
    int found = 0;
    FindStrokeIntervals(peaks.data(), found);
    // Neighbouring strokes share the peak sample between them: peaks at 100 and 250 give start 100
    // and length 151, so sample 250 ends this stroke and begins the next. Fewer than two peaks
    // give no stroke.
    for (int k = 0; k + 1 < found; ++k)
        AddIntegratedStroke(peaks[static_cast<size_t>(k)],
                            peaks[static_cast<size_t>(k) + 1] - peaks[static_cast<size_t>(k)] + 1);
    return true;
}

// Walks the samples two at a time and judges the sign by pairs, so one stray sample of the other
// sign does not end a lobe. The caller's array must have room for kMaxPeaks entries.
void CStrokeProcMethC::FindStrokeIntervals(int* peaks, int& count)
{
    count = 0;
    const double* x = m_Filtered.data();
    const int n = m_nCount;
    if (!x || n <= 0)
        return;
    CLogFile& log = CLogFile::GetLogFile();
    const double r = 1.0 / m_dDt;
    const double mean = MeanOf(x, n);
    const double level = mean + 0.4 * (MaxOf(x, n) - mean);
    // The small addend keeps a product that lands just under a whole number from losing a point.
    // At 30 samples per second the window is 63 points, and the minimum widths below are 60 and
    // 31.
    const int window = static_cast<int>(std::trunc(2.1 * r + 1e-9));
    const double largestShare = 0.4;
    double largest = 0.0;  // the largest peak kept

    // The narrower width is tried only when the first pass kept no peak at all, whatever the
    // reason for the rejections.
    for (int pass = 0; pass < 2 && count == 0; ++pass) {
        const double seconds = pass == 0 ? 2.0 : 1.05;
        if (pass == 1)
            log.Print(LogLevel::Trace, "FindStrokeIntervals: Adjust 2.0 sec. to 1.05 sec min peak tol.\n");
        const int minWidth = static_cast<int>(std::trunc(seconds * r + 1e-9));
        int lastIndex = 0;
        double lastValue = 0.0;
        auto positive = [&](int i) { return x[i - 1] > 0.0 && x[i] > 0.0; };
        auto nonPositive = [&](int i) { return x[i - 1] <= 0.0 && x[i] <= 0.0; };
        int i = 0;
        while (i < n && count < kMaxPeaks) {
            // Skip the lobe the search stands in.
            i += 2;
            while (i < n && positive(i))
                i += 2;
            i += 2;
            while (i < n && !positive(i))
                i += 2;
            if (i >= n)
                break;
            const int rise = i;
            // A lobe still open when the samples run out is dropped, because its width and its
            // largest sample are not yet known.
            while (i < n && !nonPositive(i))
                i += 2;
            if (i >= n)
                break;
            const int fall = i;
            const int number = count + 1;
            // The width must exceed the minimum. As rise and fall lie an even number of samples
            // apart, a minimum of 60 lets 62 through but not 60.
            if (fall - rise > minWidth) {
                int candidate = rise;
                for (int k = rise; k <= fall; ++k) {
                    if (x[k] >= x[candidate])
                        candidate = k;
                }
                const double value = x[candidate];
                lastIndex = candidate;
                lastValue = value;
                const int lo = std::max(candidate - window, 0);
                const int hi = std::min(candidate + window, n - 1);
                bool largestAround = true;
                for (int k = lo; k <= hi && largestAround; ++k)
                    largestAround = k == candidate || x[k] < value;
                if (value <= level) {
                    log.Print(LogLevel::Trace, "Peak-%d @[%d] (%f) < tolerable peak limit of %f\n", number, candidate, value, level);
                } else if (!largestAround) {
                    log.Print(LogLevel::Trace, "Peak-%d @[%d] (%f) was not max value within +- %d points\n", number, candidate,
                              value, window);
                } else if (count > 0 && value <= largestShare * largest) {
                    log.Print(LogLevel::Trace, "Peak-%d @[%d] (%f) less than %.2f pct of Max Peak\n", number, candidate, value,
                              largestShare);
                } else {
                    peaks[count++] = candidate;
                    // The share test looks back only: a small peak kept early stays when a larger
                    // one follows, while later peaks are measured against the larger one.
                    largest = count == 1 ? value : std::max(largest, value);
                }
            } else {
                log.Print(LogLevel::Trace, "Peak-%d @[%d] (%f) width = interval [%d] < min allowable width [%d]\n", number,
                          lastIndex, lastValue, fall - rise, minWidth);
            }
            i = fall + 1;
        }
    }
}

void CStrokeProcMethC::AddIntegratedStroke(int start, int length)
{
    if (start < 0 || length < 2 || start + length > m_nCount)
        return;
    SetStrokeAccel(m_Samples.data() + start, length);
    SetStrokeVelocity(m_StrokeAccel.data(), length);
    // Taking out the mean before each integration makes the running sum end at zero. With dt 1,
    // accelerations 1, 2, 3 become -1, 0, 1 and integrate to -1, -1, 0, so no steady offset grows
    // into a drift of the position.
    RemoveMean(m_StrokeVelocity.data(), length);
    IntegrateInPlace(m_StrokeVelocity.data(), length, m_dDt);
    RemoveMean(m_StrokeVelocity.data(), length);
    SetStrokePosition(m_StrokeVelocity.data(), length);
    IntegrateInPlace(m_StrokePosition.data(), length, m_dDt);
    CStrokeInfo* stroke = AddStroke(start, length);
    stroke->SetPosition(m_StrokePosition.data(), length);
    stroke->RemoveOffset();
}
