#include "platform/chart/QCGraphWnd.h"

#include "platform/chart/ChartColor.h"
#include "platform/chart/MinMaxReduce.h"
#include "platform/chart/QCDynData.h"
#include "platform/chart/QCPageWnd.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/TextUtil.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace {

std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::set<const QCGraphWnd*>& Registry()
{
    static std::set<const QCGraphWnd*> graphs;
    return graphs;
}

QPen MakePen(const QCLineAttributes& a)
{
    QPen pen(ChartColor(a.colour));
    pen.setWidthF(std::max(a.width, 0));
    pen.setCosmetic(true);
    switch (a.style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QFont MakeFont(const QCTextAttributes& a)
{
    QFont font(QString::fromStdString(a.face));
    font.setPointSizeF(std::max(a.size, 1));
    font.setBold(a.style & 1);
    font.setItalic(a.style & 2);
    font.setUnderline(a.style & 4);
    return font;
}

// Decimals that show the tick spacing exactly (up to 6).
int AutoDecimals(double tick)
{
    tick = std::fabs(tick);
    for (int d = 0; d < 6; ++d) {
        const double scaled = tick * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(scaled, 1.0))
            return d;
    }
    return 6;
}

// Major tick values over [lo, hi]; a fixed axis counts from its range's start, a scrolling
// one from multiples of the spacing so the labels move with the data.
std::vector<double> Ticks(double lo, double hi, double tick, bool scrolling)
{
    std::vector<double> ticks;
    if (!(hi > lo))
        return ticks;
    if (!(tick > 0.0) || (hi - lo) / tick > 200.0)
        tick = (hi - lo) / 10.0;
    const double start = scrolling ? std::ceil(lo / tick - 1e-9) * tick : lo;
    const double eps = (hi - lo) * 1e-9;
    for (int k = 0;; ++k) {
        const double v = start + k * tick;
        if (v > hi + eps || k > 400)
            break;
        ticks.push_back(std::fabs(v) < eps ? 0.0 : v);
    }
    return ticks;
}

} // namespace

QCGraphWnd::QCGraphWnd()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry().insert(this);
}

QCGraphWnd::~QCGraphWnd()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry().erase(this);
}

int QCGraphWnd::IsGraphValid(const QCGraphWnd* graph)
{
    if (!graph)
        return 0;
    std::lock_guard<std::mutex> guard(RegistryLock());
    return Registry().count(graph) && graph->IsWindow() ? 1 : 0;
}

BOOL QCGraphWnd::Create(QCPageWnd* page, double left, double top, double right, double bottom, int background)
{
    if (!page || !page->GetWidget() || IsWindow())
        return FALSE;
    m_page = page;
    m_fractions = QRectF(left, top, right - left, bottom - top);
    m_background = background;
    auto* widget = new QWidget(page->GetWidget());
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    Own(widget);
    page->AddGraph(std::unique_ptr<QCGraphWnd>(this));
    page->LayoutGraphs();
    widget->show();
    DrawGraph();
    Redraw();
    return TRUE;
}

void QCGraphWnd::SetTextAttributes(int colour, const std::string& face, int size, int style)
{
    m_text = {colour, face, size, style};
}

void QCGraphWnd::SetLineAttributes(int style, int width, int colour)
{
    m_line = {style, width, colour};
}

void QCGraphWnd::SetPlotArea(double left, double top, double right, double bottom, int background)
{
    m_plotArea = QRectF(left, top, right - left, bottom - top);
    m_plotBackground = background;
}

void QCGraphWnd::ScalePlotArea(double xmin, double ymin, double xmax, double ymax)
{
    m_xmin = xmin;
    m_ymin = ymin;
    m_xmax = xmax;
    m_ymax = ymax;
}

void QCGraphWnd::GetScale(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = m_xmin;
    ymin = m_ymin;
    xmax = m_xmax;
    ymax = m_ymax;
}

void QCGraphWnd::SetAxesIntercepts(double x, double y)
{
    m_xIntercept = x;
    m_yIntercept = y;
}

QCAxis* QCGraphWnd::AddAxis(std::unique_ptr<QCAxis> axis)
{
    m_axes.push_back(std::move(axis));
    return m_axes.back().get();
}

QCAxis* QCGraphWnd::LinearAxis(double tick, int tickOption, int direction)
{
    auto axis = std::make_unique<QCAxis>();
    axis->direction = direction == 0 ? 0 : 1;
    axis->tick = tick;
    axis->tickOption = tickOption;
    axis->position = axis->direction == 0 ? m_yIntercept : m_xIntercept;
    axis->line = m_line;
    return AddAxis(std::move(axis));
}

