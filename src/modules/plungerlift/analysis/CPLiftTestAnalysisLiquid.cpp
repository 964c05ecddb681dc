// The liquid of one plunger cycle: the percent liquid of the gaseous column the tubing pressure
// builds over, the gas-free height at the moment the plunger hits the liquid, the gaseous and
// gas-free liquid levels, the liquid standing in the tubing, its barrels, the barrels lifted a
// cycle and a day, and the liquid at the bottom while the plunger is not falling.
//
// Each formula divides by the distance between two markers; the marker rules keep them apart,
// but a marker kept on its partner after the operator answered No would make that distance 0:
// the result is then no value, never an infinity.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "calc/LiquidColumns.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>

namespace {

bool Missing(double v) { return v == kMissingValue || !std::isfinite(v); }

// Cubic inches to cubic feet, cubic feet to barrels.
constexpr double kCubicFeetPerCubicInch = 0.0005787037037037037;
constexpr double kBarrelsPerCubicFoot = 0.17809439002671415;

} // namespace

double CPLiftTestAnalysis::TubingBarrels(double height) const
{
    CWellData* well = GetWellData();
    if (!well || Missing(height))
        return kMissingValue;
    const double id = well->GetTubingID();
    if (Missing(id))
        return kMissingValue;
    // 3.14 as the published worksheets use it, not pi.
    return id * id / 4.0 * 3.14 * height * 12.0 * kCubicFeetPerCubicInch * kBarrelsPerCubicFoot;
}

bool CPLiftTestAnalysis::IsShutIn(int i) const
{
    if (!IsMarkerASet() || !IsMarkerBSet())
        return false;
    return IsCycleStartValveOpen() ? i >= GetMarkerBIndex() : i <= GetMarkerBIndex();
}

double CPLiftTestAnalysis::GetPercentLiquid(int p) const
{
    if (!IsMarkerASet() || !IsMarkerBSet())
        return kMissingValue;
    const int i = GetMarkerAIndex() + p;
    const bool open = IsCycleStartValveOpen();
    const CAnnotation& hit = open ? m_Marker3 : m_Marker1;
    if (!hit.IsSet() || !IsShutIn(i))
        return kMissingValue;
    const double d = TubingIntakeDepth();
    const double dpdt = GetDpDt(p);
    if (Missing(dpdt))
        return kMissingValue;
    const bool afterHit = open ? i > hit.GetIndex() : i >= hit.GetIndex();
    if (!afterHit)
        return CalcPercentLiquid(0.0, d, dpdt);
    const double dl = GetDepthAtLiquid();
    if (Missing(dl))
        return kMissingValue;
    return CalcPercentLiquid(std::fabs(d - dl), dl, dpdt);
}

double CPLiftTestAnalysis::CalcGasFreeHeight()
{
    const int hit = GetHitsLiquidIndex();
    m_dPercentLiquidAtHit = IsMarkerASet() && hit >= 0 ? GetPercentLiquid(hit - GetMarkerAIndex()) : kMissingValue;
    const double dl = GetDepthAtLiquid();
    if (Missing(dl) || Missing(m_dPercentLiquidAtHit))
        return kMissingValue;
    return (TubingIntakeDepth() - dl) * m_dPercentLiquidAtHit / 100.0;
}

double CPLiftTestAnalysis::GetGasLiquidLevel(int p) const
{
    const double c = m_dGasFreeHeight;
    if (!IsMarkerASet() || Missing(c) || !IsShutIn(GetMarkerAIndex() + p))
        return kMissingValue;
    const double f = GetPercentLiquid(p);
    if (Missing(f) || f <= 0.0)
        return kMissingValue;
    // The gas-free height spread over a column of that liquid fraction: c / f tall above the
    // intake (a gas-free column, f = 100 %, stands c tall).
    return TubingIntakeDepth() - c / (f / 100.0);
}

double CPLiftTestAnalysis::GetLiquidInTubing(int p) const
{
    if (!IsMarkerASet())
        return kMissingValue;
    const int a = GetMarkerAIndex();
    const int i = a + p;
    const double d = TubingIntakeDepth();
    const int b = GetMarkerBIndex();
    auto fromLevel = [d](double level) { return Missing(level) ? kMissingValue : d - level; };
    if (IsCycleStartValveOpen()) {
        if (!IsMarkerBSet() || !IsMarker2Set())
            return kMissingValue;
        const int two = GetMarker2Index();
        if (i > b)
            return fromLevel(GetGasLiquidLevel(p));
        const double l0 = GetGasLiquidLevel(b + 1 - a);
        if (Missing(l0))
            return kMissingValue;
        if (two < i && i < b)
            return d - l0;
        return two != a ? p * (d - l0) / (two - a) : kMissingValue;
    }
    if (!IsMarkerBSet() || !IsMarkerCSet() || !IsMarker4Set())
        return kMissingValue;
    const int four = GetMarker4Index();
    if (i < b)
        return fromLevel(GetGasLiquidLevel(p));
    const double l1 = GetGasLiquidLevel(1);
    if (Missing(l1))
        return kMissingValue;
    if (four < i && i < GetMarkerCIndex())
        return d - l1;
    return four != b ? (i - b) * (d - l1) / (four - b) : kMissingValue;
}

