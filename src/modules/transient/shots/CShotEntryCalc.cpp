// A shot's values from its acoustic analysis, its derived values and its bottom-hole pressure.
#include "modules/transient/shots/CShotEntry.h"

#include "calc/AcousticVelocity.h"
#include "calc/GasProperties.h"
#include "calc/LiquidSplitBHP.h"
#include "calc/StaticBHP.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/well/CDeviatedWellbore.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/ShotTexts.h"

namespace {

// The comparison is exact, so it recognises only an untouched kMissingValue. Test before doing
// arithmetic: a missing value that has been scaled or added to would pass as a real one.
bool Has(double v) { return v != kMissingValue; }

} // namespace

CWellData* CShotEntry::GetWellData() const
{
    return m_pOwner ? m_pOwner->GetWellData() : nullptr;
}

// ---- resets and setters ----------------------------------------------------------------

void CShotEntry::ResetAcousticValues()
{
    // Clears both the measured copies and those in use, typed values included.
    // RefreshFromAcoustic() has to save what was typed before it gets here.
    SetTimeToLiquid(kMissingValue, 0);
    SetAcousticVelocity(kMissingValue);
    m_bNeedsRecalc = 1;
    m_bLiquidLevelFound = 0;
}

void CShotEntry::ResetCollarValues()
{
    m_dCollarsCounted = kMissingValue;
}

void CShotEntry::ResetResults()
{
    // The afterflows go to zero while pressure and split go to missing. m_PrevSplit stays, because
    // the transient traverse that follows a refresh still needs it.
    m_bHasResults = 0;
    m_dBHP = kMissingValue;
    m_Split = {kMissingValue, kMissingValue, kMissingValue};
    m_bIncluded = 0;
    m_dGasAfterflow = 0.0;
    m_dLiquidAfterflow = 0.0;
}

void CShotEntry::ClearFit()
{
    // With this flag off, GetFittedJointsPerSec() returns the shot's own rate again. The fit type
    // is kept.
    m_bFitApplied = 0;
    m_bFitPoint = 0;
    m_dFitPointVelocity = kMissingValue;
    m_dFitSlope = 0.0;
    m_dFitIntercept = 0.0;
    m_FitValues = {};
    m_dSplineVelocity = kMissingValue;
}

void CShotEntry::SetAcousticVelocity(double ftS)
{
    // Setting both copies alike also ends an earlier override. SetVelocityOverride() changes only
    // the copy in use, and that difference is how a refresh recognises a typed velocity.
    m_dMeasuredVelocity = ftS;
    m_dAcousticVelocity = ftS;
}

void CShotEntry::SetTimeToLiquid(double seconds, int source)
{
    m_dMeasuredTimeToLiquid = seconds;
    m_nMeasuredTimeSource = source;
    m_dTimeToLiquid = seconds;
    m_nTimeSource = source;
}

void CShotEntry::SetDepthToLiquid(double feet, int method)
{
    // The entry keeps the two-way time; the depth follows from it and the velocity in use,
    // so the velocity must be set first. Without a velocity the depth cannot be kept.
    const double v = GetEffectiveVelocity();
    // A velocity of zero is refused because it is the divisor. Example: 5000 ft at 1250 ft/s is
    // kept as 2 * 5000 / 1250 = 8 seconds. A depth of 0 is valid and gives a time of 0.
    const bool usable = Has(feet) && Has(v) && v > 0.0;
    SetTimeToLiquid(usable ? 2.0 * feet / v : kMissingValue, method);
    m_bLiquidLevelFound = usable ? 1 : 0;
}

// ---- derived values --------------------------------------------------------------------

double CShotEntry::GetTimeToLiquid() const
{
    return Has(m_dTimeToLiquid) ? m_dTimeToLiquid : m_dMeasuredTimeToLiquid;
}

double CShotEntry::GetEffectiveVelocity() const
{
    // A velocity in use below 0.01 counts as not set, so an override of 0 brings back the measured
    // one. The result can still be missing.
    return Has(m_dAcousticVelocity) && m_dAcousticVelocity >= 0.01 ? m_dAcousticVelocity : m_dMeasuredVelocity;
}

