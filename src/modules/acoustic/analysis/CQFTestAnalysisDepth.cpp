// Depth to the liquid and acoustic velocity: the collar window and its filters, the collar
// frequency, the collar count on the decimated band-passed trace, the down-hole marker, the
// velocity methods, the depth cursor and the depth scale.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/AcousticVelocity.h"
#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "framework/NumericArrays.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Step sizes in raw trace samples for the marker and the depth cursor. Both callers clamp their
// index to 0 to 4, so a change in the number of entries needs a change there too.
constexpr int kCursorSteps[5] = {1, 10, 100, 250, 500};

// The filter functions take the length of a kernel from std::size, so it follows the table. The
// same length sets how many extra samples FilterWindowWith takes in around the window.
constexpr double kHighPassKernel[21] = {0.9879,  -0.0122, -0.0121, -0.0123, -0.0121, -0.0121, -0.0119,
                                  -0.0119, -0.0117, -0.0116, -0.0114, -0.0117, -0.0116, -0.0111,
                                  -0.0112, -0.0109, -0.0109, -0.0107, -0.0105, -0.0103, -0.2605};

constexpr double kBandPassKernel[62] = {
    0.0328,  0.0326,  0.032,   0.0309,  0.0294,  0.0276,  0.0254,   0.0225,  0.0201,  0.0171,  0.0139,
    0.0106,  0.0072,  0.0037,  0.00036, -0.003,  -0.0061, -0.0092,  -0.0119, -0.0145, -0.0168, -0.0187,
    -0.0204, -0.0217, -0.0226, -0.0232, -0.0235, -0.0234, -0.023,   -0.0223, -0.0214, -0.0202, -0.0188,
    -0.0172, -0.0155, -0.0136, -0.0117, -0.0098, -0.0078, -0.0059,  -0.0041, -0.0023, -0.00065, 0.00087,
    0.0022,  0.0034,  0.0045,  0.0054,  0.0061,  0.0066,  0.0069,   0.0071,  0.0072,  0.0071,  0.0069,
    0.0066,  0.0062,  0.0057,  0.0052,  0.0046,  0.0041,  0.0124};

constexpr double kBandPass3Kernel[100] = {
    0.034,     0.033765,  0.033065,  0.031911,  0.030325,  0.028335,  0.025974,  0.023285,  0.020314,
    0.017112,  0.013735,  0.010238,  0.00668,   0.00312,   -0.000385, -0.003781, -0.007014, -0.010039,
    -0.01281,  -0.015293, -0.017455, -0.019273, -0.020731, -0.021818, -0.022532, -0.022879, -0.022869,
    -0.02252,  -0.021857, -0.020907, -0.019705, -0.018285, -0.016688, -0.014955, -0.013125, -0.011242,
    -0.009345, -0.007472, -0.005658, -0.003937, -0.002337, -0.000881, 0.000412,  0.001526,  0.002453,
    0.003188,  0.003731,  0.004089,  0.00427,   0.004287,  0.004157,  0.003899,  0.003534,  0.003085,
    0.002576,  0.00203,   0.00147,   0.000918,  0.000396,  -0.00008,  -0.000492, -0.000827, -0.001076,
    -0.001231, -0.001289, -0.001248, -0.001111, -0.000884, -0.000574, -0.000191, 0.000253,  0.000744,
    0.001268,  0.00181,   0.002353,  0.002884,  0.003388,  0.003851,  0.004262,  0.00461,   0.004887,
    0.005087,  0.005205,  0.00524,   0.005192,  0.005063,  0.004858,  0.004582,  0.004244,  0.003853,
    0.003419,  0.002952,  0.002464,  0.001967,  0.00147,   0.000986,  0.000523,  0.000091,  -0.000303,
    -0.000652};

constexpr double kBandPass4Kernel[96] = {
    0.184,     0.170332,  0.132605,  0.079719,  0.02369,   -0.023668, -0.053852, -0.063667, -0.055575,
    -0.03637,  -0.014716, 0.001627,  0.008011,  0.003895,  -0.007576, -0.021131, -0.031448, -0.03501,
    -0.031138, -0.021918, -0.011166, -0.002878, 0.000246,  -0.00233,  -0.008966, -0.016639, -0.022172,
    -0.023435, -0.020063, -0.013464, -0.00617,  -0.000807, 0.000906,  -0.001254, -0.006016, -0.011193,
    -0.014562, -0.014722, -0.011574, -0.006301, -0.00084,  0.002892,  0.003737,  0.0017,    -0.002107,
    -0.005943, -0.008139, -0.007738, -0.004832, -0.000486, 0.003717,  0.006307,  0.006492,  0.004436,
    0.00116,   -0.001885, -0.003401, -0.002737, -0.000119, 0.003467,  0.006684,  0.008378,  0.008019,
    0.005885,  0.002929,  0.000388,  -0.000711, 0.000058,  0.002373,  0.005311,  0.007724,  0.008699,
    0.007902,  0.005694,  0.00297,   0.000798,  -0.000008, 0.000806,  0.002847,  0.005248,  0.00702,
    0.007438,  0.006323,  0.004096,  0.001598,  -0.000247, -0.000798, 0.000062,  0.001892,  0.003878,
    0.005163,  0.005183,  0.00388,   0.001717,  -0.000519, -0.002029};

// For double values. Sample indices use kMissingInt as their marker and are compared with it
// directly.
bool Has(double x)
{
    return calc::IsValue(x);
}

} // namespace

// ---- dispatch and the common finish ---------------------------------------------------

int CQFTestAnalysis::CalcResults(int /*force*/)
{
    (void)CalcTimeToLiquid();
    // The time to the liquid is worked out before this switch because the methods turn it into a
    // depth. Their return codes are dropped and the pressure steps run either way. An unknown
    // method leaves the depth fields as they were.
    switch (m_Depth.method) {
    case kAutomatic: (void)CalcDepthAutomatic(); break;
    case kManual: (void)CalcDepthManual(); break;
    case kDownHoleMarker: (void)CalcDepthFromMarker(); break;
    case kAcousticVelocity: (void)CalcDepthFromVelocity(); break;
    default: break;
    }
    (void)CalcTimeToLiquid();
    (void)CalcBHPAndStore();
    (void)CalcDeLiquification();
    return 1;
}

