/*
 * Reshapes a graph's print page to the proportions of its report rectangle before the graph is
 * drawn. Draw builds a short-lived source for one graph, and OpenPrintPage does the resizing.
 */
#include "modules/dynamometer/analysis/CReportGraphSource.h"

#include "app/graphs/CBaseGraph.h"
#include "app/graphs/CExQCPage.h"
#include "model/analysis/CTestAnalysis.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

CReportGraphSource::CReportGraphSource(CBaseGraph& graph, const CRect& rect)
    : CGraphPrintSource(graph), m_graph(graph), m_nWidth(std::abs(rect.right - rect.left)),
      m_nHeight(std::abs(rect.top - rect.bottom))
{
}

void CReportGraphSource::OpenPrintPage()
{
    // The base class goes first, since the page resized here is fetched only afterwards.
    CGraphPrintSource::OpenPrintPage();
    CExQCPage* page = m_graph.GetPrintPage();
    QWidget* widget = page ? page->GetWidget() : nullptr;
    if (!widget || m_nWidth <= 0 || m_nHeight <= 0 || widget->width() <= 0)
        return;
    // The page keeps its area and takes the rectangle's shape.
    const double area = double(widget->width()) * widget->height();
    // A 1000 by 800 page for a rectangle twice as wide as high becomes about 1265 by 632.
    const double aspect = double(m_nWidth) / m_nHeight;
    widget->resize(std::max(1, static_cast<int>(std::lround(std::sqrt(area * aspect)))),
                   std::max(1, static_cast<int>(std::lround(std::sqrt(area / aspect)))));
}

void CReportGraphSource::Draw(CDC* dc, CBaseGraph& graph, const CRect& rect)
{
    CReportGraphSource source(graph, rect);
    CTestAnalysis::DrawGraph(dc, &source, rect);
}
