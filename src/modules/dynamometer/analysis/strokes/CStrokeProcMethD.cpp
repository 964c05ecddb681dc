/*
 * Finds strokes by the levels at which the filtered acceleration spends its time. LocateStrokes
 * first bins the raw samples to see which outer levels are sparse, narrows the range of the
 * filtered samples accordingly, and bins those again. The edges and the middle bin of that second
 * histogram are the thresholds FindStrokeStart and FindStrokeEnd use, so neither may be called
 * before it is built. Each stroke then runs from one fall to the next and goes through the closure
 * search.
 */
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethD.h"

#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>
#include <cmath>

CStrokeProcMethD::CStrokeProcMethD()
{
    m_strName = "MethodD";
}

CStrokeProcMethD::~CStrokeProcMethD()
{
    CStrokeProcMethD::Reset();
}

void CStrokeProcMethD::Reset()
{
    CBaseStrokeProc::Reset();
    FreeWorkCopies();
}

int CStrokeProcMethD::RunLength() const
{
    // At 30 samples per second a tenth of a second is 3 samples, so the floor of 4 applies; at 60
    // it is 6.
    return std::max(m_nSamplesPerSecond / 10, 4);
}

bool CStrokeProcMethD::LocateStrokes(const double* samples, int count, double dt)
{
    Reset();
    SetInterval(dt);
    if (!TakeSamples(samples, count))
        return true;
    Filter();
    double* x = m_Filtered.data();
    RemoveMean(x, m_nCount);
    m_dMeanLevel = MeanOf(x, m_nCount);

    double hi = MaxOf(x, m_nCount);
    double lo = MinOf(x, m_nCount);
    const double rawMax = MaxOf(m_Samples.data(), m_nCount);
    const double rawMin = MinOf(m_Samples.data(), m_nCount);
    const double rawRange = rawMax - rawMin;

    // Outer levels that hold few samples are spikes: leave them out of the search range.
    BuildHistogram(m_Samples.data(), m_nCount, kBins, rawMax, rawMin);
    int total = 0;
    for (int b = 0; b < kBins; ++b)
        total += m_BinCounts[static_cast<size_t>(b)];
    // A bin is sparse at a tenth of the average count or less: with 700 samples counted in seven
    // bins the average is 100 and the limit 10.
    const double sparse = 0.1 * (static_cast<double>(total) / kBins);
    int lowBin = -1, highBin = -1;
    // Keeps the sparse bin nearest the middle on each side, even if a bin further out is well
    // filled. Bin 3 is not tested, so the two cuts cannot meet.
    for (int b = 0; b <= 2; ++b) {
        if (m_BinCounts[static_cast<size_t>(b)] <= sparse)
            lowBin = b;
    }
    for (int b = 6; b >= 4; --b) {
        if (m_BinCounts[static_cast<size_t>(b)] <= sparse)
            highBin = b;
    }
    // Cuts 80 % of the share of the raw range that lies beyond the bin's inner edge. With only bin
    // 6 sparse that share is 1/7, so hi drops by about 11 % of the filtered range.
    if (highBin >= 0)
        hi -= (hi - lo) * ((rawMax - GetBinLow(highBin)) / rawRange * 0.8);
    if (lowBin >= 0)
        lo += (hi - lo) * ((GetBinHigh(lowBin) - rawMin) / rawRange * 0.8);
    // Written as a negation so that NaN also ends here: a flat record has a raw range of 0, and
    // the divisions above then give 0/0.
    if (!(hi > lo))
        return true;

    // Overwrites the raw histogram; from here on the bin getters answer for the filtered levels.
    BuildHistogram(x, m_nCount, kBins, hi, lo);
    m_nMiddleBin = 1;
    // The emptiest inner bin is the level the signal passes through fastest. On a tie the lower
    // bin stays.
    for (int b = 2; b <= 5; ++b) {
        if (m_BinCounts[static_cast<size_t>(b)] < m_BinCounts[static_cast<size_t>(m_nMiddleBin)])
            m_nMiddleBin = b;
    }

    const int half = GetFilterWidth() / 2;
    m_nUsableCount = m_nCount - half;
    int s = 0, e1 = 0, e2 = 0;
    if (!FindStrokeStart(x, m_nUsableCount, half, s) || !FindStrokeEnd(x, m_nUsableCount, s, e1))
        return true;
    int failures = 0;
    // Each stroke starts at the previous fall and includes both falls. The closure search moves
    // only the local start, so e1 advances to the unmoved fall even after a failure.
    while (FindStrokeStart(x, m_nUsableCount, e1, s) && FindStrokeEnd(x, m_nUsableCount, s, e2)) {
        int start = e1;
        if (AddCheckedStroke(start, e2 - e1 + 1))
            failures = 0;
        else if (++failures > kMaxFailures)
            break;
        e1 = e2;
    }
    return true;
}

