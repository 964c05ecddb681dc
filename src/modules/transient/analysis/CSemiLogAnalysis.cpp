/*
 * Fits a straight line to build-up pressure against the logarithm of time, as either a Horner or
 * an MDH plot, and derives permeability, mobility and skin from it. Data goes through BuildPoints,
 * ComputeDecades, Fit and ComputeResults in that order, each relying on members the previous one
 * left. A window, held as fractions of the decade range and two pressure limits, picks the points
 * that Fit uses. Moving the window changes neither line nor results, so the caller has to run Fit
 * and ComputeResults again. The two kinds share all of this and differ mainly in the x value and
 * in how the left edge is measured.
 */
#include "modules/transient/analysis/CSemiLogAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/NumericArrays.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/analysis/StepGrid.h"

#include <cmath>
#include <span>

namespace {

constexpr double M = kMissingValue;

bool Has(double v) { return v != M; }

double FiniteOrMissing(double v)
{
    return std::isfinite(v) ? v : M;
}

// One row per result. The member pointer lets a single loop bind either table to any instance; a
// null unit means the value gets no unit set.
struct ResultObject {
    const char* name;
    const char* caption;
    const char* unit;
    const char* category;
    double CSemiLogAnalysis::*member;
};

// Row order matters: m_Objects is filled in this order, and later lookups pair the two by index.
const ResultObject kHornerObjects[] = {
    {"m_pdoHornerSlope", "Horner Slope", "PSI_CYC", "PSI_CYC", &CSemiLogAnalysis::m_dSlope},
    {"m_pdoHornerPres1Hr", "Press 1 Hour", "PSIA", "UNITCAT_PRESSURE_DRAV", &CSemiLogAnalysis::m_dPres1Hr},
    {"m_pdoHornerLambda", "Lambda", nullptr, nullptr, &CSemiLogAnalysis::m_dLambda},
    {"m_pdoHornerSkin", "Skin", nullptr, nullptr, &CSemiLogAnalysis::m_dSkin},
    {"m_pdoHornerPStar", "P Star", "PSIA", "UNITCAT_PRESSURE_DRAV", &CSemiLogAnalysis::m_dPStar},
    {"m_pdoHornerKo", "Ko", "MD", "MD", &CSemiLogAnalysis::m_dKo},
    {"m_pdoHornerKw", "Kw", "MD", "MD", &CSemiLogAnalysis::m_dKw},
    {"m_pdoHornerKg", "Kg", "MD", "MD", &CSemiLogAnalysis::m_dKg},
    {"m_pdoHornerTime", "Tp", nullptr, nullptr, &CSemiLogAnalysis::m_dProducingTime},
};
const ResultObject kMDHObjects[] = {
    {"m_pdoMDHSlope", "MDH Slope", "PSI_CYC", "PSI_CYC", &CSemiLogAnalysis::m_dSlope},
    {"m_pdoMDHPres1Hr", "Press 1 Hour", "PSIA", "UNITCAT_PRESSURE_DRAV", &CSemiLogAnalysis::m_dPres1Hr},
    {"m_pdoMDHLambda", "Lambda", nullptr, nullptr, &CSemiLogAnalysis::m_dLambda},
    {"m_pdoMDHSkin", "Skin", nullptr, nullptr, &CSemiLogAnalysis::m_dSkin},
    {"m_pdoMDHKo", "Ko", "MD", "MD", &CSemiLogAnalysis::m_dKo},
    {"m_pdoMDHKw", "Kw", "MD", "MD", &CSemiLogAnalysis::m_dKw},
    {"m_pdoMDHKg", "Kg", "MD", "MD", &CSemiLogAnalysis::m_dKg},
};

std::span<const ResultObject> Table(bool horner)
{
    if (horner)
        return kHornerObjects;
    return kMDHObjects;
}

} // namespace

CSemiLogAnalysis::CSemiLogAnalysis(Kind kind) : m_kind(kind)
{
    Init();
}

