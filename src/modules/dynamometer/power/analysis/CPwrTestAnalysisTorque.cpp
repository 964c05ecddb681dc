// The torque of the power analysis: torque from motor power, the stroke's torque curve, the
// counterbalance that balances its peaks, manual steps and the torque marker.
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts a stroke's motor power into gearbox torque and finds the counterbalance change that
// makes the upstroke and downstroke peaks equal. CalcTorqueFromPower prepares the arrays, speed,
// speed variation and measured curve; balancing and manual steps then rebuild m_Balanced from
// m_Measured, which they leave unchanged. UpdateTorqueResults turns the latest peaks and change
// into the figures and wording to show. The first half of the samples is treated as the upstroke
// and the second half as the downstroke.
constexpr int kUnsetInt = CDataInfo::kMissingInt;
constexpr int kMaxBalanceIterations = 15;

bool Unset(double v)
{
    return v == kMissingValue;
}

} // namespace

CBeamPump* CPwrTestAnalysis::GetPump() const
{
    CWellData* well = GetWellData();
    return well ? &well->GetBeamPump() : nullptr;
}

int CPwrTestAnalysis::IsRotaFlex() const
{
    const CBeamPump* pump = GetPump();
    return pump && pump->IsRotaFlex() ? 1 : 0;
}

double CPwrTestAnalysis::CounterweightFactor() const
{
    if (CBeamPump* pump = GetPump())
        return pump->GetCounterweightFactor();
    return CBeamPump().GetCounterweightFactor();  // a unit with nothing entered
}

// The arrays are allocated longer than the stroke, so the test is for at least the stroke count
// and loops must run to m_nStrokeCount, not to the array size.
bool CPwrTestAnalysis::HasCurve() const
{
    return m_nStrokeCount >= 2 && static_cast<int>(m_Measured.size()) >= m_nStrokeCount &&
           static_cast<int>(m_Balanced.size()) >= m_nStrokeCount;
}

// Unsetting the marker and its step makes CalcTorqueFromPower choose them afresh, and clearing
// m_bKeepSV lets the speed variation be recalculated.
void CPwrTestAnalysis::ResetTorqueSettings()
{
    m_nMarker = kUnsetInt;
    m_nMarkerStep = kUnsetInt;
    m_nMarkerStepMult = 2;
    m_bKeepSV = 0;
    if (const CBeamPump* pump = GetPump()) {
        m_dCR = pump->GetRotaFlexChainRatio();
        m_dCWDistance = pump->GetRotaFlexWeightDistance();
    }
}

// Efficiency multiplies when the motor drives and divides when it generates, because losses then
// lie between the gearbox and the meter. With 10 strokes a minute, speed variation 0.95 and
// efficiency 0.8, 20 kW gives about 142.3 and -5 kW about -55.6. Unset inputs give 0, which keeps
// the missing value out of the arithmetic.
double CPwrTestAnalysis::TorqueFromPower(double power) const
{
    const double cr = IsRotaFlex() ? m_dCR : 1.0;
    if (Unset(m_dSpm) || Unset(m_dSV) || Unset(m_dEff) || Unset(cr))
        return 0.0;
    if (power > 0.0) {
        const double d = m_dSpm * cr * m_dSV;
        return d != 0.0 ? 84.5 * power * m_dEff / d : 0.0;
    }
    const double d = m_dEff * m_dSpm * cr * m_dSV;
    return d != 0.0 ? 84.5 * power / d : 0.0;
}

