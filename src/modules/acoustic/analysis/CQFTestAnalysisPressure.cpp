// Casing-pressure build-up, the surface pressure of the shot path, and the producing and
// static bottom-hole pressures written back into the well record.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "calc/AcousticVelocity.h"
#include "calc/CalcMissing.h"
#include "calc/GasProperties.h"
#include "calc/LiquidSplitBHP.h"
#include "calc/StaticBHP.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/datetime/CTime.h"

#include <algorithm>
#include <cmath>

namespace {

bool Has(double x)
{
    return calc::IsValue(x);
}

} // namespace

// Returns 0 when the test has no pressure channel and 1 otherwise, even if the readings are then
// rejected. Both paths finish with GetSurfacePressure, so the surface pressure is refreshed from
// the well record when nothing usable was measured.
int CQFTestAnalysis::LoadCasingPressure()
{
    BuildUp& b = m_BuildUp;
    // Cleared before any exit, so a missing channel, a single point or rejected readings cannot
    // leave the previous test's rate behind.
    ClearBuildUpRate();
    CChannel* channel = m_pTest ? m_pTest->FindChannel("PRESSURE", "PRESSURE") : nullptr;
    if (!channel) {
        b.count = 0;
        (void)GetSurfacePressure();
        return 0;
    }
    // The acquisition records at most 61 points; a longer record keeps its first 65.
    const int count = std::min(channel->GetEngineeringCount(), kBuildUpCapacity);
    b.count = count;
    // A change in pressure needs two points. A single point keeps its count but is neither read
    // nor turned into a rate.
    if (count > 1) {
        (void)channel->GetEngineeringSection(b.pressure.data(), 0, count, true);
        double maximum = b.pressure[0], minimum = b.pressure[0];
        for (int i = 0; i < count; ++i) {
            maximum = std::max(maximum, b.pressure[static_cast<size_t>(i)]);
            minimum = std::min(minimum, b.pressure[static_cast<size_t>(i)]);
            b.change[static_cast<size_t>(i)] = b.pressure[static_cast<size_t>(i)] - b.pressure[0];
            b.time[static_cast<size_t>(i)] = 0.25 * i;
        }
        // Points lie 0.25 apart, so 61 of them span 60 * 0.25 = 15. Four points span 0.75, which
        // rounds up to 1, the smallest span allowed.
        b.timeSpan = std::max(1.0, std::ceil((count - 1) * 0.25));
        // One reading outside these limits rejects the whole record. The arrays keep the bad
        // numbers and only the count goes to 0, so readers must go by the count.
        if (maximum < 15000 && minimum > -100) {
            b.lastPoint = count - 1;
            // A longer record loaded earlier may have filled these slots, so the unused tail is
            // zeroed.
            for (int i = count; i < kBuildUpCapacity; ++i)
                b.pressure[static_cast<size_t>(i)] = b.change[static_cast<size_t>(i)] = b.time[static_cast<size_t>(i)] = 0.0;
            // The axis reaches five steps above the first pressure but one below it, so a fall
            // weighs five times a rise. With a first reading of 100, a maximum of 107.3 and a
            // minimum of 98, the fall gives 10 against 7.3. The step is then 11 / 5 = 2.2 and the
            // axis runs from 97.8 to 111.
            const double e = std::fabs(b.pressure[0] - minimum);
            double g = maximum - b.pressure[0];
            if (5.0 * e > g)
                g = 5.0 * e;
            // In floating point, as the build-up graph divides, so the step is never 0.
            b.step = std::max(1.0, std::floor(g) + 1.0) / 5.0;
            b.axisMax = b.pressure[0] + 5.0 * b.step;
            b.axisMin = b.pressure[0] - b.step;
            (void)CalcBuildUpRate();
        } else {
            b.count = 0;
        }
    }
    (void)GetSurfacePressure();
    return 1;
}

void CQFTestAnalysis::ClearBuildUpRate()
{
    m_BuildUp.rate = m_BuildUp.deltaP = m_BuildUp.deltaT = 0.0;
}

