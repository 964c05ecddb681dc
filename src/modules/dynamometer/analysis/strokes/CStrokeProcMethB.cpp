/*
 * Finds strokes as runs of the smoothed samples below and above their mean, then passes each start
 * and length to the closure search, which works on the unfiltered samples. The interval must be
 * set before the searches, since run lengths depend on the sample rate, and filtering must precede
 * them too.
 */
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethB.h"

#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>

CStrokeProcMethB::CStrokeProcMethB()
{
    m_strName = "MethodB";
}

CStrokeProcMethB::~CStrokeProcMethB()
{
    CStrokeProcMethB::Reset();
}

void CStrokeProcMethB::Reset()
{
    CBaseStrokeProc::Reset();
    FreeWorkCopies();
}

int CStrokeProcMethB::RunLength() const
{
    // At 30 samples per second 30 / 10 = 3 is raised to 4; at 100 it is 10.
    return std::max(m_nSamplesPerSecond / 10, 4);
}

int CStrokeProcMethB::HoldLength() const
{
    return m_nSamplesPerSecond * 2 / 3;
}

bool CStrokeProcMethB::LocateStrokes(const double* samples, int count, double dt)
{
    Reset();
    SetInterval(dt);
    if (!TakeSamples(samples, count))
        return true;
    Filter();
    RemoveMean(m_Filtered.data(), m_nCount);
    m_dMeanLevel = MeanOf(m_Filtered.data(), m_nCount);

    int out = 0;
    if (!FindFirstCrossing(out))
        return true;
    int s = 0, f1 = 0, f2 = 0;
    while (FindStrokeStart(out, s) && FindStrokeBounds(s, f1, f2)) {
        // The length is one period between two downward crossings, ends included: 40 and 139 give
        // 100. The stroke itself starts at the peak s, which the closure search may shift.
        AddCheckedStroke(s, f2 - f1 + 1);
        if (f1 <= out)
            break;  // no progress: the record gives nothing more
        // The next search resumes at the first crossing, not the second, so the following stroke's
        // peak is still ahead.
        out = f1;
    }
    return true;
}

bool CStrokeProcMethB::FindFirstCrossing(int& out) const
{
    const double* x = m_Filtered.data();
    int p = -1;
    if (!FindRunBelow(x, m_nCount, 0, RunLength(), m_dMeanLevel, p))
        return false;
    FindRunAbove(x, m_nCount, p, HoldLength(), m_dMeanLevel, out);
    return true;
}

bool CStrokeProcMethB::FindStrokeStart(int from, int& start) const
{
    const double* x = m_Filtered.data();
    int u = -1, v = -1;
    if (!FindRunAbove(x, m_nCount, from, HoldLength(), m_dMeanLevel, u) ||
        !FindRunBelow(x, m_nCount, u, RunLength(), m_dMeanLevel, v))
        return false;
    // IndexOfMax counts from u, hence the added u; the peak is sought up to and including the drop
    // at v.
    start = u + IndexOfMax(x + u, v - u + 1);
    return true;
}

bool CStrokeProcMethB::FindStrokeBounds(int from, int& f1, int& f2) const
{
    const double* x = m_Filtered.data();
    const int hold = HoldLength();
    int u = -1, v = -1, w = -1;
    // Each search starts where the previous one ended, and the last skips the samples already
    // known to be above the mean.
    if (!FindRunBelow(x, m_nCount, from, RunLength(), m_dMeanLevel, u, true) ||
        !FindRunAbove(x, m_nCount, u, hold, m_dMeanLevel, v) ||
        !FindRunBelow(x, m_nCount, v + hold, RunLength(), m_dMeanLevel, w, true))
        return false;
    f1 = u;
    f2 = w;
    return f1 > 0 && f2 > 0;
}

bool CStrokeProcMethB::AddCheckedStroke(int& start, int length)
{
    return AddClosedStroke(start, length, true);
}
