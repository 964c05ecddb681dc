/*
 * Ties a page window to the graph that owns it: the page builds the chart window in its own mode,
 * passes copy commands on to that chart, and on destruction has the owner free the mode's data
 * before the chart windows go.
 */
#include "app/graphs/CExQCPage.h"

#include "app/graphs/CBaseGraph.h"
#include "app/graphs/CExQCGraph.h"

CExQCPage::CExQCPage(CBaseGraph* owner) : m_pOwner(owner) {}

CExQCPage::~CExQCPage()
{
    if (m_pOwner) {
        m_pOwner->FreeData(m_nMode);
        // Cleared only while the owner still points here, so the end of a replaced page leaves its
        // successor registered.
        if (m_nMode == 1 && m_pOwner->m_pChartPage == this)
            m_pOwner->m_pChartPage = nullptr;
        if (m_nMode == 5 && m_pOwner->m_pPrintPage == this)
            m_pOwner->m_pPrintPage = nullptr;
    }
    DestroyGraphs();
}

CExQCGraph* CExQCPage::GetChartGraph() const
{
    return dynamic_cast<CExQCGraph*>(GetGraph(0));
}

void CExQCPage::CreateGraph()
{
    auto* graph = new CExQCGraph(m_pOwner, m_nMode);
    // The page does not keep the pointer: GetChartGraph finds the chart again as graph 0.
    if (!graph->Create(this, 0.0, 0.0, 1.0, 1.0, 15))
        delete graph;
}

void CExQCPage::OnCopyGraphical()
{
    if (CExQCGraph* graph = GetChartGraph())
        graph->CopyToClipboard();
}

void CExQCPage::OnCopyData()
{
    if (CExQCGraph* graph = GetChartGraph())
        graph->CopyData();
}

BOOL CExQCPage::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ID_GRAPH_COPY_GRAPHICAL:
        OnCopyGraphical();
        return TRUE;
    case ID_GRAPH_COPY_DATA:
        OnCopyData();
        return TRUE;
    default:
        return FALSE;
    }
}
