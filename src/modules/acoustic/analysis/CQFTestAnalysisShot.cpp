// Shot trace: loading and conditioning the trace, the shot start, the low-pass filter, the
// liquid-kick candidates and the kick's onset, and stepping between kicks.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "framework/NumericArrays.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The zero-phase low-pass kernel, from the centre tap; its sum is about 1.164 and it is
// applied as it stands.
constexpr double kLowPass[53] = {
    0.018,          0.017990057611, 0.017960251104, 0.017910642414, 0.017841334585, 0.017752471508,
    0.017644237554, 0.017516857096, 0.017370593935, 0.017205750627, 0.017022667702, 0.016821722796,
    0.016603329683, 0.016367937222, 0.016116028205, 0.015848118133, 0.015564753901, 0.015266512411,
    0.014953999106, 0.014627846439, 0.014288712276, 0.01393727824,  0.013574247991, 0.013200345468,
    0.012816313073, 0.012422909823, 0.01202090946,  0.011611098535, 0.011194274466, 0.010771243576,
    0.010342819116, 0.009909819282, 0.009473065228, 0.009033379081, 0.008591581966, 0.00814849204,
    0.007704922551, 0.007261679918, 0.006819561837, 0.006379355429, 0.005941835423, 0.005507762381,
    0.005077880977, 0.004652918326, 0.004233582373, 0.003820560342, 0.003414517253, 0.003016094505,
    0.002625908539, 0.002244549568, 0.001872580397, 0.001510535316, 0.001158919083};

// Step sizes in samples for StepKick, picked by stepIndex, which is clamped there to 0..4; a
// longer or shorter table needs that clamp changed with it.
constexpr int kKickSteps[5] = {1, 10, 100, 500, 1000};

// The filter's group delay as the onset search sees it after the low-pass.
constexpr int kLowPassKickShift = 52;

// Fewer samples than this cannot hold a shot and the onset look-back.
constexpr int kMinTraceSamples = 16;


} // namespace

// Returns 0 and appends a message, leaving the trace as it was, when the channel is missing, too
// short or has no usable rate. The negated comparison also rejects a NaN rate.
int CQFTestAnalysis::LoadShotTrace()
{
    CChannel* channel = m_pTest ? m_pTest->FindChannel("SHOT", "ACOUSTIC") : nullptr;
    const int n = channel ? channel->GetSignalCount() : 0;
    if (!channel || n < kMinTraceSamples || !(channel->GetSampleRate() > 0.0)) {
        m_strText += kMissingShotData;
        return 0;
    }
    Trace& t = m_Trace;
    t.rate = channel->GetSampleRate();
    t.n = n;
    t.lastIndex = n - 1;
    m_Depth.windowLength = static_cast<int>(t.rate);
    m_Depth.windowStep = static_cast<int>(t.rate / 2);
    // Zero filled before the read, whose result is ignored, so a sample the read does not write
    // stays 0.
    t.x.assign(static_cast<size_t>(n), 0.0);
    t.time.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        t.time[static_cast<size_t>(i)] = i;
    (void)channel->GetSignalSection(t.x.data(), 0, n, true);
    ConditionTrace();
    // Copied after conditioning, so both versions share polarity and limits; ApplyLowPassFilter
    // later replaces x and leaves this copy alone.
    t.unfiltered = t.x;
    t.displayMax = 0.005;
    t.displayMin = -0.005;
    return 1;
}

// Flips the trace for an implosion pulse so the kick search can look for downward swings in either
// case, and limits it to +/-2. Running it twice on an inverted trace would undo the flip.
void CQFTestAnalysis::ConditionTrace()
{
    const double sign = IsTraceInverted() ? -1.0 : 1.0;
    for (double& v : m_Trace.x)
        v = std::clamp(v * sign, -2.0, 2.0);
}

bool CQFTestAnalysis::IsTraceInverted() const
{
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr;
    CSensor* sensor = set ? set->GetSensor() : nullptr;
    return sensor && sensor->IsImplosionPulse();
}

