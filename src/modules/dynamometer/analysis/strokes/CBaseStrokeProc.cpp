#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"

#include "framework/NumericArrays.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethB.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethC.h"
#include "modules/dynamometer/analysis/strokes/CStrokeProcMethD.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    return static_cast<int>(std::trunc(x + 1e-9));
}

// An odd width from 1 to n (n > 0).
int OddWidth(int w, int n)
{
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
    return std::make_unique<CStrokeProcMethC>();
}

bool CBaseStrokeProc::LocateStrokes(const double* /*samples*/, int /*count*/, double /*dt*/)
{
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
    const double mean = sum / static_cast<double>(m_Strokes.size());
    return mean > 0.0 ? 60.0 / mean : 0.0;
}

void CBaseStrokeProc::Filter()
{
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
    m_SumA.clear();
    m_SumA.shrink_to_fit();
    m_SumIA.clear();
    m_SumIA.shrink_to_fit();
}

CStrokeInfo* CBaseStrokeProc::GetStroke(int index) const
{
    return index >= 0 && index < GetStrokeCount() ? m_Strokes[static_cast<size_t>(index)].get() : nullptr;
}

void CBaseStrokeProc::SetInterval(double dt)
{
    m_dDt = dt > 0.0 ? dt : 1.0 / 30.0;
    m_nSamplesPerSecond = std::max(Whole(1.0 / m_dDt), 1);
}

bool CBaseStrokeProc::TakeSamples(const double* samples, int count)
{
    if (!samples || count < kMinSamples)
        return false;
    m_Samples.assign(samples, samples + count);
    m_nCount = count;
    m_SumA.clear();
    m_SumIA.clear();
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

double CBaseStrokeProc::IntegrateCandidate(int start, int length)
{
    // The same operations in the same order as integrating a copy of the samples in place:
    // the mean, each sample less the mean, the two running integrals.
    const double* a = m_Samples.data() + start;
    const double mean = MeanOf(a, length);
    m_StrokePosition.resize(static_cast<size_t>(length));
    double velocity = 0.0, position = 0.0;
    for (int i = 0; i < length; ++i) {
        const double centred = a[i] - mean;
        velocity += m_dDt * centred;
        position += m_dDt * velocity;
        m_StrokePosition[static_cast<size_t>(i)] = position;
    }
    return m_StrokePosition[static_cast<size_t>(length) - 1] - m_StrokePosition[0];
}

void CBaseStrokeProc::PrepareRunningSums()
{
    if (!m_SumA.empty())
        return;
    const auto n = static_cast<size_t>(m_nCount);
    m_SumA.resize(n + 1);
    m_SumIA.resize(n + 1);
    long double sum = 0.0L, weighted = 0.0L;
    double largest = 0.0;
    m_SumA[0] = m_SumIA[0] = 0.0L;
    for (size_t g = 0; g < n; ++g) {
        const double x = m_Samples[g];
        sum += x;
        weighted += static_cast<long double>(g) * x;
        m_SumA[g + 1] = sum;
        m_SumIA[g + 1] = weighted;
        largest = std::max(largest, std::fabs(x));
    }
    // A sample that is not a number leaves the bound unusable: every closure is then
    // integrated in full.
    m_dLargestMagnitude = std::isfinite(sum) && std::isfinite(weighted) ? largest : HUGE_VAL;
}

int CBaseStrokeProc::ClosureSign(int start, int length)
{
    PrepareRunningSums();
    // With m the mean of the candidate's samples a[k] (k = 0 .. L-1), the velocity after j
    // samples is dt (A[j] - (j + 1) m), A[j] the running sum, and the closure
    //   dt^2 sum(j = 1 .. L-1) of the velocity / dt
    //   = dt^2 (sum of a[k] (L - k) - a[0] - m (L (L + 1) / 2 - 1)).
    using Extended = long double;
    const auto a = static_cast<size_t>(start), b = static_cast<size_t>(start + length);
    const Extended len = length;
    const Extended sum = m_SumA[b] - m_SumA[a];
    const Extended weighted = m_SumIA[b] - m_SumIA[a];
    const Extended tail = (static_cast<Extended>(start) + len) * sum - weighted;  // sum of a[k] (L - k)
    const Extended bracket = tail - m_Samples[a] - sum / len * (len * (len + 1) / 2 - 1);
    const Extended dt2 = static_cast<Extended>(m_dDt) * m_dDt;
    const double estimate = static_cast<double>(bracket * dt2);

    // How far each closure can lie from the exact one (standard bounds of recursive sums,
    // taken several times over): the full integration's L running sums of terms up to L times
    // the largest sample, and the running sums' N sums of terms up to N times it, N the
    // samples summed so far; and the estimate's rounding to a double.
    const double u = std::numeric_limits<double>::epsilon();
    const double ue = static_cast<double>(std::numeric_limits<Extended>::epsilon());
    const double l = length, nn = static_cast<double>(b);
    const double bound = static_cast<double>(dt2) * m_dLargestMagnitude * (64.0 * l * l * l * u + 32.0 * nn * nn * nn * ue) +
                         2.0 * u * std::fabs(estimate);
    if (estimate > bound)
        return 1;
    if (estimate < -bound)
        return -1;
    const double closure = IntegrateCandidate(start, length);
    return (closure > 0.0) - (closure < 0.0);
}

bool CBaseStrokeProc::AddClosedStroke(int& start, int length, bool keepZero)
{
    auto fits = [&](int n) { return n >= 0 && n < m_nUsableCount && length > 1 && n + length <= m_nCount; };
    int n = start;
    if (!fits(n))
        return false;
    const int first = ClosureSign(n, length);
    if (first == 0) {
        if (keepZero) {
            IntegrateCandidate(n, length);
            AddStroke(n, length)->SetPosition(m_StrokePosition.data(), length);
            m_Strokes.back()->RemoveDrift();
        }
        return false;
    }
    // Step towards the other sign; of the two starts around the change, the one whose closure
    // lies nearer 0 (on a tie, the one reached last).
    const int d = first < 0 ? -1 : 1;
    for (;;) {
        n += d;
        if (!fits(n))
            return false;
        const int sign = ClosureSign(n, length);
        if (d < 0 && sign > 0) {
            const double c = IntegrateCandidate(n, length);
            const double q = IntegrateCandidate(n + 1, length);
            if (std::fabs(q) < c)
                n += 1;
            break;
        }
        if (d > 0 && sign < 0) {
            const double c = IntegrateCandidate(n, length);
            const double q = IntegrateCandidate(n - 1, length);
            if (std::fabs(c) > q)
                n -= 1;
            break;
        }
    }
    IntegrateCandidate(n, length);
    CStrokeInfo* stroke = AddStroke(n, length);
    stroke->SetPosition(m_StrokePosition.data(), length);
    stroke->RemoveDrift();
    start = n;
    return true;
}