void CSemiLogAnalysis::Init()
{
    FreePoints();
    if (IsHorner())
        m_dProducingTime = 300.0;
    m_Window = Window{};
    // The right fraction counts from the low end of the axis, so MDH needs 0.9 to put that edge
    // near its longest times.
    if (!IsHorner())
        m_Window.right = 0.9;
    m_dFloor = m_dCeiling = m_dSpan = M;
    ClearFit();
    ClearResults();
}

void CSemiLogAnalysis::FreePoints()
{
    m_BHP.clear();
    m_X.clear();
    m_nPoints = 0;
}

bool CSemiLogAnalysis::BuildPoints(const std::vector<Sample>& samples)
{
    FreePoints();
    const double tp = m_dProducingTime;
    // The old points are already gone at this point, so an unusable producing time leaves the
    // analysis empty rather than stale.
    if (IsHorner() && !(Has(tp) && tp > 0.0 && std::isfinite(tp)))
        return false;
    for (const Sample& s : samples) {
        // A shot at or before the test start has no ratio and no logarithm.
        if (!Has(s.bhp) || !Has(s.hours) || !(s.hours > 0.0))
            continue;
        // The Horner ratio shrinks as shut-in time grows: with tp = 300, 3 hours gives 101 and 300
        // hours gives 2. Samples in time order therefore have descending x for Horner and
        // ascending x for MDH.
        const double x = IsHorner() ? (tp + s.hours) / s.hours : s.hours;
        if (!std::isfinite(x) || !(x > 0.0))
            continue;
        m_BHP.push_back(s.bhp);
        m_X.push_back(x);
    }
    m_nPoints = static_cast<int>(m_X.size());
    return m_nPoints > 0;
}

void CSemiLogAnalysis::ComputeDecades()
{
    m_dFloor = m_dCeiling = m_dSpan = M;
    if (m_nPoints < 3)
        return;
    double lo = 0.0, hi = 0.0;
    int at = 0;
    FindMinValue(m_X.data(), m_nPoints, lo, at);
    FindMaxValue(m_X.data(), m_nPoints, hi, at);
    // Limits widen to whole decades: x from 2.5 to 3001 gives floor 0, ceiling 4 and span 4. If
    // every x is the same power of ten the span is 0, which SetWindowLeft and SetWindowRight have
    // to check before dividing.
    m_dFloor = std::floor(std::log10(lo));
    m_dCeiling = std::ceil(std::log10(hi));
    m_dSpan = m_dCeiling - m_dFloor;
}

void CSemiLogAnalysis::DefaultWindow()
{
    // A single pressure limit already set counts as a placed window and is kept. Fit relies on
    // this and clears both limits when it wants the defaults.
    if (Has(m_Window.upper) || Has(m_Window.lower) || m_nPoints < 3)
        return;
    double pMin = 0.0, pMax = 0.0;
    int at = 0;
    FindMinValue(m_BHP.data(), m_nPoints, pMin, at);
    FindMaxValue(m_BHP.data(), m_nPoints, pMax, at);
    const double range = pMax - pMin;
    m_Window.xStep = 0.025;
    m_Window.left = 0.1;
    m_Window.right = IsHorner() ? 0.1 : 0.9;
    m_Window.pressureStep = 0.1 * range;
    // The limits trim a tenth of the pressure range at each end: 500 to 1500 gives 600 and 1400,
    // with a step of 100.
    m_Window.upper = pMin + 0.9 * range;
    m_Window.lower = pMin + 0.1 * range;
}

double CSemiLogAnalysis::LeftEdge(double fraction) const
{
    if (!Has(m_dFloor) || !Has(m_dCeiling))
        return M;
    // Horner counts the left fraction down from the ceiling, since its left edge is the high
    // ratio. With decades 0 to 4, a fraction of 0.1 gives 10^3.6, about 3981, for Horner and
    // 10^0.4, about 2.5, for MDH.
    return IsHorner() ? std::pow(10.0, m_dCeiling - fraction * m_dSpan) : std::pow(10.0, m_dFloor + fraction * m_dSpan);
}

double CSemiLogAnalysis::RightEdge(double fraction) const
{
    if (!Has(m_dFloor) || !Has(m_dCeiling))
        return M;
    // Both kinds count up from the floor, so a larger fraction moves this edge inward for Horner
    // and outward for MDH.
    return std::pow(10.0, m_dFloor + fraction * m_dSpan);
}