// Takes the first sample outside +/-threshold as the shot, measures the noise before it, and for
// method 1 then moves on towards the first trough. Method 2 keeps a start already set inside the
// trace, and the old noise figure with it; otherwise it falls back to the threshold search.
int CQFTestAnalysis::FindShotStart()
{
    Kick& k = m_Kick;
    const Trace& t = m_Trace;
    const int n = t.n;
    if (n <= 0)
        return 0;
    if (k.detectMethod == 2 && k.shotStart != kMissingInt && k.shotStart >= 0 && k.shotStart < n)
        return 1;
    // The threshold is held in thousandths of the trace's unit: 500 becomes 0.5.
    const double threshold = k.threshold / 1000.0;
    int start = n;
    for (int i = 1; i < n; ++i) {
        if (t.x[static_cast<size_t>(i)] < -threshold || t.x[static_cast<size_t>(i)] > threshold) {
            start = i;
            break;
        }
    }
    // No crossing, or one in the last five samples, leaves no room for a shot, so the start falls
    // back to sample 1.
    if (start >= n - 5)
        start = 1;

    // Peak-to-peak over up to one second before the start, the start itself excluded, scaled by
    // 1000 to the threshold's unit.
    const int from = std::max(0, start - static_cast<int>(t.rate));
    if (from < start) {
        const auto [lo, hi] = std::minmax_element(t.x.begin() + from, t.x.begin() + start);
        k.preShotNoise = (*hi - *lo) * 1000.0;
    } else {
        k.preShotNoise = 0.0;
    }

    // Within 0.2 s of the crossing, finds the deepest negative sample above -1.9, which leaves out
    // samples at or near the -2 limit, then moves the start to the first sample below 90% of it.
    // With a trough of -1.0 that is the first sample under -0.9; if none qualifies the start
    // stays.
    if (k.detectMethod == 1) {
        const int end = std::min(start + static_cast<int>(0.2 * t.rate), n);
        double m = 0.0;
        for (int i = start; i < end; ++i) {
            const double v = t.x[static_cast<size_t>(i)];
            if (v < 0.0 && v > -1.9 && v < m)
                m = v;
        }
        for (int i = start; i < end; ++i) {
            if (t.x[static_cast<size_t>(i)] < 0.9 * m) {
                start = i;
                break;
            }
        }
    }
    k.shotStart = start;
    return 1;
}

// Replaces x with its smoothed copy, and returns 0 with x untouched if the trace has under 104
// samples or the smoothing fails. It works on the current x, so a second call filters again. It
// does not set m_Kick.lowPass, which RefineKickOnset relies on for its shift.
int CQFTestAnalysis::ApplyLowPassFilter()
{
    Trace& t = m_Trace;
    constexpr int taps = static_cast<int>(std::size(kLowPass));
    if (t.n < 2 * (taps - 1))
        return 0;  // too short to mirror the kernel inside
    std::vector<double> out(static_cast<size_t>(t.n));
    if (!SmoothSymmetric(t.x.data(), t.n, kLowPass, taps, out.data()))
        return 0;
    t.x = std::move(out);
    return 1;
}

bool CQFTestAnalysis::IsShallowWell() const
{
    CWellData* well = GetWellData();
    return well && well->GetFormationDepth(0) < 500.0;
}

