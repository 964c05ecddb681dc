/*
 * Draws the samples of the analysis' view window as one or two traces, then lays a cursor line, a
 * position symbol and collar marks over them. A build frees the old data sets, copies the window's
 * samples, scales each trace separately and keeps the axes that UpdateMarks later needs. The marks
 * use the scale of the acoustic trace when there is one. A click changes the analysis and
 * schedules the page's redraw, so the picture follows from a rebuild and not from the click
 * itself.
 */
#include "modules/plungerlift/graphs/CPlungerFallGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <cmath>

namespace {

constexpr int kBlack = 0, kGreen = 2, kRed = 4, kWhite = 15;

} // namespace

CPlungerFallGraph::CPlungerFallGraph(CPLiftTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.0, 0.0, 1.0, 1.0, kWhite);
}

CPlungerFallGraph::~CPlungerFallGraph()
{
    // The data sets go last, because the chart's plots were given raw pointers to them. In a
    // destructor the virtual FreeData resolves to this class's own version.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CPlungerFallGraph::FreeData(int /*mode*/)
{
    RemoveDataSet(m_pAcoustic.get());
    RemoveDataSet(m_pTubing.get());
    RemoveDataSet(m_pPoint.get());
    m_pAcoustic.reset();
    m_pTubing.reset();
    m_pPoint.reset();
    // The chart made these objects, so they are only forgotten here. The null axis also makes
    // OnGraphLButtonDown ignore clicks until the next build.
    m_pCursor = nullptr;
    m_pXAxis2 = m_pValueAxis = nullptr;
    m_marks.clear();
}

void CPlungerFallGraph::BuildSeries()
{
    m_x.clear();
    m_acoustic.clear();
    m_tubing.clear();
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const int n = a.GetViewWidth();
    // Returning here leaves both trace sets null, which is what stops BuildGraph.
    if (n <= 0) {
        AfxMessageBox(kTooNarrow, MB_OK);
        return;
    }
    const int first = a.m_nViewStart;
    const bool acoustic = a.HasAcousticData() && a.m_bShowAcoustic;
    const bool tubing = a.HasTubingData() && a.m_bShowTubing;
    // Each x is an absolute sample index: a start of 1200 and a width of 1800 give 1200 to 2999.
    for (int k = 0; k < n; ++k) {
        m_x.push_back(first + k);
        if (acoustic)
            m_acoustic.push_back(a.GetAcousticValue(first + k));
        if (tubing)
            m_tubing.push_back(a.GetTubingValue(first + k));
    }
    if (acoustic)
        m_pAcoustic = std::make_unique<QCStaticData>(m_x.data(), m_acoustic.data(), n);
    if (tubing)
        m_pTubing = std::make_unique<QCStaticData>(m_x.data(), m_tubing.data(), n);
    m_pointX = {0.0};
    m_pointY = {0.0};
    m_pPoint = std::make_unique<QCStaticData>(m_pointX.data(), m_pointY.data(), 1);
}

void CPlungerFallGraph::BuildGraph(CExQCGraph* graph)
{
    FreeData(kGraphPageVisible);
    BuildSeries();
    if (!graph || (!m_pAcoustic && !m_pTubing))
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    const bool acousticInFront = a.m_nForeground == 1;
    // Both traces are built on m_x, so either one gives the same x range.
    double xmin = 0.0, xmax = 0.0, tick = 0.0;
    (m_pTubing ? m_pTubing : m_pAcoustic)->GetXRange(xmin, xmax);
    // The zoom is numbered in samples, as the collars' positions are.
    NiceRange(xmin, xmax, tick, 4, 8);
    // A range left without width becomes one sample wide, 500 to 501 for example, and a tick that
    // is not positive becomes that whole width.
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    if (!(tick > 0.0))
        tick = xmax - xmin;
    ApplyTextAttributes(graph);
    // The plot area is scaled anew for each trace, so that pressure and acoustic signal, which
    // differ in size, each fill the height. The acoustic scale comes second and is the one in
    // force when the axes are made.
    if (m_pTubing) {
        double ytick = 0.0;
        m_pTubing->GetYRange(m_dTubMin, m_dTubMax);
        AutoScale(m_dTubMin, m_dTubMax, ytick, 0.0, 0.0, 1.0, 1.0);
        graph->ScalePlotArea(xmin, m_dTubMin, xmax, m_dTubMax);
        graph->SetAxesIntercepts(xmin, m_dTubMin);
        // The foreground choice changes only the colours: the trace behind is paled, while the
        // drawing order stays the same.
        graph->AddPlotC(m_pTubing.get(), 0, acousticInFront ? pliftgraphs::Rgb(150, 200, 150) : kGreen, 7, 1, 1);
    }
    if (m_pAcoustic) {
        m_pAcoustic->GetYRange(m_dAcuMin, m_dAcuMax);
        // At the first collar the strikes can dwarf the trace: the range of 98 % of the samples.
        a.CountCollarsInView();
        if (a.m_nFirstCollarInView == 0)
            GetDenseRange(m_pAcoustic.get(), 0.98, 50, m_dAcuMin, m_dAcuMax);
        if (!(m_dAcuMax > m_dAcuMin))
            m_dAcuMax = m_dAcuMin + 1.0;
        graph->ScalePlotArea(xmin, m_dAcuMin, xmax, m_dAcuMax);
        graph->SetAxesIntercepts(xmax, m_dAcuMin);
        graph->AddPlotC(m_pAcoustic.get(), 0, acousticInFront ? kBlack : pliftgraphs::Rgb(200, 200, 200), 7, 1, 1);
    }
    graph->SetLineAttributes(0, 1, kBlack);
    m_pXAxis2 = graph->LinearAxis(tick, 1, 0);
    m_pValueAxis = graph->LinearAxis(0.0, 1, 1);
    graph->AxisLabels(m_pXAxis2, 1, 0, 0, 0, nullptr);
    // The value axis crosses at xmax when the acoustic trace was scaled last and at xmin
    // otherwise; the label side follows that.
    graph->AxisLabels(m_pValueAxis, m_pAcoustic ? 2 : 1, 0, -1, 0, nullptr);
    double low = 0.0, high = 1.0;
    RangeForMarks(low, high);
    m_dCursorX = a.m_CollarCursor.GetIndex();
    graph->SetLineAttributes(1, 0, kGreen);
    // The cursor stops short of the top: on a scale of 0 to 10 it runs from 8.5 down to 0.
    m_pCursor = graph->AddLine(m_pXAxis2, m_pValueAxis, m_dCursorX, low + 0.85 * (high - low), m_dCursorX, low);
    graph->AddPlotB(m_pPoint.get(), 2, 10, kGreen, kGreen, 0, 0);
    m_bBuilt = 1;
}

void CPlungerFallGraph::RangeForMarks(double& low, double& high) const
{
    // Must agree with the scale the value axis was made on, so the acoustic range wins when both
    // traces are shown.
    low = m_pAcoustic ? m_dAcuMin : m_dTubMin;
    high = m_pAcoustic ? m_dAcuMax : m_dTubMax;
}

void CPlungerFallGraph::DropCollarMarks()
{
    if (CExQCGraph* graph = GetChart())
        for (const CollarMarker& m : m_marks) {
            graph->RemoveObject(m.line);
            graph->RemoveObject(m.label);
        }
    m_marks.clear();
}

void CPlungerFallGraph::UpdateMarks()
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_pAnalysis || (!m_pAcoustic && !m_pTubing))
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    double low = 0.0, high = 1.0;
    RangeForMarks(low, high);
    m_dCursorX = a.m_CollarCursor.GetIndex();
    graph->MoveObject(m_pCursor, m_dCursorX, low + 0.85 * (high - low), m_dCursorX, low);
    const bool cursorMode = a.m_nCollarMode != 0;
    // In cursor mode the symbol stands at the foot of the cursor. In collar mode the loop below
    // puts it under the selected collar, and it keeps its last place if that collar is out of
    // view.
    if (cursorMode) {
        m_pointX[0] = m_dCursorX;
        m_pointY[0] = low;
    }
    DropCollarMarks();
    const int count = a.CountCollarsInView();
    const int first = a.m_nFirstCollarInView;
    // With a first collar of 3 and a count of 4, collars 3 to 6 are marked. A negative first
    // collar gives no marks.
    for (int k = 0; k < count && first >= 0; ++k) {
        const int at = first + k;
        if (at >= a.GetCollarCount())
            break;
        const CCollarMarker& collar = *a.GetCollars()[static_cast<size_t>(at)];
        CollarMarker mark;
        mark.index = collar.GetIndex();
        mark.selected = !cursorMode && at == a.m_nSelectedCollar;
        graph->SetLineAttributes(mark.selected ? 1 : 0, 0, kRed);
        mark.line = graph->AddLine(m_pXAxis2, m_pValueAxis, mark.index, high - 0.1 * (high - low), mark.index, low);
        graph->SetTextAttributes(kRed, "Arial", 7, 0);
        // Hung below the top: the plot fills the frame, so a label above it would be cut off.
        mark.label = graph->AddText(m_pXAxis2, m_pValueAxis, collar.GetLabel(), mark.index, high, 6, 0);
        if (mark.selected) {
            m_pointX[0] = mark.index;
            m_pointY[0] = low;
        }
        m_marks.push_back(mark);
    }
    graph->Redraw();
}

void CPlungerFallGraph::ClickAt(double x)
{
    if (!m_pAnalysis)
        return;
    CPLiftTestAnalysis& a = *m_pAnalysis;
    // Both edges are refused: in a view of 1200 to 3000, a click at exactly 1200 gets the note.
    if (!(x > a.m_nViewStart && x < a.m_nViewEnd)) {
        AfxMessageBox(kOutside, MB_OK);
        return;
    }
    // The fraction is cut off, so 1500.9 becomes sample 1500.
    if (a.m_nCollarMode != 0)
        a.m_CollarCursor.SetIndex(static_cast<int>(std::trunc(x)));
    else
        a.SetSelectedCollarIndex(static_cast<int>(std::trunc(x)));
    // The page's redraw builds this chart again.
    AfterThisEvent(m_redraw);
}

int CPlungerFallGraph::OnGraphLButtonDown()
{
    CExQCGraph* graph = GetChart();
    double x = 0.0, y = 0.0;
    if (graph && m_pValueAxis && graph->GetPressPosition(m_pValueAxis->scale, x, y))
        ClickAt(x);
    return 1;
}
