// The printed page of a counterbalance-effect test: its load record with the cursor.
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"

#include "modules/dynamometer/graphs/record/CCBEMethod1Graph.h"
#include "modules/dynamometer/analysis/CReportGraphSource.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

// The calculation is forced before anything is drawn, so the page works from fresh values. Its
// result is ignored, so a test that cannot be calculated still gets its page.
void CCBETestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    PrintPageHeader(dc, info);
    (void)Calculate(1);
    ResetColumns();
    SetLayout(0);
    PrintGraphPage(dc, info);
}

void CCBETestAnalysis::PrintGraphPage(CDC* dc, CPrintInfo* /*info*/)
{
    DrawPrintFrame(dc);
    const CRect box = GetPrintRect();
    int y = box.top - 45;
    PrintTitle(dc, y);
    // Height is top minus bottom because y grows upward here, so moving down the page subtracts.
    // With w = 1000, gw is 750 and the left margin (1000 - 750) / 2 = 125.
    const int w = box.right - box.left, h = box.top - box.bottom;
    const int gw = static_cast<int>(0.75 * w), gh = static_cast<int>(0.75 * h);
    const CRect graphRect{box.left + (w - gw) / 2, box.top - (h - gh) / 2, box.left + (w - gw) / 2 + gw,
                          box.top - (h - gh) / 2 - gh};
    CCBEMethod1Graph graph(this);
    CReportGraphSource::Draw(dc, graph, graphRect);
}
