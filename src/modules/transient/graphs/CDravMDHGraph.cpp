/*
 * Plots the semi-log graph from the analysis' m_MDH results and hands a dragged window back
 * through the four MDH setters.
 */
#include "modules/transient/graphs/CDravMDHGraph.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"

// The analysis is dereferenced here, so it must not be null.
CDravMDHGraph::CDravMDHGraph(CDRAVTestAnalysis* analysis) : CDravSemiLogGraph(analysis, analysis->m_MDH) {}

void CDravMDHGraph::StoreWindow(double left, double right, double top, double bottom)
{
    m_pAnalysis->SetMDHWindowLeft(left);
    m_pAnalysis->SetMDHWindowRight(right);
    m_pAnalysis->SetMDHWindowTop(top);
    m_pAnalysis->SetMDHWindowBottom(bottom);
}
