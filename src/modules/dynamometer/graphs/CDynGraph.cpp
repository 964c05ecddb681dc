#include "modules/dynamometer/graphs/CDynGraph.h"

CDynGraph::CDynGraph(CDynTestAnalysis* analysis, double left, double top, double right, double bottom, int background)
    : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(left, top, right, bottom, background);
}

CDynGraph::~CDynGraph()
{
    // The chart lets go of the sets before they are freed.
    ClosePrintPage();
    Detach();
    m_sets.Free(*this, kGraphPageVisible);
    m_sets.Free(*this, kGraphPagePrint);
}

void CDynGraph::FreeData(int mode) { m_sets.Free(*this, mode); }
