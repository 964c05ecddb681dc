/*
 * Draws pressure against depth from the well data and the results held by the analysis. BuildGraph
 * first copies its inputs into members, then settles both axis ranges, and only then decides
 * whether the gradient lines can be drawn. Missing inputs take away lines but not the frame, since
 * each axis has a default range of 0 to 1. The gradients and the static pressure are decided
 * separately, so either can appear without the other.
 */
#include "modules/acoustic/graphs/CDeLiqGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include <cmath>

namespace {

// Missing values are marked by a sentinel number, so a finite test alone would let them through to
// the scaling.
bool Has(double x)
{
    return x != kMissingValue && std::isfinite(x);
}

} // namespace

CDeLiqGraph::CDeLiqGraph(CQFTestAnalysis* analysis)
    : CAcuGraph(analysis), m_dFormationDepth(kMissingValue), m_dSurfacePressure(kMissingValue),
      m_dInterfacePressure(kMissingValue), m_dProducingBHP(kMissingValue), m_dDepthToLiquid(kMissingValue),
      m_dGasColumnPressure(kMissingValue)
{
    SetPlotAreaFractions(0.2, 0.02, 0.95, 0.9, 15);
}

void CDeLiqGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    const CWellData* well = a.GetWellData();
    // A missing datum depth becomes 0, which further down means that no depth scale can be made.
    m_dFormationDepth = well && Has(well->m_pdoDatumDepth) ? well->m_pdoDatumDepth : 0.0;
    m_dSurfacePressure = a.GetSurfacePressure();
    m_dInterfacePressure = a.m_Pressures.interfacePressure;
    m_dProducingBHP = a.m_Pressures.pbhp;
    m_dDepthToLiquid = a.m_Depth.md;
    m_dGasColumnPressure = a.m_Inflow.gasColumnPressure;
    const double sbhp = well ? well->m_pdoStaticBHP : kMissingValue;
    const bool showSBHP = Has(sbhp) && a.m_Inflow.showSBHP;

    double xmin = 0, xmax = 1, xstep = 0.5;
    // Surface and producing pressure are enough to scale the axis; the other values the lines need
    // are tested after the scaling.
    bool gradients = Has(m_dSurfacePressure) && Has(m_dProducingBHP);
    if (gradients) {
        xmin = 0;
        // The axis reaches the larger of the two bottom-hole pressures: 800 producing and 1500
        // static ask for 1500.
        xmax = showSBHP && sbhp > m_dProducingBHP ? sbhp : m_dProducingBHP;
        NiceRange(xmin, xmax, xstep, 3, 5);
    } else if (showSBHP) { // the SBHP alone still gets an axis that holds it
        xmin = 0, xmax = sbhp;
        NiceRange(xmin, xmax, xstep, 3, 5);
    }
    double ymin = 0, ymax = 1, ystep = 0.5;
    if (m_dFormationDepth > 0) {
        ymax = m_dFormationDepth;
        AutoScale(ymin, ymax, ystep, 0, 0, 1, 1);
    } else {
        // Without a positive depth the gradients are dropped, which also keeps the division by the
        // formation depth below away from zero.
        gradients = false;
    }
    gradients = gradients && Has(m_dInterfacePressure) && Has(m_dDepthToLiquid) && Has(m_dGasColumnPressure);
    // Written as a negation so that a limit that is not a number also falls back to the default
    // range.
    if (!(xmax > xmin))
        xmin = 0, xmax = 1, xstep = 0.5;
    m_dXMin = xmin, m_dXMaxShown = xmax, m_dXStep = xstep, m_dYMinShown = ymin, m_dYMaxShown = ymax, m_dYStep = ystep;

    // depth grows downward
    chart->ScalePlotArea(xmin, ymax, xmax, ymin);
    // The larger depth is at the bottom of the plot, so crossing at ymax puts the pressure axis
    // there.
    chart->SetAxesIntercepts(xmin, ymax);
    chart->SetTextAttributes(0, "Arial", 10, 0);
    ApplyPrintFont(chart);
    QCAxis* xAxis = chart->LinearAxis(xstep, 1, 0);
    chart->AxisLabels(xAxis, 0, 0, 0, 0, nullptr);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(yAxis, 1, 0, 0, 0, nullptr);
    m_bBuilt = 1;
    const double dx = xmax - xmin;
    if (gradients) {
        const double f = m_dFormationDepth;
        chart->SetLineAttributes(0, 3, 4);
        chart->AddLine(xAxis, yAxis, m_dSurfacePressure, 0.0, m_dGasColumnPressure, f);
        // The label sits 15 percent of the way down to the liquid, just right of the line. With
        // liquid at 4000, formation at 5000 and gas pressure rising from 100 to 150, it is at
        // depth 600, where the line reads 106, plus 5 percent of the axis width.
        const double gy = 0.15 * m_dDepthToLiquid;
        chart->AddText(xAxis, yAxis, "Gas Gradient",
                       m_dSurfacePressure + gy * (m_dGasColumnPressure - m_dSurfacePressure) / f + 0.05 * dx, gy, 8, 0);
        chart->SetLineAttributes(0, 3, 1);
        chart->AddLine(xAxis, yAxis, m_dInterfacePressure, m_dDepthToLiquid, m_dProducingBHP, f);
        chart->AddText(xAxis, yAxis, "Liquid Gradient",
                       m_dInterfacePressure + 0.15 * (m_dProducingBHP - m_dInterfacePressure) + 0.05 * dx,
                       m_dDepthToLiquid + 0.15 * (f - m_dDepthToLiquid), 8, 0);
    }
    if (showSBHP) {
        // The static pressure is a short upright bar over the lowest tenth of the plot: for depths
        // 0 to 5000 it runs from 5000 up to 4500, with its label at the top.
        const double labelDepth = ymax + 0.1 * (ymin - ymax);
        chart->SetLineAttributes(0, 3, 0);
        chart->AddLine(xAxis, yAxis, sbhp, ymax, sbhp, labelDepth);
        chart->SetTextAttributes(0, "Arial", 10, 0);
        ApplyPrintFont(chart);
        chart->AddText(xAxis, yAxis, "SBHP", sbhp, labelDepth, 14, 0);
    }
    chart->SetTextAttributes(0, "Arial", 10, 0);
    ApplyPrintFont(chart);
    chart->AxisTitle(xAxis, 0, "Pressure - Psig");
    chart->AxisTitle(yAxis, 1, "Depth - Ft");
}
