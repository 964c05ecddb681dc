// What the operator reads off the pump card: Fo by the chosen up- and down-stroke methods,
// intake and discharge pressure, fillage, effective stroke, production, displacement and the
// card horsepowers with their efficiencies.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "calc/GasProperties.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/cards/CardHorsepower.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Derives the pump's operating figures from the card that CalcPumpCard stores, passing them from
// step to step through members in which kMissingValue marks a figure that could not be found.
// CalcCard fixes the order: load at fillage, horsepower, Fo levels with intake pressure, discharge
// pressure, production, displacement. Each pressure or production step reads what earlier ones
// left, so running one alone uses whatever the members then hold. Fillage is worked out on demand,
// and each request also refreshes the fillage position. Card loads are in thousands of pounds,
// while the Fo results are stored in pounds.
constexpr double M = kMissingValue;

bool Has(double v) { return v != M; }

// A user level is a number when its binary exponent lies within ±900.
bool IsValidNumber(double v)
{
    // Zero is accepted before the exponent test, because ilogb of zero returns an extreme integer
    // that would fail it. A value such as 1e300, with exponent 996, is rejected.
    if (!std::isfinite(v) || v == 0.0)
        return std::isfinite(v);
    return std::abs(std::ilogb(v)) <= 900;
}

// Mean of x over the indices from `from` to `to` inclusive, stepping forward round the end.
double MeanRound(const std::vector<double>& x, int from, int to)
{
    // With ten samples, from 8 to 1 averages samples 8, 9, 0 and 1. The array must not be empty,
    // and the count check ends the loop if `to` is not a valid index.
    const int n = static_cast<int>(x.size());
    double sum = 0.0;
    int count = 0;
    for (int i = from;; i = (i + 1) % n) {
        sum += x[static_cast<size_t>(i)];
        ++count;
        if (i == to || count > n)
            break;
    }
    return sum / count;
}

// The first index from `from` to `to` inclusive (forward round the end) that passes; -1.
template <typename Pred>
int FindRound(int n, int from, int to, Pred pred)
{
    // The count limits the search to one trip round the stroke; the sample at `to` is tested
    // before the search stops.
    for (int i = from, count = 0; count < n; i = (i + 1) % n, ++count) {
        if (pred(i))
            return i;
        if (i == to)
            break;
    }
    return -1;
}

} // namespace

// Clears the previous results first, so a failed pump card returns 0 with the figures reset here
// missing or zero. Efficiencies are not worked out here; they wait for their own methods.
int CStrokeAnalysis::CalcCard(int reset)
{
    if (reset)
        SetDefaults();
    m_dGrossPumpStroke = m_dPumpHP = m_dPumpEfficiency = m_dPumpDisplacement = M;
    m_dPIP = m_dPDP = m_dEffPlungerStroke = m_dProduction = m_dRunTime = M;
    m_dFoUp = m_dFoDown = m_dFo = M;
    m_dFoUpStep = m_dFoDownStep = 0.0;
    // The first fillage estimate needs a base load, and zero puts its threshold at a quarter of
    // the peak. GetLoadAtFillage then stores a load from the card, which later estimates start
    // from.
    m_dLoadAtFillage = 0.0;
    m_DownholeLoad.clear();
    m_DownholePosition.clear();
    m_DownholeVelocity.clear();
    m_nCardFlag = 0;
    if (!CalcPumpCard())
        return 0;
    GetLoadAtFillage();
    CalcPumpHP();
    CalcFluidLoadAndPip();
    CalcDischargePressure();
    CalcProduction();
    CalcPumpDisplacement();
    return 1;
}

int CStrokeAnalysis::CalcHorsepower()
{
    // The old efficiency belongs to the old horsepower, so it is dropped too and stays missing
    // until CalcPolishedRodEfficiency runs.
    m_dPolishedRodHP = m_dPREfficiency = M;
    CalcPolishedRodHP();
    return 1;
}

double CStrokeAnalysis::CalcPolishedRodHP()
{
    const int n = std::min(static_cast<int>(m_Load.size()), static_cast<int>(m_Position.size()));
    // Three samples are the fewest that can enclose an area.
    m_dPolishedRodHP = Has(m_dSpm) && n > 2 ? CalcCardHorsepower(m_Load.data(), m_Position.data(), n, m_dSpm) : M;
    return m_dPolishedRodHP;
}

