// The events of one marked plunger cycle by the marker pattern, the phase of any moment, the
// phase durations and times, the plunger's depth and velocity through the cycle, the tubing
// build-up rate of the shut-in, the rise velocity, load factors and production efficiency.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "model/well/CWellData.h"

#include <cmath>
#include <cstdio>

namespace {

// Turns the cycle's markers into events, times, depths and velocities. One marker stands for
// different events depending on whether the cycle starts with the valve open, so the event index
// methods resolve that first, and the depth, velocity and load factor methods build on them.
// Positions passed as p count samples from marker [A], while marker and collar indices count from
// the start of the test. The plunger's fall is read from the collars, whose depths and speeds
// CalcCollarDepths must already have filled in.
std::string Clock(CTime start, int seconds)
{
    return (start + CTimeSpan(seconds)).Format("%H:%M:%S");
}

} // namespace

// With the valve open at the start, the markers run: [1] liquid arrives, [2] plunger arrives, [B]
// valve closes, [3] hits liquid, [4] on bottom, [C] valve opens. Otherwise: [A] valve closes, [1]
// hits liquid, [2] on bottom, [B] valve opens, [3] liquid arrives, [4] plunger arrives. Whether
// the marker is set is not checked here.
int CPLiftTestAnalysis::GetLiquidArrivesIndex() const { return (IsCycleStartValveOpen() ? m_Marker1 : m_Marker3).GetIndex(); }
int CPLiftTestAnalysis::GetPlungerArrivesIndex() const { return (IsCycleStartValveOpen() ? m_Marker2 : m_Marker4).GetIndex(); }
int CPLiftTestAnalysis::GetValveClosesIndex() const { return (IsCycleStartValveOpen() ? m_MarkerB : m_MarkerA).GetIndex(); }
int CPLiftTestAnalysis::GetHitsLiquidIndex() const { return (IsCycleStartValveOpen() ? m_Marker3 : m_Marker1).GetIndex(); }
int CPLiftTestAnalysis::GetOnBottomIndex() const { return (IsCycleStartValveOpen() ? m_Marker4 : m_Marker2).GetIndex(); }
int CPLiftTestAnalysis::GetValveOpensIndex() const { return (IsCycleStartValveOpen() ? m_MarkerC : m_MarkerB).GetIndex(); }

std::string CPLiftTestAnalysis::GetPhaseText(int p) const
{
    if (!IsMarkerASet())
        return {};
    const int i = GetMarkerAIndex() + p;
    if (IsCycleStartValveOpen()) {
        if (!IsMarker2Set() || !IsMarkerBSet())
            return {};
        if (i < GetMarker2Index())
            return "Unloading";
        if (i > GetMarker2Index() && i < GetMarkerBIndex())
            return "After-Flow";
        return "Shut-In";
    }
    if (!IsMarkerBSet() || !IsMarker4Set())
        return {};
    if (i < GetMarkerBIndex())
        return "Shut-In";
    if (i > GetMarkerBIndex() && i < GetMarker4Index())
        return "Unloading";
    return "After-Flow";
}

