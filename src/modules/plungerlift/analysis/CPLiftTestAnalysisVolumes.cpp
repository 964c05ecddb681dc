// The gas balance of one plunger cycle: the standard gas volumes in the casing annulus and in
// the tubing, the gas the formation delivered since the cycle began, the gas slipping past the
// rising plunger and the gas gone down the flow line; their rates; the dynamic inflow fit over
// the shut-in and the four flow texts.
//
// The volumes are defined step by step back to the start of a phase. The recursions are walked
// as loops here (a one-second step over an eight-hour cycle is nearly 29,000 steps deep), and
// the casing, tubing and formation volumes are cached by position: each is one traverse of the
// well.
//
// The traverses take absolute pressures; the recorded pressures are gauge: the well's
// atmosphere is added once, where a recorded average enters a traverse.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "calc/FlowingGas.h"
#include "framework/units/CUnitsManager.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool Missing(double v) { return v == kMissingValue || !std::isfinite(v); }

// Sums and differences of volumes: a term without a value leaves the result without one (the
// mark is never added to a number).
template <class... Terms>
double Sum(Terms... terms)
{
    return (Missing(terms) || ...) ? kMissingValue : (terms + ...);
}

double Less(double from, double taken)
{
    return Missing(from) || Missing(taken) ? kMissingValue : from - taken;
}

double Convert(double value, const char* from, const char* to)
{
    if (Missing(value))
        return kMissingValue;
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    if (units)
        return units->ConvertByKey(value, from, to);
    // Without the catalogue: the two rate units differ by a thousand.
    return std::string(from) == "SCF_D" ? value / 1000.0 : value * 1000.0;
}

const std::optional<double>* CacheAt(const std::vector<std::optional<double>>& cache, int p)
{
    return p >= 0 && p < static_cast<int>(cache.size()) && cache[static_cast<size_t>(p)] ? &cache[static_cast<size_t>(p)]
                                                                                       : nullptr;
}

void Store(std::vector<std::optional<double>>& cache, int p, double value)
{
    if (p < 0)
        return;
    if (p >= static_cast<int>(cache.size()))
        cache.resize(static_cast<size_t>(p) + 1);
    cache[static_cast<size_t>(p)] = value;
}

// Steps back from p by `step` until `known` gives the volume at a position (true, the volume
// set); the positions stepped over, p first, go into chain. Returns that volume.
template <class Known>
double WalkBack(int p, int step, std::vector<int>& chain, Known known)
{
    chain.clear();
    double volume = 0.0;
    for (int q = p;;) {
        chain.push_back(q);
        q -= step;
        if (known(q, volume))
            return volume;
    }
}