double CStrokeAnalysis::CalcPumpHP()
{
    const int n = std::min(static_cast<int>(m_DownholeLoad.size()), static_cast<int>(m_DownholePosition.size()));
    m_dPumpHP = Has(m_dSpm) && n > 2 ? CalcCardHorsepower(m_DownholeLoad.data(), m_DownholePosition.data(), n, m_dSpm)
                                     : M;
    return m_dPumpHP;
}

namespace {

double ReferenceHorsepower(CWellData* well, CPwrTestAnalysis* power)
{
    if (!well)
        return M;
    // Motor type 0 with a power test takes the input horsepower from that test; otherwise the
    // motor's rating is the reference. A value of 0.001 or less counts as missing, which keeps the
    // efficiency divisions away from zero.
    const double hp = well->m_pdoMotorType == 0 && power ? power->GetEconomics().inputHP : well->m_pdoMotorRating;
    return Has(hp) && hp > 0.001 ? hp : M;
}

} // namespace

double CStrokeAnalysis::CalcPolishedRodEfficiency()
{
    const double ref = ReferenceHorsepower(GetWellData(), m_pPower.get());
    // A card of 6 hp against a reference of 20 hp gives 30 percent.
    m_dPREfficiency = Has(ref) && Has(m_dPolishedRodHP) ? m_dPolishedRodHP / ref * 100.0 : M;
    return m_dPREfficiency;
}

double CStrokeAnalysis::CalcPumpEfficiency()
{
    const double ref = ReferenceHorsepower(GetWellData(), m_pPower.get());
    m_dPumpEfficiency = Has(ref) && Has(m_dPumpHP) ? m_dPumpHP / ref * 100.0 : M;
    return m_dPumpEfficiency;
}

// ---- fillage --------------------------------------------------------------------------------

double CStrokeAnalysis::GetPumpFillage()
{
    // A fillage already stored, for instance by StepPumpFillage, wins over the estimate from the
    // card.
    const double f = Has(m_dPumpFillage) ? m_dPumpFillage : CalcPumpFillage();
    // The position is refreshed on each call, so callers that need m_dFillagePosition must come
    // through here first. With extremes of 0 and 100, a fillage of 0.85 gives 85.
    m_dFillagePosition = Has(f) && Has(m_dLowDownholePos) && Has(m_dHighDownholePos)
                             ? m_dLowDownholePos + (m_dHighDownholePos - m_dLowDownholePos) * f
                             : M;
    return f;
}

double CStrokeAnalysis::GetFillagePosition()
{
    GetPumpFillage();
    return m_dFillagePosition;
}

// Looks for the load transfer on the way down: from the top of the stroke to the last sample, the
// first load under the threshold marks the fillage. If no load drops that far, 0.85 is assumed.
double CStrokeAnalysis::CalcPumpFillage()
{
    const int n = static_cast<int>(std::min(m_DownholePosition.size(), m_DownholeLoad.size()));
    if (n == 0 || !Has(m_dHighDownholePos) || !Has(m_dLowDownholePos))
        return M;
    const double travel = m_dHighDownholePos - m_dLowDownholePos;
    if (!(travel > 0.0))
        return M;  // a plunger that did not move has no fillage
    const int k = IndexOfMax(m_DownholePosition.data(), n);
    const double atFill = Has(m_dLoadAtFillage) ? m_dLoadAtFillage : 0.0;
    // A quarter of the way from the base load to the peak: with a base of 1 and a peak of 5 the
    // threshold is 2.
    const double threshold = atFill + (m_dPPUMPL - atFill) * 0.25;
    for (int i = k; i < n; ++i)
        if (m_DownholeLoad[static_cast<size_t>(i)] < threshold)
            return m_DownholePosition[static_cast<size_t>(i)] / travel;
    return 0.85;
}

