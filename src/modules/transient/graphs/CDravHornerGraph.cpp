/*
 * Binds the semi-log graph to the analysis's m_Horner, so the analysis must not be null, and saves
 * the window limits in the analysis.
 */
#include "modules/transient/graphs/CDravHornerGraph.h"

#include "modules/transient/analysis/CDRAVTestAnalysis.h"

CDravHornerGraph::CDravHornerGraph(CDRAVTestAnalysis* analysis) : CDravSemiLogGraph(analysis, analysis->m_Horner) {}

void CDravHornerGraph::StoreWindow(double left, double right, double top, double bottom)
{
    m_pAnalysis->SetHornerWindowLeft(left);
    m_pAnalysis->SetHornerWindowRight(right);
    m_pAnalysis->SetHornerWindowTop(top);
    m_pAnalysis->SetHornerWindowBottom(bottom);
}
