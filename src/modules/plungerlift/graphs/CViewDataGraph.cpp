/*
 * Turns the marked collars into a velocity series and a depth series and plots them over one time
 * axis with separate left and right scales. BuildSeries collects the points and the two special
 * depths, and BuildGraph draws nothing if that produced no velocity set. A click goes from chart
 * position to collar index, is stored in the analysis, is announced to the owner window and at
 * last moves the selection line. That move reuses the line and the velocity limits of the last
 * build, so the whole graph need not be drawn again.
 */
#include "modules/plungerlift/graphs/CViewDataGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/windows/CWnd.h"

#include "platform/core/TextUtil.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kBlue = 1, kGreen = 2, kRed = 4;

std::string Format(const char* format, double value)
{
    // In the "C" numeric locale whatever the operator's.
    return text::Format(format, value);
}

} // namespace

CViewDataGraph::CViewDataGraph(CPLiftTestAnalysis* analysis)
    : m_pAnalysis(analysis), m_dHitsLiquid(kMissingValue), m_dBottom(kMissingValue)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.85, pliftgraphs::Rgb(245, 245, 245));
}

CViewDataGraph::~CViewDataGraph()
{
    // The chart is let go before the sets are destroyed, since its plots were given raw pointers
    // to them.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CViewDataGraph::FreeData(int /*mode*/)
{
    RemoveDataSet(m_pVelocity.get());
    RemoveDataSet(m_pDepth.get());
    m_pVelocity.reset();
    m_pDepth.reset();
    m_labels.clear();
    m_pSelection = nullptr;
    m_pVelAxis = m_pTimeAxis = nullptr;
}

void CViewDataGraph::BuildSeries()
{
    m_velX.clear();
    m_velY.clear();
    m_depX.clear();
    m_depY.clear();
    // Cleared before the early returns, so a build that fails cannot leave the depths of an
    // earlier one behind.
    m_dHitsLiquid = m_dBottom = kMissingValue;
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const auto& collars = a.GetCollars();
    const size_t n = collars.size();
    // At least three collars are needed, which give two velocity points. With fewer, both sets
    // stay null.
    if (n <= 2)
        return;
    // The first collar only starts the fall: it has no velocity of its own.
    for (size_t k = 1; k < n; ++k) {
        m_velX.push_back(collars[k]->GetIndex());
        m_velY.push_back(collars[k]->m_dVelocity);
        m_depX.push_back(collars[k]->GetIndex());
        m_depY.push_back(collars[k]->m_dDepth);
    }
    a.CalcCurrentValues(1);
    CWellData* well = a.GetWellData();
    const double pump = well ? well->GetPumpDepth(0) : kMissingValue;
    // The start valve's state decides which marker pair applies: 3 and 4 when open, 1 and 2 when
    // not. The first of the pair gives the liquid depth from the samples elapsed since marker A:
    // marker 3 at 9000 and A at 3000 ask for the depth after 6000 samples. The second closes the
    // depth curve at the pump depth.
    if (a.IsCycleStartValveOpen() && a.IsMarker4Set() && a.IsMarker3Set() && a.IsMarkerASet()) {
        m_dHitsLiquid = a.GetPlungerDepth(a.GetMarker3Index() - a.GetMarkerAIndex());
        m_depX.push_back(a.GetMarker4Index());
        m_depY.push_back(pump);
    } else if (!a.IsCycleStartValveOpen() && a.IsMarker2Set() && a.IsMarker1Set() && a.IsMarkerASet()) {
        m_dHitsLiquid = a.GetPlungerDepth(a.GetMarker1Index() - a.GetMarkerAIndex());
        m_depX.push_back(a.GetMarker2Index());
        m_depY.push_back(pump);
    } else {
        // Repeating the last collar keeps the depth series one point longer than the velocity
        // series in this case too: five collars give four velocities and five depths.
        m_depX.push_back(collars[n - 1]->GetIndex());
        m_depY.push_back(collars[n - 1]->m_dDepth);
    }
    m_dBottom = pump;
    m_pVelocity = std::make_unique<QCStaticData>(m_velX.data(), m_velY.data(), static_cast<int32_t>(m_velX.size()));
    m_pDepth = std::make_unique<QCStaticData>(m_depX.data(), m_depY.data(), static_cast<int32_t>(m_depX.size()));
}

void CViewDataGraph::BuildGraph(CExQCGraph* graph)
{
    FreeData(kGraphPageVisible);
    BuildSeries();
    // A velocity set exists only if there was an analysis, so the dereference below needs no test
    // of its own.
    if (!graph || !m_pVelocity)
        return;
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    double xmin = 0.0, xmax = 0.0;
    // The depth set holds every x of the velocity set and the closing point as well, so its range
    // covers both curves.
    m_pDepth->GetXRange(xmin, xmax);
    NiceRange(xmin, xmax, m_dXTick, 4, 8);
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    if (!(m_dXTick > 0.0))
        m_dXTick = xmax - xmin;
    m_dXMinV = xmin;
    m_dXMaxV = xmax;

    double vmin = 0.0, vmax = 0.0, vtick = 0.0;
    m_pVelocity->GetYRange(vmin, vmax);
    AutoScale(vmin, vmax, vtick, 0.0, 0.0, 1.0, 1.0);
    // Inverting swaps the ends of the scale: 0 to 1200 becomes 1200 at the bottom and 0 at the
    // top. From here on m_dVelMin means the bottom of the plot, not the smaller value.
    const bool invert = a.m_bInvertVelocity != 0;
    m_dVelMin = invert ? vmax : vmin;
    m_dVelMax = invert ? vmin : vmax;
    ApplyTextAttributes(graph);
    graph->ScalePlotArea(xmin, m_dVelMin, xmax, m_dVelMax);
    // The axes cross at the bottom of the scale: the velocity maximum when inverted.
    graph->SetAxesIntercepts(xmin, m_dVelMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pTimeAxis = graph->LinearAxis(m_dXTick, 1, 0);
    m_pVelAxis = graph->LinearAxis(vtick, 1, 1);
    graph->AxisLabels(m_pVelAxis, 1, 0, 0, 0, nullptr);
    plifttimeaxis::AddTimeLabels(graph, a, m_pTimeAxis, xmin, xmax, m_dXTick, m_labels);
    graph->AddPlotC(m_pVelocity.get(), 0, kGreen, 4, 1, 1);

    QCAxis* depthAxis = nullptr;
    if (m_pDepth) {
        double dmin = 0.0, dmax = 0.0, dtick = 0.0;
        m_pDepth->GetYRange(dmin, dmax);
        // The limits are swapped after scaling: 0 to 8000 puts 8000 at the bottom and 0 at the
        // top.
        AutoScale(dmin, dmax, dtick, 0.0, 0.0, 1.0, 1.0);
        // Depth always grows downward.
        m_dDepMin = dmax;
        m_dDepMax = dmin;
        graph->ScalePlotArea(xmin, m_dDepMin, xmax, m_dDepMax);
        graph->SetAxesIntercepts(xmax, m_dDepMin);
        graph->SetLineAttributes(0, 1, 0);
        // The tick is a fifth of the depth range, so 0 to 8000 is marked every 1600.
        depthAxis = graph->LinearAxis(std::fabs(dmax - dmin) / 5.0, 1, 1);
        graph->AxisLabels(depthAxis, 2, 0, 0, 0, nullptr);
        graph->AddPlotC(m_pDepth.get(), 0, kBlue, 8, 1, 1);
        graph->SetTextAttributes(0, "Arial", 8, 0);
        if (m_dHitsLiquid != kMissingValue) {
            graph->SetLineAttributes(2, 0, kRed);
            graph->AddLine(m_pTimeAxis, depthAxis, xmin, m_dHitsLiquid, xmax, m_dHitsLiquid);
            graph->AddText(m_pTimeAxis, depthAxis, Format("Plunger Hits Liquid - %.2f Ft     ", m_dHitsLiquid), xmax,
                           m_dHitsLiquid, 10, 0);
        }
        // This text is placed from xmin and the liquid text from xmax, which keeps them apart when
        // the two depths are close.
        if (m_dBottom != kMissingValue) {
            graph->SetLineAttributes(2, 0, kRed);
            graph->AddLine(m_pTimeAxis, depthAxis, xmin, m_dBottom, xmax, m_dBottom);
            graph->AddText(m_pTimeAxis, depthAxis, Format("  Bottom of Tubing - %.2f Ft     ", m_dBottom), xmin,
                           m_dBottom, 0, 0);
        }
    }
    graph->SetTextAttributes(0, "Arial", 9, 0);
    const int unit = a.GetTimeUnit();
    graph->AxisTitle(m_pTimeAxis, 0,
                     (unit == CPLiftTestAnalysis::kClock ? "Time - " : "Elapsed Time - ") + plifttimeaxis::UnitName(unit));
    graph->AxisTitle(m_pVelAxis, 1, "Plunger Fall Velocity - Ft/Min");
    if (depthAxis)
        graph->AxisTitle(depthAxis, 2, "Depth to Plunger - Feet");

    const CCollarMarker* selected = a.GetSelectedCollar();
    // Without a selection the line is still made, at x 0, so that MoveSelectionLine has an object
    // to move later.
    m_dSelectionX = selected ? selected->GetIndex() : 0.0;
    graph->SetLineAttributes(2, 1, kBlue);
    m_pSelection = graph->AddLine(m_pTimeAxis, m_pVelAxis, m_dSelectionX, m_dVelMin, m_dSelectionX, m_dVelMax);
    m_bBuilt = 1;
}

// Expects ascending indexes. With 100, 200 and 300: x 50 picks the first, 350 the last, 149.9 the
// first and 150 the second, because the earlier collar must be strictly nearer. The distance is
// measured from x without its fraction, so 150.9 is treated as 150. An x of exactly 200 fails the
// strict tests and is found by the second loop.
int CViewDataGraph::PickCollar(const std::vector<int>& indexes, double x)
{
    const int n = static_cast<int>(indexes.size());
    if (n == 0)
        return -1;
    const auto at = [&](int i) { return indexes[static_cast<size_t>(i)]; };
    const double whole = std::trunc(x);
    for (int i = 0; i < n; ++i) {
        if (i == 0 && at(0) > x)
            return 0;
        if (i == n - 1 && at(i) < x)
            return n - 1;
        if (i + 1 < n && at(i) < x && at(i + 1) > x)
            return whole - at(i) < at(i + 1) - whole ? i : i + 1;
    }
    // Exactly on a collar.
    for (int i = 0; i < n; ++i)
        if (at(i) == x)
            return i;
    return -1;
}

void CViewDataGraph::PickAt(double x)
{
    if (!m_pAnalysis || m_pAnalysis->GetCollarCount() == 0)
        return;
    std::vector<int> indexes;
    for (const auto& c : m_pAnalysis->GetCollars())
        indexes.push_back(c->GetIndex());
    const int pick = PickCollar(indexes, x);
    // Stored before the message goes out, so the owner's handler already sees the new selection.
    // The line is moved after the handler returns and therefore uses whatever chart objects exist
    // by then.
    if (pick >= 0)
        m_pAnalysis->m_nSelectedCollar = pick;
    if (m_pOwner)
        m_pOwner->SendMessage(kPickedMessage, 0, 0);
    MoveSelectionLine();
}

int CViewDataGraph::OnGraphLButtonDown()
{
    CExQCGraph* graph = GetChart();
    double x = 0.0, y = 0.0;
    if (graph && m_pVelAxis && graph->GetPressPosition(m_pVelAxis->scale, x, y))
        PickAt(x);
    return 1;
}

int CViewDataGraph::OnGraphLButtonDblClk()
{
    if (m_pOwner)
        m_pOwner->SendMessage(kDoubleClickMessage, 0, 0);
    return 1;
}

void CViewDataGraph::MoveSelectionLine()
{
    const CCollarMarker* selected = m_pAnalysis ? m_pAnalysis->GetSelectedCollar() : nullptr;
    // With nothing selected the line stays where it was.
    if (!selected)
        return;
    // Updated even without a chart, so GetSelectionX still reports the selection.
    m_dSelectionX = selected->GetIndex();
    CExQCGraph* graph = GetChart();
    if (graph && m_pSelection) {
        graph->MoveObject(m_pSelection, m_dSelectionX, m_dVelMin, m_dSelectionX, m_dVelMax);
        graph->Redraw();
    }
}