// Whole seconds, rounded down: 2700 samples at 30 a second show as 01:30. Minutes are not turned
// into hours, so 6000 seconds show as 100:00.
std::string CPLiftTestAnalysis::DurationText(int samples) const
{
    const int s = m_dSampleRate > 0.0 ? static_cast<int>(samples / m_dSampleRate) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// An unset marker at either end makes the span 0, so the duration texts show 00:00.
int CPLiftTestAnalysis::SpanSamples(const CAnnotation& from, const CAnnotation& to) const
{
    return from.IsSet() && to.IsSet() ? to.GetIndex() - from.GetIndex() : 0;
}

std::string CPLiftTestAnalysis::GetUnloadingDurationText() const
{
    return DurationText(IsCycleStartValveOpen() ? SpanSamples(m_MarkerA, m_Marker2) : SpanSamples(m_MarkerB, m_Marker4));
}

std::string CPLiftTestAnalysis::GetAfterFlowDurationText() const
{
    return DurationText(IsCycleStartValveOpen() ? SpanSamples(m_Marker2, m_MarkerB) : SpanSamples(m_Marker4, m_MarkerC));
}

std::string CPLiftTestAnalysis::GetShutInDurationText() const
{
    return DurationText(IsCycleStartValveOpen() ? SpanSamples(m_MarkerB, m_MarkerC) : SpanSamples(m_MarkerA, m_MarkerB));
}

// The numbered phases follow their order in time: unloading, after-flow, shut-in when the cycle
// starts with the valve open, otherwise shut-in, unloading, after-flow.
std::string CPLiftTestAnalysis::GetPhase1DurationText() const
{
    return IsCycleStartValveOpen() ? GetUnloadingDurationText() : GetShutInDurationText();
}

std::string CPLiftTestAnalysis::GetPhase2DurationText() const
{
    return IsCycleStartValveOpen() ? GetAfterFlowDurationText() : GetUnloadingDurationText();
}

std::string CPLiftTestAnalysis::GetPhase3DurationText() const
{
    return IsCycleStartValveOpen() ? GetShutInDurationText() : GetAfterFlowDurationText();
}

// Phase starts are whole seconds from the start of the test, not from [A], because Clock adds them
// to the test's start time.
int CPLiftTestAnalysis::GetPhase1StartSeconds() const { return static_cast<int>(GetMarkerAIndex() / m_dSampleRate); }
int CPLiftTestAnalysis::GetPhase2StartSeconds() const
{
    return static_cast<int>((IsCycleStartValveOpen() ? GetMarker2Index() : GetMarkerBIndex()) / m_dSampleRate);
}
int CPLiftTestAnalysis::GetPhase3StartSeconds() const
{
    return static_cast<int>((IsCycleStartValveOpen() ? GetMarkerBIndex() : GetMarker4Index()) / m_dSampleRate);
}
int CPLiftTestAnalysis::GetCycleEndSeconds() const { return static_cast<int>(GetMarkerCIndex() / m_dSampleRate); }
std::string CPLiftTestAnalysis::GetPhase1StartText() const { return Clock(GetTestStartTime(), GetPhase1StartSeconds()); }
std::string CPLiftTestAnalysis::GetPhase2StartText() const { return Clock(GetTestStartTime(), GetPhase2StartSeconds()); }
std::string CPLiftTestAnalysis::GetPhase3StartText() const { return Clock(GetTestStartTime(), GetPhase3StartSeconds()); }
std::string CPLiftTestAnalysis::GetCycleEndText() const { return Clock(GetTestStartTime(), GetCycleEndSeconds()); }

int CPLiftTestAnalysis::GetCycleSteps() const
{
    if (!IsMarkerASet() || !IsMarkerCSet() || m_nStepIncrement <= 0)
        return 0;
    // A last step that is not full is dropped: 55000 samples at 30 a second with an increment of
    // 60 give 30 steps.
    return static_cast<int>((GetMarkerCIndex() - GetMarkerAIndex()) / m_dSampleRate / m_nStepIncrement);
}

bool CPLiftTestAnalysis::AllMarkersSet() const
{
    return ArePrimaryMarkersSet() && AreSecondaryMarkersSet();
}

double CPLiftTestAnalysis::TubingIntakeDepth() const
{
    CWellData* well = GetWellData();
    return well ? well->GetPumpDepth(0) : 0.0;
}

double CPLiftTestAnalysis::GetFallDepth(int i) const
{
    const int n = GetCollarCount();
    if (n == 0)
        return kMissingValue;
    const double perSample = 1.0 / (60.0 * m_dSampleRate);
    // k becomes the number of collars at or before i, so i lies between collars k - 1 and k; 0
    // means before the first and n past the last.
    int k = 0;
    while (k < n && m_Collars[static_cast<size_t>(k)]->GetIndex() <= i)
        ++k;
    auto v = [&](int j) { return std::fabs(m_Collars[static_cast<size_t>(j)]->m_dVelocity) * perSample; };
    auto at = [&](int j) { return m_Collars[static_cast<size_t>(j)]->GetIndex(); };
    if (k == 0) {
        const int vc = GetValveClosesIndex();
        const int span = at(0) - vc;
        return span != 0 ? std::fabs(static_cast<double>(i - vc) * (i - vc) * v(0) / span) : 0.0;
    }
    if (k == n)
        return m_Collars.back()->m_dDepth + (i - at(n - 1)) * v(n - 1);
    const double delta = i - at(k - 1);
    const double span = at(k) - at(k - 1);
    // The speed is blended from collar k - 1 to collar k, so the depth meets that of the next
    // collar. With 60 samples between strikes and a joint of 31.7, v(k) is 31.7 / 60, and at delta
    // 60 the added depth is one full joint.
    return m_Collars[static_cast<size_t>(k - 1)]->m_dDepth + std::fabs(delta * (v(k - 1) + delta * (v(k) - v(k - 1)) / span));
}

// Per-minute speed, negative on the way down, interpolated in a straight line between collars and
// held constant after the last one.
double CPLiftTestAnalysis::GetFallVelocity(int i) const
{
    const int n = GetCollarCount();
    if (n == 0)
        return kMissingValue;
    auto v = [&](int j) { return m_Collars[static_cast<size_t>(j)]->m_dVelocity; };
    auto at = [&](int j) { return m_Collars[static_cast<size_t>(j)]->GetIndex(); };
    if (i < at(0)) {
        const int vc = GetValveClosesIndex();
        return at(0) != vc ? (i - vc) * v(0) / (at(0) - vc) : v(0);
    }
    for (int k = 1; k < n; ++k)
        if (i < at(k))
            return v(k - 1) + (i - at(k - 1)) * (v(k) - v(k - 1)) / (at(k) - at(k - 1));
    return v(n - 1);
}

// Carries the last collar's speed on to the liquid. At -951 a minute and 30 samples a second, 120
// samples after the last strike add 63.4 to that collar's depth. A negative liquid index adds
// nothing.
double CPLiftTestAnalysis::GetDepthAtLiquid() const
{
    if (GetCollarCount() == 0)
        return kMissingValue;
    const CCollarMarker& last = *m_Collars.back();
    const int hits = GetHitsLiquidIndex();
    const double perSample = last.m_dVelocity / (60.0 * m_dSampleRate);
    return last.m_dDepth + (hits >= 0 ? std::fabs(perSample * (hits - last.GetIndex())) : 0.0);
}

double CPLiftTestAnalysis::GetPlungerDepth(int p) const
{
    const int i = GetMarkerAIndex() + p;
    if (GetCollarCount() == 0)
        return kMissingValue;
    // Until the whole cycle is marked, the collars are the one source used, so positions outside
    // them give 0.
    if (!AllMarkersSet()) {
        const bool inside = m_Collars.front()->GetIndex() < i && i < m_Collars.back()->GetIndex();
        return inside ? GetFallDepth(i) : 0.0;
    }
    const double d = TubingIntakeDepth();
    const double dl = GetDepthAtLiquid();
    const int pa = GetPlungerArrivesIndex(), vc = GetValveClosesIndex(), hl = GetHitsLiquidIndex();
    const int ob = GetOnBottomIndex(), vo = GetValveOpensIndex(), a = GetMarkerAIndex();
    // Linear from the liquid level to the intake; two markers on one sample would divide by zero,
    // so dl is returned.
    auto throughLiquid = [&] { return ob != hl ? dl + (i - hl) * (d - dl) / (ob - hl) : dl; };
    if (IsCycleStartValveOpen()) {
        // The rise is linear from the intake to the surface: with d at 8000 and 600 samples to
        // arrival, p of 150 gives 6000. The tests run in time order, so each relies on the earlier
        // ones having failed.
        if (i <= pa)
            return pa != a ? std::fabs(static_cast<double>(p) * d / (pa - a) - d) : 0.0;
        if (i < vc)
            return 0.0;
        if (i < hl)
            return GetFallDepth(i);
        if (i < ob)
            return throughLiquid();
        return d;
    }
    if (i < hl)
        return GetFallDepth(i);
    if (i < ob)
        return throughLiquid();
    if (i < vo)
        return d;
    if (i < pa)
        return d - std::fabs((i - vo) * d / (pa - vo));
    return 0.0;
}

// Uses the same time segments as GetPlungerDepth, so a change to one must be carried into the
// other. Rising is positive, falling negative, and resting at the surface or on bottom 0.
double CPLiftTestAnalysis::GetPlungerVelocity(int p) const
{
    const int i = GetMarkerAIndex() + p;
    if (GetCollarCount() == 0)
        return kMissingValue;
    if (!AllMarkersSet()) {
        const bool inside = m_Collars.front()->GetIndex() < i && i < m_Collars.back()->GetIndex();
        return inside ? GetFallVelocity(i) : 0.0;
    }
    const double r = m_dSampleRate;
    const double d = TubingIntakeDepth();
    const double dl = GetDepthAtLiquid();
    const int pa = GetPlungerArrivesIndex(), vc = GetValveClosesIndex(), hl = GetHitsLiquidIndex();
    const int ob = GetOnBottomIndex(), vo = GetValveOpensIndex(), a = GetMarkerAIndex();
    auto throughLiquid = [&] { return ob != hl ? -60.0 * r * (d - dl) / (ob - hl) : kMissingValue; };
    if (IsCycleStartValveOpen()) {
        if (i <= pa)
            return pa != a ? 60.0 * r * d / (pa - a) : kMissingValue;
        if (i < vc)
            return 0.0;
        if (i < hl)
            return GetFallVelocity(i);
        if (i < ob)
            return throughLiquid();
        return 0.0;
    }
    if (i < hl)
        return GetFallVelocity(i);
    if (i < ob)
        return throughLiquid();
    if (i < vo)
        return 0.0;
    if (i < pa)
        return pa != vo ? 60.0 * r * d / (pa - vo) : kMissingValue;
    return 0.0;
}

// Pressure change per minute during shut-in, taken from the sample and the pressures half a minute
// either side of it. Other phases give the missing value.
double CPLiftTestAnalysis::GetDpDt(int p) const
{
    if (!IsMarkerASet() || !IsMarkerBSet())
        return kMissingValue;
    const int i = GetMarkerAIndex() + p;
    const bool shutIn = IsCycleStartValveOpen() ? i >= GetMarkerBIndex() : i <= GetMarkerBIndex();
    if (!shutIn)
        return kMissingValue;
    const int h = static_cast<int>(30.0 * m_dSampleRate);
    const int end = IsMarkerCSet() ? GetMarkerCIndex() : GetNumPoints() - 1;
    const double x1 = std::max(i - h, 0), x2 = i, x3 = std::min(i + h, end);
    const double y1 = GetAvgTubingPressure(static_cast<int>(x1)), y2 = GetAvgTubingPressure(i);
    const double y3 = GetAvgTubingPressure(static_cast<int>(x3));
    double slope = 0.0;
    if (x1 < x2 && x2 < x3) {
        // Slope at x2 of the parabola through the three points, which allows for uneven spacing
        // near the ends.
        slope = y1 * (x2 - x3) / ((x1 - x2) * (x1 - x3)) + y2 * (2 * x2 - x1 - x3) / ((x2 - x1) * (x2 - x3)) +
                y3 * (x2 - x1) / ((x3 - x1) * (x3 - x2));
    } else if (x1 < x3) {
        // At sample 0 or at [C] two of the points fall together: the slope of the other two.
        slope = (y3 - y1) / (x3 - x1);
    }
    // Turns a slope per sample into one per minute, as h is 30 seconds: 300 before and 306 after,
    // with h at 900, give 6.
    const double rate = slope * 2.0 * h;
    return std::fabs(rate) < 0.001 ? 0.0 : rate;
}

double CPLiftTestAnalysis::GetAvgRiseVelocity() const
{
    const int start = IsCycleStartValveOpen() ? GetMarkerAIndex() : GetValveOpensIndex();
    const int pa = GetPlungerArrivesIndex();
    // Arrival must come after the opening, which also keeps the divisor above zero. A depth of
    // 8000 covered in 18000 samples at 30 a second gives 800 a minute.
    if (start < 0 || pa < 0 || !(start < pa))
        return kMissingValue;
    return 60.0 * m_dSampleRate * TubingIntakeDepth() / (pa - start);
}

// Divides the casing-tubing difference at the sample by the difference between that casing
// pressure and the tubing pressure when the liquid arrives: casing 500, tubing 350 and arrival 200
// give 0.5. Equal casing and arrival pressures have no ratio.
double CPLiftTestAnalysis::LoadFactorAt(int index) const
{
    const double casing = GetCasingValue(index), tubing = GetTubingValue(index);
    const double arrival = GetTubingValue(GetLiquidArrivesIndex());
    if (casing == kMissingValue || tubing == kMissingValue || arrival == kMissingValue || casing == arrival)
        return kMissingValue;
    return (casing - tubing) / (casing - arrival);
}

double CPLiftTestAnalysis::GetLoadFactorAtOpening() const
{
    return LoadFactorAt(GetValveOpensIndex());
}

double CPLiftTestAnalysis::GetLoadFactorAtArrival() const
{
    return LoadFactorAt(GetOnBottomIndex());
}

int CPLiftTestAnalysis::CalcProductionEfficiency()
{
    m_dProdEfficiency = 0.0;
    m_dPBHP_SBHP = kMissingValue;
    CWellData* well = GetWellData();
    const double sbhp = well ? well->GetStaticBHP() : 0.0;
    if (sbhp < 0.1)
        return 1;
    if (sbhp > m_dPBHP && m_dAvgPBHP != kMissingValue) {
        const double x = m_dAvgPBHP / sbhp;
        m_dPBHP_SBHP = x;
        const double e = m_strIPRMethod == "Vogel" ? 1.0 - 0.2 * x - 0.8 * x * x : 1.0 - x;
        // An average above the static pressure gives no negative efficiency: none at all.
        m_dProdEfficiency = std::max(e, 0.0) * 100.0;
        CalcProductionPotentials();
    }
    return 1;
}

// Scales the current rates up to full efficiency: a rate of 70 at 70 percent becomes 100. Without
// an efficiency above 0 they stay missing, which also avoids dividing by zero.
void CPLiftTestAnalysis::CalcProductionPotentials()
{
    m_dOilProdPotential = m_dWaterProdPotential = m_dGasProdPotential = kMissingValue;
    CWellData* well = GetWellData();
    if (!(m_dProdEfficiency > 0.0) || !well)
        return;
    const double fraction = m_dProdEfficiency / 100.0;
    m_dOilProdPotential = well->GetOilRate() / fraction;
    m_dWaterProdPotential = well->GetWaterRate() / fraction;
    m_dGasProdPotential = well->GetGasRate() / fraction;
}