QCAxisLabels* QCGraphWnd::AddLabels(std::unique_ptr<QCAxisLabels> labels)
{
    m_labels.push_back(std::move(labels));
    return m_labels.back().get();
}

QCAxisLabels* QCGraphWnd::AxisLabels(QCAxis* axis, int, int, int decimals, int, const char*)
{
    if (!axis)
        return nullptr;
    auto labels = std::make_unique<QCAxisLabels>();
    labels->axis = axis;
    labels->decimals = decimals;
    labels->text = m_text;
    return AddLabels(std::move(labels));
}

void QCGraphWnd::AxisTitle(QCAxis* axis, int, const std::string& text)
{
    if (!axis)
        return;
    axis->title = text;
    axis->titleText = m_text;
}

void QCGraphWnd::Grid(QCAxis* axis, int)
{
    if (!axis)
        return;
    axis->grid = true;
    axis->gridLine = m_line;
}

void QCGraphWnd::SetAxisOption(QCAxis* axis, int option)
{
    if (axis)
        axis->option = option;
}

void QCGraphWnd::SetAxisOption(QCAxisLabels* labels, int option)
{
    if (labels)
        labels->option = option;
}

QCPlot* QCGraphWnd::AddPlot(std::unique_ptr<QCPlot> plot)
{
    m_plots.push_back(std::move(plot));
    return m_plots.back().get();
}

QCPlot* QCGraphWnd::PlotLine(QCStaticData* data, int colour, int width)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->data = data;
    plot->line = {m_line.style, width, colour};
    return AddPlot(std::move(plot));
}

QCPlot* QCGraphWnd::PlotMarkers(QCStaticData* data, int marker, int size, int colour, int lineColour, int connect)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->kind = QCPlot::Kind::Markers;
    plot->data = data;
    plot->marker = marker;
    plot->markerSize = std::max(size, 1);
    plot->markerColour = colour;
    plot->line = {m_line.style, m_line.width, lineColour};
    plot->connect = connect != 0;
    return AddPlot(std::move(plot));
}

QCPlot* QCGraphWnd::PlotPolyLine(QCStaticData* data, int style, int colour, int kind, int width)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->data = data;
    plot->line = {style, width, colour};
    if (kind > 0 && kind < 7) {
        plot->kind = QCPlot::Kind::Markers;
        plot->marker = kind;
        plot->markerColour = colour;
    }
    return AddPlot(std::move(plot));
}

void QCGraphWnd::RemovePlots(const QCStaticData* data)
{
    std::erase_if(m_plots, [data](const std::unique_ptr<QCPlot>& p) { return p->data == data; });
}

void QCGraphWnd::GetAxisRange(const QCAxis* axis, double& min, double& max) const
{
    if (axis && axis->direction == 0) {
        min = m_xmin;
        max = m_xmax;
    } else {
        min = m_ymin;
        max = m_ymax;
    }
}

void QCGraphWnd::Redraw()
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        Invalidate();
    else
        PostMessage(WM_PAINT);
}

LRESULT QCGraphWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        Invalidate();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool QCGraphWnd::OnPaint(QPainter& painter)
{
    if (QWidget* w = GetWidget())
        Render(painter, QRectF(w->rect()));
    return true;
}

void QCGraphWnd::VisibleXRange(double& xmin, double& xmax) const
{
    xmin = m_xmin;
    xmax = m_xmax;
    const bool scrolling = std::any_of(m_axes.begin(), m_axes.end(),
                                       [](const auto& a) { return a->scrolling && a->direction == 0; });
    if (!scrolling)
        return;
    double shift = 0.0;
    for (const auto& plot : m_plots) {
        if (plot->kind != QCPlot::Kind::RealTime || !plot->dyn)
            continue;
        const int64_t total = plot->dyn->GetTotal();
        if (total <= 0)
            continue;
        const double last = static_cast<double>(total - 1 - plot->origin) * plot->xStep;
        shift = std::max(shift, last - m_xmax);
    }
    xmin += shift;
    xmax += shift;
}