// Expects md and velocity to be set. The factor 0.5 is there because sound travels down and back:
// 1200 ft/s with 30 ft joints gives 1200 / 30 * 0.5 = 20 joints per second. A joint length of zero
// makes both joint values missing. The collar methods fill these fields themselves.
void CQFTestAnalysis::CommonDepthFinish()
{
    Depth& d = m_Depth;
    const double L = JointLength();
    d.tvd = MDtoTVD(d.md);
    d.joints = L > 0.0 ? d.md / L : kMissingValue;
    d.jointsPerSecond = L > 0.0 ? d.velocity / L * 0.5 : kMissingValue;
    UpdateDepthCursorDepth();
}

// Clears results and leaves the inputs alone. The cursor depth is not touched here, so it keeps
// its old value until UpdateDepthCursorDepth runs.
void CQFTestAnalysis::ClearDepthResults()
{
    Depth& d = m_Depth;
    d.joints = d.percentCounted = d.jointsPerSecond = kMissingValue;
    d.md = d.tvd = d.velocity = kMissingValue;
}

// Also drops the depth range, which comes from the window scan in CalcDepthAutomatic and has no
// meaning for the manual method.
void CQFTestAnalysis::ClearAutomaticDepthResults()
{
    ClearManualDepthResults();
    m_Depth.rangeMin = m_Depth.rangeMax = kMissingValue;
}

void CQFTestAnalysis::ClearManualDepthResults()
{
    m_Depth.periodJointsPerSecond = m_Depth.periodJointsPerSecond2 = m_Depth.periodVelocity = kMissingValue;
}

// ---- collar window --------------------------------------------------------------------

bool CQFTestAnalysis::PlaceCollarWindow()
{
    Depth& d = m_Depth;
    const Kick& k = m_Kick;
    const double t = CalcTimeToLiquid();
    // The window is one second long. Length and windowFits are set again on each call, even when
    // the start is already known and kept.
    d.windowLength = static_cast<int>(m_Trace.rate);
    d.windowFits = 1;
    bool placed = true;
    if (d.windowStart == kMissingInt) {
        // With two seconds or more there is room to start half a second after the shot. At 1000
        // samples per second, shot at 400 and kick at 2400, the window runs from 900 to 1900 and
        // ends before the liquid echo.
        if (Has(t) && t >= 2.0) {
            d.windowStart = k.shotStart + static_cast<int>(0.5 * m_Trace.rate);
        } else if (Has(t) && t >= 1.0) {
            // Between one and two seconds the window is set to end at the kick. False tells
            // CalcDepthAutomatic that there is no room to scan several windows.
            d.windowStart = k.kick - d.windowLength;
            placed = false;
        } else {
            // A missing or very short time leaves no full second before the kick, so the window
            // starts at the shot, or at sample 0 without one, and is cut at the end of the trace.
            d.windowStart = k.shotStart == kMissingInt ? 0 : k.shotStart;
            d.windowLength = std::min(d.windowLength, m_Trace.n - d.windowStart);
            d.windowFits = 0;
            placed = false;
        }
        // A new position makes the old frequency estimate stale. A window that was already placed
        // does not come through here and keeps its estimate.
        RequestCollarRefilter();
    }
    FormatCollarWindowText();
    return placed;
}

void CQFTestAnalysis::UpdateCollarWindowForKick()
{
    if (m_Kick.kick != kMissingInt && m_Kick.shotStart != kMissingInt)
        (void)PlaceCollarWindow();
}

// The two directions treat their limits differently: a step to the right that would run past the
// trace is refused whole, while a step to the left is cut at the shot. The refilter request is
// made in both cases, even if the window stayed put.
void CQFTestAnalysis::StepCollarWindow(int direction)
{
    Depth& d = m_Depth;
    if (d.windowStart == kMissingInt)
        return;
    if (direction > 0) {
        if (d.windowStart + m_Trace.rate + d.windowStep < m_Trace.lastIndex)
            d.windowStart += d.windowStep;
    } else {
        d.windowStart = std::max(d.windowStart - d.windowStep, m_Kick.shotStart);
    }
    RequestCollarRefilter();
    FormatCollarWindowText();
}

void CQFTestAnalysis::FormatCollarWindowText()
{
    char text[96];
    std::snprintf(text, sizeof text, "[ %.1f  to  %.1f (Sec) ]", GetCollarWindowStartTime(), GetCollarWindowEndTime());
    m_Depth.windowText = text;
}

// Seconds after the shot and not after the start of the trace: start 900, shot 400 and 1000
// samples per second give 0.5. Both indices must be set, as they are not tested here.
double CQFTestAnalysis::GetCollarWindowStartTime() const
{
    return (m_Depth.windowStart - m_Kick.shotStart) / m_Trace.rate;
}

double CQFTestAnalysis::GetCollarWindowEndTime() const
{
    return (m_Depth.windowStart + m_Depth.windowLength - m_Kick.shotStart) / m_Trace.rate;
}

// The first flag makes CalcDepthManual estimate the frequency again; the second makes
// CalcDepthAutomatic return the display filter to kHighPass.
void CQFTestAnalysis::RequestCollarRefilter()
{
    m_Depth.reestimate = 1;
    m_Depth.firstAutomatic = 1;
}

void CQFTestAnalysis::CopyRawCollarWindow()
{
    Depth& d = m_Depth;
    const int len = std::max(d.windowLength, 0);
    // Filling with zeros first means that positions outside the trace read as 0.0. The time axis
    // holds sample numbers, to be divided by windowRate for seconds.
    d.window.assign(static_cast<size_t>(len), 0.0);
    d.windowTime.resize(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) {
        const int at = d.windowStart + i;
        d.windowTime[static_cast<size_t>(i)] = i;
        if (at >= 0 && at < m_Trace.n)
            d.window[static_cast<size_t>(i)] = m_Trace.unfiltered[static_cast<size_t>(at)];
    }
    d.windowRate = static_cast<int>(m_Trace.rate);
}

