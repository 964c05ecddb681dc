/*
 * Computes static rod and pump loads from one well record. The rod weight goes down the tapers
 * from the surface, reduces each by its buoyancy and by the vertical share of the survey intervals
 * it spans, then adds the fluid load from CalcFoMax. The intake pressure solves the same pressure
 * balance for a given load. Results that cannot be told are kMissingValue, which callers must test
 * for before doing arithmetic.
 */
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"

#include "model/well/CDeviatedWellbore.h"
#include "model/well/CRodString.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"

#include <algorithm>
#include <vector>

namespace {

struct SurveyPoint {
    double md, tvd;
};

// Vertical share of each survey interval: interval q ends at point q; the first starts at the
// surface. Below the last point the last interval's share holds.
double IntervalFactor(const std::vector<SurveyPoint>& pts, size_t q)
{
    const double dmd = pts[q].md - pts[q - 1].md;
    // Points this close would divide by almost zero, so the interval counts as vertical.
    if (dmd < 0.00001)
        return 1.0;
    // Depth cannot gain more than length: 101 ft over 100 ft is capped at 1. There is no lower
    // cap, so a climbing interval gives a negative share.
    return std::min(1.0, (pts[q].tvd - pts[q - 1].tvd) / dmd);
}

// Weight of the piece from `top` to `bottom` (MD) per foot of vertical depth share.
double VerticalLength(const std::vector<SurveyPoint>& pts, double top, double bottom)
{
    double sum = 0.0;
    double o = top;
    // With points (0, 0), (1000, 1000), (2000, 1800), a piece from 500 to 1500 gives 500 × 1 + 500
    // × 0.8 = 900.
    for (size_t q = 1; q < pts.size() && o < bottom; ++q) {
        if (pts[q].md <= o)
            continue;
        const double e = std::min(bottom, pts[q].md);
        sum += (e - o) * IntervalFactor(pts, q);
        o = e;
    }
    if (o < bottom)
        sum += (bottom - o) * (pts.size() > 1 ? IntervalFactor(pts, pts.size() - 1) : 1.0);
    return sum;
}

} // namespace

int CalcBuoyantRodWeight(CWellData& well, double* weight, double* weightWithFluid, int tapers)
{
    const CRodString& rods = well.GetRodString();
    const int count = tapers >= 0 ? std::min(tapers, rods.GetTaperCount()) : rods.GetTaperCount();
    if (weight)
        *weight = kMissingValue;
    if (weightWithFluid)
        *weightWithFluid = kMissingValue;
    const double sg = well.GetLiquidSpecificGravity();
    if (count < 1)
        return 0;

    const CDeviatedWellbore& survey = well.GetDeviatedWellbore();
    // The surface point keeps pts.back() valid and gives the first interval its start; the filter
    // below then keeps MD strictly increasing.
    std::vector<SurveyPoint> pts{{0.0, 0.0}};
    for (int j = 0; j < survey.GetPointCount(); ++j)
        if (survey.GetMD(j) > pts.back().md)
            pts.push_back({survey.GetMD(j), survey.GetTVD(j)});

    double W = 0.0, top = 0.0;
    for (int i = 0; i < count; ++i) {
        // Buoyancy factor: a density of 490 lb/ft³ in liquid of gravity 1 gives 1 - 62.4 / 490 =
        // 0.873.
        const double b = 1.0 - 62.4 * sg / rods.GetTaperDensity(i);
        const double L = rods.GetTaperLength(i);
        W += b * rods.GetTaperWeightPerFoot(i) * VerticalLength(pts, top, top + L);
        top += L;
    }
    if (weight)
        *weight = W;
    const double foMax = CalcFoMax(well);
    // The marker is a plain number, so adding W to it would hide that the load is missing.
    if (weightWithFluid)
        *weightWithFluid = foMax == kMissingValue ? kMissingValue : W + foMax;
    return 1;
}

double CalcFoMax(CWellData& well)
{
    const double depth = well.GetPumpDepth(1);
    if (depth <= 0.1)
        return 0.0;
    const double area = well.GetPlungerArea();
    const double gradient = well.GetLiquidGradient();
    if (area < 0.001 || gradient == kMissingValue)
        return kMissingValue;
    return area * (gradient * depth + well.GetTubingPressure());
}

double CalcIntakePressureFromLoad(CWellData& well, double load)
{
    const double area = well.GetPlungerArea();
    const double depth = well.GetPumpDepth(1);
    const double gradient = well.GetLiquidGradient();
    if (!(area > 0.0) || depth < 0.01 || gradient == kMissingValue || load == kMissingValue)
        return kMissingValue;
    // The load comes in thousands of pounds. With 5000 ft, 0.433 psi/ft, 100 psi tubing pressure,
    // area 2 and load 3, p = 2265 - 1500 = 765.
    double p = depth * gradient + well.GetTubingPressure() - load * 1000.0 / area;
    const double casing = well.GetCasingPressure();
    // A positive casing pressure is the floor: 800 would replace the 765 above.
    if (casing > 0.0 && casing > p)
        p = casing;
    return std::max(p, 0.0);
}