void QCGraphWnd::Render(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, ChartColor(m_background));
    const QRectF plot(area.left() + m_plotArea.left() * area.width(), area.top() + m_plotArea.top() * area.height(),
                      m_plotArea.width() * area.width(), m_plotArea.height() * area.height());
    p.fillRect(plot, ChartColor(m_plotBackground));
    double xmin = 0.0, xmax = 0.0;
    VisibleXRange(xmin, xmax);
    const double ymin = m_ymin, ymax = m_ymax;
    const auto X = [&](double v) { return plot.left() + (v - xmin) / (xmax - xmin) * plot.width(); };
    const auto Y = [&](double v) { return plot.bottom() - (v - ymin) / (ymax - ymin) * plot.height(); };
    const bool scaled = xmax > xmin && ymax > ymin;

    if (scaled) {
        for (const auto& axis : m_axes) {
            if (!axis->grid || !axis->option)
                continue;
            p.setPen(MakePen(axis->gridLine));
            if (axis->direction == 0) {
                for (double v : Ticks(xmin, xmax, axis->tick, axis->scrolling))
                    p.drawLine(QPointF(X(v), plot.top()), QPointF(X(v), plot.bottom()));
            } else {
                for (double v : Ticks(ymin, ymax, axis->tick, false))
                    p.drawLine(QPointF(plot.left(), Y(v)), QPointF(plot.right(), Y(v)));
            }
        }
        p.save();
        p.setClipRect(plot.adjusted(-1, -1, 1, 1));
        for (const auto& pl : m_plots)
            DrawPlot(p, *pl, plot, xmin, xmax);
        p.restore();
        for (const auto& axis : m_axes)
            DrawAxis(p, *axis, plot, xmin, xmax);
    }
    p.restore();
}

void QCGraphWnd::DrawPlot(QPainter& p, const QCPlot& plot, const QRectF& rect, double xmin, double xmax) const
{
    std::vector<double> xs, ys;
    const double* x = nullptr;
    const double* y = nullptr;
    int32_t n = 0;
    if (plot.kind == QCPlot::Kind::RealTime) {
        if (!plot.dyn)
            return;
        int64_t first = 0;
        plot.dyn->Snapshot(ys, first);
        xs.resize(ys.size());
        for (size_t i = 0; i < ys.size(); ++i)
            xs[i] = static_cast<double>(first + static_cast<int64_t>(i) - plot.origin) * plot.xStep;
        x = xs.data();
        y = ys.data();
        n = static_cast<int32_t>(ys.size());
    } else if (plot.data) {
        x = plot.data->GetX();
        y = plot.data->GetY();
        n = plot.data->GetCount();
    }
    if (n <= 0)
        return;
    const double ymin = m_ymin, ymax = m_ymax;
    const auto toPixel = [&](double wx, double wy) {
        return QPointF(rect.left() + (wx - xmin) / (xmax - xmin) * rect.width(),
                       rect.bottom() - (wy - ymin) / (ymax - ymin) * rect.height());
    };
    std::vector<QPointF> world;
    std::vector<QPointF> pixels;
    const int buckets = std::max(1, static_cast<int>(std::ceil(rect.width())));
    if (MinMaxReduce(x, y, n, xmin, xmax, buckets, world)) {
        pixels.reserve(world.size());
        for (const QPointF& w : world)
            pixels.push_back(toPixel(w.x(), w.y()));
    } else {
        pixels.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            pixels.push_back(toPixel(x[i], y[i]));
    }
    if (plot.kind != QCPlot::Kind::Markers || plot.connect) {
        p.setPen(MakePen(plot.line));
        p.drawPolyline(pixels.data(), static_cast<int>(pixels.size()));
    }
    if (plot.kind == QCPlot::Kind::Markers && plot.marker > 0) {
        const QColor c = ChartColor(plot.markerColour);
        p.setPen(QPen(c));
        p.setBrush(c);
        const double s = plot.markerSize;
        for (const QPointF& q : pixels) {
            const QRectF box(q.x() - s / 2, q.y() - s / 2, s, s);
            if (plot.marker == 2)
                p.drawEllipse(box);
            else if (plot.marker == 3) {
                p.drawLine(box.topLeft(), box.bottomRight());
                p.drawLine(box.bottomLeft(), box.topRight());
            } else
                p.drawRect(box);
        }
        p.setBrush(Qt::NoBrush);
    }
}