// Filters a stretch wider than the window, so that the window itself lies clear of the ends of the
// filtered data where the trace allows it. If the start is missing or outside the trace, the
// window stays all zeros at its full length.
void CQFTestAnalysis::FilterWindowWith(const double* kernel, int taps)
{
    Depth& d = m_Depth;
    const int n = m_Trace.n;
    const int len = std::max(d.windowLength, 0);
    d.window.assign(static_cast<size_t>(len), 0.0);
    d.windowTime.resize(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i)
        d.windowTime[static_cast<size_t>(i)] = i;
    d.windowRate = static_cast<int>(m_Trace.rate);
    if (d.windowStart == kMissingInt || d.windowStart < 0 || d.windowStart >= n)
        return;
    // Start 900, length 1000 and 62 taps filter samples 838 to 1961, and window sample 0 is then
    // out[62]. Near the start of the trace fewer samples are available and the padding shrinks on
    // both sides.
    const int pad = std::min(taps, d.windowStart);
    const int from = d.windowStart - pad;
    const int to = std::min(d.windowStart + len + pad, n);
    std::vector<double> out(static_cast<size_t>(to - from));
    (void)FilterSymmetricInterior(m_Trace.unfiltered.data() + from, to - from, kernel, taps, out.data());
    for (int i = 0; i < len && d.windowStart + i < n; ++i)
        d.window[static_cast<size_t>(i)] = out[static_cast<size_t>(d.windowStart + i - from)];
}

// Also used for the frequency estimate and the scan whatever filter is on display. Types other
// than kBandPass3 therefore fall back to the plain band-pass kernel and do not fail.
void CQFTestAnalysis::FilterCollarWindow()
{
    if (m_Depth.filterType == kBandPass3)
        FilterWindowWith(kBandPass3Kernel, static_cast<int>(std::size(kBandPass3Kernel)));
    else
        FilterWindowWith(kBandPassKernel, static_cast<int>(std::size(kBandPassKernel)));
}

void CQFTestAnalysis::FilterCollarWindowAlt()
{
    if (m_Depth.filterType == kBandPass4)
        FilterWindowWith(kBandPass4Kernel, static_cast<int>(std::size(kBandPass4Kernel)));
    else
        FilterWindowWith(kHighPassKernel, static_cast<int>(std::size(kHighPassKernel)));
}

void CQFTestAnalysis::FilterCollarWindowByType()
{
    // A reference, so an unknown type is corrected to kRawData in the bound member itself and not
    // just for this call.
    int& type = m_Depth.filterType;
    if (type < kHighPass || type > kBandPass4) {
        type = kRawData;
        CopyRawCollarWindow();
    } else if (type == kHighPass || type == kBandPass4) {
        FilterCollarWindowAlt();
    } else {
        FilterCollarWindow();
    }
    // Must come after the filtering, since the range is taken from the samples just written.
    UpdateCollarWindowRange();
}

// Stops at the kick so that the large liquid echo does not set the scale of the small collar
// echoes. With start 900 and kick 1500, just the first 600 samples count. An empty stretch gives a
// range of 0 to 0.
void CQFTestAnalysis::UpdateCollarWindowRange()
{
    Depth& d = m_Depth;
    int len = static_cast<int>(d.window.size());
    const int kick = m_Kick.kick;
    if (kick != kMissingInt && kick >= d.windowStart && kick < d.windowStart + len)
        len = kick - d.windowStart;
    d.windowMax = d.windowMin = 0.0;
    if (len > 0) {
        const auto [lo, hi] = std::minmax_element(d.window.begin(), d.window.begin() + len);
        d.windowMin = *lo;
        d.windowMax = *hi;
    }
}

// ---- collar frequency and period ------------------------------------------------------

double CQFTestAnalysis::EstimateCollarFrequency()
{
    Depth& d = m_Depth;
    const double rate = m_Trace.rate;
    const std::vector<double>& w = d.window;
    const int m = static_cast<int>(w.size());
    // The fallback when no usable start is found in the window. At 1000 samples per second it
    // means a period of about 30 samples.
    double frequency = 33.3333;
    const int s = static_cast<int>(0.1 * rate);
    double mean = 0.0;
    if (m > 0)
        (void)CalcMean(w.data(), m, mean);
    bool found = false;
    int reference = 0;
    // The second offset is tried when the first leaves less than 0.1 s of window after the first
    // sample at or below the mean.
    for (double offset : {0.05, 0.1}) {
        if (found || m == 0)
            break;
        int i = static_cast<int>(offset * rate);
        while (i < m && w[static_cast<size_t>(i)] > mean)
            ++i;
        if (i >= m - s)
            continue;
        found = true;
        reference = 0;
        double smallest = w[static_cast<size_t>(i)];
        for (int j = i; j < i + s; ++j) {
            if (w[static_cast<size_t>(j)] < smallest) {
                smallest = w[static_cast<size_t>(j)];
                reference = j;
            }
        }
        // Comb search over periods of 30.0 to 90.0 samples in steps of 0.1. Ten samples one period
        // apart are added up, and the lowest sum wins because the troughs of the collar echoes
        // then line up. At 1000 samples per second a period of 50 means 20 Hz. Positions past the
        // window add nothing, and on a tie the shorter period stays.
        double best = 1000.0;
        for (int step = 0; step <= 600; ++step) {
            const double p = 30.0 + 0.1 * step;
            double sum = 0.0;
            for (int k = 0; k < 10; ++k) {
                const int at = static_cast<int>(p * k) + reference;
                if (at < m)
                    sum += w[static_cast<size_t>(at)];
            }
            if (sum < best) {
                best = sum;
                frequency = rate / p;
            }
        }
    }
    // Without a usable start the earlier reference is kept, while period and frequency below are
    // replaced by the fallback.
    if (found)
        d.collarReference = reference;
    d.collarPeriod = rate / frequency;
    d.frequency = frequency;
    return frequency;
}

// Measured from the start of the collar window, because the reference is an index into the window
// and not into the trace.
double CQFTestAnalysis::GetCollarReferenceTime() const
{
    return Has(m_Depth.collarReference) ? m_Depth.collarReference / m_Trace.rate : kMissingValue;
}

double CQFTestAnalysis::GetCollarPeriodTime() const
{
    return m_Depth.collarPeriod / m_Trace.rate;
}

// Moves by two samples. A step that would reach one second, or go to -1 or below, is dropped and
// not cut to the limit.
void CQFTestAnalysis::StepCollarReference(int direction)
{
    double& r = m_Depth.collarReference;
    if (!Has(r))
        r = 0.0;
    if (direction > 0 && r + 2.0 < m_Trace.rate)
        r += 2.0;
    else if (direction < 0 && r - 2.0 > -1.0)
        r -= 2.0;
}