double CSemiLogAnalysis::GetWindowLeft() const { return LeftEdge(m_Window.left); }
double CSemiLogAnalysis::GetWindowRight() const { return RightEdge(m_Window.right); }

bool CSemiLogAnalysis::Inside(const Window& w, double x, double bhp) const
{
    if (!Has(w.upper) || !Has(w.lower))
        return false;
    const double left = LeftEdge(w.left), right = RightEdge(w.right);
    if (!Has(left) || !Has(right))
        return false;
    // Horner's left edge is its largest ratio; MDH's its smallest dt.
    const double low = IsHorner() ? right : left, high = IsHorner() ? left : right;
    // All four bounds are inclusive, so a point exactly on an edge counts.
    return low <= x && x <= high && w.lower <= bhp && bhp <= w.upper;
}

int CSemiLogAnalysis::CountInside(const Window& w) const
{
    int n = 0;
    for (int i = 0; i < m_nPoints; ++i)
        n += Inside(w, m_X[i], m_BHP[i]) ? 1 : 0;
    return n;
}

void CSemiLogAnalysis::Fit()
{
    ClearResults();
    // A fit that fails leaves no line: the results must not come from an earlier one.
    const int show = m_bShowFitWindow;
    ClearFit();
    m_bShowFitWindow = show;
    if (m_nPoints == 0)
        return;
    std::vector<double> u, y;
    // The first pass tries the window as it stands. If it holds fewer than two points, the limits
    // are dropped and the default window is tried; if that fails too, the function ends with no
    // line.
    for (int pass = 0; pass < 5; ++pass) {
        // Without decades no edge can be placed. Returning here leaves the pressure limits
        // untouched, whereas going on would clear them.
        if (!Has(GetWindowLeft()))
            return;
        u.clear();
        y.clear();
        for (int i = 0; i < m_nPoints; ++i)
            if (Inside(m_Window, m_X[i], m_BHP[i])) {
                u.push_back(std::log10(m_X[i]));
                y.push_back(m_BHP[i]);
            }
        if (u.size() >= 2) {
            double a = 0.0, b = 0.0;
            (void)CDRAVTestAnalysis::FitLogLine(u.data(), y.data(), static_cast<int>(u.size()), a, b);
            m_dIntercept = a;
            m_dFitSlope = b;
            // Horner pressure rises as the ratio falls, so its fitted slope is normally negative.
            // The sign is flipped to report a positive m: b = -70 gives 70.
            m_dSlope = IsHorner() ? -b : b;
            // The line is drawn from the first to the last point of the whole set, not just across
            // the window, so it extends beyond the points it was fitted to.
            m_dLineStartX = m_X.front();
            m_dLineEndX = m_X.back();
            m_dLineStartY = a + b * std::log10(m_dLineStartX);
            m_dLineEndY = a + b * std::log10(m_dLineEndX);
            return;
        }
        // Both limits must go missing, or DefaultWindow would return without changing anything. It
        // then resets the side edges and steps as well.
        m_Window.upper = m_Window.lower = M;
        DefaultWindow();
    }
}

void CSemiLogAnalysis::ClearFit()
{
    m_bShowFitWindow = 0;
    m_dIntercept = m_dFitSlope = m_dSlope = M;
    m_dLineStartX = m_dLineEndX = m_dLineStartY = m_dLineEndY = M;
}

void CSemiLogAnalysis::ClearResults()
{
    m_dPStar = m_dSkin = m_dLambda = m_dPres1Hr = m_dKo = m_dKw = m_dKg = M;
}

bool CSemiLogAnalysis::ListErrors(const BuildUpInputs& in, double shutInBHP)
{
    m_strErrors.clear();
    bool complete = true;
    if (!Has(m_dIntercept) || !Has(m_dFitSlope)) {
        m_strErrors += kNoLineText;
        complete = false;
    }
    if (!in.ListGaps(m_strErrors, true))
        complete = false;
    // Equal pressures leave a slope of rounding size: it counts as zero.
    if (Has(m_dFitSlope) && std::fabs(m_dFitSlope) < kZeroSlope) {
        m_strErrors += "Slope is zero.\r\n";
        complete = false;
    }
    // Notes: the results are computed without these.
    if (in.ProducingPhaseLacksViscosity())
        m_strErrors += "Viscosity missing for a producing phase.\r\n";
    if (!Has(shutInBHP))
        m_strErrors += "Shut-in pressure missing.\r\n";
    return complete;
}

