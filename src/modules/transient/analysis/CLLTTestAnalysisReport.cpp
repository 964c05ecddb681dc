/*
 * Prints the test's single-page report. PrintPage puts out the header before the graph, because
 * GetGraphRect measures the graph's top from the print line as it stands when called.
 */
#include "modules/transient/analysis/CLLTTestAnalysis.h"

#include "app/graphs/CGraphPrintSource.h"
#include "modules/transient/graphs/CLLTAnalGraph.h"
#include "platform/gdi/CPrintInfo.h"

int CLLTTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    if (info)
        info->SetMaxPage(1);
    return 1;
}

void CLLTTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    ResetColumns();
    PrintPageHeader(dc, info);
    PrintGraphPage(dc);
}

CRect CLLTTestAnalysis::GetGraphRect() const
{
    SetPageLayout();
    const CRect body = GetPrintRect();
    // Y grows upward, so subtracting moves down: a print line at -2000 puts the graph's top at
    // -3440.
    return CRect{body.left + 2160, GetPrintLine() - 1440, body.right - 2160, body.bottom + 2880};
}

void CLLTTestAnalysis::PrintGraphPage(CDC* dc)
{
    const CRect rect = GetGraphRect();
    // The title across the page just above the graph.
    int y = rect.top - GetNormalLineStep();  // the step is negative: y grows upward
    PrintTitle(dc, y);
    CLLTAnalGraph graph(this);
    CGraphPrintSource source(graph);
    DrawGraph(dc, &source, rect);
}