// Takes the change and elapsed time from the chosen point when measured data is in use, else from
// the well record. The measured pair is also written into the record, so this call has a side
// effect beyond the build-up data. Point 8 with a change of 3.0 has a time of 2.0 and gives a rate
// of 1.5.
double CQFTestAnalysis::CalcBuildUpRate()
{
    BuildUp& b = m_BuildUp;
    ClearBuildUpRate();
    CWellData* well = GetWellData();
    if (b.useMeasured && HasBuildUpData()) {
        if (b.useLastPoint)
            b.chosenPoint = b.count - 1;
        // The point may have been chosen on a longer record, so it is brought into range before it
        // indexes the arrays.
        b.chosenPoint = std::clamp(b.chosenPoint, 0, b.count - 1);
        b.deltaP = b.change[static_cast<size_t>(b.chosenPoint)];
        b.deltaT = b.chosenPoint * 15.0 / 60.0;
        // Point 0 has no elapsed time. Skipping it keeps a zero interval from replacing the pair
        // held in the well record.
        if (b.deltaT > 0.0 && well) {
            well->m_pdoDeltaPressure = b.deltaP;
            well->m_pdoDeltaTime = b.deltaT;
        }
        b.lineTime = b.time[static_cast<size_t>(b.chosenPoint)];
        b.lineChange = b.change[static_cast<size_t>(b.chosenPoint)];
    } else if (well) {
        // A missing entry becomes 0, which the test on deltaT below turns into a rate of 0 rather
        // than a division by zero.
        b.deltaP = Has(well->m_pdoDeltaPressure) ? well->m_pdoDeltaPressure : 0.0;
        b.deltaT = Has(well->m_pdoDeltaTime) ? well->m_pdoDeltaTime : 0.0;
    }
    b.rate = b.deltaT > 0.0 ? b.deltaP / b.deltaT : 0.0;
    return b.rate;
}

// Moves the point without recalculating, so CalcBuildUpRate must run afterwards, and the move
// lasts only while useLastPoint is off. Stepping down stops at 1, because point 0 has no elapsed
// time and gives no rate.
void CQFTestAnalysis::StepBuildUpPoint(int direction)
{
    int& p = m_BuildUp.chosenPoint;
    if (direction > 0 && p + 1 < m_BuildUp.count)
        ++p;
    else if (direction < 0 && p - 1 >= 1)
        --p;
}

// The measured value is the first point of the record, not the chosen one. It overwrites the well
// record's casing pressure before that record is asked for its value, so the order of the two
// steps matters.
double CQFTestAnalysis::GetCasingPressureForShot()
{
    CWellData* well = GetWellData();
    if (!well)
        return kMissingValue;
    if (HasBuildUpData() && m_BuildUp.useMeasured)
        well->m_pdoCsgPressure = m_BuildUp.pressure[0];
    m_BuildUp.surfacePressure = well->GetCasingPressure();
    return m_BuildUp.surfacePressure;
}

double CQFTestAnalysis::GetTubingPressureForShot()
{
    CWellData* well = GetWellData();
    if (!well)
        return kMissingValue;
    if (HasBuildUpData() && m_BuildUp.useMeasured)
        well->m_pdoTbgPressure = m_BuildUp.pressure[0];
    m_BuildUp.surfacePressure = well->GetTubingPressure();
    return m_BuildUp.surfacePressure;
}

// Wells that are not flowing, on gas lift or on plunger lift use the casing. For the others
// m_bTubingShot decides, and it is read after GetFlowPathCase because that call can change it.
double CQFTestAnalysis::GetSurfacePressure()
{
    CWellData* well = GetWellData();
    if (!well)
        return kMissingValue;
    if (!well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift())
        return GetCasingPressureForShot();
    (void)GetFlowPathCase();  // marks the shot path when the pipes leave one choice
    if (m_bTubingShot == 1)
        return GetTubingPressureForShot();
    if (m_bTubingShot == 0)
        return GetCasingPressureForShot();
    // The shot path is still undecided here. The result is 0, not the missing value, so callers
    // cannot detect this case with Has.
    m_BuildUp.surfacePressure = 0.0;
    return 0.0;
}