int CPwrTestAnalysis::CalcTorqueFromPower(int /*force*/)
{
    // The work is done once: while m_bPrepared is set the existing curves are kept, so new samples
    // take effect only after it has been cleared.
    if (m_bPrepared)
        return 1;
    FreeTorqueArrays();
    const int n = std::min(m_nStrokeCount, static_cast<int>(m_Power.size()));
    // No stroke to work on: every torque result stays unset.
    if (n < 2 || !(m_dSampleRate > 0.0)) {
        m_dSpm = kMissingValue;
        return 0;
    }
    m_nStrokeCount = n;
    m_Measured.assign(static_cast<size_t>(n) + 5, 0.0);
    m_Balanced.assign(static_cast<size_t>(n) + 5, 0.0);
    m_Sine.assign(static_cast<size_t>(n) + 5, 0.0);
    // The samples span one stroke: 180 samples at 30 a second last 6 seconds, which is 10 strokes
    // a minute.
    m_dSpm = 60.0 * m_dSampleRate / n;
    // Samples left out at both ends of each half when looking for peaks: 180 samples give 11. A
    // RotaFlex unit searches the whole of each half.
    m_nMargin = IsRotaFlex() ? 0 : static_cast<int>((n / 2) * 0.125);
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 0; i < n; ++i)
        m_Sine[static_cast<size_t>(i)] = std::sin(i * (360.0 / n) * (pi / 180.0));
    // The order matters: the speed variation needs the mean and peak power, and the torque needs
    // the speed variation.
    CalcMeanAndPeakPower();
    CalcSpeedVariation();
    CalcMeasuredTorque();
    // A quarter of a second in samples, cut to a whole number: 7 at a rate of 30.
    if (m_nMarkerStep == kUnsetInt)
        m_nMarkerStep = static_cast<int>(m_dSampleRate * 0.25);
    if (m_nMarker == kUnsetInt || m_nMarker < 0 || m_nMarker >= n)
        m_nMarker = n / 2;
    m_Abscissa.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_Abscissa[static_cast<size_t>(i)] = i;
    m_dMarkerTorque = m_Measured[static_cast<size_t>(m_nMarker)];
    m_bPrepared = 1;
    return 1;
}

void CPwrTestAnalysis::CalcMeanAndPeakPower()
{
    const int n = std::min(m_nStrokeCount, static_cast<int>(m_Power.size()));
    if (n <= 0) {
        m_Econ.powerAvg = kMissingValue;
        m_dPeakPower = kMissingValue;
        return;
    }
    m_Econ.powerAvg = MeanOf(m_Power.data(), n);
    m_dPeakPower = MaxOf(m_Power.data(), n);
}

void CPwrTestAnalysis::CalcSpeedVariation()
{
    if (m_bKeepSV == 1 && !Unset(m_dSV))
        return;
    // Stands as the default whenever the well, its motor data or the power figures are missing.
    m_dSV = 0.95;
    const CWellData* well = GetWellData();
    if (!well || Unset(m_dPeakPower) || Unset(m_Econ.powerAvg))
        return;
    const double rated = well->m_pdoRatedRPM, sync = well->m_pdoSynchronousRPM, hp = well->m_pdoMotorRating;
    if (Unset(rated) || Unset(sync) || Unset(hp) || sync == 0.0 || hp == 0.0)
        return;
    // The motor's slip is scaled by how far peak power exceeds the mean, relative to the rating in
    // kW. Speeds of 1200 and 1140, a peak of 30, a mean of 10 and 40 hp give about 0.966.
    const double sv = 1.0 - ((sync - rated) / sync) * ((m_dPeakPower - m_Econ.powerAvg) / (hp * 0.746));
    m_dSV = std::clamp(sv, 0.25, 1.0);
}

void CPwrTestAnalysis::CalcMeasuredTorque()
{
    // The chain ratio is refreshed before the loop because TorqueFromPower divides by it for a
    // RotaFlex unit.
    if (const CBeamPump* pump = GetPump()) {
        m_dCR = pump->GetRotaFlexChainRatio();
        m_dCWDistance = pump->GetRotaFlexWeightDistance();
    }
    const int n = std::min(m_nStrokeCount, static_cast<int>(m_Measured.size()));
    for (int i = 0; i < n; ++i)
        m_Measured[static_cast<size_t>(i)] = TorqueFromPower(m_Power[static_cast<size_t>(i)]);
    m_dStepFactor = 2.0;
    // A RotaFlex unit steps its counterweight; a beam unit the change two inches make.
    m_dCBStep = IsRotaFlex() ? 0.5 : m_dStepFactor * CounterweightFactor() / 1000.0;
}