bool CSemiLogAnalysis::ComputeResults(const BuildUpInputs& in, double shutInBHP)
{
    ClearResults();
    if (!ListErrors(in, shutInBHP) || !Has(m_dIntercept))
        return false;
    const double a = m_dIntercept, b = m_dFitSlope;
    // The fitted b stays as it is, so computing twice gives the same m.
    const double m = IsHorner() ? -b : b;
    m_dSlope = m;
    // At infinite shut-in time the Horner ratio is 1 and its logarithm 0, so the intercept is the
    // extrapolated pressure. At one hour the ratio is tp + 1: a = 2000, b = -70 and tp = 300 give
    // 2000 - 70 * 2.4786, about 1826.5. For MDH, one hour itself has logarithm 0, so the intercept
    // is the one-hour pressure.
    if (IsHorner()) {
        m_dPStar = a;
        m_dPres1Hr = a + b * std::log10(m_dProducingTime + 1.0);
    } else {
        m_dPres1Hr = a;
    }
    // The absolute value keeps permeabilities from turning negative with the slope's sign. A slope
    // of 50 and a net pay of 20 give 0.1626.
    const double e = std::fabs(162.6 / (m * in.netPay));
    double* k[] = {&m_dKo, &m_dKw, &m_dKg};
    for (int p = 0; p < 3; ++p) {
        const double flow = in.FactorOrZero(p) * in.rate[p];
        // A phase that doesn't flow gets zero, while a flowing phase without viscosity keeps the
        // missing value set by ClearResults.
        if (flow == 0.0)
            *k[p] = 0.0;
        else if (BuildUpInputs::Has(in.viscosity[p]))
            *k[p] = e * flow * in.viscosity[p];
    }
    // The sum of k / mu over the phases, which needs no viscosity: E times each phase's
    // reservoir rate.
    m_dLambda = e * in.ReservoirRate();
    // The logarithm needs a positive mobility. Without it, or without a shut-in pressure, only the
    // skin stays missing.
    if (Has(shutInBHP) && m_dLambda > 0.0) {
        const double diffusivity = m_dLambda / (in.porosity * in.compressibility * in.wellboreRadius * in.wellboreRadius);
        // The signed m is used here, unlike in e. A one-hour pressure of 1800, a shut-in pressure
        // of 1100, m = 70 and a diffusivity of 2e7 give 1.151 * (10 - 7.301 + 3.2274), about 6.82.
        m_dSkin = 1.151 * ((m_dPres1Hr - shutInBHP) / m - std::log10(diffusivity) + 3.2274);
    }
    // Infinities and NaNs from zero or extreme inputs become missing values, yet the function
    // still returns true, so callers must check each result.
    for (double* v : {&m_dPStar, &m_dSlope, &m_dSkin, &m_dLambda, &m_dPres1Hr, &m_dKo, &m_dKw, &m_dKg})
        if (Has(*v))
            *v = FiniteOrMissing(*v);
    return true;
}

// ---- window moves ----------------------------------------------------------------------

bool CSemiLogAnalysis::MoveEdge(double Window::*fraction, double delta, bool inward)
{
    if (!Has(m_dFloor) || !Has(m_Window.xStep))
        return false;
    // The move is tried on a copy, so a refused one leaves the window as it was.
    Window moved = m_Window;
    moved.*fraction = stepgrid::Step(m_Window.*fraction, delta, m_Window.xStep);
    const double f = moved.*fraction;
    // An inward move must leave at least the two points a fit needs. An outward move can't lose
    // points, so it is held only to the open range 0 to 1.
    if (inward ? CountInside(moved) < 2 : !(f > 0.0 && f < 1.0))
        return false;
    m_Window = moved;
    return true;
}

