/*
 * Turns build-up samples into log-log points, a smoothed derivative and two movable slope lines,
 * then reads wellbore storage from the unit-slope line's start. BuildPoints refreshes the
 * derivative but not the decade limits, so ComputeDecades has to follow it before lines are built
 * or moved. The line positions are fractions of those decades, so new limits shift the anchors
 * even when the fractions stay put. ComputeResults works from the anchors rather than from the
 * stored line ends.
 */
#include "modules/transient/analysis/CLogLogAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/NumericArrays.h"
#include "modules/transient/analysis/StepGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double M = kMissingValue;

bool Has(double v) { return v != M; }

} // namespace

void CLogLogAnalysis::Init()
{
    FreePoints();
    m_nSlopeLine = 0;
    m_bShowDerivative = 0;
    m_nHalfWindow = 1;
    m_dXLow = m_dXHigh = m_dYLow = m_dYHigh = M;
    m_strErrors.clear();
    ClearLines();
    ResetSlopeLinePositions();
    ClearResults();
}

void CLogLogAnalysis::FreePoints()
{
    m_DP.clear();
    m_DT.clear();
    m_nPoints = 0;
    FreeDerivative();
}

void CLogLogAnalysis::FreeDerivative()
{
    m_DerivT.clear();
    m_DerivP.clear();
    m_nDerivPoints = 0;
}

bool CLogLogAnalysis::BuildPoints(const std::vector<Sample>& samples, double shutInBHP)
{
    FreePoints();
    if (Has(shutInBHP))
        for (const Sample& s : samples) {
            if (!Has(s.bhp) || !Has(s.hours) || !(s.hours > 0.0))
                continue;
            // The absolute value lets a falling pressure plot as well as a rising one. The
            // threshold keeps zero out, since ComputeDecades takes log10 of the smallest dp.
            const double dp = std::fabs(s.bhp - shutInBHP);
            if (dp > 0.00001 && std::isfinite(dp)) {
                m_DT.push_back(s.hours);
                m_DP.push_back(dp);
            }
        }
    m_nPoints = static_cast<int>(m_DT.size());
    ComputeDerivative();
    return m_nPoints > 0;
}

int CLogLogAnalysis::ComputeDerivative()
{
    FreeDerivative();
    if (m_nPoints < 10)
        return 0;
    const int l = std::clamp(m_nHalfWindow, 1, 10);
    const int n = 2 * l + 1;
    bool allPositive = true;
    // Each centre needs L neighbours on both sides, so L = 1 with 10 points gives centres 3 to 8.
    // L = 10 needs at least 23 points for a single centre; with fewer the loop doesn't run and the
    // function still returns 1.
    for (int i = l + 2; i <= m_nPoints - l - 1; ++i) {
        double st = 0.0, sp = 0.0, stt = 0.0, stp = 0.0;
        for (int j = i - l; j <= i + l; ++j) {
            st += m_DT[j];
            sp += m_DP[j];
            stt += m_DT[j] * m_DT[j];
            stp += m_DT[j] * m_DP[j];
        }
        // Least-squares slope: dt 1, 2, 3 with dp 2, 4, 6 gives (3 * 28 - 6 * 12) / (3 * 14 - 6 *
        // 6) = 2, stored as 2 * 2 = 4 at dt 2. Equal times make the denominator zero, and the
        // finite test below drops that centre.
        const double d = (n * stp - st * sp) / (n * stt - st * st);
        if (d > 0.0 && std::isfinite(d)) {
            m_DerivT.push_back(m_DT[i]);
            m_DerivP.push_back(m_DT[i] * d);
        } else {
            allPositive = false;
        }
    }
    m_nDerivPoints = static_cast<int>(m_DerivT.size());
    // A curve of fewer than four points is discarded, but the return value still reports only the
    // signs of the slopes.
    if (m_nDerivPoints < 4)
        FreeDerivative();
    return allPositive ? 1 : 0;
}

void CLogLogAnalysis::ComputeDecades()
{
    m_dXLow = m_dXHigh = m_dYLow = m_dYHigh = M;
    if (m_nPoints < 3)
        return;
    double tMax = 0.0, pMax = 0.0, pMin = 0.0;
    int at = 0;
    FindMaxValue(m_DT.data(), m_nPoints, tMax, at);
    FindMaxValue(m_DP.data(), m_nPoints, pMax, at);
    FindMinValue(m_DP.data(), m_nPoints, pMin, at);
    // A longest dt of 50 hours gives an x range of -2 to 2. A dp from 0.5 to 300 gives a top of 3
    // and a bottom of -1, because the smallest dp reaches below the usual three decades.
    m_dXHigh = std::ceil(std::log10(tMax));
    m_dXLow = m_dXHigh - 4.0;
    m_dYHigh = std::ceil(std::log10(pMax));
    m_dYLow = std::min(m_dYHigh - 3.0, std::floor(std::log10(pMin)));
}