// Rebuilds the candidate list, selects one, and adopts it as the kick if none is set yet. It needs
// the shot start, so FindShotStart has to come first; without it, it returns 0 and changes
// nothing.
int CQFTestAnalysis::FindKicks()
{
    Kick& k = m_Kick;
    const Trace& t = m_Trace;
    const int n = t.n;
    if (n <= 0 || k.shotStart == kMissingInt)
        return 0;
    k.candIndex.clear();
    k.candArea.clear();
    k.selected = -1;
    k.newlyChosen = 0;
    const int shot = k.shotStart;

    // Shallow wells get twelve evenly spaced guesses instead of a search: for a shot at 1000 they
    // are 940, 1020 and so on, and the selected one is 1340. These can lie outside the trace;
    // RefineKickOnset brings the adopted one back inside.
    if (IsShallowWell()) {
        for (int i = 0; i < 12; ++i) {
            k.candIndex.push_back(shot - 60 + 80 * i);
            k.candArea.push_back(20.0);
        }
        k.selected = 5;
    } else {
        // Quarter-second blocks, with a 1/25 s pause after each run below the level: at 1000
        // samples a second, 250 and 40.
        const int skip = static_cast<int>(t.rate / 25);
        const int f = std::max(1, static_cast<int>(t.rate / 4));
        // Lies below any level a trace within +/-2 can give, since v = 3 * minimum - 2 * mean is
        // at least -10, so the first block sets g outright.
        double g = -23.841;
        double bestArea = 0.0;
        for (int e = shot; e < n; e += f) {
            const int len = std::min(f, n - e);
            double sum = 0.0, minimum = 1000000.0;
            for (int i = e; i < e + len; ++i) {
                sum += t.x[static_cast<size_t>(i)];
                minimum = std::min(minimum, t.x[static_cast<size_t>(i)]);
            }
            const double mean = sum / len;
            // Three times the block's dip below its mean: mean 0 and minimum -0.01 give -0.03.
            double v = mean - 3.0 * (mean - minimum);
            if (v > 0.0)
                v = 0.0;
            // The level rises at once but falls by a quarter of the gap: g -0.02 and v -0.06 give
            // -0.03. One noisy block therefore cannot desensitise the search in a single step.
            g = g > v ? g - 0.25 * (g - v) : v;
            // The level from block e is applied to the block after it, so a kick does not raise
            // its own threshold. Without a complete next block inside the trace there is nothing
            // to search, which also keeps the indexes below in range.
            if (e + 2 * f >= n)
                continue;
            for (int i = e + f; i < e + 2 * f;) {
                if (!(t.x[static_cast<size_t>(i)] < g)) {
                    ++i;
                    continue;
                }
                // Measures the run below the level, ending at the block's edge; its area, the
                // summed depth under g, ranks it. Runs under 10 samples are dropped.
                int j = i;
                double area = 0.0;
                while (j < e + 2 * f && t.x[static_cast<size_t>(j)] < g) {
                    area += std::fabs(g - t.x[static_cast<size_t>(j)]);
                    ++j;
                }
                if (j - i >= 10) {
                    if (static_cast<int>(k.candIndex.size()) >= kCandidatesUsed) {
                        k.candIndex.clear();
                        k.candArea.clear();
                        k.selected = -1;
                    }
                    if (area > bestArea) {
                        k.selected = static_cast<int>(k.candIndex.size());
                        bestArea = area;
                    }
                    k.candIndex.push_back(i);
                    k.candArea.push_back(area);
                }
                i = j + skip + 1;
            }
        }
        // No run was chosen, so a place is guessed: 8.5 s after the shot in mode 0 when more than
        // 9 s follow, otherwise halfway to the end. For shot 1000 and 5000 samples at 1000 a
        // second that is 3000. Clearing detected stops RefineKickOnset from hunting for an onset
        // there.
        if (k.selected < 0) {
            const int index = (9.0 * t.rate < n - shot && m_nAnalysisMode == 0)
                                  ? shot + static_cast<int>(8.5 * t.rate)
                                  : (n - shot) / 2 + shot;
            k.candIndex.assign(1, index);
            k.candArea.assign(1, 0.0);
            k.selected = 0;
            k.detected = 0;
        } else {
            k.detected = 1;
        }
    }

    // In modes 1 and 2 a placed window overrides the choice above: the largest area inside it
    // wins, the earlier on a tie, and an empty window contributes its own middle as an undetected
    // candidate.
    if ((m_nAnalysisMode == 1 || m_nAnalysisMode == 2) && k.windowPlaced) {
        int best = -1;
        for (size_t i = 0; i < k.candIndex.size(); ++i) {
            if (k.candIndex[i] >= k.windowStart && k.candIndex[i] <= k.windowEnd &&
                (best < 0 || k.candArea[i] > k.candArea[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        }
        if (best >= 0) {
            k.selected = best;
            k.detected = 1;
        } else {
            k.candIndex.push_back((k.windowStart + k.windowEnd) / 2);
            k.candArea.push_back(0.0);
            k.selected = static_cast<int>(k.candIndex.size()) - 1;
            k.detected = 0;
        }
    }

    // A kick already set is kept, so searching again does not move it. A new one is refined before
    // the windows below are updated, because UpdateKickWindow places itself around k.kick.
    if (k.kick == kMissingInt) {
        k.newlyChosen = 1;
        k.kick = k.candIndex[static_cast<size_t>(k.selected)];
        RefineKickOnset();
        if (m_nAnalysisMode == 0)
            ResetKickResults();
    } else {
        k.detected = 1;
    }
    k.current = k.selected;
    UpdateMarkerWindow();
    UpdateKickWindow();
    UpdateCollarWindowForKick();
    UpdateDepthCursorWindow();
    return 1;
}

namespace {

// A kick inside the trace after the shot: past the end it goes 100 samples before the end
// (the last sample for a trace shorter than that), and never to or before the shot start.
int PlaceInTrace(int kick, int shot, int n)
{
    if (kick >= n)
        kick = n >= 100 ? n - 100 : n - 1;
    // The lower bound is held to n - 1 because std::clamp needs its low limit not above its high
    // one, which a shot on the last sample would otherwise break.
    if (n < 100 || kick <= shot)
        kick = std::clamp(kick, std::min(shot + 1, n - 1), n - 1);
    return std::max(kick, 0);
}

} // namespace

// Moves the kick from a rough index to the start of its fall: finds the steepest four-sample drop
// within 10 samples, then walks back to where the trace flattens. An undetected kick is just
// placed inside the trace.
void CQFTestAnalysis::RefineKickOnset()
{
    Kick& k = m_Kick;
    const Trace& t = m_Trace;
    const int n = t.n;
    if (n <= 0 || k.kick == kMissingInt)
        return;
    k.kick = PlaceInTrace(k.kick, k.shotStart, n);
    if (!k.detected)
        return;
    double steepest = 100000.0;
    int a = -1;
    for (int i = k.kick - 10; i <= std::min(k.kick + 10, n - 1); ++i) {
        if (i - 4 < 0)
            continue;  // the slope would look back before the trace
        const double s = (t.x[static_cast<size_t>(i)] - t.x[static_cast<size_t>(i - 4)]) / 4.0;
        if (s < steepest) {
            steepest = s;
            a = i;
        }
    }
    if (a < 0)
        return;
    // Flat means a sample-to-sample change under a tenth of the steepest slope: -0.02 per sample
    // gives 0.002. The walk back is limited to about 100 samples.
    const double limit = std::fabs(0.1 * steepest);
    const int found = a;
    while (a >= found - 100 && a >= 1 &&
           !(std::fabs(t.x[static_cast<size_t>(a)] - t.x[static_cast<size_t>(a - 1)]) < limit))
        --a;
    if (k.lowPass)
        a += kLowPassKickShift;
    // Placed again because the walk back may reach the shot and the low-pass shift may pass the
    // end.
    k.kick = PlaceInTrace(a, k.shotStart, n);
}

// Steps through the candidates with wrap-around: of three, forward from 2 gives 0 and back from 0
// gives 2. Direction 0 selects the current one again. The kick ends at the refined onset, but the
// returned value belongs to the candidate's own index.
double CQFTestAnalysis::SelectAdjacentKick(int direction)
{
    Kick& k = m_Kick;
    const int count = static_cast<int>(k.candIndex.size());
    if (count == 0)
        return kMissingValue;
    int c = k.current < 0 ? k.selected : k.current;
    if (direction > 0)
        c = (c + 1) % count;
    else if (direction < 0)
        c = (c - 1 + count) % count;
    else
        c = std::clamp(c, 0, count - 1);
    k.current = c;
    const int index = k.candIndex[static_cast<size_t>(c)];
    k.kick = index;
    RefineKickOnset();
    UpdateKickWindow();
    ResetKickResults();
    UpdateMarkerWindow();
    UpdateCollarWindowForKick();
    UpdateDepthCursorWindow();
    (void)CalcResults(0);
    return m_Trace.time.empty() ? index : m_Trace.time[static_cast<size_t>(std::clamp(index, 0, m_Trace.n - 1))];
}

// Moves the kick by a fixed step, without refining it, so it stays exactly where it was put. The
// result tells whether the display window was updated, not whether the kick moved; a direction of
// 0 counts as back.
bool CQFTestAnalysis::StepKick(int direction)
{
    Kick& k = m_Kick;
    const int n = m_Trace.n;
    if (n <= 0 || k.kick == kMissingInt)
        return false;
    const int step = kKickSteps[std::clamp(k.stepIndex, 0, 4)];
    const bool series = m_nAnalysisMode == 1 || m_nAnalysisMode == 2;
    bool moved = false;
    if (direction > 0) {
        k.kick = std::min(k.kick + step, n - 1);
        if (k.kick > k.displayStart + k.displayLength || series) {
            UpdateKickWindow();
            k.detected = 1;
            moved = true;
        }
    } else {
        k.kick -= step;
        // Going back stops one sample after the shot, which keeps the time to liquid positive.
        if (k.kick <= k.shotStart)
            k.kick = k.shotStart + 1;
        if (k.kick < k.displayStart - 1 || series) {
            UpdateKickWindow();
            moved = true;
        }
    }
    ResetKickResults();
    UpdateMarkerWindow();
    UpdateCollarWindowForKick();
    UpdateDepthCursorWindow();
    (void)CalcResults(0);
    return moved;
}

void CQFTestAnalysis::UpdateKickWindow()
{
    Kick& k = m_Kick;
    const Trace& t = m_Trace;
    if (k.kick == kMissingInt)
        return;
    if (m_nAnalysisMode == 1 || m_nAnalysisMode == 2) {
        // A placed window stays put while keepWindow is set; otherwise it is centred on the kick
        // again.
        if (!(k.keepWindow && k.windowPlaced)) {
            k.windowStart = k.kick - static_cast<int>(t.rate * k.windowHalfWidth);
            k.windowEnd = k.windowStart + static_cast<int>(t.rate * 2.0 * k.windowHalfWidth);
            k.windowPlaced = 1;
        }
        k.displayStart = k.windowStart;
        k.displayLength = k.windowEnd - k.windowStart;
    } else {
        // Shows 0.2 s before the kick and 0.1 s after: kick 5000 at 1000 samples a second gives
        // 4800 to 5100.
        k.displayStart = k.kick - static_cast<int>(0.2 * t.rate);
        k.displayLength = static_cast<int>(0.3 * t.rate);
    }
    if (k.shotStart != kMissingInt && k.displayStart < k.shotStart)
        k.displayStart = k.shotStart;
    // Applied last, so fitting the trace's end wins over starting at the shot. Just the display
    // moves; windowStart and windowEnd keep their values.
    if (k.displayStart + k.displayLength >= t.n)
        k.displayStart = std::max(0, t.n - 1 - k.displayLength);
}

// Applies a new half width around the old middle: 1000 to 1500 with 0.5 s at 1000 samples a second
// becomes 750 to 1750. The display follows at the next UpdateKickWindow.
void CQFTestAnalysis::RecentreKickWindow()
{
    Kick& k = m_Kick;
    const int length = static_cast<int>(2.0 * k.windowHalfWidth * m_Trace.rate);
    const int middle = (k.windowStart + k.windowEnd) / 2;
    k.windowStart = middle - length / 2;
    k.windowEnd = k.windowStart + length;
}

// An unknown kick, shot or rate gives false, so false does not prove the kick is late enough.
bool CQFTestAnalysis::IsKickTooEarly() const
{
    const Kick& k = m_Kick;
    if (k.kick == kMissingInt || k.shotStart == kMissingInt || !(m_Trace.rate > 0.0))
        return false;
    return (k.kick - k.shotStart) / m_Trace.rate < 1.4;
}

double CQFTestAnalysis::CalcTimeToLiquid()
{
    Kick& k = m_Kick;
    if (k.kick == kMissingInt || k.shotStart == kMissingInt || !(m_Trace.rate > 0.0))
        k.timeToLiquid = kMissingValue;
    else
        k.timeToLiquid = (k.kick - k.shotStart) / m_Trace.rate;
    return k.timeToLiquid;
}

double CQFTestAnalysis::GetSelectedKickTime() const
{
    const int kick = m_Kick.kick;
    if (kick == kMissingInt || kick < 0 || kick >= m_Trace.n)
        return kMissingValue;
    // LoadShotTrace fills time with sample numbers, so after loading this is a sample number, not
    // seconds.
    return m_Trace.time[static_cast<size_t>(kick)];
}

namespace {

// Whole samples in the given seconds; 0 for a rate that is not a finite positive number (a
// damaged record), so no index is ever made from NaN or infinity.
int SamplesIn(double seconds, double rate)
{
    const double samples = seconds * rate;
    if (!std::isfinite(samples) || samples <= 0.0)
        return 0;
    // Converting a double beyond int's range is undefined, so large values are capped before the
    // cast.
    return samples >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                              : static_cast<int>(samples);
}

} // namespace

int CQFTestAnalysis::GetPreShotStartIndex() const
{
    if (m_Kick.shotStart == kMissingInt)
        return 0;
    const int start = m_Kick.shotStart - SamplesIn(1.0, m_Trace.rate);
    return start > 0 ? start : 0;
}

// Also stores the end in lastIndex, so it is more than a getter. The end is 1.5 s after the kick,
// or the last sample if the kick is unknown or too near the end.
double CQFTestAnalysis::GetTraceEndTime()
{
    Trace& t = m_Trace;
    if (t.n <= 0)
        return 0.0;
    const int follow = SamplesIn(1.5, t.rate);
    // Subtracting follow from the trace end, rather than adding it to the kick first, avoids
    // overflow when SamplesIn returns its cap.
    const int end = m_Kick.kick == kMissingInt || m_Kick.kick > t.n - 1 - follow ? t.n - 1 : m_Kick.kick + follow;
    const int last = std::min(t.n, static_cast<int>(t.time.size())) - 1;
    if (last < 0)
        return 0.0;
    t.lastIndex = std::clamp(end, 0, last);
    return t.time[static_cast<size_t>(t.lastIndex)];
}

double CQFTestAnalysis::GetMaxMuteWindowTolerance() const
{
    if (m_Trace.n <= 0 || m_Kick.shotStart == kMissingInt || !(m_Trace.rate > 0.0))
        return 0.5;
    return GetPostShotFifthTime();
}

// A fifth of the time from shot to trace end: 10000 samples at 1000 a second give 2.0. It checks
// nothing itself; GetMaxMuteWindowTolerance tests shot and rate before calling.
double CQFTestAnalysis::GetPostShotFifthTime() const
{
    return 0.2 * (m_Trace.n - m_Kick.shotStart) / m_Trace.rate;
}

void CQFTestAnalysis::GetScaledTraceRange(int direction, double& max, double& min, double& span)
{
    ZoomRange(m_Trace.zoomSteps, direction, max, min, span);
}

void CQFTestAnalysis::ZoomRange(int& steps, int direction, double& max, double& min, double& span)
{
    if (direction != 0)
        ++steps;
    // Each step widens the range by the square root of 10: step 0 gives +/-0.005, step 2 gives
    // +/-0.05.
    const double scale = std::pow(10.0, steps / 2.0);
    max = 0.005 * scale;
    min = -0.005 * scale;
    span = max - min;
}