std::string Format(double value, const char* format)
{
    if (Missing(value))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool CPLiftTestAnalysis::HasGasGravity() const
{
    return !Missing(m_dGasGravity);
}

double CPLiftTestAnalysis::Atmosphere() const
{
    CWellData* well = GetWellData();
    return well ? well->GetAtmosphericPressure() : 14.7;
}

int CPLiftTestAnalysis::StepSamples() const
{
    return std::max(1, static_cast<int>(m_nStepIncrement * m_dSampleRate));
}

int CPLiftTestAnalysis::WholeRateStep() const
{
    return std::max(1, static_cast<int>(m_dSampleRate) * m_nStepIncrement);
}

double CPLiftTestAnalysis::PerStepToMcfd(double change) const
{
    if (Missing(change) || m_nStepIncrement <= 0)
        return kMissingValue;
    return Convert(change / (m_nStepIncrement / 60.0) * 1440.0, "SCF_D", "MCF_D");
}

double CPLiftTestAnalysis::GetCasingGasVolume(int p)
{
    if (!HasGasGravity() || !IsMarkerASet())
        return 0.0;
    if (const auto* cached = CacheAt(m_CasingVolumes, p))
        return **cached;
    CWellData* well = GetWellData();
    double volume = kMissingValue;
    if (well)
        CalcAnnulusGasContent(well, &m_WorkImpurities, GetAvgCasingPressure(GetMarkerAIndex() + p) + Atmosphere(),
                              m_dGasGravity, &volume, AnnulusLiquid::None);
    Store(m_CasingVolumes, p, volume);
    return volume;
}

double CPLiftTestAnalysis::TubingVolumeOver(double pressure, double length)
{
    if (Missing(length))
        return kMissingValue;
    if (length <= 0.0)
        return 0.0;
    CWellData* well = GetWellData();
    double volume = kMissingValue;
    if (well)
        CalcTubingGasContent(well, &m_WorkImpurities, pressure + Atmosphere(), m_dGasGravity, length, &volume, 0.0, 0.0);
    return volume;
}

double CPLiftTestAnalysis::TubingVolumeDirect(int p)
{
    const int i = GetMarkerAIndex() + p;
    const double pt = GetAvgTubingPressure(i);
    const double c = m_dGasFreeHeight;
    auto aboveSlug = [&] {
        const double depth = GetPlungerDepth(p);
        return Missing(depth) || Missing(c) ? kMissingValue : TubingVolumeOver(pt, depth - c);
    };
    auto aboveLiquid = [&] {
        CWellData* well = GetWellData();
        const double level = GetGasFreeLiquidLevel(p);
        if (!well || Missing(level))
            return kMissingValue;
        return TubingVolumeOver(pt, well->GetPumpDepth(1) - (TubingIntakeDepth() - level));
    };
    const int la = GetLiquidArrivesIndex();
    if (IsCycleStartValveOpen())
        return i < la ? aboveSlug() : aboveLiquid();
    return i >= GetValveOpensIndex() && i < la ? aboveSlug() : aboveLiquid();
}

double CPLiftTestAnalysis::GetTubingGasVolume(int p)
{
    if (!HasGasGravity() || !IsMarkerASet())
        return 0.0;
    if (const auto* cached = CacheAt(m_TubingVolumes, p))
        return **cached;
    const int a = GetMarkerAIndex();
    const int la = GetLiquidArrivesIndex(), pa = GetPlungerArrivesIndex();
    auto inRunOut = [&](int q) { return la >= 0 && pa >= 0 && la <= a + q && a + q < pa; };
    if (!inRunOut(p)) {
        const double volume = TubingVolumeDirect(p);
        Store(m_TubingVolumes, p, volume);
        return volume;
    }
    // From the volume just before the liquid arrives the gas runs out in whole-scf steps,
    // to nothing at plunger arrival.
    const double v0 = GetTubingGasVolume(la - a - 1);
    if (Missing(v0) || pa <= la)
        return kMissingValue;
    const int s = StepSamples();
    const double e = -v0 / (pa - la);
    const double stepChange = std::trunc(m_dSampleRate * e * m_nStepIncrement);
    std::vector<int> chain;
    double volume = WalkBack(p, s, chain, [&](int q, double& v) {
        if (const auto* cached = CacheAt(m_TubingVolumes, q)) {
            v = **cached;
            return true;
        }
        if (inRunOut(q))
            return false;
        v = GetTubingGasVolume(q);
        return true;
    });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        volume = Missing(volume) ? kMissingValue : volume + stepChange;
        Store(m_TubingVolumes, *it, volume);
    }
    return volume;
}

bool CPLiftTestAnalysis::IsFitComplete() const
{
    for (double v : {m_dIPRRate1, m_dIPRPress1, m_dIPRRate2, m_dIPRPress2, m_dIPRRate3, m_dIPRPress3})
        if (Missing(v))
            return false;
    return true;
}

double CPLiftTestAnalysis::AvgFormationRatePerMinute() const
{
    return Missing(m_dAvgFormationRate) ? kMissingValue : Convert(m_dAvgFormationRate, "MCF_D", "SCF_D") / 1440.0;
}