double CShotEntry::GetJointsPerSec() const
{
    CWellData* well = GetWellData();
    const double v = GetEffectiveVelocity();
    if (!well || !Has(v))
        return kMissingValue;
    const double joint = well->GetAvgJointLength();
    // Sound passes each joint twice, down and back, hence the factor 2: 1200 ft/s with 30 ft
    // joints gives 20 joints per second. A joint length of zero yields missing instead of a
    // division by zero.
    return joint > 0.0 ? v / (2.0 * joint) : kMissingValue;
}

double CShotEntry::GetFittedJointsPerSec() const
{
    if (m_bFitApplied) {
        // Type 1 is a straight line over elapsed minutes: slope 0.01 and intercept 18 give 18.6
        // joints per second at 60 minutes. Type 2 takes the spline value stored for this shot.
        // When neither applies, the shot's own rate is used.
        if (m_nFitType == 1)
            return GetElapsedMinutes() * m_dFitSlope + m_dFitIntercept;
        if (m_nFitType == 2 && Has(m_dSplineVelocity))
            return m_dSplineVelocity;
    }
    return GetJointsPerSec();
}

double CShotEntry::GetFittedVelocity() const
{
    CWellData* well = GetWellData();
    const double jts = GetFittedJointsPerSec();
    // Reverses the conversion in GetJointsPerSec(): 18.6 joints per second with 30 ft joints is
    // 1116 ft/s. Without a well or a rate the effective velocity is returned, which may be
    // missing.
    if (well && Has(jts))
        return jts * well->GetAvgJointLength() * 2.0;
    return GetEffectiveVelocity();
}

double CShotEntry::GetFitPointVelocity() const
{
    // The stored point counts only while m_bFitPoint is on. SetFitPointVelocity() writes the value
    // alone, so the flag has to be set as well.
    return m_bFitPoint && Has(m_dFitPointVelocity) ? m_dFitPointVelocity : GetJointsPerSec();
}

double CShotEntry::GetFitPointVelocityFtS() const
{
    CWellData* well = GetWellData();
    const double jts = GetFitPointVelocity();
    if (well && Has(jts))
        return jts * well->GetAvgJointLength() * 2.0;
    return m_dMeasuredVelocity;
}

double CShotEntry::GetDepthToLiquid(bool vertical) const
{
    CWellData* well = GetWellData();
    if (!well || !m_pOwner)
        return kMissingValue;
    const bool fallOff = m_pOwner->IsFallOff();
    double md = kMissingValue;
    // No echo is used for a skipped shot or a dry wellbore. The level is put at the surface in a
    // fall-off test and otherwise at the deeper of pump and formation: 4800 and 5000 ft give 5000.
    if (m_bSkipped || m_pOwner->IsDryWellbore()) {
        md = fallOff ? 0.0 : std::max(well->GetPumpDepth(0), well->GetFormationDepth(0));
    } else {
        // The echo time covers the way down and back, so half of velocity times time is the depth:
        // 1250 ft/s and 8 seconds give 5000 ft. If either is missing, a fall-off test reports 0
        // and other tests report missing.
        const double v = GetFittedVelocity();
        const double t = GetTimeToLiquid();
        if (Has(v) && Has(t))
            md = v * t / 2.0;
        else if (fallOff)
            md = 0.0;
    }
    // Missing is kept out of the conversion, which would treat it as a measured depth.
    if (vertical && Has(md))
        return well->GetDeviatedWellbore().MDtoTVD(md);
    return md;
}

int CShotEntry::GetFlowPathCase() const
{
    CWellData* well = GetWellData();
    if (!well)
        return 4;
    const bool tubing = well->HasTubingOD();
    const bool casing = well->HasCasingOD();
    // The result is 0 with both tubing and casing, 2 with casing only, 3 with tubing only and 4
    // with neither or no well. CalcShotBHP() treats only 0 as annular flow.
    if (tubing && casing)
        return 0;
    if (casing)
        return 2;
    return tubing ? 3 : 4;
}