// Keeps the period strictly between 7 and 100 samples, wider than the 30 to 90 of the automatic
// search. The depth is worked out again even if the step was refused.
void CQFTestAnalysis::StepCollarPeriod(int direction)
{
    double& p = m_Depth.collarPeriod;
    const double step = m_Depth.coarseFine == 0 ? 0.5 : 0.25;
    if (direction > 0 && p + step < 100.0)
        p += step;
    else if (direction < 0 && p - step > 7.0)
        p -= step;
    CalcDepthFromCollarPeriod();
}

void CQFTestAnalysis::CalcDepthFromCollarPeriod()
{
    Depth& d = m_Depth;
    if (!(d.collarPeriod > 0.0))
        return;
    const double L = JointLength();
    // One collar echo per period means one joint per period. At 1000 samples per second, a period
    // of 50 gives 20 joints per second, and 30 ft joints give 20 * 30 * 2 = 1200 ft/s. With 5 s to
    // the liquid that is 100 joints or 3000 ft.
    const double b = m_Trace.rate / d.collarPeriod;
    d.periodJointsPerSecond = d.periodJointsPerSecond2 = b;
    d.periodVelocity = b * L * 2.0;
    const double t = m_Kick.timeToLiquid;
    if (Has(t)) {
        d.joints = b * t;
        d.md = d.joints * L;
        d.tvd = MDtoTVD(d.md);
    }
    // These values stand unless the collar count that follows succeeds with applyCollarCount set;
    // it then replaces joints, depth and velocity. The count filters around the estimated
    // frequency, so stepping the period does not move its band.
    d.velocity = d.periodVelocity;
    d.jointsPerSecond = b;
    (void)CountCollars();
    // Last, because the cursor depth uses the velocity and the count may just have changed it.
    UpdateDepthCursorDepth();
}

// ---- the automatic and manual collar methods ------------------------------------------

int CQFTestAnalysis::CalcDepthAutomatic()
{
    Depth& d = m_Depth;
    const Kick& k = m_Kick;
    // Leaves before anything is cleared, so earlier depth results survive a missing kick or shot.
    if (k.kick == kMissingInt || k.shotStart == kMissingInt || m_Trace.n <= 0)
        return 0;
    d.collarZoomSteps = 0;
    d.applyCollarCount = 1;
    ClearDepthResults();
    ClearAutomaticDepthResults();
    // Forgetting the start forces PlaceCollarWindow to choose a new one; otherwise it would keep a
    // window moved by hand.
    d.windowStart = kMissingInt;
    const bool placed = PlaceCollarWindow();
    const int q = d.windowStart;
    const double t = m_Kick.timeToLiquid;
    // For a liquid echo later than 10 s the scan covers about the first five seconds of starts;
    // for an earlier one it goes up to the kick.
    const int last = t > 10.0 ? k.shotStart + static_cast<int>(5.0 * m_Trace.rate) + d.windowLength : k.kick;
    int bestStart = q;
    int bestLast = q;
    if (placed && d.windowLength > 0) {
        // With the shot at 400, kick at 6400 and a window of 1000 this gives 5 windows and so 10
        // tries, each windowStep further on.
        const int windows = (last - d.windowLength - k.shotStart) / d.windowLength;
        bool ranged = false;
        for (int i = 0; i < 2 * windows; ++i) {
            FilterCollarWindow();
            (void)EstimateCollarFrequency();
            (void)CountCollars();
            const int lastCollar = m_Collars.lastIndex;
            // The best window is the one whose count reaches furthest down the trace, provided it
            // ends more than one window length after the shot. A tie keeps the earlier window, and
            // the depth range takes in just the windows that improved on the best so far.
            if (lastCollar != kMissingInt && lastCollar > d.windowStart && lastCollar > k.shotStart + d.windowLength &&
                lastCollar > bestLast) {
                bestLast = lastCollar;
                bestStart = d.windowStart;
                const double depth = m_Collars.depth;
                if (!ranged) {
                    d.rangeMin = d.rangeMax = depth;
                    ranged = true;
                } else if (depth < d.rangeMin) {
                    d.rangeMin = depth;
                } else if (depth > d.rangeMax) {
                    d.rangeMax = depth;
                }
            }
            d.windowStart = q + (i + 1) * d.windowStep;
        }
    }
    // The loop leaves start, frequency and count at its last try, so the chosen window has to be
    // filtered and estimated once more.
    d.windowStart = bestStart;
    FormatCollarWindowText();
    FilterCollarWindow();
    (void)EstimateCollarFrequency();
    if (d.firstAutomatic)
        d.filterType = kHighPass;
    // The display filter comes after the estimate because both write the same window buffer; the
    // other order would estimate from the display data.
    FilterCollarWindowByType();
    CalcDepthFromCollarPeriod();
    d.reestimate = 0;
    d.firstAutomatic = 0;
    return 1;
}

// Keeps a window and a period that were set by hand. The frequency is estimated again just when a
// refilter was requested, since an estimate overwrites collarPeriod. The choice to apply the
// collar count is left as it is.
int CQFTestAnalysis::CalcDepthManual()
{
    Depth& d = m_Depth;
    if (m_Kick.kick == kMissingInt || m_Kick.shotStart == kMissingInt || m_Trace.n <= 0)
        return 0;
    ClearDepthResults();
    ClearManualDepthResults();
    if (d.windowStart == kMissingInt)
        (void)PlaceCollarWindow();
    if (d.reestimate) {
        FilterCollarWindow();
        (void)EstimateCollarFrequency();
    }
    FilterCollarWindowByType();
    CalcDepthFromCollarPeriod();
    d.reestimate = 0;
    return 1;
}

// ---- collar count ---------------------------------------------------------------------

void CQFTestAnalysis::ClearCollarCountResults()
{
    // The filtered trace is not cleared here, so after an early return from CountCollars it still
    // holds the previous one.
    Collars& c = m_Collars;
    c.count = kMissingInt;
    c.lastIndex = kMissingInt;
    c.firstTime = c.lastTime = kMissingValue;
    c.jointsPerSecond = c.joints = c.depth = c.velocity = kMissingValue;
    c.band = {kMissingValue, kMissingValue};
    c.segmentRates.clear();
    c.segmentCount = 0;
    c.markerPos.clear();
    c.markerValue.clear();
}

