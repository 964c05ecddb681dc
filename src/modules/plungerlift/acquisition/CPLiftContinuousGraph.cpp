#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "platform/chart/QCStaticData.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCTicks.h"

#include <algorithm>
#include <cmath>

CPLiftContinuousGraph::CPLiftContinuousGraph(CPLiftTestAnalysis* analysis, bool pressure)
    : m_pAnalysis(analysis), m_bPressure(pressure)
{
    m_strCaption = "PLUNGER_LIFT";
}

CPLiftContinuousGraph::~CPLiftContinuousGraph()
{
    ClosePrintPage();
    Detach();
    FreeData(kGraphPageVisible);
}


void CPLiftContinuousGraph::Window(int& first, int& len) const
{
    first = 0;
    len = m_nSamples;
    const int w = static_cast<int>(m_dSeconds * m_dSampleRate);
    if (w >= len)
        len = w;  // at least one interval wide
}

void CPLiftContinuousGraph::AllocateData(int mode)
{
    const CXData* data = m_pChannel ? m_pChannel->GetEngineeringData() : nullptr;
    const bool floats = data && data->GetKind() == CXData::kFloat;
    m_pSamples = floats ? static_cast<const float*>(data->GetDataPointer()) : nullptr;
    m_nSamples = floats ? std::max(data->GetElementCount(), 0) : 0;
    m_nPointCount = m_nSamples;
    int first = 0, len = 0;
    Window(first, len);
    if (len <= 0 || !(m_dSampleRate > 0.0))
        return;
    PageSets& sets = Sets(mode);
    pliftgraphs::FillSeries(m_pSamples, m_nSamples, first, len, m_dSampleRate, true, m_bPressure, sets.x, sets.y);
    m_strUnit = m_bPressure ? pliftgraphs::PressureUnit() : std::string("NOUNITS");
    auto whole = std::make_unique<QCStaticData>(sets.x.data(), sets.y.data(), len);
    if (m_bDecimate) {
        sets.plotted = whole->ReducedCopy(pliftgraphs::ReductionFactor(len));
        sets.full = std::move(whole);
    } else {
        sets.plotted = std::move(whole);
    }
}

CTime CPLiftContinuousGraph::GetStartTime() const
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    CTest* test = manager ? manager->GetTest() : nullptr;
    if (!test && m_pAnalysis)
        test = m_pAnalysis->GetTest();
    return test ? test->GetSecondTime() : m_startTime;
}

void CPLiftContinuousGraph::BuildGraph(CExQCGraph* graph)
{
    if (!graph)
        return;
    const int mode = graph->GetMode();
    m_marks.clear();
    FreeSets(mode);
    AllocateData(mode);
    QCStaticData* plotted = Sets(mode).plotted.get();
    if (!plotted)
        return;
    plotted->GetXRange(m_dXAxisMin, m_dXAxisMax);
    plotted->GetYRange(m_dYAxisMin, m_dYAxisMax);
    double yStep = 0.0;
    AutoScale(m_dYAxisMin, m_dYAxisMax, yStep, 0.0, 0.0, 1.0, 1.0);
    // Whole seconds, minutes or hours of the clock under the ticks, wherever the recording began.
    const double xTick = QCTicks::TimeStep(m_dXAxisMax - m_dXAxisMin, static_cast<int>(TickDivisions()));
    const double clockBase = static_cast<double>(GetStartTime().GetTime());
    graph->SetTextAttributes(0, "Arial", 8, 0);
    graph->ScalePlotArea(m_dXAxisMin, m_dYAxisMin, m_dXAxisMax, m_dYAxisMax);
    graph->SetAxesIntercepts(m_dXAxisMin, m_dYAxisMin);
    graph->SetLineAttributes(0, 1, 0);
    m_pXAxis = graph->LinearAxis(xTick > 0.0 ? xTick : 1.0, m_nTickOption, 0);
    m_pXAxis->onMultiples = true;
    m_pXAxis->tickOrigin = -std::fmod(clockBase, m_pXAxis->tick);
    QCAxisLabels* clock = graph->AxisLabels(m_pXAxis, 0, 0, 0, 0, nullptr);
    graph->SetLabelFormat(clock, QCLabelFormat::Clock, clockBase);
    graph->AxisTitle(m_pXAxis, 0, m_strXTitle);
    m_pYAxis = graph->LinearAxis(yStep, m_nTickOption, 1);
    graph->AxisLabels(m_pYAxis, 1, 0, -1, 0, nullptr);
    graph->AxisTitle(m_pYAxis, 1, m_strYTitle);
    graph->SetLineAttributes(0, 1, pliftgraphs::Rgb(200, 200, 200));
    if (m_nYGrid)
        graph->Grid(m_pYAxis, 0);
    if (m_nXGrid)
        graph->Grid(m_pXAxis, 0);
    graph->SetLineAttributes(0, 1, m_nLineColor);
    m_pPlot = graph->AddPlotC(plotted, 0, m_nLineColor, 7, 2, 1);
    m_bBuilt = 1;
    RedrawMarks();
}

void CPLiftContinuousGraph::RedrawMarks()
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_bBuilt)
        return;
    for (QCObject* mark : m_marks)
        graph->RemoveObject(mark);
    const double rate = m_dSampleRate > 0.0 ? m_dSampleRate : 1.0;
    m_marks = pliftgraphs::MarkAnnotations(graph, m_pXAxis, m_pYAxis, m_pAnalysis,
                                           [rate](int index) { return index / rate; }, m_dXAxisMin, m_dXAxisMax,
                                           m_dYAxisMax, m_dYAxisMin);
    graph->Redraw();
}

void CPLiftContinuousGraph::FreeData(int mode)
{
    if (mode != kGraphPagePrint)
        m_marks.clear();
    CStaticGraph::FreeData(mode);
}