double CShotEntry::GetGasGravity(double fittedVelocity, double meanTempF, double casingPsig,
                                 double atmospheric) const
{
    // Sources in order: the gravity entered for the shot when computing is off, even if it is
    // missing; then one the user entered for the well; last, the one that follows from the fitted
    // velocity.
    if (!m_bComputeGasGravity)
        return m_dEnteredGasGravity;
    if (CWellData* well = GetWellData(); well && well->IsUserEnteredSG() && Has(well->GetGasGravity()))
        return well->GetGasGravity();
    return CalcGasGravityFromVelocity(fittedVelocity, meanTempF, casingPsig, atmospheric, 0.0, 0.0, 0.0);
}

double CShotEntry::GetLiquidVolume() const
{
    // Missing oil or water counts as zero, so a result of 0 does not prove that the split was
    // calculated.
    return (Has(m_Split[1]) ? m_Split[1] : 0.0) + (Has(m_Split[2]) ? m_Split[2] : 0.0);
}

// ---- refresh and recalculation ---------------------------------------------------------

int CShotEntry::Recalculate()
{
    // The refresh must come first, since it clears the old results and renews the time and
    // velocity the traverse needs. The traverse runs even if there was no trace, because a skipped
    // shot still has a depth from the well record.
    RefreshFromAcoustic();
    if (IsProducing())
        CalcProducingBHP();
    else
        CalcTransientBHP();
    // The refresh has set this flag to 1, so an entry whose traverse gave no pressure stays marked
    // for another try. The return value is 1 either way and says nothing about success.
    if (HasResults())
        m_bNeedsRecalc = 0;
    return 1;
}

void CShotEntry::StoreCasingPressureChannel(CTest* test) const
{
    // Without a reading the test is left as it is. Otherwise the measured casing pressure, not the
    // one in use, is written into the test's PRESSURE channel, and the set, channel and data are
    // created where absent. The method is const for the entry but changes the test, which must not
    // be null.
    if (!Has(m_dMeasuredCasingPressure))
        return;
    CChannel* channel = test->FindChannel("PRESSURE", "PRESSURE");
    if (!channel) {
        CAcqSet* set = test->FindAcqSet("PRESSURE");
        if (!set)
            set = test->AddNewAcqSet("PRESSURE");
        channel = set->AddChannel(4, "PRESSURE", 30.0, -1.0, -1.0, -1.0);
        CXData* data = channel->CreateEngineeringData(100, 16, 2);
        data->SetPersistent();
        channel->SetEngUnits("psig");
    }
    CXData* data = channel->GetEngineeringData();
    if (!data)
        data = channel->CreateEngineeringData(100, 16, 2);
    // One reading stands for the whole channel, so the same value is written to its first three
    // points.
    const double values[3] = {m_dMeasuredCasingPressure, m_dMeasuredCasingPressure, m_dMeasuredCasingPressure};
    data->SetDoubles(values, 0, 3);
}

int CShotEntry::RefreshFromAcoustic(bool keepTyped)
{
    // A time to liquid or a velocity typed for this shot (a current copy that differs from
    // the measured one) outlives the refresh; only the measured copies are renewed.
    const bool timeEdited = keepTyped && Has(m_dTimeToLiquid) && m_dTimeToLiquid != m_dMeasuredTimeToLiquid;
    const bool velocityEdited = keepTyped && Has(m_dAcousticVelocity) && m_dAcousticVelocity != m_dMeasuredVelocity;
    // Saved now because RefreshMeasured() overwrites both copies. Example: measured 8.0 and typed
    // 8.2; if the new analysis finds 8.1, the measured copy becomes 8.1 and the one in use stays
    // 8.2. A typed value equal to the measured one cannot be told apart and is renewed.
    const double editedTime = m_dTimeToLiquid, editedVelocity = m_dAcousticVelocity;
    const int editedSource = m_nTimeSource;
    RefreshMeasured();
    if (timeEdited) {
        m_dTimeToLiquid = editedTime;
        m_nTimeSource = editedSource;
    }
    if (velocityEdited)
        m_dAcousticVelocity = editedVelocity;
    return 1;
}