// Fourth-order Butterworth band-pass made with the bilinear transform; the tangents correct the
// edges for frequency warping. Both edges must lie below half the sample rate. The indices of x
// and y count from the start of the arrays and not from start.
void CQFTestAnalysis::FilterBandPassIIR(double low, double high, double period, int start, const double* x,
                                        int count, double* y)
{
    constexpr double pi = std::numbers::pi;
    const double w1 = std::tan(low * pi * period);
    const double w2 = std::tan(high * pi * period);
    const double b = w2 - w1;
    const double B = b * b + 2.0 * w1 * w2;
    const double W = w1 * w1 * w2 * w2;
    const double a = -2.0 * b * std::cos(3.0 * pi / 4.0);
    const double e = a * w1 * w2;
    const double D = 1.0 + a + B + e + W;
    const double g = b * b / D;
    const double a1 = (-4.0 - 2.0 * a + 2.0 * e + 4.0 * W) / D;
    const double a2 = (6.0 - 2.0 * B + 6.0 * W) / D;
    const double a3 = (-4.0 + 2.0 * a - 2.0 * e + 4.0 * W) / D;
    const double a4 = (1.0 - a + B - e + W) / D;
    // The recursion reads four earlier outputs, so y must be initialised before the call.
    // CountCollars passes a buffer filled with zeros.
    for (int j = std::max(start + 5, 4); j < start + count; ++j)
        y[j] = g * (x[j] - 2.0 * x[j - 2] + x[j - 4]) - a1 * y[j - 1] - a2 * y[j - 2] - a3 * y[j - 3] - a4 * y[j - 4];
}

// Evens out the fading echoes in steps of 0.1 s. The largest swing between 0.4 and 0.6 s is scaled
// to 60, and the gain is then steered by the peak of the previous block.
void CQFTestAnalysis::ApplyGainRamp(int a, int b, double* y, int factor) const
{
    const double e = m_Trace.rate / factor;
    const int half = static_cast<int>(0.5 * e);
    double peak = 0.0;
    for (int i = a + static_cast<int>(0.4 * e); i <= a + static_cast<int>(0.6 * e) && i < b; ++i)
        peak = std::max(peak, std::fabs(y[i]));
    // A flat start (no echo in the window) leaves the trace at its own scale.
    double G = peak > 0.0 ? 60.0 / peak : 1.0;
    const int block = static_cast<int>(0.1 * e);
    if (block <= 0)
        return;
    const int blocks = (b - a) / block;
    double r = 1.0;
    // Starts at the second block. In CountCollars the filter begins 0.2 s after the shot, so the
    // first block holds zeros.
    for (int k = 1; k < blocks; ++k) {
        double top = 0.0;
        const int first = a + k * block;
        for (int i = first; i < first + block; ++i) {
            // The factor is applied per sample and therefore compounds: 1.02 over a block of 25
            // samples raises the gain about 1.64 times.
            G *= r;
            y[i] *= G;
            top = std::max(top, y[i]);
        }
        r = 1.0;
        // The order of these tests matters because the last match wins. A peak of 15 passes the
        // first four and ends at 1.02, a peak of 95 ends at 0.984, and 55 to 65 leaves the gain
        // alone.
        if (top < 55) r = 1.004;
        if (top < 40) r = 1.008;
        if (top < 30) r = 1.012;
        if (top < 20) r = 1.02;
        if (top > 65) r = 0.996;
        if (top > 70) r = 0.992;
        if (top > 80) r = 0.988;
        if (top > 90) r = 0.984;
        if (top > 100) r = 0.974;
        // The gain is held during the first half second, where its start value was measured.
        if (first + block - a < half)
            r = 1.0;
    }
}

// Indices are on the decimated trace, four raw samples to one. At 1000 samples per second a
// segment is 500 long, so with the shot at 400 segment 1 runs from 600 to 1100. The segment length
// comes from CountCollars, which must have run.
void CQFTestAnalysis::GetCollarSegmentRange(int segment, int& start, int& end) const
{
    start = m_Kick.shotStart / 4 + segment * m_Collars.segmentLength;
    end = m_Kick.shotStart / 4 + (segment + 1) * m_Collars.segmentLength;
}

int CQFTestAnalysis::GetDecimatedKickIndex() const
{
    return m_Kick.kick / 4;
}

