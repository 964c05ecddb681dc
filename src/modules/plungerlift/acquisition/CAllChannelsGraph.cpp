/*
 * Draws the tubing, casing and acoustic traces of one sample window into a single plot area, with
 * one scale for the pressures and another for the acoustic signal. BuildGraph drops the last
 * build, has BuildSeries read the channels, settles the common x range and step, and draws the
 * trace behind before the one in front. Each series keeps its full data for the ranges and a
 * reduced copy for plotting. ScaleAxes then lays the annotation lines over the result and can be
 * run again alone, as long as the axes of the last build stand.
 */
#include "modules/plungerlift/acquisition/CAllChannelsGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

CAllChannelsGraph::CAllChannelsGraph(CPLiftTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.07, 0.05, 0.93, 0.9, 16119285);
}

CAllChannelsGraph::~CAllChannelsGraph()
{
    // The body runs before the members are destroyed, so the series still exist while the graph is
    // detached and its data sets are removed.
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}

void CAllChannelsGraph::FreeData(int /*mode*/)
{
    for (Series& s : m_series) {
        // Both sets go to RemoveDataSet before the assignment below destroys them; afterwards
        // their pointers would be gone.
        RemoveDataSet(s.plotted.get());
        RemoveDataSet(s.full.get());
        s = Series{};
    }
    m_marks.clear();
    m_labels.clear();
    // The null time axis is what makes ScaleAxes return early after the data is freed, since
    // m_bBuilt is not reset here.
    m_pPressureAxis = m_pAcousticAxis = m_pTimeAxis = nullptr;
}

void CAllChannelsGraph::BuildSeries()
{
    // The manager's analysis, when it has one, replaces the one given to the constructor, so a
    // build follows a change of test.
    if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr(); manager && manager->GetTestAnalysis())
        m_pAnalysis = manager->GetTestAnalysis();
    for (Series& s : m_series)
        s = Series{};
    const int n = m_nWidth;
    if (!m_pAnalysis || n <= 0)
        return;
    CAcqSet* set = m_pAnalysis->GetPLiftAcqSet();
    const CPLiftTestAnalysis& a = *m_pAnalysis;
    // A trace needs both its show switch and its channel to be on. This array and the next are in
    // the order of the Trace enum, because t indexes them and m_series alike.
    const bool shown[3] = {a.m_bShowTubing && a.IsTubingOn(), a.m_bShowCasing && a.IsCasingOn(),
                           a.m_bShowAcoustic && a.IsAcousticOn()};
    const int numbers[3] = {CPLiftTestAnalysis::kTubingChannel, a.GetCasingChannel(), CPLiftTestAnalysis::kAcousticChannel};
    m_nReduction = pliftgraphs::ReductionFactor(n);
    for (int t = 0; t < 3; ++t) {
        CChannel* channel = shown[t] && set ? set->FindChannelById(numbers[t]) : nullptr;
        if (!channel)
            continue;
        const CXData* data = channel->GetEngineeringData();
        // Data of another kind than float is not read: the series is then filled from a null
        // pointer and a count of 0.
        const bool floats = data && data->GetKind() == CXData::kFloat;
        const auto* samples = floats ? static_cast<const float*>(data->GetDataPointer()) : nullptr;
        Series& s = m_series[t];
        // The data set below is built over n points, so x and y must hold that many even where the
        // record ends inside the window. The last flag is true for the two pressures and false for
        // the acoustic signal.
        pliftgraphs::FillSeries(samples, floats ? data->GetElementCount() : 0, m_nStart, n, 1.0, false, t != kAcoustic,
                                s.x, s.y);
        s.full = std::make_unique<QCStaticData>(s.x.data(), s.y.data(), n);
        s.plotted = s.full->ReducedCopy(m_nReduction);
    }
}

// Needs at least one pressure series, which BuildGraph checks: with neither, the range lookup
// below would go through a null pointer.
void CAllChannelsGraph::DrawPressure(CExQCGraph* graph, bool front)
{
    const QCStaticData* tubing = m_series[kTubing].full.get();
    const QCStaticData* casing = m_series[kCasing].full.get();
    if (tubing && casing)
        GetCombinedRange(tubing, casing, m_dPressMin, m_dPressMax);
    else
        (tubing ? tubing : casing)->GetYRange(m_dPressMin, m_dPressMax);
    double step = 0.0;
    AutoScale(m_dPressMin, m_dPressMax, step, 0.0, 0.0, 1.0, 1.0);
    graph->SetTextAttributes(0, "Arial", 10, 0);
    graph->ScalePlotArea(m_dXMin, m_dPressMin, m_dXMax, m_dPressMax);
    // Crossing at the smallest x puts the pressure axis on the left edge; the acoustic axis
    // crosses at the largest x and stands on the right.
    graph->SetAxesIntercepts(m_dXMin, m_dPressMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pPressureAxis = graph->LinearAxis(step, 1, 1);
    graph->AxisLabels(m_pPressureAxis, 1, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dPressMin, m_dPressMax), 0, nullptr);
    graph->AxisTitle(m_pPressureAxis, 1, "Pressure (" + pliftgraphs::PressureUnit() + ")");
    // The time axis stands in the pressure scale; its labels are the analysis' times.
    m_pTimeAxis = graph->LinearAxis(m_dXStep, 1, 0);
    plifttimeaxis::AddTimeLabels(graph, *m_pAnalysis, m_pTimeAxis, m_dXMin, m_dXMax, m_dXStep, m_labels);
    graph->AxisTitle(m_pTimeAxis, 0, m_pAnalysis->GetTimeUnitName());
    // A pressure trace behind the acoustic one is drawn in a pale tone of its colour, so the front
    // trace stays readable.
    const int tubingColour = front ? 2 : pliftgraphs::Rgb(150, 200, 150);
    const int casingColour = front ? 1 : pliftgraphs::Rgb(150, 150, 200);
    if (m_series[kTubing].plotted)
        m_series[kTubing].plot = graph->AddPlotC(m_series[kTubing].plotted.get(), 0, tubingColour, 7, 1, 1);
    if (m_series[kCasing].plotted)
        m_series[kCasing].plot = graph->AddPlotC(m_series[kCasing].plotted.get(), 0, casingColour, 7, 1, 1);
}

