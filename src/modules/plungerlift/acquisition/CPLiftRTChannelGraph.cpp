/*
 * Draws the live strip of one channel and keeps its samples in two forms: m_history holds them as
 * delivered, while the base graph receives them in the display unit. AddData feeds both, and
 * Reconvert replays the history when the unit changes. Whenever the base class reports a redraw,
 * RedrawMarks places the annotations again to fit the new axes.
 */
#include "modules/plungerlift/acquisition/CPLiftRTChannelGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"

CPLiftRTChannelGraph::CPLiftRTChannelGraph(CPLiftTestAnalysis* analysis, bool pressure)
    : m_pAnalysis(analysis), m_bPressure(pressure)
{
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // Without a manager the strip falls back to a window of 60 seconds.
    const double window = manager ? manager->m_dDeltaTime : 60.0;
    m_dXMax = window;
    SetWindowSeconds(window);
    // The strip follows its samples from the first block on.
    SetAutoRescaleOnAdd(1);
}

CPLiftRTChannelGraph::~CPLiftRTChannelGraph()
{
    ClosePrintPage();
    Detach();
}

void CPLiftRTChannelGraph::BuildGraph(CExQCGraph* graph)
{
    // These pointers belong to the chart as built before. Dropping them keeps RedrawMarks from
    // passing them to RemoveObject on the new one.
    m_marks.clear();
    CRTBaseChannelGraph::BuildGraph(graph);
    // A pressure strip shows its samples in the pressure unit (AddData converts them), not in
    // the channel's signal unit: its title says so.
    if (m_bPressure && graph && m_pChannel && m_pYAxis && m_nYLabelFlag) {
        m_strYTitle = m_pChannel->GetName() + " (" + pliftgraphs::PressureUnit() + ")";
        graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    }
}

int CPLiftRTChannelGraph::AddData(const double* values, int32_t count)
{
    // The other overload converts in place, so const data is copied first. A null pointer or a
    // count of zero or less gives an empty block.
    m_block.assign(values, values + (values && count > 0 ? count : 0));
    return AddData(m_block.data(), static_cast<int32_t>(m_block.size()));
}

int CPLiftRTChannelGraph::AddData(double* values, int32_t count)
{
    if (!values || count <= 0)
        return CRTBaseChannelGraph::AddData(values, 0);
    // Stored before the conversion, so that Reconvert always starts from the original values and
    // never converts twice.
    m_history.insert(m_history.end(), values, values + count);
    if (m_bPressure) {
        const std::string unit = pliftgraphs::PressureUnit();
        for (int32_t i = 0; i < count; ++i)
            values[i] = pliftgraphs::ToPressureUnit(values[i], unit);
    }
    const int redrawn = CRTBaseChannelGraph::AddData(values, count);
    if (redrawn)
        RedrawMarks();
    return redrawn;
}

int CPLiftRTChannelGraph::Rescale()
{
    const int done = CRTBaseChannelGraph::Rescale();
    if (done)
        RedrawMarks();
    return done;
}

void CPLiftRTChannelGraph::ResetData()
{
    m_history.clear();
    CRTBaseChannelGraph::ResetData();
}

void CPLiftRTChannelGraph::Reconvert()
{
    // A copy is needed because ResetData empties m_history and AddData fills it again; 100 samples
    // are still 100 afterwards.
    std::vector<double> copy = m_history;
    ResetData();
    AddData(copy.data(), static_cast<int32_t>(copy.size()));
}

void CPLiftRTChannelGraph::RedrawMarks()
{
    CExQCGraph* graph = GetChartGraph();
    if (!graph || !GraphUsable())
        return;
    for (QCObject* mark : m_marks)
        graph->RemoveObject(mark);
    double ymin = 0.0, ymax = 0.0;
    // Read after the base class has rescaled, so the marks span the height now visible.
    graph->GetAxisRange(m_pYAxis, ymin, ymax);
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    const int since = manager ? manager->m_nSnapshotCount : 0;
    const double period = m_dChannelRate > 0.0 ? 1.0 / m_dChannelRate : 0.0;
    // Turns a sample index into seconds since the snapshot: with 15000 samples at the snapshot and
    // 250 per second, index 15500 lies at 500 × 0.004 = 2 s. An earlier index gives a negative
    // time, and a rate of zero puts every mark at 0.
    m_marks = pliftgraphs::MarkAnnotations(graph, m_pXAxis, m_pYAxis, m_pAnalysis,
                                           [since, period](int index) { return (index - since) * period; },
                                           m_dXMin, m_dXMax, ymax, ymin);
}