// Averages the trace four to one, band-passes it around the estimated frequency and follows the
// downward zero crossings one period at a time. The result code is 1 when a joint rate was found.
// Results are cleared first, so a failed count leaves them missing.
int CQFTestAnalysis::CountCollars()
{
    ClearCollarCountResults();
    Collars& cc = m_Collars;
    const Kick& k = m_Kick;
    const double rate = m_Trace.rate;
    const int n = m_Trace.n;
    const double f = m_Depth.frequency;
    if (IsKickTooEarly() || !Has(f) || k.kick == kMissingInt || k.shotStart == kMissingInt || n <= 0)
        return 0;
    const int shot = k.shotStart;
    int c = k.kick;
    // Pulls the end back when the kick lies within four samples of the end of the trace.
    if (c + 4 >= n)
        c -= 4;
    const int nd = (c + 3) / 4;  // decimated samples: 4i < c
    if (nd <= 0)
        return 0;
    std::vector<double> dec(static_cast<size_t>(nd));
    for (int i = 0; i < nd; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 4; ++j)
            sum += m_Trace.unfiltered[static_cast<size_t>(std::min(4 * i + j, n - 1))];
        dec[static_cast<size_t>(i)] = sum / 4.0;
    }
    const double T = 4.0 / rate;  // the decimated sample period
    // The zeros are needed as start values for the recursive filter. The 100 extra entries lie
    // past the counted part.
    cc.filtered.assign(static_cast<size_t>(c / 4 + 100), 0.0);
    cc.filteredTime.resize(cc.filtered.size());
    for (size_t i = 0; i < cc.filteredTime.size(); ++i)
        cc.filteredTime[i] = static_cast<double>(i);
    cc.band = {f - 2.0, f + 2.0};
    // The filter starts 0.2 s after the shot, which keeps the blast itself out of the recursion.
    const int h = static_cast<int>((shot + 0.2 * rate) / 4);
    FilterBandPassIIR(f - 2.0, f + 2.0, T, h, dec.data(), std::min(c / 4, nd) - h, cc.filtered.data());
    ApplyGainRamp(shot / 4, c / 4, cc.filtered.data(), 4);
    const std::vector<double>& q = cc.filtered;
    const int qn = static_cast<int>(q.size());

    cc.segmentCount = static_cast<int>((c - shot) / (2.0 * rate)) + 1;
    cc.segmentLength = static_cast<int>(2.0 * rate / 4);
    const int t = cc.segmentLength;
    int C = shot / 4 + t;
    int D = static_cast<int>((shot + 0.25 * rate) / 4);
    // Stops 0.2 s before the kick so that the liquid echo is not counted as a collar.
    const int end = std::min(static_cast<int>((k.kick - 0.2 * rate) / 4), qn - 1);
    const int early = static_cast<int>((shot + 1.5 * rate) / 4);
    // Decimated samples per collar: 20 Hz at a sample period of 0.004 s gives 12.5.
    const double K = 1.0 / f / T;
    auto falling = [&](int j) { return j >= 1 && j < qn && q[static_cast<size_t>(j)] <= 0.0 && q[static_cast<size_t>(j - 1)] > 0.0; };

    int v = 0, H = 0, I = 0, L = 0, J = 0;
    bool done = false;
    std::vector<double> rates;
    while (!done) {
        int j = std::max(D, 1);
        while (j < end && !falling(j))
            ++j;
        if (j >= end)
            break;
        v = 0;
        H = I = J = j;
        L = 0;
        rates.clear();
        // The starting crossing gets a marker but is not counted, because v counts the intervals
        // between crossings. After that every tenth collar gets the tall mark.
        cc.markerPos.assign(1, j);
        cc.markerValue.assign(1, 100.0);
        C = shot / 4 + t;
        D = j;
        bool restart = false;
        while (!done && !restart) {
            J = D;
            // The next crossing is looked for between 0.75 and 1.25 periods ahead. With a period
            // of 12.5 that is 9 to 15 samples on, so ripples soon after a crossing are skipped.
            const int upper = D + static_cast<int>(1.25 * K);
            D = D + static_cast<int>(0.75 * K);
            while (D <= end && D < upper && !falling(D))
                ++D;
            // At the end of the range the position goes back to the last accepted crossing, so
            // that the times below describe a real collar.
            if (D > end) {
                done = true;
                D = J;
                break;
            }
            if (!falling(D)) {  // a gap of more than 1.25 periods
                // A gap in the first 1.5 s is taken as a bad start, and the count begins again 12
                // samples later. A later gap ends the count and keeps what was found.
                if (D < early) {
                    D += 12;
                    restart = true;
                } else {
                    done = true;
                    D = J;
                }
                break;
            }
            // Crossing a two-second boundary closes the segment at the previous collar, where v
            // still matches J. The next segment starts from that same collar, so no interval is
            // lost.
            if (D > C) {
                if (J > I)
                    rates.push_back((v - L) / ((J - I) * T));
                L = v;
                I = J;
                C = shot / 4 + (static_cast<int>(rates.size()) + 1) * t;
            }
            ++v;
            cc.markerPos.push_back(D);
            cc.markerValue.push_back(v % 10 == 0 ? 100.0 : 0.0);
        }
    }
    // Three intervals or fewer are too few for a rate. The markers go and the results stay
    // missing, but the filtered trace and its band remain.
    if (v <= 3) {
        cc.markerPos.clear();
        cc.markerValue.clear();
        return 0;
    }
    // Closes the last, usually shorter, segment. The test keeps out a segment of no length, which
    // would divide by zero.
    if (J > I)
        rates.push_back((v - L) / ((J - I) * T));
    cc.segmentRates = std::move(rates);
    cc.count = v;
    // Back to raw samples, since CalcDepthAutomatic compares this with raw window positions.
    cc.lastIndex = D * 4;
    cc.firstTime = (H - shot / 4) * T;
    cc.lastTime = (D - shot / 4) * T;
    const double span = cc.lastTime - cc.firstTime;
    if (!(span > 0.0))
        return 0;
    const double Lj = JointLength();
    // 40 intervals in 2.0 s give 20 joints per second. With 5 s to the liquid and 30 ft joints
    // that is 100 joints, 3000 ft and 1200 ft/s, and the counted share is 40 percent.
    cc.jointsPerSecond = v / span;
    cc.joints = Has(m_Kick.timeToLiquid) ? cc.jointsPerSecond * m_Kick.timeToLiquid : kMissingValue;
    cc.depth = Has(cc.joints) ? cc.joints * Lj : kMissingValue;
    cc.velocity = 2.0 * cc.jointsPerSecond * Lj;
    // Replaces the depth that CalcDepthFromCollarPeriod has just set from the period. Without a
    // time to the liquid the depth is left alone.
    if (m_Depth.applyCollarCount && Has(cc.joints)) {
        Depth& d = m_Depth;
        d.joints = cc.joints;
        d.md = cc.depth;
        d.tvd = MDtoTVD(d.md);
        d.percentCounted = v / cc.joints * 100.0;
        d.velocity = cc.velocity;
        d.jointsPerSecond = d.velocity / Lj * 0.5;
    }
    return 1;
}

// ---- down-hole marker -----------------------------------------------------------------

int CQFTestAnalysis::CalcDepthFromMarker()
{
    Depth& d = m_Depth;
    ClearDepthResults();
    d.markerVelocity = kMissingValue;
    const double L = JointLength();
    if (d.marker == kMissingInt || m_Kick.shotStart == kMissingInt)
        return 0;
    d.markerTime = (d.marker - m_Kick.shotStart) / m_Trace.rate;
    // Half the echo time is the one-way time. A marker 2.0 s after the shot at 40 joints of 30 ft
    // lies at 1200 ft, which gives 1200 / 1.0 = 1200 ft/s.
    const double h = d.markerTime * 0.5;
    if (!(h > 0.0))
        return 0;  // a marker at the shot start gives no velocity
    // The entry mode says which value was typed in, and the other is worked out from it. Reading
    // the wrong one would overwrite the user's entry.
    if (d.markerEntryMode == 0 && Has(d.jointsToMarker)) {
        d.depthToMarker = d.jointsToMarker * L;
        d.markerVelocity = d.depthToMarker / h;
    } else if (d.markerEntryMode == 1 && Has(d.depthToMarker)) {
        d.markerVelocity = d.depthToMarker / h;
        d.jointsToMarker = L > 0.0 ? d.depthToMarker / L : kMissingValue;
    }
    // The marker velocity is kept even when the depth cannot follow for want of a time to the
    // liquid.
    if (!Has(d.markerVelocity) || !Has(m_Kick.timeToLiquid))
        return 0;
    d.velocity = d.markerVelocity;
    d.md = d.velocity * m_Kick.timeToLiquid * 0.5;
    CommonDepthFinish();
    return 1;
}