double CPLiftTestAnalysis::GetFittedFormationRate(int p)
{
    if (p < 0)
        return 0.0;
    // Without a line (an inflow that does not fall as the pressure rises) the formation gives
    // the shut-in's mean rate, never nothing while the valve is open.
    if (!IsFitComplete()) {
        const double average = AvgFormationRatePerMinute();
        return Missing(average) ? 0.0 : average;
    }
    // The current tubing-intake pressure the pages show stays as it was.
    const double kept = m_dTubingIntake;
    CalcPBHP(p);
    const double x = m_dTubingIntake;
    m_dTubingIntake = kept;
    const double x1 = m_dIPRPress1, x2 = m_dIPRPress2, x3 = m_dIPRPress3;
    const double y1 = m_dIPRRate1, y2 = m_dIPRRate2, y3 = m_dIPRRate3;
    double rate = kMissingValue;
    if (!Missing(x) && x1 != x2 && x2 != x3 && x1 != x3)
        rate = y1 * (x - x2) * (x - x3) / ((x1 - x2) * (x1 - x3)) + y2 * (x - x1) * (x - x3) / ((x2 - x1) * (x2 - x3)) +
               y3 * (x - x1) * (x - x2) / ((x3 - x1) * (x3 - x2));
    if (Missing(rate) || rate < 0.0)
        return AvgFormationRatePerMinute();
    return rate;
}

bool CPLiftTestAnalysis::IsFormationFromBalance(int p) const
{
    const int i = GetMarkerAIndex() + p;
    if (IsCycleStartValveOpen())
        return i > GetValveClosesIndex();
    return GetValveOpensIndex() - m_dSampleRate * m_nStepIncrement - 1 > i;
}

double CPLiftTestAnalysis::FormationFromBalance(int p, int withClose)
{
    const int a = GetMarkerAIndex();
    if (IsCycleStartValveOpen()) {
        const int vc = GetValveClosesIndex() - a;
        const double volume = Sum(Less(GetTubingGasVolume(p), GetTubingGasVolume(vc)),
                                  Less(GetCasingGasVolume(p), GetCasingGasVolume(vc)));
        return withClose ? Sum(volume, GetFormationGasVolume(vc, 1)) : volume;
    }
    return Sum(Less(GetTubingGasVolume(p), GetTubingGasVolume(0)), Less(GetCasingGasVolume(p), GetCasingGasVolume(0)));
}

double CPLiftTestAnalysis::GetFittedFormationVolume(int p)
{
    const bool complete = IsFitComplete();
    const double average = AvgFormationRatePerMinute();
    if (!complete && Missing(average))
        return 0.0;
    const int s = WholeRateStep();
    // Down to the last position that is known: the start, a cached one or one the balance gives.
    std::vector<int> chain;
    double volume = WalkBack(p, s, chain, [&](int q, double& v) {
        if (q <= 0) {
            v = 0.0;
            return true;
        }
        if (const auto* cached = CacheAt(m_FormationVolumes, q); cached && m_FormationWithClose[static_cast<size_t>(q)]) {
            v = **cached;
            return true;
        }
        if (!IsFormationFromBalance(q))
            return false;
        v = GetFormationGasVolume(q, 1);
        return true;
    });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const double rate = complete && *it >= 0 ? GetFittedFormationRate(*it) : average;
        volume = Missing(rate) ? kMissingValue : Sum(volume, rate / 60.0 * m_nStepIncrement);
        if (it + 1 != chain.rend())
            StoreFormation(*it, volume, 1);
    }
    return volume;
}

void CPLiftTestAnalysis::StoreFormation(int p, double volume, int withClose)
{
    if (p < 0)
        return;
    Store(m_FormationVolumes, p, volume);
    if (p >= static_cast<int>(m_FormationWithClose.size()))
        m_FormationWithClose.resize(static_cast<size_t>(p) + 1, 0);
    m_FormationWithClose[static_cast<size_t>(p)] = static_cast<signed char>(withClose ? 1 : 0);
}

double CPLiftTestAnalysis::GetFormationGasVolume(int p, int withClose)
{
    // Nothing before the cycle begins: a position before [A] is the end of every recursion.
    if (!HasGasGravity() || !ArePrimaryMarkersSet() || p <= 0)
        return 0.0;
    withClose = withClose ? 1 : 0;
    if (const auto* cached = CacheAt(m_FormationVolumes, p); cached && m_FormationWithClose[static_cast<size_t>(p)] == withClose)
        return **cached;
    const double volume = IsFormationFromBalance(p) ? FormationFromBalance(p, withClose) : GetFittedFormationVolume(p);
    StoreFormation(p, volume, withClose);
    return volume;
}

