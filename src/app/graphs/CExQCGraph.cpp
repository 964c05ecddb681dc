/*
 * Connects the kit's graph window to its owner graph, which does the building and the event
 * handling. Drawing, mouse and drag hooks forward to the owner, and do nothing when there is none.
 * The AddPlot methods list data sets with the owner, and CopyData later walks that list to make
 * the clipboard text.
 */
#include "app/graphs/CExQCGraph.h"

#include "app/graphs/CBaseGraph.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/TextUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

CExQCGraph::CExQCGraph(CBaseGraph* owner, int mode) : m_pOwner(owner)
{
    SetPrintMode(mode == kChartOutputPrint);
    if (owner)
        SetPrintTextSize(owner->GetTextAttributes().printSize);
}

void CExQCGraph::DrawGraph()
{
    if (!m_pOwner)
        return;
    // The plot area is set first so that BuildGraph adds its plots to a chart whose area is
    // already in place.
    m_pOwner->SetPlotArea(this);
    m_pOwner->BuildGraph(this);
}

QCPlot* CExQCGraph::AddPlotA(QCStaticData* data, int colour, int width, int registerSet)
{
    QCPlot* plot = PlotLine(data, colour, width);
    // A data set is listed for copying only if the kit made the plot and registerSet is exactly 1.
    // The other AddPlot methods follow the same rule.
    if (plot && registerSet == 1 && m_pOwner)
        m_pOwner->AddDataSet(data);
    return plot;
}

QCPlot* CExQCGraph::AddPlotB(QCStaticData* data, int marker, int size, int colour, int lineColour, int connect,
                             int registerSet)
{
    QCPlot* plot = PlotMarkers(data, marker, size, colour, lineColour, connect);
    if (plot && registerSet == 1 && m_pOwner)
        m_pOwner->AddDataSet(data);
    return plot;
}

QCPlot* CExQCGraph::AddPlotC(QCStaticData* data, int style, int colour, int kind, int width, int registerSet)
{
    QCPlot* plot = PlotPolyLine(data, style, colour, kind, width);
    if (plot && registerSet == 1 && m_pOwner)
        m_pOwner->AddDataSet(data);
    return plot;
}

QCPlot* CExQCGraph::AddPlotD(QCStaticData* data, int colour, int width, int registerSet)
{
    QCPlot* plot = PlotSticks(data, colour, width);
    if (plot && registerSet == 1 && m_pOwner)
        m_pOwner->AddDataSet(data);
    return plot;
}

std::string CExQCGraph::FormatCopyData(const std::vector<const QCStaticData*>& sets)
{
    std::vector<const QCStaticData*> ordered;
    for (const QCStaticData* s : sets) {
        if (s && s->GetX() && s->GetY())
            ordered.push_back(s);
    }
    // Longest sets go first, so the sets that still have a point in a given row form an unbroken
    // run from the left and the column count can stop at the first short one. The stable sort
    // keeps sets of equal length in the order they were given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QCStaticData* a, const QCStaticData* b) { return a->GetCount() > b->GetCount(); });
    std::string text;
    const int32_t rows = ordered.empty() ? 0 : ordered.front()->GetCount();
    for (int32_t s = 0; s < rows; ++s) {
        size_t columns = 0;
        while (columns < ordered.size() && ordered[columns]->GetCount() > s)
            ++columns;
        for (size_t c = 0; c < columns; ++c) {
            const QCStaticData* set = ordered[c];
            text += text::Format("%f\t", set->GetX()[s]);
            // Sets of 2 and 1 points give a first row of x, tab, y, two tabs, x, tab, y, CR LF,
            // then a last row of x, tab, y and a bare LF.
            if (c + 1 < columns)
                text += text::Format("%f\t\t", set->GetY()[s]);
            else if (s + 1 < rows)
                text += text::Format("%f\r\n", set->GetY()[s]);
            else
                text += text::Format("%f\n", set->GetY()[s]);
        }
    }
    return text;
}

void CExQCGraph::CopyData()
{
    if (!m_pOwner)
        return;
    std::vector<const QCStaticData*> sets;
    size_t position = 0;
    while (const QCStaticData* s = m_pOwner->GetNextDataSet(position))
        sets.push_back(s);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clipboard->clear();
    const std::string text = FormatCopyData(sets);
    // The text travels as plain single-byte text, as the other programs read it.
    auto* mime = new QMimeData;
    mime->setData("text/plain", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The clipboard takes ownership of the mime object, so it must not be deleted here.
    clipboard->setMimeData(mime);
    QApplication::restoreOverrideCursor();
}

bool CExQCGraph::OnGraphMouse(UINT message, WPARAM wParam, CPoint point)
{
    if (!m_pOwner)
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
        // The point is stored before the owner is called because its left-button handler gets no
        // coordinates and can read them through GetLastLButtonDown.
        m_ptLButtonDown = point;
        return m_pOwner->OnGraphLButtonDown() != 0;
    case WM_RBUTTONDOWN:
        m_ptRButtonDown = point;
        return m_pOwner->OnGraphRButtonDown(static_cast<UINT>(wParam), point.x, point.y) != 0;
    case WM_LBUTTONUP:
        return m_pOwner->OnGraphLButtonUp() != 0;
    case WM_RBUTTONUP:
        return m_pOwner->OnGraphRButtonUp() != 0;
    case WM_LBUTTONDBLCLK:
        return m_pOwner->OnGraphLButtonDblClk() != 0;
    default:
        return false;
    }
}

void CExQCGraph::OnObjectDragged(QCObject* object, bool finished)
{
    if (m_pOwner)
        m_pOwner->OnGraphDrag(object, finished ? 1 : 0);
}
