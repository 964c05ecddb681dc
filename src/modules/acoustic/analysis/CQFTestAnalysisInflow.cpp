// Inflow performance (efficiency, potentials, the Vogel curve of the gas rate) and
// de-liquification (liquid loading, critical rates, the tubing table).
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/CalcMissing.h"
#include "app/session/CProfileMgr.h"
#include "calc/FlowingGas.h"
#include "framework/controls/CControlManager.h"
#include "model/well/CWellData.h"
#include "platform/ui/windows/WinDefs.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out what a well can deliver and whether its gas rate keeps each tubing size flowing.
// Efficiency, taken from producing against static bottomhole pressure, scales the current rates up
// to potentials. For de-liquification, old results are cleared, liquid loading is computed, the
// inflow curve is filled, and the pressure each tubing size requires is crossed with that curve to
// give a rate and a status. The steps hand data on through m_Inflow, so their order matters, and
// kMissingValue marks results that could not be computed.
bool Has(double x)
{
    return calc::IsValue(x);
}

// The refresh the bound controls take from their data objects.
constexpr UINT kRefreshMessage = WM_USER + 2001;

// Where the straight lines through (x0, a0)-(x1, a1) and (x0, b0)-(x1, b1) meet.
double LinearCrossing(double x0, double x1, double a0, double a1, double b0, double b1)
{
    // The gap between the lines changes linearly, so gaps of 40 at x0 and -10 at x1 put the
    // crossing 40/50 = 0.8 of the way along. Equal gaps mean parallel lines and would divide by 0.
    const double d0 = b0 - a0;
    const double d1 = b1 - a1;
    if (d0 == d1)
        return x1;
    return x0 + (x1 - x0) * d0 / (d0 - d1);
}

// Coefficients of y = A x^2 + B x + C through three points; false when two share an x.
bool FitParabola(const double* x, const double* y, double& A, double& B, double& C)
{
    const double d01 = x[0] - x[1], d02 = x[0] - x[2], d12 = x[1] - x[2];
    if (d01 == 0.0 || d02 == 0.0 || d12 == 0.0)
        return false;
    // For the points (0, 1), (1, 2) and (2, 5) this gives A = 0.5 - 2 + 2.5 = 1, then B = 0 and C
    // = 1.
    A = y[0] / (d01 * d02) - y[1] / (d01 * d12) + y[2] / (d02 * d12);
    B = (y[1] - y[0]) / (x[1] - x[0]) - A * (x[0] + x[1]);
    C = y[0] - A * x[0] * x[0] - B * x[0];
    return true;
}

} // namespace

int CQFTestAnalysis::CalcIPR()
{
    Inflow& f = m_Inflow;
    f.efficiency = 0.0;
    CWellData* well = GetWellData();
    const double sbhp = well ? well->GetStaticBHP() : 0.0;
    // The negated test also catches NaN. Efficiency is still 0 here, so the potentials come out
    // missing.
    if (!(sbhp >= 0.1)) {
        CalcProductionPotentials();
        return 1;
    }
    const double pbhp = m_Pressures.pbhp;
    if (!Has(pbhp)) {
        f.ratio = kMissingValue;
    } else {
        f.ratio = pbhp / sbhp;
        if (sbhp > pbhp) {
            const double r = f.ratio;
            // At a ratio of 0.5 Vogel gives 1 - 0.1 - 0.2 = 0.7, or 70 percent, and the straight
            // line gives 50. With PBHP at or above SBHP the efficiency stays 0.
            f.efficiency = f.iprMethod == "Vogel" ? 1.0 - 0.2 * r - 0.8 * r * r : 1.0 - r;
            f.efficiency *= 100.0;
        }
    }
    CalcProductionPotentials();
    return 1;
}

// Needs the efficiency that CalcIPR has just set. A rate of 70 at 70 percent becomes a potential
// of 100; at zero efficiency the potentials stay missing, which also avoids dividing by 0.
void CQFTestAnalysis::CalcProductionPotentials()
{
    Inflow& f = m_Inflow;
    f.oilPotential = f.gasPotential = f.waterPotential = kMissingValue;
    CWellData* well = GetWellData();
    if (!well || !(f.efficiency > 0.0))
        return;
    const double e = f.efficiency / 100.0;
    f.oilPotential = well->GetOilRate() / e;
    f.gasPotential = well->GetGasRate() / e;
    f.waterPotential = well->GetWaterRate() / e;
}