// Takes the load at the sample with the most negative velocity, the fastest downward movement,
// among those between the bottom and the fillage position. Equal velocities keep the earlier
// sample. Without a usable fillage position the stored load is returned unchanged.
double CStrokeAnalysis::GetLoadAtFillage()
{
    const double p = GetFillagePosition();
    if (!Has(p) || !(p > m_dLowDownholePos))
        return m_dLoadAtFillage;
    const int n = static_cast<int>(std::min({m_DownholePosition.size(), m_DownholeLoad.size(), m_DownholeVelocity.size()}));
    int best = -1;
    for (int i = 0; i < n; ++i) {
        const double x = m_DownholePosition[static_cast<size_t>(i)];
        if (x >= m_dLowDownholePos && x <= p &&
            (best < 0 || m_DownholeVelocity[static_cast<size_t>(i)] < m_DownholeVelocity[static_cast<size_t>(best)]))
            best = i;
    }
    m_dLoadAtFillage = best >= 0 ? m_DownholeLoad[static_cast<size_t>(best)] : M;
    return m_dLoadAtFillage;
}

double CStrokeAnalysis::StepPumpFillage(int direction)
{
    const double s = m_nFillageStepMult * m_dFillageStep;
    double f = GetPumpFillage();
    if (Has(f)) {
        if (direction == 1)
            f = f + s < 1.0 ? f + s : 1.0;
        else if (direction == -1)
            f = f - s > 0.01 ? f - s : 0.01;
    }
    m_dPumpFillage = f;
    // Asked for after the new fillage is stored, so the position returned already reflects the
    // step.
    return GetFillagePosition();
}

// ---- Fo levels ------------------------------------------------------------------------------

double CStrokeAnalysis::CalcFoFillLine()
{
    const int n = static_cast<int>(m_DownholePosition.size());
    const double p = GetFillagePosition();
    if (n == 0 || !Has(p))
        return M;
    const int a = IndexOfMin(m_DownholePosition.data(), n), b = IndexOfMax(m_DownholePosition.data(), n);
    auto reaches = [&](int i) { return m_DownholePosition[static_cast<size_t>(i)] >= p; };
    int k = -1;
    if (a < b) {
        for (int i = a; i < b && k < 0; ++i)
            if (reaches(i))
                k = i;
    } else {
        for (int i = 0; i < b && k < 0; ++i)
            if (reaches(i))
                k = i;
        for (int i = a; i < n && k < 0; ++i)
            if (reaches(i))
                k = i;
    }
    // No sample before the top reached the fillage position, so the top itself is used.
    if (k < 0)
        k = b;
    // Five samples ending at k; near the first sample the window continues from the end of
    // the stroke.
    if (k >= 4)
        return MeanRound(m_DownholeLoad, k - 4, k);
    return MeanRound(m_DownholeLoad, n - (k + 1), k);
}

// Averages the middle of the upstroke, leaving out both ends. With a highest position of 100, it
// runs from the first sample at 35 or more to the first at 85 or more, going round the end of the
// arrays if the upstroke does.
double CStrokeAnalysis::CalcUpStrokeAverage()
{
    const int n = static_cast<int>(m_DownholePosition.size());
    if (n == 0 || !Has(m_dHighDownholePos))
        return M;
    const int a = IndexOfMin(m_DownholePosition.data(), n), b = IndexOfMax(m_DownholePosition.data(), n);
    const double high = m_dHighDownholePos;
    const int from = FindRound(n, a, b, [&](int i) { return m_DownholePosition[static_cast<size_t>(i)] >= 0.35 * high; });
    if (from < 0)
        return M;
    int to = FindRound(n, from, b, [&](int i) { return m_DownholePosition[static_cast<size_t>(i)] >= 0.85 * high; });
    if (to < 0)
        to = b;
    return MeanRound(m_DownholeLoad, from, to);
}

// Measures the downstroke against the fillage position, not the full stroke, so the part above
// fillage stays out of the mean. With fillage at 80, it runs from the first sample at or below 68
// to the first at or below 28. Each search starts where the previous one ended.
double CStrokeAnalysis::CalcDownStrokeAverage()
{
    const int n = static_cast<int>(m_DownholePosition.size());
    const double p = GetFillagePosition();
    if (n == 0 || !Has(p))
        return M;
    const int a = IndexOfMin(m_DownholePosition.data(), n), b = IndexOfMax(m_DownholePosition.data(), n);
    // The inner lambda copies `level`, because that parameter is gone once the outer one returns.
    auto below = [&](double level) { return [this, level](int i) { return m_DownholePosition[static_cast<size_t>(i)] <= level; }; };
    int start = FindRound(n, b, a, below(p));
    if (start < 0)
        start = b;
    int from = FindRound(n, start, a, below(0.85 * p));
    if (from < 0)
        from = a;
    int to = FindRound(n, from, a, below(0.35 * p));
    if (to < 0)
        to = a;
    return MeanRound(m_DownholeLoad, from, to);
}