void CAllChannelsGraph::DrawAcoustic(CExQCGraph* graph, bool front)
{
    // The range comes from the full series, not the reduced one that is plotted.
    m_series[kAcoustic].full->GetYRange(m_dAcuMin, m_dAcuMax);
    double step = 0.0;
    AutoScale(m_dAcuMin, m_dAcuMax, step, 0.0, 0.0, 1.0, 1.0);
    graph->SetTextAttributes(0, "Arial", 10, 0);
    graph->ScalePlotArea(m_dXMin, m_dAcuMin, m_dXMax, m_dAcuMax);
    graph->SetAxesIntercepts(m_dXMax, m_dAcuMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pAcousticAxis = graph->LinearAxis(step, 1, 1);
    graph->AxisLabels(m_pAcousticAxis, 2, 0, CPLiftTestAnalysis::GetAxisDecimals(m_dAcuMin, m_dAcuMax), 0, nullptr);
    graph->AxisTitle(m_pAcousticAxis, 2, "Acoustic (V)");
    if (!m_series[kTubing].full && !m_series[kCasing].full) {
        // Without a pressure the time axis takes the acoustic scale; with one, the pressure
        // draws it (after the acoustic trace when that lies behind), so it is made once.
        graph->SetAxesIntercepts(m_dXMin, m_dAcuMin);
        m_pTimeAxis = graph->LinearAxis(m_dXStep, 1, 0);
        plifttimeaxis::AddTimeLabels(graph, *m_pAnalysis, m_pTimeAxis, m_dXMin, m_dXMax, m_dXStep, m_labels);
        graph->AxisTitle(m_pTimeAxis, 0, m_pAnalysis->GetTimeUnitName());
    }
    m_series[kAcoustic].plot =
        graph->AddPlotC(m_series[kAcoustic].plotted.get(), 0, front ? 0 : pliftgraphs::Rgb(200, 200, 200), 7, 1, 1);
}

void CAllChannelsGraph::BuildGraph(CExQCGraph* graph)
{
    FreeData(kGraphPageVisible);
    BuildSeries();
    if (!graph)
        return;
    // All series are filled with the same start and width, so the x range of the first one present
    // serves for all. Finding one also proves that m_pAnalysis is set, as BuildSeries makes none
    // without it.
    const QCStaticData* first = nullptr;
    for (const Series& s : m_series)
        if (!first && s.full)
            first = s.full.get();
    if (!first)
        return;
    first->GetXRange(m_dXMin, m_dXMax);
    // A range without width, such as 500 to 500, becomes 500 to 501, so that the scale has an
    // extent.
    if (!(m_dXMax > m_dXMin))
        m_dXMax = m_dXMin + 1.0;
    // NiceRange works on copies: its step is used, while the axis keeps the exact range of the
    // data.
    double lo = m_dXMin, hi = m_dXMax;
    NiceRange(lo, hi, m_dXStep, 4, 8);
    if (!(m_dXStep > 0.0))
        m_dXStep = m_dXMax - m_dXMin;
    ApplyTextAttributes(graph);
    const bool pressure = m_series[kTubing].full || m_series[kCasing].full;
    const bool acoustic = m_series[kAcoustic].full != nullptr;
    const bool acousticInFront = m_pAnalysis->m_nForeground == 1;
    // The trace behind is drawn first.
    if (acoustic && !acousticInFront)
        DrawAcoustic(graph, false);
    // With no acoustic trace the pressures count as front whatever the choice. With both, a
    // foreground of 1 gives pale pressures under the acoustic trace, and any other value a grey
    // acoustic trace under the pressures.
    if (pressure)
        DrawPressure(graph, !acoustic || !acousticInFront);
    if (acoustic && acousticInFront)
        DrawAcoustic(graph, true);
    // Must be set before the call below, which does nothing on a graph that is not built.
    m_bBuilt = 1;
    ScaleAxes();
}

void CAllChannelsGraph::ScaleAxes()
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_bBuilt || !m_pTimeAxis)
        return;
    // The old lines go first, because m_marks is overwritten next and they could no longer be
    // found; repeated calls would pile up lines.
    for (QCObject* mark : m_marks)
        graph->RemoveObject(mark);
    const bool pressure = m_pPressureAxis != nullptr;
    // The lines span the pressure range when there is a pressure axis, otherwise the acoustic
    // range: the same choice of scale as for the time axis.
    m_marks = pliftgraphs::MarkAnnotations(graph, m_pTimeAxis, pressure ? m_pPressureAxis : m_pAcousticAxis, m_pAnalysis,
                                           [](int index) { return static_cast<double>(index); }, m_dXMin, m_dXMax,
                                           pressure ? m_dPressMax : m_dAcuMax, pressure ? m_dPressMin : m_dAcuMin);
    graph->Redraw();
}