bool CSemiLogAnalysis::MoveLimit(double Window::*limit, double delta, bool inward)
{
    if (!Has(m_Window.*limit) || !Has(m_Window.pressureStep))
        return false;
    Window moved = m_Window;
    moved.*limit += delta;
    // Outward moves have no pressure bound. Inward ones stop while two points remain.
    if (inward && CountInside(moved) < 2)
        return false;
    m_Window = moved;
    return true;
}

bool CSemiLogAnalysis::MoveWindowLeft(int flag)
{
    const double step = m_Window.xStep;
    // For Horner a nonzero flag lowers the fraction, which raises the edge's ratio and widens the
    // window. For MDH it raises the fraction, which moves the edge to a later time and narrows the
    // window.
    if (IsHorner())
        return MoveEdge(&Window::left, flag ? -step : step, !flag);
    return MoveEdge(&Window::left, flag ? step : -step, flag != 0);
}

bool CSemiLogAnalysis::MoveWindowRight(int flag)
{
    const double step = m_Window.xStep;
    // A nonzero flag widens the window for both kinds, though the fraction falls for Horner and
    // rises for MDH.
    if (IsHorner())
        return MoveEdge(&Window::right, flag ? -step : step, !flag);
    return MoveEdge(&Window::right, flag ? step : -step, !flag);
}

bool CSemiLogAnalysis::MoveWindowTop(int flag)
{
    const double step = m_Window.pressureStep;
    return MoveLimit(&Window::upper, flag ? step : -step, !flag);
}

bool CSemiLogAnalysis::MoveWindowBottom(int flag)
{
    const double step = m_Window.pressureStep;
    // Raising the bottom narrows the window, so here the nonzero flag is the inward move, the
    // reverse of MoveWindowTop.
    return MoveLimit(&Window::lower, flag ? step : -step, flag != 0);
}

void CSemiLogAnalysis::SetWindowLeft(double x)
{
    if (!Has(m_dFloor) || !(m_dSpan > 0.0) || !(x > 0.0))
        return;
    const double u = std::log10(x);
    // This inverts LeftEdge: with decades 0 to 4, x = 1000 gives 0.25 for Horner and 0.75 for MDH.
    // An x beyond the decades gives a fraction outside 0 to 1.
    m_Window.left = IsHorner() ? (m_dCeiling - u) / m_dSpan : (u - m_dFloor) / m_dSpan;
}

void CSemiLogAnalysis::SetWindowRight(double x)
{
    if (!Has(m_dFloor) || !(m_dSpan > 0.0) || !(x > 0.0))
        return;
    m_Window.right = (std::log10(x) - m_dFloor) / m_dSpan;
}

// ---- data objects ----------------------------------------------------------------------

void CSemiLogAnalysis::CreateDataObjects(CGroupObject* group)
{
    m_Objects.clear();
    // Without a group, null entries are still added so that indexes keep matching the table.
    for (const ResultObject& r : Table(IsHorner()))
        m_Objects.push_back(group ? CDataManager::CreateDataObject(group, r.name, r.caption) : nullptr);
}

void CSemiLogAnalysis::BindDataObjects()
{
    const auto table = Table(IsHorner());
    // The list is empty until CreateDataObjects has run, so both sizes bound the loop.
    for (size_t i = 0; i < m_Objects.size() && i < table.size(); ++i) {
        CDataObject* object = m_Objects[i];
        if (!object)
            continue;
        // The object receives the address of this instance's member, so the instance must stay in
        // place while the binding is in use.
        object->Bind(1, &(this->*table[i].member), 1, 1);
        if (table[i].unit)
            object->SetUnit(table[i].unit, table[i].category);
        object->SetFormatInfo(new CFormatInfo("%.2f"));
    }
}

CDataObject* CSemiLogAnalysis::GetDataObject(const std::string& name) const
{
    const auto table = Table(IsHorner());
    // A name from the other kind's table isn't found and gives null, as does any name before the
    // objects are created.
    for (size_t i = 0; i < m_Objects.size() && i < table.size(); ++i)
        if (name == table[i].name)
            return m_Objects[i];
    return nullptr;
}