void CShotEntry::RefreshMeasured()
{
    // Everything is cleared before the checks below, so that an early return leaves missing values
    // and not those of a former analysis.
    ResetAcousticValues();
    ResetCollarValues();
    ResetResults();
    if (m_bSkipped || !m_pAssociatedTest || GetError() != 0)
        return;
    auto* acoustic = dynamic_cast<CQFTestAnalysis*>(m_pAssociatedTest->GetTestAnalysis());
    if (!acoustic)
        return;
    acoustic->m_Depth.inputPressure = kMissingValue;
    StoreCasingPressureChannel(m_pAssociatedTest);
    // The pressure channel must be in place before these two calls, and the results are read only
    // after them.
    acoustic->BuildResults();
    acoustic->Calculate(1);
    SetTimeToLiquid(acoustic->m_Kick.timeToLiquid, acoustic->m_Kick.detected);
    SetAcousticVelocity(acoustic->m_Depth.velocity);
    m_bLiquidLevelFound = Has(acoustic->m_Depth.velocity) ? 1 : 0;
    m_dCollarsCounted = acoustic->m_Depth.percentCounted;
}

namespace {

// Receives the outputs of both traverse functions. CalcShotBHP() reads back the liquid fraction,
// gas-free level, annular gas, formation pressure, oil and water; the other members only give the
// calls somewhere to write. The lengths and heights on the last line are passed by the split
// traverse alone.
struct TraverseOut {
    double liquidFraction = kMissingValue, tailFraction = kMissingValue, gaseousHeight = 0, gasFreeHeight = 0;
    double gasFreeLevel = 0, annularGas = 0, levelPressure = 0, formationPressure = 0, pip = 0;
    double oil = 0, water = 0, waterTop = 0;
    double oilLength = 0, oilHeight = 0, waterLength = 0, waterHeight = 0;
};

} // namespace