double CPLiftTestAnalysis::GetSlipGasVolume(int p)
{
    if (!HasGasGravity() || !ArePrimaryMarkersSet() || p < 0)
        return 0.0;
    const int a = GetMarkerAIndex(), i = a + p;
    const int pa = GetPlungerArrivesIndex();
    const int start = IsCycleStartValveOpen() ? a : GetValveOpensIndex();
    if (pa < 0 || start < 0 || i < start || i > pa)
        return 0.0;
    const int ps = pa - a, ss = start - a;
    const double balance = Less(Less(Less(GetFormationGasVolume(ps, 1), GetFormationGasVolume(ss, 1)),
                                     Less(GetCasingGasVolume(ps), GetCasingGasVolume(ss))),
                                GetTubingGasVolume(ps));
    const double steps = (pa - start) / (m_dSampleRate * m_nStepIncrement);
    if (Missing(balance) || !(steps > 0.0))
        return kMissingValue;
    // One equal share a step from the start of the rise up to p.
    const int shares = (i - start) / StepSamples() + 1;
    return balance / steps * shares;
}

double CPLiftTestAnalysis::FlowLineDirect(int p)
{
    const int a = GetMarkerAIndex(), i = a + p;
    if (IsCycleStartValveOpen())
        return Sum(Less(GetTubingGasVolume(0), GetTubingGasVolume(p)), GetSlipGasVolume(p));
    const int vo = GetValveOpensIndex();
    if (i < vo)
        return 0.0;
    return Sum(Less(GetTubingGasVolume(vo - a), GetTubingGasVolume(p)), GetSlipGasVolume(p));
}

double CPLiftTestAnalysis::GetFlowLineGasVolume(int p)
{
    if (!HasGasGravity() || !ArePrimaryMarkersSet())
        return 0.0;
    const int a = GetMarkerAIndex();
    const int pa = GetPlungerArrivesIndex();
    if (IsCycleStartValveOpen() && a + p > GetValveClosesIndex())
        p = GetValveClosesIndex() - a;
    if (pa < 0 || a + p < pa)
        return FlowLineDirect(p);
    const int s = StepSamples();
    std::vector<int> chain;
    double volume = WalkBack(p, s, chain, [&](int q, double& v) {
        if (a + q >= pa)
            return false;
        v = FlowLineDirect(q);
        return true;
    });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const int at = *it, before = at - s;
        const double tubing = a + before > pa ? Less(GetTubingGasVolume(before), GetTubingGasVolume(at)) : 0.0;
        volume = Sum(volume, Less(GetCasingGasVolume(before), GetCasingGasVolume(at)),
                     Less(GetFormationGasVolume(at, 1), GetFormationGasVolume(before, 1)), tubing);
    }
    return volume;
}

double CPLiftTestAnalysis::GetCasingGasRate(int p)
{
    if (!HasGasGravity() || !IsMarkerASet())
        return 0.0;
    // The change of the annulus volume over the step: the two volumes come from the cache
    // (each the same traverse at the step's casing average).
    return PerStepToMcfd(Less(GetCasingGasVolume(p), GetCasingGasVolume(p - StepSamples())));
}

double CPLiftTestAnalysis::GetTubingGasRate(int p)
{
    if (!HasGasGravity() || !IsMarkerASet())
        return 0.0;
    const int i = GetMarkerAIndex() + p;
    const int pa = GetPlungerArrivesIndex();
    if (pa >= 0 && pa <= i && i <= pa + m_dSampleRate * m_nStepIncrement)
        return 0.0;
    return PerStepToMcfd(Less(GetTubingGasVolume(p), GetTubingGasVolume(p - StepSamples())));
}

double CPLiftTestAnalysis::GetFlowLineGasRate(int p)
{
    if (!HasGasGravity() || !IsMarkerASet())
        return 0.0;
    return PerStepToMcfd(Less(GetFlowLineGasVolume(p), GetFlowLineGasVolume(p - WholeRateStep())));
}

double CPLiftTestAnalysis::GetFormationGasRate(int p)
{
    if (!HasGasGravity() || !ArePrimaryMarkersSet())
        return 0.0;
    const int s = WholeRateStep();
    const int cycle = GetMarkerCIndex() - GetMarkerAIndex();
    const bool fitted = IsCycleStartValveOpen() ? p <= s || p >= cycle - s : p <= s;
    if (fitted)
        return Convert(GetFittedFormationRate(p) * 1440.0, "SCF_D", "MCF_D");
    return PerStepToMcfd(Less(GetFormationGasVolume(p, 1), GetFormationGasVolume(p - s, 1)));
}