// Looks for the highest signed value in each half. With 180 samples and a margin of 11 it searches
// 11 to 78 and 101 to 168. Of equal values the first is kept.
int CPwrTestAnalysis::FindPeaks(int n, const double* values, int margin, int& up, int& down) const
{
    const int h = n / 2;
    up = margin;
    for (int i = margin; i <= h - margin - 1; ++i) {
        if (values[i] > values[up])
            up = i;
    }
    down = h + margin;
    for (int i = h + margin; i <= n - margin - 1; ++i) {
        if (values[i] > values[down])
            down = i;
    }
    return 1;
}

int CPwrTestAnalysis::FindAbsPeaks(int n, const double* values, int margin, int& up, int& down) const
{
    if (!values || n < 2) {
        up = down = 0;
        return 0;
    }
    // Works on a copy, so the caller's curve keeps its signs and only the positions come back.
    std::vector<double> magnitude(values, values + n);
    for (double& v : magnitude)
        v = std::fabs(v);
    return FindPeaks(n, magnitude.data(), margin, up, down);
}

void CPwrTestAnalysis::ApplyCounterbalance()
{
    if (!HasCurve())
        return;
    if (IsRotaFlex())
        ApplyCounterbalanceRotaFlex();
    else
        ApplyCounterbalanceSine();
}

void CPwrTestAnalysis::ApplyCounterbalanceRotaFlex()
{
    const int n = m_nStrokeCount;
    // A constant shift, opposite in the two halves, so one correction of half the peak difference
    // makes the peaks equal.
    for (int i = 0; i < n; ++i)
        m_Balanced[static_cast<size_t>(i)] = m_Measured[static_cast<size_t>(i)] + (i < n / 2 ? m_dCBChange : -m_dCBChange);
}

void CPwrTestAnalysis::ApplyCounterbalanceSine()
{
    // The change acts in full only where the sine is 1 or -1. Peaks elsewhere get a part of it,
    // which is why balancing has to repeat.
    for (int i = 0; i < m_nStrokeCount; ++i)
        m_Balanced[static_cast<size_t>(i)] = m_Measured[static_cast<size_t>(i)] + m_dCBChange * m_Sine[static_cast<size_t>(i)];
}

int CPwrTestAnalysis::BalanceCounterbalance()
{
    if (!HasCurve())
        return 0;
    const int n = m_nStrokeCount;
    const double* measured = m_Measured.data();
    FindAbsPeaks(n, measured, 0, m_nAbsUp, m_nAbsDown);
    if (IsRotaFlex()) {
        // The pump needs no null test here, since IsRotaFlex is true only when there is one.
        const double rating = GetPump()->GetGearboxRating();
        if (!Unset(rating) && rating / 1000.0 < MaxOf(measured, n))
            m_nMargin = 0;
    }
    FindPeaks(n, measured, m_nMargin, m_nUp, m_nDown);
    m_nLarger = measured[m_nUp] > measured[m_nDown] ? m_nUp : m_nDown;
    m_nMarker = m_nLarger;
    m_dMarkerTorque = measured[m_nLarger];
    // With peaks of 300 up and 200 down the first change is -50. If both lie where the sine is 0.8
    // in size, the passes use -50, -60 and -62, and the last leaves a difference of 0.8, within
    // the tolerance of 3.
    m_dCBChange = (measured[m_nDown] - measured[m_nUp]) / 2.0;
    const double tolerance = std::fabs(measured[m_nLarger] * 0.01);
    int iterations = 0;
    for (;;) {
        ApplyCounterbalance();
        // The peaks are searched again on each pass because the correction can move them to other
        // samples.
        FindPeaks(n, m_Balanced.data(), m_nMargin, m_nUp, m_nDown);
        const double difference = m_Balanced[static_cast<size_t>(m_nDown)] - m_Balanced[static_cast<size_t>(m_nUp)];
        m_dCBChange += difference / 2.0;
        ++iterations;
        if (std::fabs(difference) <= tolerance || iterations >= kMaxBalanceIterations)
            break;
    }
    UpdateTorqueResults();
    // Reports success only when the loop ended before its last permitted pass; the results are
    // updated either way.
    return iterations < kMaxBalanceIterations ? 1 : 0;
}