static int CalcShotBHP(CShotEntry& shot, bool transient)
{
    // Cleared first, so that leaving early for want of an owner, a well or a depth cannot pass off
    // an old pressure as a result.
    shot.m_bHasResults = 0;
    CWellData* well = shot.GetWellData();
    const double shotDepth = shot.GetDepthToLiquid(false);
    if (!shot.GetOwner() || !well || !Has(shotDepth))
        return 0;
    // The shot's depth counts from the wellhead and the well record's from the Kelly bushing:
    // the traverse runs on the well record's reference, as the acoustic test's does, and the
    // gas-free level it gives back returns to the shot's. A skipped shot or a dry wellbore
    // stands at a depth of the well record already.
    const double kb = well->GetKellyBushing();
    const bool wellDepth = shot.m_bSkipped || shot.GetOwner()->IsDryWellbore();
    // With the bushing at 12 ft, an echo depth of 5000 becomes 5012, while a skipped shot standing
    // at 5100 stays 5100. A depth of 0, as in a fall-off test, is the wellhead and becomes 12.
    const double depth = wellDepth && shotDepth > 0.0 ? shotDepth : kb + shotDepth;
    const double velocity = shot.GetFittedVelocity();
    const double atmospheric = well->GetAtmosphericPressure();
    // The well's pressure is kept in the entry and will be stored with it, but the measured copy
    // stays missing, so the two can still be told apart.
    if (!Has(shot.m_dCasingPressure))
        shot.m_dCasingPressure = well->GetCasingPressure();
    const double casing = shot.m_dCasingPressure;
    const double meanTemp = CalcMeanGasColumnTemp(well, depth);
    const double gravity = shot.GetGasGravity(velocity, meanTemp, casing, atmospheric);
    const bool annulus = shot.GetFlowPathCase() == 0;
    const bool pumped = !well->IsFlowingWell() && !well->IsGasLift() && !well->IsPlungerLift();
    TraverseOut o;
    if (!transient) {
        CalcBHP(well, depth, shot.m_dBuildUpRate, casing, gravity, annulus, pumped, false, 1.0, &o.liquidFraction,
                &o.tailFraction, &o.gaseousHeight, &o.gasFreeHeight, nullptr, nullptr, &o.gasFreeLevel,
                &o.annularGas, &o.levelPressure, &o.formationPressure, &o.pip, &o.oil, &o.water, &o.waterTop);
    } else {
        // The earlier level is kept from the wellhead, so the bushing height is added: 4800
        // becomes 4812. m_PrevSplit must be set before the call to have an effect; by default its
        // level is missing and its oil and water are 0.
        const double priorLevel = Has(shot.m_PrevSplit[0]) ? shot.m_PrevSplit[0] + kb : kMissingValue;
        CalcBHPWithLiquidSplit(well, depth, shot.m_dBuildUpRate, casing, gravity, annulus, pumped, false, 1.0,
                               shot.m_PrevSplit[1], shot.m_PrevSplit[2], priorLevel, &o.liquidFraction,
                               &o.tailFraction, &o.gaseousHeight, &o.gasFreeHeight, nullptr, nullptr,
                               &o.gasFreeLevel, &o.annularGas, &o.levelPressure, &o.formationPressure, &o.pip,
                               &o.oil, &o.water, &o.waterTop, &o.oilLength, &o.oilHeight, &o.waterLength,
                               &o.waterHeight);
    }
    shot.m_dGasAfterflow = o.annularGas;
    shot.m_dBHP = o.formationPressure;
    // Takes the bushing height off again, so a level of 4900 is kept as 4888 with a 12 ft bushing.
    // A missing level is passed on unchanged.
    shot.m_Split = {Has(o.gasFreeLevel) ? o.gasFreeLevel - kb : kMissingValue, o.oil, o.water};
    // Kept in percent: a fraction of 0.85 is stored as 85, and FormatCorrectionFactor() divides by
    // 100 to show 0.85.
    shot.m_dLiquidCorrection = Has(o.liquidFraction) ? o.liquidFraction * 100.0 : kMissingValue;
    // A traverse that could not run (a gas gravity missing, say) leaves no pressure: no results.
    shot.m_bHasResults = Has(o.formationPressure) ? 1 : 0;
    return shot.m_bHasResults;
}

int CShotEntry::CalcProducingBHP() { return CalcShotBHP(*this, false); }
int CShotEntry::CalcTransientBHP() { return CalcShotBHP(*this, true); }

// ---- texts -----------------------------------------------------------------------------

std::string CShotEntry::FormatTimeToLiquid() const { return shottexts::FormatValue("%6.3f", GetTimeToLiquid()); }
std::string CShotEntry::FormatJointsPerSec() const { return shottexts::FormatValue("%6.1f", GetFittedJointsPerSec()); }
std::string CShotEntry::FormatVelocityFtS() const { return shottexts::FormatValue("%6.1f", GetFittedVelocity()); }
std::string CShotEntry::FormatVelocity(int unit) const
{
    // Unit 0 is ft/s and 1 is joints per second, both after the fit. Any other unit gives the text
    // "Error" in place of a number.
    if (unit == 0)
        return FormatVelocityFtS();
    return unit == 1 ? FormatJointsPerSec() : std::string("Error");
}
// Shows the depth along the wellbore, not the vertical one.
std::string CShotEntry::FormatDepthToLiquid() const { return shottexts::FormatValue("%6.1f", GetDepthToLiquid(false)); }
std::string CShotEntry::FormatCorrectionFactor() const
{
    // A missing factor gives an empty text; the check must precede the division, which would
    // disguise it as a number.
    return Has(m_dLiquidCorrection) ? shottexts::Format("%4.2f", m_dLiquidCorrection / 100.0) : std::string();
}
std::string CShotEntry::FormatBHP() const { return shottexts::FormatValue("%6.1f", m_dBHP); }