void CStrokeProcMethD::BuildHistogram(const double* values, int count, int bins, double hi, double lo)
{
    m_BinCounts.fill(0);
    // The upper limit leaves room for the closing edge, since n bins need n + 1 entries in
    // m_BinEdges.
    m_nBins = std::clamp(bins, 1, kMaxBins - 1);
    m_dBinWidth = (hi - lo) / m_nBins;
    for (int i = 0; i <= m_nBins; ++i)
        m_BinEdges[static_cast<size_t>(i)] = lo + i * m_dBinWidth;
    if (!(m_dBinWidth > 0.0))
        return;
    for (int i = 0; i < count; ++i) {
        // Truncation toward zero: values up to one width below lo land in bin 0.
        const double j = std::trunc((values[i] - lo) / m_dBinWidth);
        // A value equal to hi gives j == m_nBins and is not counted, so the bins can add up to
        // less than count. NaN fails both tests.
        if (j >= 0.0 && j < m_nBins)
            ++m_BinCounts[static_cast<size_t>(j)];
    }
}

double CStrokeProcMethD::GetBinLow(int bin) const
{
    return bin >= 0 && bin < m_nBins ? m_BinEdges[static_cast<size_t>(bin)] : 0.0;
}

double CStrokeProcMethD::GetBinHigh(int bin) const
{
    return bin >= 0 && bin < m_nBins ? m_BinEdges[static_cast<size_t>(bin) + 1] : 0.0;
}

double CStrokeProcMethD::GetBinMid(int bin) const
{
    return bin >= 0 && bin < m_nBins ? (GetBinLow(bin) + GetBinHigh(bin)) / 2.0 : 0.0;
}

int CStrokeProcMethD::GetBinCount(int bin) const
{
    return bin >= 0 && bin < m_nBins ? m_BinCounts[static_cast<size_t>(bin)] : 0;
}

int CStrokeProcMethD::CountRunInBin(const double* x, int limit, int from, int bin) const
{
    const double low = GetBinLow(bin), high = GetBinHigh(bin);
    int n = 0;
    for (int i = std::max(from, 0); i < limit && x[i] >= low && x[i] <= high; ++i)
        ++n;
    return n;
}

bool CStrokeProcMethD::FindStrokeStart(const double* x, int count, int from, int& start) const
{
    return FindRunAbove(x, count, from, RunLength(), GetBinLow(m_nBins - 1), start);
}

bool CStrokeProcMethD::FindStrokeEnd(const double* x, int count, int from, int& end) const
{
    const int run = RunLength();
    int a = -1, b = -1;
    // Here a is where the signal settles at the bottom and b where it first drops below the middle
    // bin's top. That top lies above bin 0's, so b is never later than a.
    if (!FindRunBelow(x, count, from, run, GetBinHigh(0), a) ||
        !FindRunBelow(x, count, from, run, GetBinHigh(m_nMiddleBin), b))
        return false;
    // The last of the longest stretches inside the middle bin before the bottom is reached.
    int best = b;
    int len = CountRunInBin(x, a, b, m_nMiddleBin);
    if (len != 0) {
        int bestLen = len;
        // The extra 1 steps over the sample that ended the stretch. If b is 100 and five samples
        // are inside, the next count starts at 106; a count of zero there ends the search.
        int p = b + len + 1;
        while (len > 0) {
            len = CountRunInBin(x, a, p, m_nMiddleBin);
            if (len > 3 && len >= bestLen) {
                bestLen = len;
                best = p;
            }
            p += len + 1;
        }
    }
    return FindRunBelow(x, count, best, 1, GetBinMid(m_nMiddleBin), end, true);
}

bool CStrokeProcMethD::AddCheckedStroke(int& start, int length)
{
    return AddClosedStroke(start, length, false);
}
