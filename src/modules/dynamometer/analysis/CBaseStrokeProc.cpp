/*
 * Holds the parts that the stroke-finding methods share: sample storage, filtering, trial
 * integration and the list of strokes found. Create picks the method, SetInterval and TakeSamples
 * load the record, and a method's LocateStrokes can then use Filter and AddClosedStroke.
 * IntegrateCandidate leaves its results in work arrays that the next trial overwrites, so
 * AddClosedStroke copies the position into the stroke it adds. The sample interval must be set
 * before anything that integrates or turns time into samples.
 */
#include "modules/dynamometer/analysis/CBaseStrokeProc.h"

#include "framework/NumericArrays.h"
#include "modules/dynamometer/analysis/CStrokeProcMethB.h"
#include "modules/dynamometer/analysis/CStrokeProcMethC.h"
#include "modules/dynamometer/analysis/CStrokeProcMethD.h"
#include "modules/dynamometer/analysis/StrokeArrays.h"

#include <algorithm>
#include <cmath>

namespace {

// The low-pass kernel: c0 weighs the sample, cj the two samples j apart.
constexpr double kLowPassKernel[CBaseStrokeProc::kLowPassTaps] = {
    0.025983, 0.025727, 0.024975, 0.023767, 0.022154, 0.020213, 0.018031, 0.015708,
    0.013328, 0.010995, 0.008781, 0.006754, 0.004968, 0.003451, 0.00351,
};

// Truncation of a ratio that should be whole, safe against 1 / (1 / 30) coming out a hair
// below 30.
int Whole(double x)
{
    // The small addition lifts 29.9999999999 to 30 before truncation, while 29.9 still gives 29.
    return static_cast<int>(std::trunc(x + 1e-9));
}

// An odd width from 1 to n (n > 0).
int OddWidth(int w, int n)
{
    // A window needs an odd width to have a middle sample. Width 8 in 20 samples becomes 9; width
    // 9 in 6 samples is cut to 5, as 6 is even.
    if (w % 2 == 0)
        ++w;
    if (w > n)
        w = n % 2 ? n : n - 1;
    return std::max(w, 1);
}

} // namespace

CBaseStrokeProc::CBaseStrokeProc() = default;

CBaseStrokeProc::~CBaseStrokeProc()
{
    CBaseStrokeProc::Reset();
}

std::unique_ptr<CBaseStrokeProc> CBaseStrokeProc::Create(const std::string& method)
{
    if (method == "MethodB")
        return std::make_unique<CStrokeProcMethB>();
    if (method == "MethodD")
        return std::make_unique<CStrokeProcMethD>();
    // Any name other than MethodB and MethodD, an empty one included, gets method C.
    return std::make_unique<CStrokeProcMethC>();
}

bool CBaseStrokeProc::LocateStrokes(const double* /*samples*/, int /*count*/, double /*dt*/)
{
    // The base version succeeds without adding a stroke; finding them is left to the derived
    // methods.
    return true;
}

void CBaseStrokeProc::Reset()
{
    FreeFiltered();
    FreeSamples();
    FreeStrokes();
}

double CBaseStrokeProc::GetAverageSpm() const
{
    if (m_Strokes.empty())
        return 0.0;
    double sum = 0.0;
    for (const auto& stroke : m_Strokes)
        sum += (stroke->GetLast() - stroke->GetFirst()) * m_dDt;
    // The durations are averaged, not the rates: strokes of 5 s and 7 s average 6 s, which gives
    // 10 strokes per minute. A mean of zero or less gives 0 instead of a division by zero.
    const double mean = sum / static_cast<double>(m_Strokes.size());
    return mean > 0.0 ? 60.0 / mean : 0.0;
}

void CBaseStrokeProc::Filter()
{
    // The extra cell keeps the array from being empty even when there are no samples.
    m_Filtered.assign(static_cast<size_t>(m_nCount) + 1, 0.0);
    if (m_nCount <= 0)
        return;
    if (m_strFilterType == kMovingAvg)
        MovingAverage(m_Samples.data(), m_nCount, GetFilterWidth(), m_Filtered.data());
    else
        SymmetricFilter(m_Samples.data(), m_nCount, kLowPassKernel, kLowPassTaps, m_Filtered.data());
}

void CBaseStrokeProc::FreeFiltered()
{
    m_Filtered.clear();
    m_Filtered.shrink_to_fit();
}

CStrokeInfo* CBaseStrokeProc::AddStroke(int first, int count)
{
    m_Strokes.push_back(std::make_unique<CStrokeInfo>(first, count));
    return m_Strokes.back().get();
}

void CBaseStrokeProc::FreeStrokes()
{
    m_Strokes.clear();
}

int CBaseStrokeProc::GetFilterWidth() const
{
    if (m_strFilterType != kMovingAvg)
        return kLowPassWidth;
    // The width is a time span turned into samples: 0.2 s at 1/30 s is 6, made odd as 7. With no
    // samples loaded yet there is no record length to limit it.
    int w = Whole(m_dFraction / m_dDt);
    if (w % 2 == 0)
        ++w;
    return m_nCount > 0 ? OddWidth(w, m_nCount) : std::max(w, 1);
}

void CBaseStrokeProc::MovingAverage(const double* x, int n, int w, double* y)
{
    if (n <= 0)
        return;
    ::MovingAverage(x, n, OddWidth(w, n), y);
}