void CPwrTestAnalysis::StepCounterbalance(int increase)
{
    if (!HasCurve() || Unset(m_dCBStep))
        return;
    // Any argument other than 1 lowers the change. The step adds to the present change, whereas
    // BalanceCounterbalance starts again from the measured peaks.
    m_dCBChange += increase == 1 ? m_dCBStep : -m_dCBStep;
    ApplyCounterbalance();
    FindPeaks(m_nStrokeCount, m_Balanced.data(), m_nMargin, m_nUp, m_nDown);
    UpdateTorqueResults();
}

void CPwrTestAnalysis::UpdateTorqueResults()
{
    if (!HasCurve())
        return;
    const double* measured = m_Measured.data();
    const double* balanced = m_Balanced.data();
    // The measured peaks are read where the magnitude is greatest but keep their sign.
    // BalanceCounterbalance sets these positions, so it has to run first.
    m_dMeaUpPeak = measured[m_nAbsUp];
    m_dMeaDownPeak = measured[m_nAbsDown];
    m_dBalUpPeak = balanced[m_nUp];
    m_dBalDownPeak = balanced[m_nDown];
    m_dCBChangeForBalance = std::fabs(m_dCBChange);
    if (const CBeamPump* pump = GetPump()) {
        m_dCR = pump->GetRotaFlexChainRatio();
        m_dCWDistance = pump->GetRotaFlexWeightDistance();
    }
    // A balanced upstroke above the measured one means that counterbalance is being taken away, so
    // the wording is removed, in or decrease.
    const bool lower = measured[m_nUp] < balanced[m_nUp];
    if (IsRotaFlex()) {
        m_strChange = lower ? "Removed" : "Added";
        m_dRotaFlexWeight = m_dCWDistance != 0.0 ? std::fabs((m_dBalUpPeak - m_dMeaUpPeak) / m_dCWDistance) : kMissingValue;
        return;
    }
    const double factor = CounterweightFactor();
    // The inverse of the step calculation: a change of 25 with a factor of 5000 is a move of 5
    // inches.
    m_dDistanceToMove = factor != 0.0 ? std::fabs(m_dCBChangeForBalance * 1000.0 / factor) : kMissingValue;
    m_strMovement = dynastrings::Load(lower ? dynastrings::kIn : dynastrings::kOut);
    m_strChange = dynastrings::Load(lower ? dynastrings::kDecrease : dynastrings::kIncrease);
}

double CPwrTestAnalysis::MoveMarker(int direction)
{
    const int n = m_nStrokeCount;
    if (!HasCurve() || static_cast<int>(m_Abscissa.size()) < n)
        return 0.0;
    const int step = m_nMarkerStepMult != 0 && m_nMarkerStep != kUnsetInt ? m_nMarkerStep * m_nMarkerStepMult : 1;
    if (m_nMarker == kUnsetInt)
        m_nMarker = n / 2;
    // Steps that would pass an end stop one sample short of it, at n - 2 or at 1. Any other
    // direction leaves the marker where it is, and the clamp below covers very short strokes.
    if (direction == 1)
        m_nMarker = m_nMarker + step < n ? m_nMarker + step : n - 2;
    else if (direction == -1)
        m_nMarker = m_nMarker - step > 1 ? m_nMarker - step : 1;
    m_nMarker = std::clamp(m_nMarker, 0, n - 1);
    m_dMarkerTorque = m_Measured[static_cast<size_t>(m_nMarker)];
    return m_Abscissa[static_cast<size_t>(m_nMarker)];
}

double CPwrTestAnalysis::GetMarkerPosition() const
{
    if (m_nMarker == kUnsetInt || m_nMarker < 0 || m_nMarker >= static_cast<int>(m_Abscissa.size()))
        return 0.0;
    return m_Abscissa[static_cast<size_t>(m_nMarker)];
}

// Shows the form TorqueFromPower uses for positive power; the chain ratio appears only for a
// RotaFlex unit, as it is 1 for others. Keep the two in step.
std::string CPwrTestAnalysis::FormatTorqueFormula() const
{
    return std::string("Torque =  84.5  *  P [KW]  *  EFF / (SPM  *  ") + (IsRotaFlex() ? "CR  *  SV)" : "SV)");
}
