#include "platform/chart/QCPage.h"

#include "platform/chart/ChartColor.h"
#include "platform/chart/QCGraphWnd.h"

#include <QPainter>

#include <atomic>

namespace {

int32_t NextHandle()
{
    static std::atomic<int32_t> next{1};
    return next++;
}

} // namespace

QCPage::QCPage() : m_handle(NextHandle()) {}

QCPage::~QCPage()
{
    DestroyGraphs();
}

void QCPage::DestroyGraphs()
{
    // Last made first, as windows inside windows are destroyed.
    while (!m_graphs.empty())
        m_graphs.pop_back();
}

void QCPage::AddGraph(std::unique_ptr<QCGraphWnd> graph)
{
    if (graph)
        m_graphs.push_back(std::move(graph));
}

QCGraphWnd* QCPage::GetGraph(size_t index) const
{
    return index < m_graphs.size() ? m_graphs[index].get() : nullptr;
}

void QCPage::SetPageColors(int background, int border)
{
    m_background = background;
    m_border = border;
}

void QCPage::RenderPage(QPainter& painter, const QRectF& area) const
{
    painter.fillRect(area, ChartColor(m_background));
    for (const auto& graph : m_graphs) {
        const QRectF f = graph->GetPageFractions();
        graph->Render(painter, QRectF(area.left() + f.left() * area.width(), area.top() + f.top() * area.height(),
                                      f.width() * area.width(), f.height() * area.height()));
    }
    painter.save();
    painter.setPen(ChartColor(m_border));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}