void CQFTestAnalysis::UpdateMarkerWindow()
{
    Depth& d = m_Depth;
    const int n = m_Trace.n;
    const int shot = m_Kick.shotStart == kMissingInt ? 0 : m_Kick.shotStart;
    if (n <= 0)
        return;
    // First use puts the marker midway between the shot and the end of the trace.
    if (d.marker == kMissingInt)
        d.marker = (n + shot) / 2;
    if (d.markerZoom) {
        d.markerWindowStart = std::max(d.marker - static_cast<int>(0.5 * m_Trace.rate), shot);
        d.markerWindowLength = static_cast<int>(m_Trace.rate);
        // Near the end of the trace the zoomed window slides back and keeps its one-second length.
        if (d.markerWindowStart + d.markerWindowLength >= n)
            d.markerWindowStart = std::max(0, n - 1 - d.markerWindowLength);
    } else {
        d.markerWindowStart = shot;
        d.markerWindowLength = n - shot;
    }
}

// Expects UpdateMarkerWindow to have set the window. Returns true when the marker came within four
// samples of an edge and was put on it; a zoomed window is then centred anew so that stepping can
// go on.
bool CQFTestAnalysis::StepMarker(int direction)
{
    Depth& d = m_Depth;
    const int n = m_Trace.n;
    if (d.marker == kMissingInt || n <= 0)
        return false;
    const int step = kCursorSteps[std::clamp(d.markerStepIndex, 0, 4)];
    const int windowEnd = d.markerWindowStart + d.markerWindowLength;
    if (direction > 0) {
        d.marker += step;
        if (d.marker >= windowEnd - 4 || d.marker >= n) {
            d.marker = std::min(windowEnd, n - 1);
            if (d.markerZoom)
                UpdateMarkerWindow();
            return true;
        }
    } else {
        d.marker -= step;
        const int floor = std::max(d.markerWindowStart, m_Kick.shotStart);
        if (d.marker <= floor + 4) {
            d.marker = floor;
            if (d.markerZoom)
                UpdateMarkerWindow();
            return true;
        }
    }
    return false;
}

// ---- depth cursor ---------------------------------------------------------------------

void CQFTestAnalysis::UpdateDepthCursorWindow()
{
    Depth& d = m_Depth;
    const int last = m_Trace.lastIndex;
    const int shot = m_Kick.shotStart == kMissingInt ? 0 : m_Kick.shotStart;
    if (m_Trace.n <= 0)
        return;
    // A cursor that is unset, or left over from a longer trace, starts again midway between the
    // shot and the last sample.
    if (d.cursor == kMissingInt || d.cursor > last + 4)
        d.cursor = (last + shot) / 2;
    d.cursorWindowStart = std::max(d.cursor - static_cast<int>(0.3 * m_Trace.rate), shot);
    // The window is shortened at the end of the trace and does not slide back as the marker window
    // does.
    d.cursorWindowLength = std::min(static_cast<int>(0.6 * m_Trace.rate), last - d.cursorWindowStart);
}

bool CQFTestAnalysis::StepDepthCursor(int direction)
{
    Depth& d = m_Depth;
    if (d.cursor == kMissingInt)
        return false;
    const int step = kCursorSteps[std::clamp(d.cursorStepIndex, 0, 4)];
    const int windowEnd = d.cursorWindowStart + d.cursorWindowLength;
    bool moved = false;
    if (direction > 0) {
        d.cursor += step;
        if (d.cursor >= windowEnd - 4 || d.cursor > m_Trace.lastIndex) {
            d.cursor = std::min(windowEnd, m_Trace.lastIndex);
            UpdateDepthCursorWindow();
            moved = true;
        }
    } else {
        d.cursor -= step;
        const int floor = std::max(d.cursorWindowStart, m_Kick.shotStart);
        if (d.cursor <= floor + 4) {
            d.cursor = floor;
            UpdateDepthCursorWindow();
            moved = true;
        }
    }
    // The depth follows the cursor on both paths, whether or not the window moved.
    UpdateDepthCursorDepth();
    return moved;
}

void CQFTestAnalysis::UpdateDepthCursorDepth()
{
    m_Depth.cursorDepth = m_Depth.cursor == kMissingInt ? kMissingValue : IndexToDepth(m_Depth.cursor);
}

// Half the two-way distance: 1200 ft/s, shot at 400 and index 5400 at 1000 samples per second give
// 5 s and 3000 ft. Missing before the shot and past the trace.
double CQFTestAnalysis::IndexToDepth(int index) const
{
    const double v = m_Depth.velocity;
    if (!Has(v) || m_Kick.shotStart == kMissingInt || index < m_Kick.shotStart || index >= m_Trace.n)
        return kMissingValue;
    return v * (index - m_Kick.shotStart) / m_Trace.rate * 0.5;
}

// The inverse of IndexToDepth, cut to a whole sample. The end of the trace is not checked, and the
// shot must be set by the caller.
int CQFTestAnalysis::DepthToIndex(double depth) const
{
    const double v = m_Depth.velocity;
    if (!Has(v) || !(v > 0.0) || !Has(depth))
        return kMissingInt;
    return static_cast<int>(depth * 2.0 / v * m_Trace.rate) + m_Kick.shotStart;
}

