/*
 * Plots the pressure build-up as differences from the first point, with the absolute pressure on a
 * second scale at the right. BuildGraph takes the user's pressure unit, derives the matching
 * difference unit, and lets ComputeScale fill m_deltaP and m_scale before anything is drawn from
 * them. The recorded pressures are taken as psig and the points as a quarter of a minute apart.
 * UpdateSlopeLine later moves the end of the slope line by writing into the plotted set, so it
 * relies on the handle and the differences left by a build.
 */
#include "modules/acoustic/graphs/CCasingPressureGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Without a units manager the value comes back unchanged. That agrees with CurrentPressureKey,
// which then falls back to psig, the unit the pressures are taken to be in.
double Convert(double value, const std::string& from, const std::string& to)
{
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    return units ? units->ConvertByKey(value, from, to) : value;
}

std::string CurrentPressureKey(std::string* name)
{
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    const CUnitsCategory* category = units ? units->FindCategory("PRESSURE_G_A") : nullptr;
    const CUnits* unit = category ? category->GetUnit() : nullptr;
    if (name)
        *name = unit ? unit->GetName() : "psig";
    return unit ? unit->GetKey() : "PSIG";
}

} // namespace

CCasingPressureGraph::CCasingPressureGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.8, 15);
}

// Gauge and absolute pressure differ by a fixed offset that cancels in a subtraction, so both
// forms of a unit share one difference unit. A key not listed here is shown in psi.
void CCasingPressureGraph::DifferenceUnit(const std::string& pressureKey, std::string& key, std::string& label)
{
    if (pressureKey == "BARG" || pressureKey == "BARA" || pressureKey == "MBARG" || pressureKey == "MBARA")
        key = "BAR", label = "bar";
    else if (pressureKey == "KPAA" || pressureKey == "KPAG")
        key = "KPA", label = "kPa";
    else if (pressureKey == "PAG" || pressureKey == "PAA")
        key = "PA", label = "Pa";
    else
        key = "PSI", label = "psi";
}

void CCasingPressureGraph::ComputeScale(const std::string& diffKey, const std::string& pressureKey)
{
    const CQFTestAnalysis::BuildUp& b = m_pAnalysis->m_BuildUp;
    // The count is held to the capacity of the build-up arrays before it is used as a loop bound.
    const int n = std::clamp(b.count, 0, CQFTestAnalysis::kBuildUpCapacity);
    m_deltaP.assign(static_cast<size_t>(n), 0.0);
    if (n == 0)
        return;
    const double p0 = b.pressure[0];
    double pmax = p0, pmin = p0;
    for (int i = 0; i < n; ++i) {
        const double p = b.pressure[static_cast<size_t>(i)];
        // The difference is taken in psi first and converted afterwards as a plain difference, so
        // no gauge offset enters it.
        m_deltaP[static_cast<size_t>(i)] = i == 0 ? 0.0 : Convert(p - p0, "PSI", diffKey);
        pmax = std::max(pmax, p);
        pmin = std::min(pmin, p);
    }
    // The scale has five steps above the first pressure and one below it, so a drop counts five
    // times as much as a rise. From 100 psig with a maximum of 107 and a minimum of 99, r is
    // max(7, 5) = 7, s is 8 and the step 1.6, which gives an axis from 98.4 to 108. A steady
    // pressure still gets s = 1 and a step of 0.2.
    double r = pmax - p0;
    if (5.0 * std::fabs(p0 - pmin) > r)
        r = 5.0 * std::fabs(p0 - pmin);
    const double s = std::max(1.0, std::floor(r) + 1.0);
    const double step = s / 5.0; // in floating point: a rise under 4 psi keeps a height
    Scale& sc = m_scale;
    sc.pmax = Convert(p0 + 5.0 * step, "PSIG", pressureKey);
    sc.pmin = Convert(p0 - step, "PSIG", pressureKey);
    sc.step = Convert(step, "PSI", diffKey);
    sc.ymin = -sc.step;
    sc.ymax = 5.0 * sc.step;
    // Rounds the time axis up to whole minutes, at least one: 9 points end at 2.0 and give 2,
    // while 10 points end at 2.25 and give 3.
    sc.span = std::max(1.0, std::ceil((n - 1) * 0.25 - 1e-9));
}

void CCasingPressureGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    const bool keep = KeepsHandles(chart);
    m_bBuilt = 1;
    if (!a.HasBuildUpData()) {
        ApplyAxisText(chart);
        // On screen the message is set at size 12 in the user's face and colour; in print it keeps
        // the report font applied just before.
        if (!chart->IsPrintMode())
            chart->SetTextAttributes(m_text.colour, m_text.face, 12, m_text.style);
        QCObject* text = chart->AddPageText(m_bAcquiring ? "ACQUIRING PRESSURE DATA..." : "NO PRESSURE DATA AVAILABLE",
                                            0.15, 0.5, 8, 0);
        // With the slope handle cleared, UpdateSlopeLine returns at once while the page holds only
        // the message.
        if (keep)
            m_pMessage = text, m_pSlope = nullptr;
        return;
    }
    std::string pressureName;
    const std::string pressureKey = CurrentPressureKey(&pressureName);
    std::string diffKey, diffLabel;
    DifferenceUnit(pressureKey, diffKey, diffLabel);
    ComputeScale(diffKey, pressureKey);
    const Scale& sc = m_scale;
    const int n = static_cast<int>(m_deltaP.size());
    std::vector<double> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        t[static_cast<size_t>(i)] = i * 0.25;
    QCStaticData* points = MakeDataSet(chart, t, m_deltaP);
    QCStaticData* slope = MakeDataSet(chart, {0.0, 0.0}, {0.0, m_deltaP.back()});

    chart->ScalePlotArea(0.0, sc.ymin, sc.span, sc.ymax);
    chart->SetAxesIntercepts(0.0, sc.ymin);
    ApplyTextAttributes(chart);
    if (chart->IsPrintMode())
        ApplyPrintFont(chart);
    else
        chart->SetTextAttributes(0, "Arial", 10, 1);
    QCAxis* xAxis = chart->LinearAxis(sc.span, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(sc.step, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, 2, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, 2, 0, nullptr);
    // the points as outlined green circles (black in print), not joined
    chart->AddPlotB(points, 2, 6, ScreenColour(chart, 2), 0, 0, 1);
    if (keep)
        m_pSlope = slope, m_pMessage = nullptr;
    chart->SetLineAttributes(1, 2, ScreenColour(chart, 1));
    chart->AddPlotC(slope, 1, ScreenColour(chart, 1), 2, 2, 1);
    chart->SetLineAttributes(2, 2, 0);
    chart->AddLine(xAxis, yAxis, 0.0, 0.0, sc.span, 0.0);
    chart->SetLineAttributes(0, 0, 0);

    // the absolute pressure over the same interval on the right
    chart->ScalePlotArea(0.0, sc.pmin, sc.span, sc.pmax);
    // The axes now cross at the end of the time span, which puts this second pressure axis on the
    // right edge. The plots and lines of the left scale are added before the plot area is
    // rescaled.
    chart->SetAxesIntercepts(sc.span, sc.pmin);
    QCAxis* rightAxis = chart->LinearAxis(sc.step, 1, 1);
    chart->AxisLabels(rightAxis, 2, 0, 2, 0, nullptr);

    const CWellData* well = a.GetWellData();
    // The titles say tubing only for a tubing shot in a flowing, gas-lift or plunger-lift well;
    // without well data they say casing.
    const bool tubing = well && (well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift()) && a.IsTubingShot();
    chart->AxisTitle(xAxis, 0, "Delta Time (min)");
    chart->AxisTitle(yAxis, 1, "Delta Pressure (" + diffLabel + ")");
    chart->AxisTitle(rightAxis, 2, std::string(tubing ? "Tubing" : "Casing") + " Pressure (" + pressureName + ")");
    if (chart->IsPrintMode())
        chart->GraphTitle(tubing ? "Tubing Pressure Buildup" : "Casing Pressure Buildup");
    UpdateSlopeLine();
}

void CCasingPressureGraph::UpdateSlopeLine()
{
    // m_pSlope is tested first because only a build that had an analysis sets it, so the analysis
    // can be used in the tests that follow.
    if (!m_pSlope || !m_pAnalysis->HasBuildUpData() || m_deltaP.empty())
        return;
    const CQFTestAnalysis::BuildUp& b = m_pAnalysis->m_BuildUp;
    // The chosen point is held to the points of the last build. Point 8 ends the line at 2.0
    // minutes; point 0 shrinks it to the origin.
    const int i = std::clamp(b.chosenPoint, 0, static_cast<int>(m_deltaP.size()) - 1);
    m_pSlope->GetX()[0] = 0.0;
    m_pSlope->GetY()[0] = m_deltaP[0];
    m_pSlope->GetX()[1] = i * 0.25;
    m_pSlope->GetY()[1] = m_deltaP[static_cast<size_t>(i)];
    if (CExQCGraph* chart = GetChart())
        chart->UpdateChart();
}
