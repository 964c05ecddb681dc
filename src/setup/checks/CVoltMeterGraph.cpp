/*
 * Shows a single reading as the needle of a dial. SetMeter's range is used when BuildGraph draws
 * the dial, so it has to be set beforehand; SetValue then moves the needle and GetValue reads the
 * newest value back from the data set.
 */
#include "setup/checks/CVoltMeterGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCDynData.h"

#include <vector>

namespace {
// The needle's data set keeps the last few values handed to it.
constexpr int32_t kNeedleValues = 5;
} // namespace

CVoltMeterGraph::CVoltMeterGraph()
{
    SetPlotAreaFractions(0.0, 0.0, 1.0, 1.0, 15);
}

CVoltMeterGraph::~CVoltMeterGraph()
{
    // The chart is closed and detached before the data set it draws from is freed.
    ClosePrintPage();
    Detach();
    m_pDyn.reset();
}

void CVoltMeterGraph::FreeData(int)
{
    // The chart that drew the data set is going with its page.
    m_pDyn.reset();
    m_bBuilt = 0;
}

void CVoltMeterGraph::BuildGraph(CExQCGraph* graph)
{
    if (!graph)
        return;
    m_pDyn = std::make_unique<QCDynData>(kNeedleValues);
    graph->SetTextAttributes(0, "Arial", 10, 0);
    graph->SetLineAttributes(0, 1, 0);
    graph->DialMeter(m_pDyn.get(), m_dMin, m_dMax, m_dStep, m_nDrawFlag, 0.5, 0.5, 0.7, 200, 450, 4, 0.15);
    m_bBuilt = 1;
}

int CVoltMeterGraph::SetValue(double value)
{
    CExQCGraph* graph = GetChart();
    if (!graph || !m_pDyn)
        return 0;
    // Fills the whole data set with the one reading: after 12.4 it holds five times 12.4 and
    // nothing of the previous value.
    const double values[kNeedleValues] = {value, value, value, value, value};
    graph->Append(m_pDyn.get(), values, kNeedleValues);
    return 1;
}

double CVoltMeterGraph::GetValue() const
{
    if (!m_pDyn)
        return m_dMin;
    std::vector<double> values;
    int64_t first = 0;
    m_pDyn->Snapshot(values, first);
    return values.empty() ? m_dMin : values.back();
}