// Returns 0 for the annulus, 1 for a tubing shot with both pipes present, 2 for casing alone, 3
// for tubing alone and 4 for neither. Cases 2 to 4 also set m_bTubingShot, overriding an earlier
// choice, while 0 and 1 leave it as it was.
int CQFTestAnalysis::GetFlowPathCase()
{
    CWellData* well = GetWellData();
    if (!well || (!well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift()) ||
        m_nAnalysisMode == 1 || m_nAnalysisMode == 2)
        return 0;
    const bool tubing = well->HasTubingOD();
    const bool casing = well->HasCasingOD();
    if (tubing && casing)
        return m_bTubingShot == 1 ? 1 : 0;
    if (casing) {
        m_bTubingShot = 0;
        return 2;
    }
    if (tubing) {
        m_bTubingShot = 1;
        return 3;
    }
    m_bTubingShot = 0;
    return 4;
}

double CQFTestAnalysis::GetMeasuredAcousticVelocity() const
{
    double v = kMissingValue;
    switch (m_Depth.method) {
    case kAutomatic:
    case kManual: v = m_Collars.velocity; break;
    case kDownHoleMarker: v = m_Depth.markerVelocity; break;
    case kAcousticVelocity: v = m_Depth.velocityUsed; break;
    default: break;
    }
    return Has(v) ? v : m_Depth.velocity;
}

// A gravity from the well record wins when the record asks for it and has one. Otherwise the
// acoustic velocity method returns the gravity it already used, and the other methods derive one
// from velocity, temperature, pressure and impurities.
double CQFTestAnalysis::CalcGasGravityForBHP(double surfacePressure, double tempF, double atmospheric)
{
    CWellData* well = GetWellData();
    if (!well)
        return kMissingValue;
    const double wellGravity = well->GetGasGravity();
    if (well->GetUseGasAnalysisForBHP() && Has(wellGravity))
        return wellGravity;
    CGasImpurities impurities;
    GetGasImpurities(impurities);
    double v = Has(m_Collars.velocity) ? m_Collars.velocity : m_Depth.velocity;
    if (m_Depth.method == kDownHoleMarker)
        v = m_Depth.velocity;
    else if (m_Depth.method == kAcousticVelocity)
        return m_Depth.gravityUsed;
    return CalcGasGravityFromVelocity(v, tempF, surfacePressure, atmospheric, impurities.GetCO2(),
                                      impurities.GetH2S(), impurities.GetN2());
}

// Gives oil as a percentage of oil plus water, so the two need not add up to 1: oil 0.3 with water
// 0.6 gives 33.3. Water that is missing or at most 0.001 counts as all oil, which also avoids
// dividing by zero.
double CQFTestAnalysis::GetOilCutBelowPump() const
{
    const double oil = m_Pressures.calcOilFraction;
    const double water = m_Pressures.calcWaterFraction;
    if (!Has(water) || !(water > 0.001))
        return 100.0;
    const double o = Has(oil) ? oil : 0.0;
    return o / (o + water) * 100.0;
}

// The prod heights and level must be cleared too, because CalcStaticBHP hands them to the liquid
// split even when its producing pass is skipped. Gas gravity, entered values and the oil and water
// fractions are left alone.
void CQFTestAnalysis::ClearPressureResults()
{
    Pressures& p = m_Pressures;
    p.pbhp = p.pip = p.sbhp = kMissingValue;
    p.gaseousHeight = p.gasFreeHeight = p.gasFreeLevelDepth = kMissingValue;
    p.interfacePressure = p.gasFlow = kMissingValue;
    p.percentLiquid = 100.0;
    p.waterDepthProducing = p.waterDepthStatic = kMissingValue;
    p.calcLiquidFraction = kMissingValue;
    p.oilColumnMD = p.oilColumnTVD = p.waterColumnMD = p.waterColumnTVD = kMissingValue;
    p.oilHeight = p.waterHeight = kMissingValue;
    p.staticGasFreeLevelDepth = p.staticWaterDepthBelowKB = kMissingValue;
    p.prodGasFreeLevelDepth = p.prodOilHeight = p.prodWaterHeight = kMissingValue;
}