int CQFTestAnalysis::CalcIPRCurve()
{
    Inflow& f = m_Inflow;
    f.points = kIprPoints;
    f.rate.fill(kMissingValue);
    f.pressure.fill(kMissingValue);
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    const double sbhp = well->GetStaticBHP();
    const double qg = well->GetGasRate();
    const double pbhp = m_Pressures.pbhp;
    // Without a drawdown (PBHP at or above SBHP) or a gas rate there is no curve to draw:
    // the Vogel denominator or qmax would be 0 or negative.
    if (!(sbhp > 0.1) || !Has(pbhp) || !(pbhp < sbhp) || !(qg > 0.0))
        return 0;
    const double r = pbhp / sbhp;
    const double qmax = qg / (1.0 - 0.2 * r - 0.8 * r * r);
    for (int i = 0; i < kIprPoints; ++i) {
        const double q = i * qmax / kIprPoints;
        f.rate[static_cast<size_t>(i)] = q;
        // This is Vogel's equation solved for pressure. At q = 0 the root is sqrt(3.24) = 1.8, and
        // (1.8 - 0.2) / 1.6 = 1 gives back the static pressure.
        f.pressure[static_cast<size_t>(i)] = sbhp * (std::sqrt(0.04 - (q / qmax - 1.0) * 3.2) - 0.2) / 1.6;
    }
    // The loop stops one step short of qmax, so the end point is written here. The curve therefore
    // has kIprPoints + 1 entries, and later loops run up to and including kIprPoints.
    f.rate[kIprPoints] = qmax;
    f.pressure[kIprPoints] = 0.0;
    return 1;
}

void CQFTestAnalysis::CalcLiquidLoading()
{
    Inflow& f = m_Inflow;
    CWellData* well = GetWellData();
    const double pi = m_Pressures.interfacePressure;
    const double ps = m_BuildUp.surfacePressure;
    const double depth = m_Depth.md;
    if (!well || !Has(pi) || !Has(ps) || !Has(depth) || !(depth > 0.0))
        return;
    const double pa = well->GetAtmosphericPressure();
    const double formation = well->GetFormationDepth(0);
    if (!(formation > 0.0))
        return;
    // Extends the pressure gradient between the surface and m_Depth.md in a straight line to the
    // formation. With ps 100, pi - pa 150, depth 5000 and formation 6000 the result is 100 + 6000
    // * 50 / 5000 = 160; a PBHP of 400 then leaves 240 as liquid loading.
    f.gasColumnPressure = ps + formation * (pi - pa - ps) / depth;
    f.liquidLoading = Has(m_Pressures.pbhp) ? m_Pressures.pbhp - f.gasColumnPressure : kMissingValue;
}

int CQFTestAnalysis::SolveCurveIntersection(const double* rates, const double* required, const double* ipr,
                                            double& rate)
{
    double A1, B1, C1, A2, B2, C2;
    if (!FitParabola(rates, required, A1, B1, C1) || !FitParabola(rates, ipr, A2, B2, C2))
        return 0;
    const double a = A1 - A2, b = B1 - B2, c = C1 - C2;
    const double disc = b * b - 4.0 * a * c;
    // With almost equal curvatures the division by 2a would blow up, and a negative or NaN
    // discriminant has no real root. The caller then keeps its straight-line result.
    if (std::fabs(a) < 1e-15 || !(disc >= 0.0))
        return 0;
    // The slope of the difference at this root is +sqrt(disc), so it is the crossing where the
    // required pressure rises above the inflow pressure as the rate grows.
    const double x = (-b + std::sqrt(disc)) / (2.0 * a);
    if (!std::isfinite(x))
        return 0;
    rate = x;
    return 1;
}

int CQFTestAnalysis::FindCritIntersection(double& rate) const
{
    const Inflow& f = m_Inflow;
    rate = 0.0;
    const int last = kIprPoints;  // points 0 .. 12
    // Point 0 is the zero rate, so the test starts at point 1. If the inflow does not exceed the
    // requirement there, the rate stays 0.
    if (!(f.pressure[1] > f.required[1]))
        return 1;
    int i = 0;
    // Stops at the first point where inflow falls below the requirement, so the crossing lies
    // between i - 1 and i. If there is none, the rate also stays 0.
    while (i <= last && !(f.pressure[static_cast<size_t>(i)] < f.required[static_cast<size_t>(i)]))
        ++i;
    if (i > last)
        return 1;
    const auto at = [&](const std::array<double, 20>& a, int k) { return a[static_cast<size_t>(k)]; };
    // Falls back to the straight line between the two points around the crossing when the
    // three-point fit has no points before the table or does not give a crossing between them.
    const int i0 = std::max(i - 1, 0), i1 = std::max(i, 1);
    const double linear = LinearCrossing(at(f.rate, i0), at(f.rate, i1), at(f.required, i0), at(f.required, i1),
                                         at(f.pressure, i0), at(f.pressure, i1));
    rate = linear;
    if (i < 2)
        return 1;
    const double x[3] = {at(f.rate, i - 2), at(f.rate, i - 1), at(f.rate, i)};
    const double req[3] = {at(f.required, i - 2), at(f.required, i - 1), at(f.required, i)};
    const double ipr[3] = {at(f.pressure, i - 2), at(f.pressure, i - 1), at(f.pressure, i)};
    double fitted = 0.0;
    // The fitted root counts only inside the three points it was built from; outside them it would
    // be extrapolation.
    if (SolveCurveIntersection(x, req, ipr, fitted) && fitted >= x[0] && fitted <= x[2])
        rate = fitted;
    return 1;
}

