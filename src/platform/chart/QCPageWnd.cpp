#include "platform/chart/QCPageWnd.h"

#include "platform/chart/QCGraphWnd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <functional>

namespace {

// The page's widget places its graph windows whenever its size changes.
class PageWidget : public QWidget {
public:
    PageWidget(QWidget* parent, std::function<void()> onResize) : QWidget(parent), m_onResize(std::move(onResize)) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (m_onResize)
            m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

QCPageWnd::~QCPageWnd()
{
    DestroyGraphs();
}

BOOL QCPageWnd::Create(CWnd* parent, const CRect& rect, int background, int border)
{
    if (IsWindow())
        return FALSE;
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    auto* widget = new PageWidget(parentWidget, [this] { LayoutGraphs(); });
    Own(widget);
    SetPageColors(background, border);
    if (rect.Width() > 0 && rect.Height() > 0)
        widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    else if (parentWidget)
        widget->setGeometry(parentWidget->rect());
    else
        widget->resize(640, 480);
    if (parentWidget)
        widget->show();
    CreateGraph();
    return TRUE;
}

void QCPageWnd::LayoutGraphs()
{
    const QWidget* page = GetWidget();
    if (!page)
        return;
    const QSizeF size = page->size();
    for (const auto& graph : GetGraphs()) {
        QWidget* w = graph->GetWidget();
        if (!w)
            continue;
        const QRectF f = graph->GetPageFractions();
        w->setGeometry(QRectF(f.left() * size.width(), f.top() * size.height(), f.width() * size.width(),
                              f.height() * size.height())
                           .toRect());
    }
}

QImage QCPageWnd::RenderImage(int width, int height) const
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, QRectF(0, 0, image.width(), image.height()));
    return image;
}

BOOL QCPageWnd::CopyToClipboard() const
{
    const QWidget* w = GetWidget();
    if (!w)
        return FALSE;
    QGuiApplication::clipboard()->setImage(RenderImage(w->width(), w->height()));
    return TRUE;
}

LRESULT QCPageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        delete this;
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool QCPageWnd::OnPaint(QPainter& painter)
{
    if (const QWidget* w = GetWidget())
        painter.fillRect(w->rect(), Qt::white);
    return true;
}