int CQFTestAnalysis::CalcProducingBHP()
{
    Pressures& p = m_Pressures;
    CWellData* well = GetWellData();
    p.percentLiquid = kMissingValue;
    if (!well || !Has(m_Depth.md))
        return 0;
    const double surface = GetSurfacePressure();
    const double atmospheric = well->GetAtmosphericPressure();
    const bool annulus = GetFlowPathCase() == 0;
    const bool pumped = !well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift();
    double oilPct = 0.0;
    if (p.useEnteredSplit) {
        p.calcOilFraction = p.enteredOil;
        p.calcWaterFraction = p.enteredWater;
        oilPct = GetOilCutBelowPump();
    }
    // w is the water share of the liquid. Without an entered split oilPct stays 0 and w is 1; an
    // oil cut of 33.3 gives 0.667.
    const double w = (100.0 - oilPct) / 100.0;
    double tail = p.useEnteredLiquid && Has(p.enteredLiquid) ? p.enteredLiquid / 100.0 : kMissingValue;
    const double rate = CalcBuildUpRate();
    // The well record's depths are measured from the Kelly bushing and the shot's from the
    // wellhead: the traverse runs on the well record's reference, as the static pressure's
    // does, and the depths it gives back return to the shot's.
    const double kb = well->GetKellyBushing();
    const double d = kb + m_Depth.md;
    const double temp = CalcMeanGasColumnTemp(well, d);
    p.gasGravity = CalcGasGravityForBHP(surface, temp, atmospheric);
    double fraction = kMissingValue, oil = kMissingValue, water = kMissingValue;
    CalcBHP(well, d, rate, surface, p.gasGravity, annulus, pumped, false, w, &fraction, &tail,
            &p.gaseousHeight, &p.gasFreeHeight, nullptr, nullptr, &p.gasFreeLevelDepth, &p.gasFlow,
            &p.interfacePressure, &p.pbhp, &p.pip, &oil, &water, &p.waterDepthProducing);
    // The missing value is a marker, so the Kelly bushing is taken off real depths only. With a
    // bushing of 12, a level returned as 5412 becomes 5400.
    if (Has(p.gasFreeLevelDepth))
        p.gasFreeLevelDepth -= kb;
    if (Has(p.waterDepthProducing))
        p.waterDepthProducing -= kb;
    p.percentLiquid = Has(fraction) ? fraction * 100.0 : kMissingValue;
    p.calcLiquidFraction = Has(tail) ? tail * 100.0 : kMissingValue;
    return Has(p.pbhp) ? 1 : 0;
}