namespace {

std::string RangeNote(double upMax, double downMin)
{
    return text::Format("The max range for Fo Up is %.0f and the min range for Fo Down %.0f.", upMax * 1000.0,
                        downMin * 1000.0);
}

} // namespace

// Finds a level in thousands of pounds by the chosen method and stores it in pounds. An
// unrecognised method name is overwritten with US_Average.
double CStrokeAnalysis::CalcFoUp()
{
    double level = M;
    if (m_strFoUpMethod == "US_Maximum") {
        level = m_dPPUMPL;
        if (Has(level) && Has(m_dUnaccountedFriction))
            level -= m_dUnaccountedFriction / 1000.0;
    } else if (m_strFoUpMethod == "US_Fill Line") {
        level = CalcFoFillLine();
    } else if (m_strFoUpMethod == "US_User") {
        // An unusable user level is seeded from the last Fo Up, or from the fill line if there is
        // none.
        if (!IsValidNumber(m_dUserFoUp))
            m_dUserFoUp = Has(m_dFoUp) && IsValidNumber(m_dFoUp) ? m_dFoUp / 1000.0 : CalcFoFillLine();
        if (m_nFoUpStepPending) {
            // Cleared before CalcFoDown is called, since that method calls back here when its own
            // step is pending; this ends the mutual recursion.
            m_nFoUpStepPending = 0;
            const double d = m_dUserFoUp + m_dFoUpStep;
            const double down = CalcFoDown();
            // A limit that is missing does not restrict the step. With a level of 4.0, a step of
            // 0.1 and Fo Down at 500 lbf, 4.1 is compared with 0.5 and accepted if it is below the
            // max.
            const bool belowMax = !Has(m_dFoUpMax) || d < m_dFoUpMax;
            if (belowMax && (!Has(down) || d > down / 1000.0))
                m_dUserFoUp = d;
            else if (Has(m_dFoUpMax) && m_dUserFoUp != m_dFoUpMax)
                m_dUserFoUp = m_dFoUpMax;
            else if (Has(m_dFoUpMax))
                (m_pInteraction ? *m_pInteraction : CAnalysisInteraction::Default())
                    .Ask(RangeNote(m_dFoUpMax, m_dFoDownMin), MB_OK);
        }
        level = m_dUserFoUp;
    } else {
        m_strFoUpMethod = "US_Average";
        level = CalcUpStrokeAverage();
    }
    m_dFoUp = Has(level) ? level * 1000.0 : M;
    return m_dFoUp;
}

// Mirrors CalcFoUp for the downstroke, but two of its methods also write m_dUnaccountedFriction,
// which US_Maximum subtracts from the peak load. An unrecognised name becomes DS_Zero Line.
double CStrokeAnalysis::CalcFoDown()
{
    double level = M;
    if (m_strFoDownMethod == "DS_Minimum") {
        level = m_dMPUMPL;
        if (Has(m_dUnaccountedFriction)) {
            if (Has(level))
                level += m_dUnaccountedFriction / 1000.0;
        } else {
            m_dUnaccountedFriction = 0.0;
        }
    } else if (m_strFoDownMethod == "DS_Average") {
        level = CalcDownStrokeAverage();
    } else if (m_strFoDownMethod == "DS_User") {
        if (!IsValidNumber(m_dUserFoDown))
            m_dUserFoDown = Has(m_dFoDown) && IsValidNumber(m_dFoDown) ? m_dFoDown / 1000.0 : CalcDownStrokeAverage();
        if (m_nFoDownStepPending) {
            // As in CalcFoUp, the flag must drop before the call to the other method, or the two
            // could keep calling each other.
            m_nFoDownStepPending = 0;
            const double d = m_dUserFoDown + m_dFoDownStep;
            const double up = CalcFoUp();
            const bool aboveMin = !Has(m_dFoDownMin) || d > m_dFoDownMin;
            if (aboveMin && (!Has(up) || d < up / 1000.0))
                m_dUserFoDown = d;
            else if (Has(m_dFoDownMin) && m_dUserFoDown != m_dFoDownMin)
                m_dUserFoDown = m_dFoDownMin;
            else if (Has(m_dFoDownMin))
                (m_pInteraction ? *m_pInteraction : CAnalysisInteraction::Default())
                    .Ask(RangeNote(m_dFoUpMax, m_dFoDownMin), MB_OK);
        }
        level = m_dUserFoDown;
    } else {
        m_strFoDownMethod = "DS_Zero Line";
        level = 0.0;
        // With Fo Down held at zero, the size of the lowest load is recorded as friction: -0.2 is
        // stored as 200 lbf, and US_Maximum then lowers a peak of 5.0 to 4.8.
        if (Has(m_dMPUMPL))
            m_dUnaccountedFriction = std::fabs(m_dMPUMPL) * 1000.0;
    }
    m_dFoDown = Has(level) ? level * 1000.0 : M;
    return m_dFoDown;
}