void CPLiftTestAnalysis::CalcDynamicIPR()
{
    CalcCurrentValues(0);
    m_dIPRRate1 = m_dIPRRate2 = m_dIPRRate3 = kMissingValue;
    m_dIPRPress1 = m_dIPRPress2 = m_dIPRPress3 = 0.0;
    if (!ArePrimaryMarkersSet() || !HasGasGravity() || !HasInputs()) {
        CalcCurrentValues(1);
        return;
    }
    const int a = GetMarkerAIndex();
    const int m = SamplesPerMinute();
    const int start = IsCycleStartValveOpen() ? GetMarkerBIndex() + m + 1 : a + m;
    const int end = IsCycleStartValveOpen() ? GetMarkerCIndex() - m : GetValveOpensIndex() - m;
    const int minute = std::max(1, static_cast<int>(m_dSampleRate) * 60);
    // The fit reads one-minute volumes; volumes cached for another step would not be those.
    const int savedStep = m_nStepIncrement;
    if (savedStep != 60)
        ClearVolumeCaches();
    m_nStepIncrement = 60;
    int n = 0;
    double sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = start; i < end; i += minute) {
        CalcPBHP(i - a);
        const double x = m_dTubingIntake;
        const double change = Less(GetFormationGasVolume(i - a, 0), GetFormationGasVolume(i - a - minute, 0));
        const double y = Missing(change) ? kMissingValue : Convert(change * 1440.0, "SCF_D", "MCF_D");
        if (Missing(x) || Missing(y))
            continue;
        if (n == 0 || x > maxX)
            maxX = x;
        if (n == 0 || y > maxY)
            maxY = y;
        ++n;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    }
    m_dAvgFormationRate = n > 0 ? sy / n : kMissingValue;
    const double denominator = n * sxx - sx * sx;
    // A line needs two points; its intercept is the mean over the points, not the minutes.
    if (n >= 2 && denominator != 0.0) {
        const double b = (n * sxy - sx * sy) / denominator;
        if (b < 0.0) {
            const double q0 = (sy - b * sx) / n;
            auto perMinute = [](double mcfd) { return Convert(mcfd, "MCF_D", "SCF_D") / 1440.0; };
            m_dIPRRate1 = perMinute(q0 - (q0 - maxY) * 0.333333);
            m_dIPRPress1 = 0.0;
            m_dIPRRate2 = perMinute(sy / n);
            m_dIPRPress2 = sx / n;
            m_dIPRRate3 = 0.0;
            const double zero = std::fabs(q0 / b);
            m_dIPRPress3 = zero - (zero - maxX) * 0.333333;
        }
    }
    m_nStepIncrement = savedStep;
    if (savedStep != 60)
        ClearVolumeCaches();
    CalcCurrentValues(1);
}

void CPLiftTestAnalysis::FillFlowTexts(int p)
{
    if (m_nFlowUnit == 0) {
        m_strCasingFlowRate = Format(GetCasingGasRate(p), "%.3f");
        m_strTubingFlowRate = Format(GetTubingGasRate(p), "%.3f");
        m_strFormationFlowRate = Format(GetFormationGasRate(p), "%.3f");
        m_strFlowLineFlowRate = Format(GetFlowLineGasRate(p), "%.3f");
        return;
    }
    double factor = 1.0;
    if (m_nFlowUnit == 2 && ArePrimaryMarkersSet()) {
        const double hours = (GetMarkerCIndex() - GetMarkerAIndex()) / (m_dSampleRate * 3600.0);
        if (hours != 0.0)
            factor = 24.0 / hours;
    }
    auto scaled = [factor](double v) { return Missing(v) ? kMissingValue : v * factor; };
    m_strCasingFlowRate = Format(scaled(GetCasingGasVolume(p)), "%.0f");
    m_strTubingFlowRate = Format(scaled(GetTubingGasVolume(p)), "%.0f");
    m_strFormationFlowRate = Format(scaled(GetFormationGasVolume(p, 1)), "%.0f");
    m_strFlowLineFlowRate = Format(scaled(GetFlowLineGasVolume(p)), "%.0f");
}