void CQFTestAnalysis::BuildDepthScale()
{
    Depth& d = m_Depth;
    (void)GetTraceEndTime();
    d.tickCount = 0;
    d.tickUnitText.clear();
    d.tickDepths.clear();
    d.tickIndices.clear();
    if (!Has(d.velocity) || m_Kick.shotStart == kMissingInt)
        return;
    // This is still the two-way distance in feet. It is halved further down, after the change of
    // unit.
    double D = (m_Trace.lastIndex - m_Kick.shotStart) / m_Trace.rate * d.velocity;
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* category = units ? units->FindCategory("WELL_DEPTH") : nullptr;
    const bool metres = category && category->GetUnitName() == "M";
    if (category)
        d.tickUnitText = "( " + category->GetUnitName() + " )  ";
    if (metres)
        D = units->ConvertByKey(D, "FT", "M");
    D /= 2.0;
    double step = 1000.0;
    // The tests overlap and the last match wins: 3000 gives 500, 800 gives 250, 400 gives 100, and
    // 12000 gives 1500. Between 4000 and 10000 the step stays at 1000.
    if (D <= 4000) step = 500;
    if (D <= 1000) step = 250;
    if (D <= 500) step = 100;
    if (D > 10000) step = 1500;
    if (D > 15000) step = 2000;
    // One more than the number of steps, for the tick at zero: 3000 with a step of 500 gives 7.
    d.tickCount = static_cast<int>(D / step) + 1;
    // Ticks fall on round numbers in the unit shown, while DepthToIndex works in feet, so the step
    // is kept in both units.
    const double stepFeet = metres ? units->ConvertByKey(step, "M", "FT") : step;
    // The five extra entries are zeros, so readers must stop at tickCount.
    d.tickDepths.assign(static_cast<size_t>(d.tickCount + 5), 0.0);
    d.tickIndices.assign(static_cast<size_t>(d.tickCount + 5), 0.0);
    for (int r = 0; r < d.tickCount; ++r) {
        d.tickDepths[static_cast<size_t>(r)] = r * step;
        d.tickIndices[static_cast<size_t>(r)] = DepthToIndex(r * stepFeet);
    }
}

void CQFTestAnalysis::GetScaledCollarRange(int direction, double& max, double& min, double& span)
{
    ZoomRange(m_Depth.collarZoomSteps, direction, max, min, span);
}

// ---- velocity methods -----------------------------------------------------------------

void CQFTestAnalysis::ApplyVelocityInputMethod()
{
    // Runs before the calculation and clears what the chosen method is to produce, so a failed
    // calculation does not leave an old velocity or gravity looking current.
    Depth& d = m_Depth;
    if (d.velocityInput == "User") {
        if (!Has(d.velocityUsed))
            d.velocityUsed = 1150.0;
        if (d.gravitySubMethod == "Calc")
            d.gravityUsed = kMissingValue;
    } else if (d.velocityInput == "GasGravity") {
        d.velocityUsed = kMissingValue;
        if (!Has(d.gravityUsed))
            if (CWellData* well = GetWellData()) {
                const double g = well->GetGasGravity();
                if (Has(g))
                    d.gravityUsed = g;
            }
    } else if (d.velocityInput == "GasComposition") {
        d.velocityUsed = kMissingValue;
        d.gravityUsed = kMissingValue;
    }
}

int CQFTestAnalysis::CalcGasGravityForVelocity()
{
    Depth& d = m_Depth;
    CWellData* well = GetWellData();
    if (!Has(d.inputVelocity) || !well)
        return 0;
    if (d.gravitySubMethod == "Calc") {
        d.gravityUsed = CalcGasGravityFromVelocity(d.inputVelocity, CalcMeanGasColumnTemp(well, d.md),
                                                   GetSurfacePressure(), well->GetAtmosphericPressure(),
                                                   well->GetCO2Percent(), well->GetH2SPercent(), well->GetN2Percent());
    } else {
        const double g = well->GetGasGravity();
        if (!Has(g))
            return 0;
        d.gravityUsed = g;
    }
    // Set after the gravity is settled, so the early returns leave velocityUsed unchanged.
    d.velocityUsed = d.inputVelocity;
    return 1;
}

int CQFTestAnalysis::CalcVelocityFromGasGravity()
{
    Depth& d = m_Depth;
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    d.gravityUsed = d.inputGravity;
    // An entered pressure takes precedence over the measured surface pressure; the composition
    // method follows the same rule.
    const double pressure = Has(d.inputPressure) ? d.inputPressure : GetSurfacePressure();
    d.velocityUsed = CalcAcousticVelocity(CalcMeanGasColumnTemp(well, d.md), pressure, d.inputGravity,
                                          well->GetAtmosphericPressure(), m_GasImpurities.GetCO2(),
                                          m_GasImpurities.GetH2S(), m_GasImpurities.GetN2());
    return Has(d.velocityUsed) ? 1 : 0;
}

int CQFTestAnalysis::CalcVelocityFromComposition()
{
    Depth& d = m_Depth;
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    double gravity = 0.0, ppc = 0.0, tpc = 0.0;
    if (!m_GasComposition.CalcGasProperties(gravity, ppc, tpc))
        return 0;
    const double pressure = Has(d.inputPressure) ? d.inputPressure : GetSurfacePressure();
    const double absolute = well->GetAtmosphericPressure() + pressure;
    // Written as a negation so that NaN is refused along with zero and negative absolute
    // pressures.
    if (!(absolute >= 1e-8))
        return 0;
    // The mean of surface and bottom-hole temperature, independent of the liquid depth: 80 and 160
    // give 120.
    const double temp = 0.5 * (well->GetSurfaceTemp() + well->GetBottomholeTemp());
    const double v = CalcAcousticVelocityFromPseudoCriticals(temp, absolute, gravity, tpc, ppc);
    if (!Has(v))
        return 0;
    d.velocityUsed = v;
    d.gravityUsed = gravity;
    return 1;
}

int CQFTestAnalysis::CalcDepthFromVelocity()
{
    Depth& d = m_Depth;
    // Kept because the composition method clears the gravity before it calculates. If that
    // calculation fails, the earlier gravity is put back.
    const double remembered = d.gravityUsed;
    ClearDepthResults();
    ApplyVelocityInputMethod();
    int ok = 0;
    if (d.velocityInput == "User") {
        ok = CalcGasGravityForVelocity();
    } else if (d.velocityInput == "GasGravity") {
        ok = CalcVelocityFromGasGravity();
    } else if (d.velocityInput == "GasComposition") {
        ok = CalcVelocityFromComposition();
        if (!ok)
            d.gravityUsed = remembered;
    }
    // On failure the depth results stay cleared, so no depth from a previous method is left
    // standing.
    if (!ok || !Has(d.velocityUsed) || !Has(m_Kick.timeToLiquid))
        return 0;
    d.velocity = d.velocityUsed;
    d.md = d.velocity * m_Kick.timeToLiquid / 2.0;
    CommonDepthFinish();
    return 1;
}
