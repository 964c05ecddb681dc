/*
 * Draws the surface card of each stroke, up to kMaxStrokes, as its own plot on one shared scale,
 * and afterwards switches plots on and off instead of building again. A build for the screen
 * stores the plot pointers in m_plots by stroke index, and SetShown and IsStrokeShown look them up
 * there. A print build adds its own plots but leaves that list alone, so stepping on the screen
 * goes on undisturbed.
 */
#include "modules/dynamometer/graphs/stroke/COverlayGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "platform/chart/QCPlot.h"

#include <algorithm>
#include <cmath>

COverlayGraph::COverlayGraph(CDynTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.12, 0.05, 0.93, 0.9, 15);
}

COverlayGraph::~COverlayGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
    FreeData(kGraphPagePrint);
}

void COverlayGraph::FreeData(int mode)
{
    m_sets.Free(*this, mode);
    // The pointers belong to the screen chart's plots and go with that page's data; clearing them
    // for the print page would leave SetShown with nothing to switch.
    if (mode != kGraphPagePrint)
        m_plots.clear();
}

void COverlayGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    m_bBuilt = 1;
    const int strokes = std::min(m_pAnalysis->GetStrokeCount(), kMaxStrokes);
    // m_bBuilt is already 1 here, so a test without strokes counts as built, with the message as
    // its whole content.
    if (strokes == 0) {
        chart->SetTextAttributes(m_text.colour, m_text.face, 12, m_text.style);
        chart->AddPageText("NO STROKES AVAILABLE", 0.15, 0.5, 8, 0);
        return;
    }
    const CDynTestAnalysis::Extremes& e = m_pAnalysis->GetSurfaceExtremes();
    // A lowest position of 2.7 starts the axis at 2. When the highest position is not above that,
    // the axis gets a width of 1 so that the scaling never receives an empty range.
    const double xmin = std::trunc(e.lowPosition);
    const double xmax = e.highPosition > xmin ? e.highPosition : xmin + 1.0;
    double ymin = e.minLoad, ymax = e.peakLoad, ystep = 1.0;
    NiceRange(ymin, ymax, ystep, 4, 8);
    SetRange(xmin, xmax, ymin, ymax);

    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(y, 1, 0, -1, 0, nullptr);
    const int colour = dyngraph::ScreenColour(chart, 4);
    chart->SetLineAttributes(0, 0, colour);
    const bool screen = !chart->IsPrintMode();
    if (screen)
        m_plots.clear();
    const int shownUpTo = m_pAnalysis->GetOverlayStrokeIndex();
    for (int i = 0; i < strokes; ++i) {
        const CStrokeAnalysis* stroke = m_pAnalysis->GetStroke(i);
        QCStaticData* card = m_sets.Make(*this, chart, stroke->GetPosition(), stroke->GetLoad());
        QCPlot* plot = chart->AddPlotA(card, colour, 0, 0);
        // With an overlay index of 2, strokes 0 to 2 stay visible and stroke 3 onward start
        // hidden; an index of -1 hides them all.
        if (plot && i > shownUpTo)
            chart->ShowPlot(plot, 0);
        // Stored even when it is null, so that entry i stays stroke i; skipping one would shift
        // every later stroke.
        if (screen)
            m_plots.push_back(plot);
    }
    if (chart->IsPrintMode()) {
        chart->GraphTitle("Surface Card Overlay");
        chart->AxisTitle(x, 0, "Position (in)");
        chart->AxisTitle(y, 1, "Load (K-lbs)");
    }
    double left = xmin, right = xmax;
    chart->GetAxisRange(x, left, right);
    chart->SetLineAttributes(1, 0, dyngraph::ScreenColour(chart, 2));
    const double wrf = m_pAnalysis->GetBuoyantRodWeight();
    if (wrf != kMissingValue) {
        // On the overlay the rod weight stands for the standing valve, with Fo max the travelling.
        dyngraph::LineAcross(chart, x, y, left, right, wrf, "SV  ", true);
        dyngraph::LineAcross(chart, x, y, left, right, m_pAnalysis->GetBuoyantRodWeightPlusFoMax(), "TV  ", true);
    }
    const double cbe = m_pAnalysis->GetCounterbalanceEffect();
    if (cbe != kMissingValue && cbe > 0.0 && m_pAnalysis->UsesCounterbalanceEffect())
        dyngraph::LineAcross(chart, x, y, left, right, cbe, "CBE  ", true);
    chart->SetLineAttributes(0, 0, 0);
}

void COverlayGraph::SetShown(int i, bool show)
{
    CExQCGraph* chart = GetChart();
    // Before a screen build the list is empty, so any index is simply ignored, as is one past the
    // last stroke drawn.
    if (!chart || i < 0 || i >= static_cast<int>(m_plots.size()) || !m_plots[static_cast<size_t>(i)])
        return;
    chart->ShowPlot(m_plots[static_cast<size_t>(i)], show ? 1 : 0);
    chart->UpdateChart();
}

void COverlayGraph::HideStroke(int i) { SetShown(i, false); }
void COverlayGraph::ShowStroke(int i) { SetShown(i, true); }

bool COverlayGraph::IsStrokeShown(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_plots.size()) || !m_plots[static_cast<size_t>(i)])
        return false;
    return m_plots[static_cast<size_t>(i)]->visible;
}