double CLogLogAnalysis::Anchor(double low, double high, double fraction)
{
    if (!Has(low) || !Has(high))
        return 1.0;
    // The result is an exponent, not a time or pressure: fraction 0.025 between -2 and 2 gives
    // -1.9.
    return low + (high - low) * fraction;
}

void CLogLogAnalysis::BuildLine(SlopeLine& line, double anchorX, double anchorY, double timePower)
{
    if (m_nPoints < 1)
        return;
    const double p = std::max(m_dYHigh, m_dXHigh);
    line.startT = std::pow(10.0, anchorX);
    line.startP = std::pow(10.0, anchorY);
    // Without decades the anchors are 1 and there is no plot to span: a one-decade line.
    const double power = Has(p) ? p : 1.0;
    // The line rises by the same power of ten in pressure for both slopes, while time advances by
    // timePower times as many decades. With a power of 3, the half-slope line covers six decades
    // of time and three of pressure.
    line.endT = line.startT * std::pow(10.0, timePower * power);
    line.endP = line.startP * std::pow(10.0, power);
}

void CLogLogAnalysis::BuildUnitSlopeLine()
{
    BuildLine(m_Unit, GetUnitSlopeAnchorX(), GetUnitSlopeAnchorY(), 1.0);
}

void CLogLogAnalysis::BuildHalfSlopeLine()
{
    BuildLine(m_Half, GetHalfSlopeAnchorX(), GetHalfSlopeAnchorY(), 2.0);
}

bool CLogLogAnalysis::MoveLine(SlopeLine& line, double SlopeLine::*position, double step, int flag, bool half)
{
    const double moved = stepgrid::Step(line.*position, flag ? step : -step, step);
    // Only the edge in the direction of travel is tested, so a line resting at 0 can still move
    // up. The negated comparisons also refuse a NaN.
    if (flag ? !(moved < 1.0) : !(moved > 0.0))
        return false;
    line.*position = moved;
    if (half)
        BuildHalfSlopeLine();
    else
        BuildUnitSlopeLine();
    return true;
}

void CLogLogAnalysis::ClearLines()
{
    for (SlopeLine* line : {&m_Unit, &m_Half})
        line->startT = line->endT = line->startP = line->endP = M;
}

void CLogLogAnalysis::ResetSlopeLinePositions()
{
    m_Unit.x = m_Unit.y = m_Half.x = m_Half.y = 0.0;
    m_dXStep = m_dYStep = 0.025;
}

bool CLogLogAnalysis::ListErrors(const BuildUpInputs& in, double shutInBHP)
{
    m_strErrors.clear();
    bool complete = true;
    if (!Has(m_dXLow) || !Has(m_dXHigh)) {
        m_strErrors += kNoSlopesText;
        complete = false;
    }
    if (!in.ListGaps(m_strErrors, false))
        complete = false;
    // A note only: complete stays true, because the storage formulas don't use the shut-in
    // pressure directly.
    if (!Has(shutInBHP))
        m_strErrors += "Shut-in pressure missing.\r\n";
    return complete;
}

bool CLogLogAnalysis::ComputeResults(const BuildUpInputs& in, double shutInBHP)
{
    ClearResults();
    if (!ListErrors(in, shutInBHP) || !Has(m_dXLow) || !Has(m_dXHigh))
        return false;
    const double t1 = std::pow(10.0, GetUnitSlopeAnchorX());
    const double p1 = std::pow(10.0, GetUnitSlopeAnchorY());
    // The hourly rate times dt over dp at the line's start: 240 a day at 0.1 hour and 10 psi gives
    // 10 * 0.1 / 10 = 0.1.
    const double cs = in.ReservoirRate() / 24.0 * t1 / p1;
    const double csd = 5.6146 * cs /
                       (2.0 * std::numbers::pi * in.porosity * in.compressibility * in.netPay * in.wellboreRadius *
                        in.wellboreRadius);
    // A zero divisor ends up as a missing value here, and the function still returns true.
    m_dCs = std::isfinite(cs) ? cs : M;
    m_dCsd = std::isfinite(csd) ? csd : M;
    return true;
}

void CLogLogAnalysis::CreateDataObjects(CGroupObject* group)
{
    m_pCs = group ? CDataManager::CreateDataObject(group, "m_pdoLogLogCs", "Cs") : nullptr;
    m_pCsd = group ? CDataManager::CreateDataObject(group, "m_pdoLogLogCsd", "Csd") : nullptr;
}

void CLogLogAnalysis::BindDataObjects()
{
    if (m_pCs)
        m_pCs->Bind(1, &m_dCs, 1, 1);
    if (m_pCsd)
        m_pCsd->Bind(1, &m_dCsd, 1, 1);
}

CDataObject* CLogLogAnalysis::GetDataObject(const std::string& name) const
{
    if (name == "m_pdoLogLogCs")
        return m_pCs;
    return name == "m_pdoLogLogCsd" ? m_pCsd : nullptr;
}
