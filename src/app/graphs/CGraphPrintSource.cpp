#include "app/graphs/CGraphPrintSource.h"

#include "app/graphs/CBaseGraph.h"

void CGraphPrintSource::OpenPrintPage()
{
    // A page that cannot be made leaves no print page: the copy is then empty.
    (void)m_graph.OpenPrintPage();
}

CEnhMetaFile CGraphPrintSource::CopyPrintPage()
{
    return m_graph.CopyPrintPage();
}

void CGraphPrintSource::ClosePrintPage()
{
    m_graph.ClosePrintPage();
}