void CQFTestAnalysis::ClearDeLiqResults()
{
    Inflow& f = m_Inflow;
    f.tableRate.fill(kMissingValue);
    f.required.fill(kMissingValue);
    f.liquidLoading = f.rateWater = f.rateCond = f.gasColumnPressure = kMissingValue;
    f.tableStatus.SetSize(8);
    for (int i = 0; i < 8; ++i)
        f.tableStatus.SetAt(i, "");
}

int CQFTestAnalysis::CalcDeLiquification()
{
    Inflow& f = m_Inflow;
    // Clearing must come first, because it also wipes the liquid loading and gas column pressure
    // that the next call fills in and may leave untouched when inputs are missing.
    ClearDeLiqResults();
    CalcLiquidLoading();
    CWellData* well = GetWellData();
    int result = 0;
    if (well && CalcIPRCurve()) {
        CGasImpurities impurities;
        GetGasImpurities(impurities);
        const double oil = well->GetOilRate();
        const double water = well->GetWaterRate();
        const double gas = well->GetGasRate();
        const double stdT = well->GetStandardTemperature();
        const double stdP = well->GetStandardPressure();
        const double api = well->GetOilAPI();
        const double waterSG = well->GetWaterSG();
        const double gravity = m_Pressures.gasGravity;
        const double bht = well->GetBottomholeTemp();
        const double md = well->GetPumpDepth(0);
        const double tvd = well->GetPumpDepth(1);
        const double surfaceT = well->GetSurfaceTemp();
        const double ps = m_BuildUp.surfacePressure;
        const int coleman = f.critMethod == "Coleman" ? 1 : 0;
        struct Traverse {
            double pressure = kMissingValue, unread = kMissingValue, water = kMissingValue, cond = kMissingValue;
        };
        // Takes the gas rate in thousands and passes it on divided by 1000; the critical rates
        // that come back are multiplied by 1000 below to match.
        auto traverse = [&](double tubingID, double rateMscf) {
            Traverse t;
            CalcAnnulusGasTraverse(impurities.GetN2(), impurities.GetH2S(), impurities.GetCO2(), oil, water,
                                   rateMscf / 1000.0, stdT, stdP, api, waterSG, gravity, bht, 0.00005, md,
                                   surfaceT, tubingID, 0.0, tvd, 0.0, md, ps, coleman, &t.pressure, &t.unread,
                                   &t.water, &t.cond);
            return t;
        };
        const Traverse entered = traverse(f.tubingID, gas);
        f.rateWater = Has(entered.water) ? entered.water * 1000.0 : kMissingValue;
        f.rateCond = Has(entered.cond) ? entered.cond * 1000.0 : kMissingValue;
        for (int s = 0; s < kTubingSizes; ++s) {
            const double id = f.tableID[static_cast<size_t>(s)];
            // The required pressures are overwritten for each tubing size and read by
            // FindCritIntersection right after, so both must stay in this order. After the loop
            // they belong to the last size.
            for (int i = 0; i <= kIprPoints; ++i)
                f.required[static_cast<size_t>(i)] = traverse(id, f.rate[static_cast<size_t>(i)]).pressure;
            double x = 0.0;
            (void)FindCritIntersection(x);
            f.tableRate[static_cast<size_t>(s)] = x;
            const Traverse at = traverse(id, x);
            // The water critical rate decides when the well makes more than 0.01 of water,
            // otherwise the condensate one does.
            const double c = water > 0.01 ? at.water : at.cond;
            const double critical = Has(c) ? c * 1000.0 : kMissingValue;
            // A size counts as flowing only if the crossing rate exceeds the critical rate. A
            // missing critical rate gives Loaded, and the table then shows the current gas rate
            // instead of the crossing.
            if (Has(critical) && critical < x) {
                f.tableStatus.SetAt(s, "Flowing");
            } else {
                f.tableStatus.SetAt(s, "Loaded");
                f.tableRate[static_cast<size_t>(s)] = gas;
            }
        }
        result = 1;
    }
    // Sent even when no curve could be built, so bound controls also pick up the cleared table.
    CControlManager::Broadcast(this, kRefreshMessage, nullptr, 1);
    return result;
}

bool CQFTestAnalysis::HasIntervalBelowPump() const
{
    CWellData* well = GetWellData();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (!well || !profile || !profile->GetAdvAnalysis())
        return false;
    const double pump = well->GetPumpDepth(0);
    // A pump depth of 0.1 or less counts as no pump.
    return pump > 0.1 && well->GetFormationDepth(0) > pump;
}

bool CQFTestAnalysis::HasOilProduction() const
{
    CWellData* well = GetWellData();
    if (!well)
        return false;
    if (Has(well->GetOilRateRaw()))
        return well->GetOilRate() >= 0.001;
    // With no oil rate entered, the lift type decides: a well that is neither flowing, on gas lift
    // nor on plunger lift is taken to produce oil.
    return !well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift();
}