void CBaseStrokeProc::SymmetricFilter(const double* x, int n, const double* c, int m, double* y)
{
    // Near the ends the missing neighbour is replaced by its mirror on the other side. At i = 0
    // and j = 3 both neighbours are sample 3; at the last sample of 100, i = 99, both are sample
    // 96.
    for (int i = 0; i < n; ++i) {
        double sum = c[0] * x[i];
        for (int j = 1; j < m; ++j) {
            int a = i - j < 0 ? i + j : i - j;
            int b = i + j >= n ? i - j : i + j;
            // Only a record shorter than the kernel reaches past a mirror.
            a = std::clamp(a, 0, n - 1);
            b = std::clamp(b, 0, n - 1);
            sum += c[j] * (x[a] + x[b]);
        }
        y[i] = sum;
    }
}

void CBaseStrokeProc::SetStrokeAccel(const double* source, int length)
{
    m_StrokeAccel.assign(source, source + length);
}

void CBaseStrokeProc::SetStrokeVelocity(const double* source, int length)
{
    m_StrokeVelocity.assign(source, source + length);
}

void CBaseStrokeProc::SetStrokePosition(const double* source, int length)
{
    m_StrokePosition.assign(source, source + length);
}

void CBaseStrokeProc::FreeSamples()
{
    m_Samples.clear();
    m_Samples.shrink_to_fit();
    m_nCount = 0;
}

CStrokeInfo* CBaseStrokeProc::GetStroke(int index) const
{
    // An index outside the list gives null, so callers can probe without checking the count first.
    // The stroke stays owned by the list.
    return index >= 0 && index < GetStrokeCount() ? m_Strokes[static_cast<size_t>(index)].get() : nullptr;
}

void CBaseStrokeProc::SetInterval(double dt)
{
    // An interval of zero or less falls back to 1/30 s, which keeps later divisions by m_dDt
    // valid. The whole rate is at least 1: an interval of 2 s would otherwise truncate to 0.
    m_dDt = dt > 0.0 ? dt : 1.0 / 30.0;
    m_nSamplesPerSecond = std::max(Whole(1.0 / m_dDt), 1);
}

bool CBaseStrokeProc::TakeSamples(const double* samples, int count)
{
    // A refused record leaves the samples of the previous one in place.
    if (!samples || count < kMinSamples)
        return false;
    m_Samples.assign(samples, samples + count);
    m_nCount = count;
    // The whole record counts as usable to begin with; AddClosedStroke accepts only starts below
    // this limit.
    m_nUsableCount = count;
    // A stopped unit or a dead accelerometer: nothing to cut into strokes.
    return MaxOf(samples, count) > MinOf(samples, count);
}

void CBaseStrokeProc::FreeWorkCopies()
{
    m_StrokeAccel.clear();
    m_StrokeVelocity.clear();
    m_StrokePosition.clear();
}

// Integrates a stretch of acceleration twice and returns how far the position at its end lies from
// that at its start. A stretch that covers exactly one closed stroke gives about zero. The mean is
// taken out first, as a constant offset would grow into a steady slope in velocity. The caller
// must make sure the stretch lies within the samples.
double CBaseStrokeProc::IntegrateCandidate(int start, int length)
{
    SetStrokeAccel(m_Samples.data() + start, length);
    SetStrokeVelocity(m_StrokeAccel.data(), length);
    RemoveMean(m_StrokeVelocity.data(), length);
    IntegrateInPlace(m_StrokeVelocity.data(), length, m_dDt);
    SetStrokePosition(m_StrokeVelocity.data(), length);
    IntegrateInPlace(m_StrokePosition.data(), length, m_dDt);
    return m_StrokePosition[static_cast<size_t>(length) - 1] - m_StrokePosition[0];
}

// Shifts the start one sample at a time, with the length fixed, until the closing error changes
// sign, then adds the stroke at the better of the two starts. The search moves back for a negative
// error and forward for a positive one. It returns false when it runs out of the record, and start
// changes only on success.
bool CBaseStrokeProc::AddClosedStroke(int& start, int length, bool keepZero)
{
    auto fits = [&](int n) { return n >= 0 && n < m_nUsableCount && length > 1 && n + length <= m_nCount; };
    int n = start;
    if (!fits(n))
        return false;
    const double c0 = IntegrateCandidate(n, length);
    // An exact zero at the first start ends the call with false; keepZero decides whether that
    // stretch is recorded as a stroke.
    if (c0 == 0.0) {
        if (keepZero) {
            AddStroke(n, length)->SetPosition(m_StrokePosition.data(), length);
            m_Strokes.back()->RemoveDrift();
        }
        return false;
    }
    const int d = c0 < 0.0 ? -1 : 1;
    double q = c0;
    for (;;) {
        n += d;
        if (!fits(n))
            return false;
        const double c = IntegrateCandidate(n, length);
        if (d < 0 && c > 0.0) {
            // The start with the smaller error wins. With -0.5 at the previous start and 0.8 here,
            // the step back is undone; with -0.8 and 0.5 the new start stays, as it does on a tie.
            if (std::fabs(q) < c)
                n += 1;
            break;
        }
        if (d > 0 && c < 0.0) {
            if (std::fabs(c) > q)
                n -= 1;
            break;
        }
        q = c;
    }
    // The work arrays hold the last start tried, which may not be the one chosen, so the chosen
    // start is integrated again before its position is copied.
    IntegrateCandidate(n, length);
    CStrokeInfo* stroke = AddStroke(n, length);
    stroke->SetPosition(m_StrokePosition.data(), length);
    stroke->RemoveDrift();
    start = n;
    return true;
}