int CQFTestAnalysis::CalcStaticBHP()
{
    Pressures& p = m_Pressures;
    CWellData* well = GetWellData();
    if (!well || !Has(m_Depth.md))
        return 0;
    const double surface = GetSurfacePressure();
    const double formation = well->GetFormationDepth(0);
    const double pump = well->GetPumpDepth(0);
    const double atmospheric = well->GetAtmosphericPressure();
    const double kb = well->GetKellyBushing();
    const double d = kb + m_Depth.md;
    double temp = CalcMeanGasColumnTemp(well, d);
    p.gasGravity = CalcGasGravityForBHP(surface, temp, atmospheric);
    p.waterDepthStatic = std::max(formation, pump);
    p.percentLiquid = 100.0;
    if (!Has(p.liquidCorrection))
        p.liquidCorrection = 100.0;
    const bool annulus = GetFlowPathCase() == 0;
    const bool pumped = !well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift();
    double w = 1.0;
    double tail = kMissingValue;
    // The producing pass supplies the oil and water heights, the gas-free level and the water
    // depth for the static split below. Its two pressures go into locals, so p.pbhp and p.pip are
    // not touched by it.
    if (p.applyProducingCase && Has(p.producingDepth)) {
        w = 1.0 - GetOilCutBelowPump() / 100.0;
        tail = p.useEnteredLiquid && Has(p.enteredLiquid) ? p.enteredLiquid / 100.0 : kMissingValue;
        double fraction = p.liquidCorrection / 100.0;
        temp = CalcMeanGasColumnTemp(well, d);
        const double gravity = CalcGasGravityForBHP(surface, temp, atmospheric);
        double h3 = kMissingValue, h4 = kMissingValue, gasRate = kMissingValue, pi = kMissingValue;
        double pf = kMissingValue, pip = kMissingValue;
        CalcBHP(well, p.producingDepth, kMissingValue, surface, gravity, annulus, pumped, false, w, &fraction,
                &tail, &h3, &h4, nullptr, nullptr, &p.prodGasFreeLevelDepth, &gasRate, &pi, &pf, &pip,
                &p.prodOilHeight, &p.prodWaterHeight, &p.waterDepthStatic);
        if (Has(p.prodGasFreeLevelDepth) && kb > 0.0)
            p.prodGasFreeLevelDepth += kb;
    }
    double fraction = 1.0;
    double h3 = kMissingValue, h4 = kMissingValue, gasRate = kMissingValue, waterDepth = kMissingValue;
    const double rate = CalcBuildUpRate();  // measured, else the well record's entry
    CalcBHPWithLiquidSplit(well, d, rate, surface, p.gasGravity, annulus, pumped, false, w,
                           p.prodOilHeight, p.prodWaterHeight, p.prodGasFreeLevelDepth, &fraction, &tail, &h3,
                           &h4, nullptr, nullptr, &p.staticGasFreeLevelDepth, &gasRate, &p.interfacePressure,
                           &p.sbhp, &p.pip, &p.oilHeight, &p.waterHeight, &waterDepth, &p.oilColumnMD,
                           &p.oilColumnTVD, &p.waterColumnMD, &p.waterColumnTVD);
    p.percentLiquid = Has(fraction) ? fraction * 100.0 : kMissingValue;
    // The depth is stored under the producing name as well, because the report's wellbore diagram
    // reads that field for static wells too.
    if (Has(waterDepth)) {
        p.staticWaterDepthBelowKB = waterDepth - kb;
        p.waterDepthProducing = waterDepth - kb;
    }
    if (Has(p.waterDepthStatic))
        p.waterDepthStatic -= kb;
    if (Has(p.staticGasFreeLevelDepth))
        p.staticGasFreeLevelDepth -= kb;
    return Has(p.sbhp) ? 1 : 0;
}

// Clears old results first, then runs the producing or the static calculation. When that fails it
// returns 0 and leaves the pressure, date and method in the well record as they were.
int CQFTestAnalysis::CalcBHPAndStore()
{
    Pressures& p = m_Pressures;
    CWellData* well = GetWellData();
    ClearPressureResults();
    if (!well)
        return 0;
    // Set before the depth check, so the pump and formation depths are available even when no
    // liquid level was found.
    p.pumpBelowKB = well->GetPumpDepth(0) - well->GetKellyBushing();
    p.formationTVD = well->GetFormationDepth(1);
    if (!Has(m_Depth.md))
        return 0;
    const std::string today = CTime::GetCurrentTime().Format("%m/%d/%Y");
    if (IsProducing()) {
        if (!CalcProducingBHP())
            return 0;
        well->SetProducingBHP(p.pbhp);
        // Date and method are filled in only when empty, so entries already in the record survive,
        // while the pressure itself is replaced on each successful run.
        if (well->m_pdoProducingBHPDate.empty())
            well->m_pdoProducingBHPDate = today;
        if (well->m_pdoProducingBHPMethod.empty())
            well->m_pdoProducingBHPMethod = "Acoustic";
        (void)CalcIPR();
        return 1;
    }
    if (!CalcStaticBHP())
        return 0;
    well->SetStaticBHP(p.sbhp);
    if (well->m_pdoStaticBHPDate.empty())
        well->m_pdoStaticBHPDate = today;
    if (well->m_pdoStaticBHPMethod.empty())
        well->m_pdoStaticBHPMethod = "Acoustic";
    return 1;
}
