#pragma once
// A graph as a page source of the dynamometer module's printed reports. A graph's print copy is
// laid out on a page the size of the screen and then stretched into its rectangle of the
// report; stretched into another shape, its texts no longer stand where the layout gave them
// room (legends run into each other, titles into the bars over the plot, labels past the
// edges). This source lays the copy out on a page of the screen page's area in the shape of
// the rectangle, so printing it only scales it.
#include "app/graphs/CGraphPrintSource.h"

#include "platform/gdi/CDC.h"

class CBaseGraph;

class CReportGraphSource : public CGraphPrintSource {
public:
    // rect: where the report prints the graph (twips).
    CReportGraphSource(CBaseGraph& graph, const CRect& rect);

    void OpenPrintPage() override;

    // Draws the graph's print copy into the rectangle of the page, framed.
    static void Draw(CDC* dc, CBaseGraph& graph, const CRect& rect);

private:
    CBaseGraph& m_graph;
    int m_nWidth = 0;   // the rectangle's, twips
    int m_nHeight = 0;
};