double CPLiftTestAnalysis::GetGasFreeLiquidLevel(int p) const
{
    if (!IsMarkerASet())
        return kMissingValue;
    const int a = GetMarkerAIndex();
    const int i = a + p;
    const double d = TubingIntakeDepth();
    const double c = m_dGasFreeHeight;
    const double dl = GetDepthAtLiquid();
    if (IsCycleStartValveOpen()) {
        if (IsMarker1Set() && i < GetMarker1Index()) {
            const int one = GetMarker1Index();
            return Missing(c) || one == a ? kMissingValue : d - p * c / (one - a);
        }
    } else if (IsMarkerBSet() && IsMarker3Set()) {
        const int b = GetMarkerBIndex(), three = GetMarker3Index();
        if (b < i && i < three)
            return Missing(c) ? kMissingValue : d - (i - b) * c / (three - b);
        if (i >= three)
            return dl;
    }
    if (Missing(m_dPercentLiquid))
        return dl;
    if (Missing(m_dLiquidInTubing))
        return kMissingValue;
    return d - m_dPercentLiquid * m_dLiquidInTubing / 100.0;
}

double CPLiftTestAnalysis::CalcGaseousBarrels() const
{
    const double f = Missing(m_dPercentLiquid) ? m_dPercentLiquidAtHit : m_dPercentLiquid;
    const double barrels = TubingBarrels(m_dLiquidInTubing);
    return Missing(f) || Missing(barrels) ? kMissingValue : barrels * f / 100.0;
}

double CPLiftTestAnalysis::CalcBarrelsPerCycle()
{
    const int ob = GetOnBottomIndex(), vo = GetValveOpensIndex();
    if (ob < 0 || vo < 0 || GetCollarCount() == 0 || !IsMarkerASet())
        return kMissingValue;
    const int a = GetMarkerAIndex();
    const int s = std::max(1, static_cast<int>(m_nStepIncrement * m_dSampleRate));
    double percentSum = 0.0, heightSum = 0.0;
    for (int q = ob - a; q < vo - a; q += s) {
        const double percent = GetPercentLiquid(q), height = GetLiquidInTubing(q);
        // A position without a value would sum the missing mark itself.
        if (Missing(percent) || Missing(height))
            return kMissingValue;
        percentSum += percent;
        heightSum += height;
    }
    const double n = (vo - ob) / (m_nStepIncrement * m_dSampleRate);
    if (!(n > 0.0))
        return kMissingValue;
    m_dAvgLiquidInTubing = heightSum / n;
    return TubingBarrels((percentSum / n) / 100.0 * (heightSum / n));
}

double CPLiftTestAnalysis::CalcBarrelsPerDay() const
{
    if (!ArePrimaryMarkersSet() || Missing(m_dSTBPerCycle) || GetMarkerCIndex() == GetMarkerAIndex())
        return kMissingValue;
    return m_dSampleRate * m_dSTBPerCycle / (GetMarkerCIndex() - GetMarkerAIndex()) * 86400.0;
}

double CPLiftTestAnalysis::GetLiquidAtBottom(int p) const
{
    if (!IsMarkerASet())
        return 0.0;
    const int i = GetMarkerAIndex() + p;
    const int vc = GetValveClosesIndex(), ob = GetOnBottomIndex();
    if (IsCycleStartValveOpen())
        return vc >= 0 && ob >= 0 && (i <= vc || i >= ob) ? m_dAvgLiquidInTubing : 0.0;
    return ob >= 0 && i > ob ? m_dAvgLiquidInTubing : 0.0;
}

void CPLiftTestAnalysis::CalcLiquidValues(int p)
{
    m_dGasFreeHeight = CalcGasFreeHeight();
    m_dSTBPerCycle = CalcBarrelsPerCycle();
    m_dRateSTBPerDay = CalcBarrelsPerDay();
    m_dLiquidAtBottom = GetLiquidAtBottom(p);
    m_dDpDt = GetDpDt(p);
    m_dPercentLiquid = GetPercentLiquid(p);
    m_dGasLiquidLevel = GetGasLiquidLevel(p);
    m_dLiquidInTubing = GetLiquidInTubing(p);
    m_dGaseousBarrel = CalcGaseousBarrels();
    m_dGasFreeLiqLevel = GetGasFreeLiquidLevel(p);
    m_dGasFreeColumn = Missing(m_dGasFreeLiqLevel) ? kMissingValue : TubingIntakeDepth() - m_dGasFreeLiqLevel;
}