void QCGraphWnd::DrawAxis(QPainter& p, const QCAxis& axis, const QRectF& plot, double xmin, double xmax) const
{
    if (!axis.option)
        return;
    const double ymin = m_ymin, ymax = m_ymax;
    const bool isX = axis.direction == 0;
    const double lo = isX ? xmin : ymin;
    const double hi = isX ? xmax : ymax;
    // Where the axis crosses the other one, kept inside the plot area (a scrolling x range
    // carries the y axis along at its left edge).
    const double otherLo = isX ? ymin : xmin;
    const double otherHi = isX ? ymax : xmax;
    const double cross = std::clamp(axis.position, otherLo, otherHi);
    const double cx = plot.left() + (cross - xmin) / (xmax - xmin) * plot.width();
    const double cy = plot.bottom() - (cross - ymin) / (ymax - ymin) * plot.height();
    const auto along = [&](double v) {
        return isX ? QPointF(plot.left() + (v - lo) / (hi - lo) * plot.width(), cy)
                   : QPointF(cx, plot.bottom() - (v - lo) / (hi - lo) * plot.height());
    };
    p.setPen(MakePen(axis.line));
    p.drawLine(along(lo), along(hi));

    const std::vector<double> ticks = Ticks(lo, hi, axis.tick, axis.scrolling);
    const double len = 5.0;
    // Out of the plot area is down for x and left for y.
    double in = 0.0, out = 0.0;
    if (axis.tickOption == 0)
        out = len;
    else if (axis.tickOption == 1)
        in = len;
    else
        in = out = len;
    for (double v : ticks) {
        const QPointF q = along(v);
        if (isX)
            p.drawLine(QPointF(q.x(), q.y() - in), QPointF(q.x(), q.y() + out));
        else
            p.drawLine(QPointF(q.x() - out, q.y()), QPointF(q.x() + in, q.y()));
        if (axis.minorTicks > 0 && ticks.size() > 1) {
            const double step = ticks[1] - ticks[0];
            for (int m = 1; m <= axis.minorTicks; ++m) {
                const double mv = v + step * m / (axis.minorTicks + 1);
                if (mv > hi)
                    break;
                const QPointF mq = along(mv);
                if (isX)
                    p.drawLine(QPointF(mq.x(), mq.y()), QPointF(mq.x(), mq.y() + len / 2));
                else
                    p.drawLine(QPointF(mq.x() - len / 2, mq.y()), QPointF(mq.x(), mq.y()));
            }
        }
    }

    double labelExtent = 0.0; // how far the labels reach out from the axis
    for (const auto& labels : m_labels) {
        if (labels->axis != &axis || !labels->option)
            continue;
        const QFont font = MakeFont(labels->text);
        const QFontMetricsF fm(font, p.device());
        p.setFont(font);
        p.setPen(ChartColor(labels->text.colour));
        const int decimals = labels->decimals >= 0 ? labels->decimals
                                                   : AutoDecimals(ticks.size() > 1 ? ticks[1] - ticks[0] : axis.tick);
        for (double v : ticks) {
            double shown = v - labels->offset;
            if (std::fabs(shown) < 1e-12)
                shown = 0.0;
            const QString text = QString::fromStdString(text::Format("%.*f", decimals, shown));
            const QPointF q = along(v);
            const double w = fm.horizontalAdvance(text);
            if (isX) {
                p.drawText(QPointF(q.x() - w / 2, q.y() + out + 2 + fm.ascent()), text);
                labelExtent = std::max(labelExtent, out + 2 + fm.height());
            } else {
                p.drawText(QPointF(q.x() - out - 3 - w, q.y() + fm.ascent() / 2 - 1), text);
                labelExtent = std::max(labelExtent, out + 3 + w);
            }
        }
    }

    if (!axis.title.empty()) {
        const QFont font = MakeFont(axis.titleText);
        const QFontMetricsF fm(font, p.device());
        const QString text = QString::fromStdString(axis.title);
        p.setFont(font);
        p.setPen(ChartColor(axis.titleText.colour));
        const double w = fm.horizontalAdvance(text);
        if (isX) {
            p.drawText(QPointF(plot.center().x() - w / 2, cy + std::max(labelExtent, out) + 2 + fm.ascent()), text);
        } else {
            p.save();
            p.translate(cx - std::max(labelExtent, out) - 4 - fm.descent(), plot.center().y() + w / 2);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), text);
            p.restore();
        }
    }
}

QImage QCGraphWnd::RenderImage(int width, int height) const
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Render(painter, QRectF(0, 0, image.width(), image.height()));
    return image;
}

BOOL QCGraphWnd::CopyToClipboard() const
{
    const QWidget* w = GetWidget();
    if (!w)
        return FALSE;
    QGuiApplication::clipboard()->setImage(RenderImage(w->width(), w->height()));
    return TRUE;
}