double CStrokeAnalysis::CalcFluidLoadAndPip()
{
    m_dFo = m_dPIP = M;
    // Fo Down goes first because it may set the friction that CalcFoUp uses; swapping the calls
    // would give Fo Up the earlier friction.
    CalcFoDown();
    CalcFoUp();
    if (Has(m_dFoUp) && Has(m_dFoDown))
        m_dFo = m_dFoUp - m_dFoDown;
    CWellData* well = GetWellData();
    if (well && Has(m_dFo)) {
        const double gradient = well->GetLiquidGradient();
        const double area = well->GetPlungerArea();
        const double depth = well->GetPumpDepth(1);
        if (Has(gradient) && area > 0.01 && depth > 0.01) {
            // The pressure above the plunger less what the fluid load accounts for. A gradient of
            // 0.4 at depth 5000 with tubing at 100 gives 2100, and an Fo of 3000 over an area of
            // 1.5 takes off 2000, leaving 100.
            double pip = gradient * depth + well->GetTubingPressure() - m_dFo / area;
            const double casing = well->GetCasingPressure();
            // The intake is not allowed below a positive casing pressure: with casing at 150, the
            // 100 above becomes 150. The floor of zero applies afterwards.
            if (casing > 0.0 && casing > pip)
                pip = casing;
            m_dPIP = std::max(pip, 0.0);
        }
    }
    return m_dPIP;
}

// Needs the intake pressure and Fo Up from CalcFluidLoadAndPip. It divides Fo Up, not the net Fo,
// by the plunger area and adds the intake pressure.
double CStrokeAnalysis::CalcDischargePressure()
{
    m_dPDP = M;
    CWellData* well = GetWellData();
    const double D = well ? well->m_pdoPlungerDia : M;
    if (Has(m_dPIP) && Has(m_dFoUp) && Has(D) && D > 0.0)
        m_dPDP = m_dFoUp / (D * D * std::numbers::pi / 4.0) + m_dPIP;
    return m_dPDP;
}

