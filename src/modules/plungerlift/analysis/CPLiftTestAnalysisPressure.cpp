// The producing bottom-hole pressure of a cycle position, the cycle averages and the current
// values the Cycle Analysis page steps through.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "calc/StaticBHP.h"
#include "model/well/CWellData.h"

#include <cmath>
#include <cstdio>

// Calculates pressures for a position given as a sample offset from marker A, and from them the
// cycle averages and the figures of the current step. CalcPBHP feeds the casing pressure and its
// change over the last minute to the traverse, returns the bottom-hole pressure and leaves the
// tubing intake pressure in a member. CalcCycleAverages works out an average only while it is
// still missing, so a stored one stays until it is set to missing again. CalcCurrentValues fills
// the members that the page, the plots and the printout read, and stops early when the inputs are
// incomplete.
double CPLiftTestAnalysis::CalcPBHP(int p)
{
    CWellData* well = GetWellData();
    if (!well || !IsMarkerASet() || m_dGasGravity == kMissingValue)
        return kMissingValue;
    const int i = GetMarkerAIndex() + p;
    const int m = SamplesPerMinute();
    const double casing = GetAvgCasingPressure(i);
    // The first minute of the cycle has no full minute behind it, and looking back would read
    // samples from before marker A, so the change is taken as 0. With 1800 samples per minute,
    // offset 1799 gives 0 and offset 1800 compares with marker A itself. The absolute value makes
    // a falling pressure count like a rising one.
    const double rate = p < m ? 0.0 : std::fabs(casing - GetAvgCasingPressure(i - m));
    double fraction = kMissingValue, tail = kMissingValue;
    double out[14];
    // A result the traverse does not write stays recognisable as missing. Slots 0, 1, 4 and 5 are
    // not handed over at all.
    for (double& v : out)
        v = kMissingValue;
    CalcBHP(well, TubingIntakeDepth(), rate, casing, m_dGasGravity, true, false, false, kMissingValue, &fraction,
            &tail, &out[2], &out[3], nullptr, nullptr, &out[6], &out[7], &out[8], &out[9], &out[10], &out[11],
            &out[12], &out[13]);
    // The traverse answers in psia; these results are gauge pressures.
    const double atmosphere = well->GetAtmosphericPressure();
    // Subtracting from the missing marker would produce a false pressure, so it is passed on as it
    // is. With an atmosphere of 14.7, a result of 514.7 psia becomes 500.
    auto gauge = [atmosphere](double psia) {
        return psia == kMissingValue || !std::isfinite(psia) ? kMissingValue : psia - atmosphere;
    };
    m_dTubingIntake = gauge(out[10]);
    return gauge(out[9]);
}

void CPLiftTestAnalysis::CalcCycleAverages()
{
    if (!ArePrimaryMarkersSet())
        return;
    // The added 1 keeps the step above zero even when the product truncates to 0: 2 s at 30
    // samples per second gives 61.
    const int s = static_cast<int>(m_nStepIncrement * m_dSampleRate) + 1;
    if (m_dAvgPBHP == kMissingValue && HasCasingData()) {
        double sum = 0.0;
        int n = 0;
        for (int q = 0; q < GetMarkerCIndex() - GetMarkerBIndex(); q += s) {
            const double v = CalcPBHP(q);
            // A position without a pressure is left out of the mean, never summed.
            if (v != kMissingValue) {
                sum += v;
                ++n;
            }
        }
        // A sum of exactly zero counts as no data, and the average stays missing.
        if (sum != 0.0 && n > 0)
            m_dAvgPBHP = sum / n;
    }
    if (m_dAvgCasingPressure == kMissingValue && HasCasingData()) {
        double sum = 0.0;
        int n = 0;
        // With A at 1000, C at 1200 and a step of 61, the samples are 1000, 1061, 1122 and 1183,
        // so n is 4. C itself is excluded.
        for (int i = GetMarkerAIndex(); i < GetMarkerCIndex(); i += s, ++n)
            sum += GetAvgCasingPressure(i);
        if (sum != 0.0 && n > 0)
            m_dAvgCasingPressure = sum / n;
    }
}

void CPLiftTestAnalysis::CalcCurrentValues(int flowTexts)
{
    if (!IsMarkerASet())
        return;
    // Seconds per step times step number times sample rate: 10 s, step 6 and 30 samples per second
    // put the position at offset 1800.
    const int p = static_cast<int>((m_nStepIncrement * m_nCurrentStep) * m_dSampleRate);
    if (IsMarkerCSet() && GetMarkerAIndex() + p > GetMarkerCIndex())
        m_nCurrentStep = 0;
    if (CWellData* well = GetWellData()) {
        m_dFormationDepth = well->GetFormationDepth(0);
        m_dTubingIntakeDepth = well->GetPumpDepth(0);
    }
    m_strOperationCycle = GetPhaseText(p);
    const CTime start = GetTestStartTime();
    // The time of day counts from the start of the recording, so marker A is added here, while the
    // elapsed time below counts from marker A alone.
    m_strTimeAnalysis = m_pTest && IsMarkerCSet()
                            ? (start + CTimeSpan(static_cast<int64_t>((GetMarkerAIndex() + p) / m_dSampleRate)))
                                  .Format("%H:%M:%S")
                            : std::string();
    {
        const auto seconds = static_cast<int64_t>(p / m_dSampleRate);
        char text[32];
        // 3720 seconds print as 01:02:00. The casts match %lld whatever type int64_t is on the
        // platform.
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
        m_strElapsedTime = text;
    }
    const int i = GetMarkerAIndex() + p;
    KeepFiguresCurrent();
    if (!HasInputs()) {
        // Without the depths only what was recorded shows: the surface pressures.
        ClearFigures();
        m_dGasFreeLiqLevel = m_dGasFreeColumn = m_dPercentLiquidAtHit = m_dAvgLiquidInTubing = kMissingValue;
        m_dAvgFormationRate = kMissingValue;
        if (HasTubingData())
            m_dTubingPressure = GetAvgTubingPressure(i);
        if (HasCasingData())
            m_dCasingPressure = GetAvgCasingPressure(i);
        return;
    }
    m_dDepthAtLiquid = GetDepthAtLiquid();
    if (HasTubingData()) {
        m_dTubingPressure = GetAvgTubingPressure(i);
        CalcLiquidValues(p);
    }
    if (HasCasingData()) {
        m_dCasingPressure = GetAvgCasingPressure(i);
        m_dPBHP = CalcPBHP(p);
        CalcCycleAverages();
        if (m_dGasGravity != kMissingValue)
            CalcProductionEfficiency();
    }
    m_dPlungerDepth = GetPlungerDepth(p);
    m_dPlungerVelocity = GetPlungerVelocity(p);
    // Emptied on each full pass, so a call with flowTexts 0 leaves no texts from an earlier step.
    m_strCasingFlowRate.clear();
    m_strTubingFlowRate.clear();
    m_strFormationFlowRate.clear();
    m_strFlowLineFlowRate.clear();
    if (flowTexts)
        FillFlowTexts(p);
}

void CPLiftTestAnalysis::CalcAvgPressures()
{
    // Called directly because CalcCurrentValues returns before its own averaging when the inputs
    // are incomplete.
    CalcCycleAverages();
    CalcCurrentValues(1);
}