// Stores the production but returns the effective stroke. A missing input leaves both missing.
double CStrokeAnalysis::CalcProduction()
{
    m_dEffPlungerStroke = m_dProduction = m_dRunTime = M;
    CWellData* well = GetWellData();
    if (!well)
        return M;
    // Called even before its value is needed, because it also refreshes the m_dFillagePosition
    // read below.
    const double f = GetPumpFillage();
    const double D = well->m_pdoPlungerDia;
    const double stdP = well->GetStandardPressure(), stdT = well->GetStandardTemperature();
    const double T = well->GetBottomholeTemp();
    const double R = well->m_pdoRunTime;
    // Hours per day turned into a percentage, so 12 gives 50. It is set before the checks below
    // and so survives when production cannot be worked out.
    if (Has(R))
        m_dRunTime = R * 100.0 / 24.0;
    const double Pd = m_dPDP, Pi = m_dPIP, S = m_dGrossPumpStroke, Xf = m_dFillagePosition;
    if (!Has(f) || !Has(Pd) || !Has(Pi) || !Has(S) || !Has(Xf) || !Has(D) || !Has(stdP) || !Has(stdT) || !Has(T) ||
        !Has(m_dSpm))
        return M;
    // These factors stand in when the gas gravity, the pseudo-critical values or either computed
    // factor is unusable.
    double zd = 0.7, zi = 0.7;
    // The stroke's own gas gravity takes precedence over the well's.
    const double sg = Has(m_dGasGravity) ? m_dGasGravity : well->GetGasGravity();
    if (Has(sg)) {
        double tpc = M, ppc = M;
        if (CalcPseudoCriticals(&tpc, &ppc, sg, well->GetCO2Percent(), well->GetH2SPercent(), well->GetN2Percent()) &&
            tpc > 0.0 && ppc > 0.0) {
            // Adding 460 turns Fahrenheit into absolute temperature, as the reduced temperature
            // requires.
            const double tr = (T + 460.0) / tpc;
            const double a = CalcZFactorDPR(tr, (Pd + stdP) / ppc), b = CalcZFactorDPR(tr, (Pi + stdP) / ppc);
            // Both factors are replaced together or not at all, so a computed one is not paired
            // with a default.
            if (Has(a) && Has(b) && a > 0.0 && b > 0.0) {
                zd = a;
                zi = b;
            }
        }
    }
    // The gas law takes absolute pressures: the card's are gauge, so the well's atmosphere
    // is added to both.
    const double atmosphere = well->GetAtmosphericPressure();
    const double pd = Pd + atmosphere, pi = Pi + atmosphere;
    const double denominator = pd / zd - pi / zi;
    if (std::fabs(denominator) < 1e-12)
        return M;  // no pressure difference across the pump: no gas correction
    // The gas the pump takes in at the intake (pi, zi) fills what the liquid leaves of the
    // stroke S and is squeezed into what it leaves of the fillage position Xf at discharge
    // (pd, zd): pd (Xf - Le) / zd = pi (S - Le) / zi for the liquid's stroke Le, so each
    // pressure goes with its own factor on both sides.
    m_dEffPlungerStroke = ((pd / zd) * Xf - (pi / zi) * S) / denominator;
    m_dProduction = 0.1166 * D * D * m_dEffPlungerStroke * m_dSpm;
    return m_dEffPlungerStroke;
}

// With the gas adjustment on and an effective stroke known, that stroke is used; otherwise it is
// fillage times gross stroke. CalcProduction must therefore run first for the gas adjustment to
// take effect.
double CStrokeAnalysis::CalcPumpDisplacement()
{
    m_dPumpDisplacement = M;
    CWellData* well = GetWellData();
    const double D = well ? well->m_pdoPlungerDia : M;
    if (!Has(D) || !Has(m_dSpm))
        return M;
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    const bool forGas = profile && profile->GetAdjustForGas();
    const bool forTime = profile && profile->GetAdjustForTime();
    double term = M;
    if (forGas && Has(m_dEffPlungerStroke)) {
        term = m_dEffPlungerStroke * 0.1166;
    } else {
        const double f = GetPumpFillage();
        if (Has(f) && Has(m_dGrossPumpStroke))
            term = f * m_dGrossPumpStroke * 0.1166;
    }
    if (!Has(term))
        return M;
    // For a diameter of 1.5, 10 strokes a minute, a stroke of 100 and fillage of 0.8, this gives
    // 2.25 * 10 * 9.328, about 210. A run time of 12 hours then halves it.
    m_dPumpDisplacement = D * D * m_dSpm * term;
    // A null well has already returned above, because its diameter counts as missing.
    if (forTime && Has(well->m_pdoRunTime))
        m_dPumpDisplacement = well->m_pdoRunTime * m_dPumpDisplacement / 24.0;
    return m_dPumpDisplacement;
}

// Averages the samples ahead of the highest load, leaving the peak itself out, and gives pounds. A
// peak at the first sample has nothing before it and yields 0.
double CStrokeAnalysis::GetMeanLoadBeforePeak() const
{
    const int n = static_cast<int>(m_Load.size());
    const int k = IndexOfMax(m_Load.data(), n);
    return k > 0 ? MeanOf(m_Load.data(), k) * 1000.0 : 0.0;
}

// The peak is that of the load, not of the position, so this covers the same samples as
// GetMeanLoadBeforePeak when the arrays are equally long.
double CStrokeAnalysis::GetMeanPositionBeforePeak() const
{
    const int n = std::min(static_cast<int>(m_Load.size()), static_cast<int>(m_Position.size()));
    const int k = IndexOfMax(m_Load.data(), n);
    return k > 0 ? MeanOf(m_Position.data(), k) : 0.0;
}
