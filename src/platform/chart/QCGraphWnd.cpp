#include "platform/chart/QCGraphWnd.h"

#include "platform/chart/ChartColor.h"
#include "platform/chart/MinMaxReduce.h"
#include "platform/chart/QCDynData.h"
#include "platform/chart/QCPageWnd.h"
#include "platform/chart/QCStaticData.h"
#include "platform/chart/QCTicks.h"
#include "platform/gdi/CDC.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

// What one drawing pass works with: the painter, the window and plot rectangles in device
// units, the device's resolution and the size of one screen pixel on it.
struct QCGraphWnd::Context {
    QPainter& p;
    QRectF area;
    QRectF plot;
    double dpi = 96.0;
    double unit = 1.0;
    bool print = false;
    bool record = false; // keep where texts were drawn (a picture of the window itself)
    bool boxes = false;  // keep where texts went (any picture; a printed print copy)
    std::vector<QRectF> placed; // the texts and bars drawn so far, for texts that give way
};

namespace {

constexpr double kTickLength = 5.0;

// A print copy draws coloured pens black; greys (light grid lines) stay as they are. The
// pen's pattern stays in every output mode: on paper it is what tells two black curves apart.
QColor PenColour(int colour, bool print)
{
    const QColor c = ChartColor(colour);
    if (print && !(c.red() == c.green() && c.green() == c.blue()))
        return Qt::black;
    return c;
}

QPen MakePen(const QCLineAttributes& a, double unit, bool print)
{
    QPen pen(PenColour(a.colour, print && !a.keepInPrint));
    pen.setWidthF(a.width <= 0 ? std::max(0.75 * unit, 1.0) : a.width * unit);
    pen.setCapStyle(Qt::FlatCap);
    switch (a.style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

struct TextStyle {
    QFont font;
    QColor colour;
};

TextStyle MakeText(const QCTextAttributes& a, double dpi, bool print, int printSize)
{
    const bool report = print;
    const int points = report && printSize > 0 ? printSize : std::max(a.size, 1);
    QFont font(QString::fromStdString(report ? std::string("Arial") : a.face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
    font.setBold(report || (a.style & 1));
    font.setItalic(!report && (a.style & 2));
    font.setUnderline(!report && (a.style & 4));
    return {font, report ? QColor(Qt::black) : ChartColor(a.colour)};
}

// Where a text starts against its anchor by an alignment code (0 left, 2 right, 6 centre; 0
// top, 8 bottom, 24 baseline), before rotation.
QPointF TextOffset(const QFontMetricsF& fm, double width, int placement)
{
    double dx = 0.0;
    if ((placement & 6) == 6)
        dx = -width / 2;
    else if (placement & 2)
        dx = -width;
    double dy = fm.ascent(); // top
    if ((placement & 24) == 24)
        dy = 0.0;
    else if (placement & 8)
        dy = -fm.descent();
    return {dx, dy};
}

// The device rectangle an unrotated text covers at the anchor.
QRectF TextBox(const TextStyle& style, const QString& text, QPointF anchor, int placement)
{
    const QFontMetricsF fm(style.font);
    const double w = fm.horizontalAdvance(text);
    const QPointF d = TextOffset(fm, w, placement);
    return QRectF(anchor.x() + d.x(), anchor.y() + d.y() - fm.ascent(), w, fm.ascent() + fm.descent());
}

// Draws a text by an alignment code at the anchor, rotated counter-clockwise by tenths of a
// degree; returns the device rectangle it covers.
QRectF DrawAnchored(QPainter& p, const TextStyle& style, const QString& text, QPointF anchor, int placement,
                    int rotation)
{
    const QFontMetricsF fm(style.font);
    const double w = fm.horizontalAdvance(text);
    const QPointF d = TextOffset(fm, w, placement);
    p.save();
    p.translate(anchor);
    if (rotation)
        p.rotate(-rotation / 10.0);
    p.setFont(style.font);
    p.setPen(style.colour);
    p.drawText(d, text);
    const QRectF box = p.transform().mapRect(QRectF(d.x(), d.y() - fm.ascent(), w, fm.ascent() + fm.descent()));
    p.restore();
    return box;
}

void DrawMarker(QPainter& p, QPointF c, int kind, double size, const QColor& colour, bool filled, double unit)
{
    if (kind <= 0 || kind > 6)
        return;
    const double s = size;
    const QRectF box(c.x() - s / 2, c.y() - s / 2, s, s);
    QPen pen(colour);
    pen.setWidthF(std::max(unit, 1.0));
    p.setPen(pen);
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    switch (kind) {
    case 2: p.drawEllipse(box); break;
    case 3:
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.topRight());
        break;
    case 4: {
        const QPointF tri[3] = {{c.x(), box.top()}, box.bottomRight(), box.bottomLeft()};
        p.drawPolygon(tri, 3);
        break;
    }
    case 5: {
        const QPointF dia[4] = {{c.x(), box.top()}, {box.right(), c.y()}, {c.x(), box.bottom()}, {box.left(), c.y()}};
        p.drawPolygon(dia, 4);
        break;
    }
    case 6:
        p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        break;
    default: p.drawRect(box); break;
    }
    p.setBrush(Qt::NoBrush);
}

QPointF Map(const QCScale& s, const QRectF& plot, double x, double y)
{
    return {plot.left() + s.XFraction(x) * plot.width(), plot.bottom() - s.YFraction(y) * plot.height()};
}

bool Finite(QPointF q)
{
    return std::isfinite(q.x()) && std::isfinite(q.y());
}

double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

} // namespace

QCGraphWnd::QCGraphWnd() : m_life(std::make_shared<int>(0))
{
    m_scales.push_back(std::make_unique<QCScale>());
    m_scale = m_scales.back().get();
}

QCGraphWnd::~QCGraphWnd() = default;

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
    m_drawnPlot = QRectF();
    m_plotBackground = background;
}

void QCGraphWnd::ScalePlotArea(double xmin, double ymin, double xmax, double ymax)
{
    ScalePlotArea(xmin, ymin, xmax, ymax, m_scale->xType, m_scale->yType);
}

void QCGraphWnd::ScalePlotArea(double xmin, double ymin, double xmax, double ymax, QCScaleType xType,
                               QCScaleType yType)
{
    if (m_scaleUsed) {
        m_scales.push_back(std::make_unique<QCScale>());
        m_scale = m_scales.back().get();
        m_scaleUsed = false;
    }
    *m_scale = {xmin, xmax, ymin, ymax, xType, yType};
}

void QCGraphWnd::SetScaleTypes(QCScaleType xType, QCScaleType yType)
{
    m_scale->xType = xType;
    m_scale->yType = yType;
}

QCScale* QCGraphWnd::UseScale()
{
    m_scaleUsed = true;
    return m_scale;
}

void QCGraphWnd::GetScale(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = m_scale->xmin;
    ymin = m_scale->ymin;
    xmax = m_scale->xmax;
    ymax = m_scale->ymax;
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
    axis->scale = UseScale();
    axis->tick = tick;
    axis->tickOption = tickOption;
    axis->position = axis->direction == 0 ? m_yIntercept : m_xIntercept;
    axis->line = m_line;
    return AddAxis(std::move(axis));
}

QCAxis* QCGraphWnd::LogAxis(int tickOption, int direction)
{
    if (direction == 0)
        m_scale->xType = QCScaleType::Log;
    else
        m_scale->yType = QCScaleType::Log;
    return LinearAxis(0.0, tickOption, direction);
}

QCAxisLabels* QCGraphWnd::AddLabels(std::unique_ptr<QCAxisLabels> labels)
{
    m_labels.push_back(std::move(labels));
    return m_labels.back().get();
}

QCAxisLabels* QCGraphWnd::AxisLabels(QCAxis* axis, int direction, int, int decimals, int, const char*)
{
    if (!axis)
        return nullptr;
    auto labels = std::make_unique<QCAxisLabels>();
    labels->axis = axis;
    labels->decimals = decimals;
    labels->text = m_text;
    if (direction == 2)
        axis->side = 2;
    return AddLabels(std::move(labels));
}

void QCGraphWnd::SetLabelFormat(QCAxisLabels* labels, QCLabelFormat format, double clockBase)
{
    if (!labels)
        return;
    labels->format = format;
    labels->clockBase = clockBase;
}

void QCGraphWnd::SetLogLabels(QCAxisLabels* labels, QCLogLabels mode)
{
    if (labels)
        labels->logLabels = mode;
}

void QCGraphWnd::SetMinorTicks(QCAxis* axis, int count)
{
    if (axis)
        axis->minorTicks = std::clamp(count, 0, 20);
}

void QCGraphWnd::AxisTitle(QCAxis* axis, int direction, const std::string& text)
{
    if (!axis)
        return;
    axis->title = text;
    axis->titleText = m_text;
    if (direction == 2)
        axis->side = 2;
}

void QCGraphWnd::GraphTitle(const std::string& text)
{
    m_title = text;
    m_titleText = m_text;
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
    plot->scale = UseScale();
    m_plots.push_back(std::move(plot));
    return m_plots.back().get();
}

QCPlot* QCGraphWnd::PlotLine(QCStaticData* data, int colour, int width)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->data = data;
    plot->line = {m_line.style, width, colour, m_line.keepInPrint};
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
    plot->line = {m_line.style, m_line.width, lineColour, m_line.keepInPrint};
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

QCPlot* QCGraphWnd::PlotSticks(QCStaticData* data, int colour, int width)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->kind = QCPlot::Kind::Sticks;
    plot->data = data;
    plot->line = {m_line.style, width, colour, m_line.keepInPrint};
    return AddPlot(std::move(plot));
}

void QCGraphWnd::ShowPlot(QCPlot* plot, int show)
{
    if (plot)
        plot->visible = show != 0;
}

void QCGraphWnd::RemovePlots(const QCStaticData* data)
{
    std::erase_if(m_plots, [data](const std::unique_ptr<QCPlot>& p) { return p->data == data; });
}

QCObject* QCGraphWnd::AddObject(std::unique_ptr<QCObject> object, const QCAxis* xAxis, const QCAxis* yAxis)
{
    if (object->kind != QCObject::Kind::PageText) {
        const QCAxis* named = yAxis ? yAxis : xAxis;
        object->scale = named && named->scale ? named->scale : UseScale();
    }
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

QCObject* QCGraphWnd::AddLine(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2, double y2)
{
    auto o = std::make_unique<QCObject>();
    o->kind = QCObject::Kind::Line;
    o->x1 = x1;
    o->y1 = y1;
    o->x2 = x2;
    o->y2 = y2;
    o->line = m_line;
    return AddObject(std::move(o), xAxis, yAxis);
}

QCObject* QCGraphWnd::AddRectangle(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2,
                                   double y2)
{
    QCObject* o = AddLine(xAxis, yAxis, x1, y1, x2, y2);
    o->kind = QCObject::Kind::Rectangle;
    return o;
}

QCObject* QCGraphWnd::AddBand(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2, double y2,
                              int colour)
{
    QCObject* o = AddRectangle(xAxis, yAxis, x1, y1, x2, y2);
    o->filled = true;
    o->fillColour = colour;
    return o;
}

QCObject* QCGraphWnd::AddText(const QCAxis* xAxis, const QCAxis* yAxis, const std::string& text, double x, double y,
                              int placement, int rotation)
{
    auto o = std::make_unique<QCObject>();
    o->kind = QCObject::Kind::Text;
    o->x1 = o->x2 = x;
    o->y1 = o->y2 = y;
    o->text = text;
    o->font = m_text;
    o->placement = placement;
    o->rotation = rotation;
    return AddObject(std::move(o), xAxis, yAxis);
}

QCObject* QCGraphWnd::AddMarker(const QCAxis* xAxis, const QCAxis* yAxis, double x, double y, int kind, int size,
                                int colour)
{
    auto o = std::make_unique<QCObject>();
    o->kind = QCObject::Kind::Marker;
    o->x1 = o->x2 = x;
    o->y1 = o->y2 = y;
    o->marker = kind;
    o->markerSize = std::max(size, 1);
    o->line = {0, 1, colour};
    return AddObject(std::move(o), xAxis, yAxis);
}

QCObject* QCGraphWnd::AddPageText(const std::string& text, double x, double y, int placement, int frame)
{
    auto o = std::make_unique<QCObject>();
    o->kind = QCObject::Kind::PageText;
    o->x1 = o->x2 = x;
    o->y1 = o->y2 = y;
    o->text = text;
    o->font = m_text;
    o->placement = placement;
    o->pageFrame = frame == 1 ? 1 : 0;
    return AddObject(std::move(o), nullptr, nullptr);
}

void QCGraphWnd::MoveObject(QCObject* object, double x1, double y1, double x2, double y2)
{
    if (!object)
        return;
    object->x1 = x1;
    object->y1 = y1;
    object->x2 = x2;
    object->y2 = y2;
}

void QCGraphWnd::MoveObject(QCObject* object, double x, double y)
{
    if (!object)
        return;
    // A point object moves to the point; a line or rectangle moves its first corner there
    // and keeps its extent.
    const double dx = object->x2 - object->x1, dy = object->y2 - object->y1;
    MoveObject(object, x, y, x + dx, y + dy);
}

void QCGraphWnd::SetObjectText(QCObject* object, const std::string& text)
{
    if (object)
        object->text = text;
}

void QCGraphWnd::ShowObject(QCObject* object, int show)
{
    if (object)
        object->visible = show != 0;
}

void QCGraphWnd::SetObjectColour(QCObject* object, int colour)
{
    if (!object)
        return;
    if (object->filled)
        object->fillColour = colour;
    else if (object->kind == QCObject::Kind::Text || object->kind == QCObject::Kind::PageText)
        object->font.colour = colour;
    else
        object->line.colour = colour;
}

void QCGraphWnd::RemoveObject(const QCObject* object)
{
    if (m_drag == object)
        m_drag = nullptr;
    std::erase_if(m_objects, [object](const std::unique_ptr<QCObject>& o) { return o.get() == object; });
}

QCDialMeter* QCGraphWnd::DialMeter(QCDynData* data, double min, double max, double step, int flag, double cx,
                                   double cy, double radius, int startAngle, int endAngle, int minorTicks, double hub)
{
    auto dial = std::make_unique<QCDialMeter>();
    dial->data = data;
    dial->min = min;
    dial->max = max > min ? max : min + 1.0;
    dial->step = step > 0.0 ? step : QCTicks::NiceStep(dial->min, dial->max, 8);
    dial->flag = flag;
    dial->cx = cx;
    dial->cy = cy;
    dial->radius = radius;
    dial->startAngle = startAngle;
    dial->endAngle = endAngle;
    dial->minorTicks = std::clamp(minorTicks, 0, 20);
    dial->hub = hub;
    dial->text = m_text;
    dial->line = m_line;
    m_dials.push_back(std::move(dial));
    return m_dials.back().get();
}

void QCGraphWnd::GetAxisRange(const QCAxis* axis, double& min, double& max) const
{
    const QCScale& s = axis && axis->scale ? *axis->scale : *m_scale;
    if (axis && axis->direction == 0) {
        min = s.xmin;
        max = s.xmax;
    } else {
        min = s.ymin;
        max = s.ymax;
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
    switch (message) {
    case WM_PAINT:
        Invalidate();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: {
        const CPoint point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        TrackMouse(message, QPointF(point.x, point.y));
        if (OnGraphMouse(message, wParam, point))
            return 0;
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool QCGraphWnd::OnPaint(QPainter& painter)
{
    if (QWidget* w = GetWidget())
        Render(painter, QRectF(w->rect()));
    return true;
}

double QCGraphWnd::ScrollShift() const
{
    const bool scrolling = std::any_of(m_axes.begin(), m_axes.end(),
                                       [](const auto& a) { return a->scrolling && a->direction == 0; });
    if (!scrolling)
        return 0.0;
    double shift = 0.0;
    for (const auto& plot : m_plots) {
        if (plot->kind != QCPlot::Kind::RealTime || !plot->dyn)
            continue;
        const int64_t total = plot->dyn->GetTotal();
        if (total <= 0)
            continue;
        const double last = static_cast<double>(total - 1 - plot->origin) * plot->xStep;
        shift = std::max(shift, last - plot->scale->xmax);
    }
    return shift;
}

QCScale QCGraphWnd::Drawn(const QCScale& scale) const
{
    QCScale d = scale;
    const double shift = ScrollShift();
    d.xmin += shift;
    d.xmax += shift;
    return d;
}

void QCGraphWnd::VisibleXRange(double& xmin, double& xmax) const
{
    const QCScale d = Drawn(*m_scale);
    xmin = d.xmin;
    xmax = d.xmax;
}

void QCGraphWnd::Render(QPainter& p, const QRectF& area) const
{
    const QPaintDevice* device = p.device();
    const double dpi = device ? device->logicalDpiY() : 96.0;
    Context c{p, area, {}, dpi > 0 ? dpi : 96.0, 1.0, IsPrinting(), !IsPrinting(), false, {}};
    c.unit = c.dpi / 96.0;
    if (c.record && !GetWidget())
        m_lastArea = area;
    c.boxes = true;
    Draw(c);
}

BOOL QCGraphWnd::RenderTo(CDC* dc, const CRect& rect) const
{
    if (!dc || !dc->GetPainter())
        return FALSE;
    QPainter& p = *dc->GetPainter();
    Context c{p, dc->LPtoDP(rect), {}, dc->GetDpiY() > 0 ? dc->GetDpiY() : 96.0, 1.0, IsPrinting(), false, false, {}};
    c.unit = c.dpi / 96.0;
    c.boxes = IsPrinting() || !GetWidget();
    Draw(c);
    return TRUE;
}

void QCGraphWnd::Draw(Context& c) const
{
    QPainter& p = c.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipRect(c.area);
    p.fillRect(c.area, c.print ? QColor(Qt::white) : ChartColor(m_background));
    const QRectF& a = c.area;
    c.plot = QRectF(a.left() + m_plotArea.left() * a.width(), a.top() + m_plotArea.top() * a.height(),
                    m_plotArea.width() * a.width(), m_plotArea.height() * a.height());
    FitAxes(c);
    FitTextsAbove(c);
    FitTitle(c);
    c.placed.clear();
    for (const auto& o : m_objects) {
        if (o->visible && o->filled && o->kind == QCObject::Kind::Rectangle && o->scale) {
            const QCScale s = Drawn(*o->scale);
            c.placed.push_back(QRectF(Map(s, c.plot, o->x1, o->y1), Map(s, c.plot, o->x2, o->y2)).normalized());
        }
    }
    if (c.record && a.width() > 0 && a.height() > 0)
        m_drawnPlot = QRectF((c.plot.left() - a.left()) / a.width(), (c.plot.top() - a.top()) / a.height(),
                             c.plot.width() / a.width(), c.plot.height() / a.height());
    p.fillRect(c.plot, c.print ? QColor(Qt::white) : ChartColor(m_plotBackground));

    // Bands lie beneath everything else.
    for (const auto& o : m_objects) {
        if (o->visible && o->filled)
            DrawObject(c, *o);
    }
    for (const auto& axis : m_axes) {
        if (!axis->grid || !axis->option || !axis->scale)
            continue;
        const QCScale s = Drawn(*axis->scale);
        p.setPen(MakePen(axis->gridLine, c.unit, c.print));
        const bool isX = axis->direction == 0;
        const QCScaleType type = isX ? s.xType : s.yType;
        double lo = 0.0, hi = 0.0;
        isX ? s.XBounds(lo, hi) : s.YBounds(lo, hi);
        const double step = axis->tick > 0.0 ? axis->tick : QCTicks::NiceStep(lo, hi);
        const std::vector<double> ticks = type == QCScaleType::Log
                                              ? QCTicks::Decades(lo, hi)
                                              : axis->LinearTicks(lo, hi, step);
        for (double v : ticks) {
            const QPointF q = Map(s, c.plot, isX ? v : s.xmin, isX ? s.ymin : v);
            if (isX && std::isfinite(q.x()))
                p.drawLine(QPointF(q.x(), c.plot.top()), QPointF(q.x(), c.plot.bottom()));
            else if (!isX && std::isfinite(q.y()))
                p.drawLine(QPointF(c.plot.left(), q.y()), QPointF(c.plot.right(), q.y()));
        }
    }
    p.save();
    p.setClipRect(c.plot.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    for (const auto& pl : m_plots) {
        if (pl->visible)
            DrawPlot(c, *pl);
    }
    p.restore();
    for (const auto& dial : m_dials) {
        if (dial->visible)
            DrawDial(c, *dial);
    }
    for (const auto& axis : m_axes)
        DrawAxis(c, *axis);
    for (const auto& o : m_objects) {
        if (o->visible && !o->filled)
            DrawObject(c, *o);
    }
    if (!m_title.empty()) {
        const TextStyle style = MakeText(m_titleText, c.dpi, c.print, m_printTextSize);
        const QString title = QString::fromStdString(m_title);
        QPointF at = TitleAnchor(c);
        at.setY(std::max(at.y(), c.area.top() + TextBox(style, title, QPointF(), 6 | 8).height()));
        const QRectF box = DrawAnchored(p, style, title, at, 6 | 8, 0);
        if (c.boxes)
            m_titleDrawn = box;
    }
    p.restore();
}

QPointF QCGraphWnd::TitleAnchor(const Context& c) const
{
    // Above the plot, and above any bar or text drawn over the plot's top edge that it meets.
    const TextStyle style = MakeText(m_titleText, c.dpi, c.print, m_printTextSize);
    const QString title = QString::fromStdString(m_title);
    QPointF at(c.plot.center().x(), c.plot.top() - 3 * c.unit);
    std::vector<QRectF> above;
    for (const auto& o : m_objects) {
        if (!o->visible || !o->scale || o->kind != QCObject::Kind::Rectangle)
            continue;
        // A bar counts across the whole width: a report may play the picture into a box of
        // other proportions, where a title level with the bars would reach them.
        const QCScale s = Drawn(*o->scale);
        const QRectF box = QRectF(Map(s, c.plot, o->x1, o->y1), Map(s, c.plot, o->x2, o->y2)).normalized();
        if (box.isValid() && box.top() < c.plot.top() - 0.5 * c.unit)
            above.push_back(QRectF(c.area.left(), box.top(), c.area.width(), box.height()));
    }
    const std::vector<QRectF> texts = TextsAbove(c);
    above.insert(above.end(), texts.begin(), texts.end());
    for (bool moved = true; moved;) {
        moved = false;
        const QRectF box = TextBox(style, title, at, 6 | 8);
        for (const QRectF& other : above) {
            if (box.intersects(other) && other.top() - c.unit < at.y()) {
                at.setY(other.top() - c.unit);
                moved = true;
            }
        }
    }
    return at;
}

std::vector<QRectF> QCGraphWnd::TextsAbove(const Context& c) const
{
    std::vector<QRectF> above;
    for (const auto& o : m_objects) {
        if (!o->visible || !o->scale || o->kind != QCObject::Kind::Text || o->rotation || o->keepClear)
            continue;
        const QPointF q = Map(Drawn(*o->scale), c.plot, o->x1, o->y1);
        if (!Finite(q))
            continue;
        const QRectF box =
            TextBox(MakeText(o->font, c.dpi, c.print, m_printTextSize), QString::fromStdString(o->text), q, o->placement);
        if (box.top() < c.plot.top())
            above.push_back(box);
    }
    return above;
}

void QCGraphWnd::FitTextsAbove(Context& c) const
{
    // What is over the plot's top edge moves with it, so a few steps settle it.
    const double limit = c.plot.top() + 0.25 * c.plot.height();
    for (int i = 0; i < 4; ++i) {
        double highest = c.area.bottom();
        for (const QRectF& box : TextsAbove(c))
            highest = std::min(highest, box.top());
        const double shortfall = c.area.top() + c.unit - highest;
        if (shortfall <= 0.0 || c.plot.top() >= limit)
            break;
        c.plot.setTop(std::min(limit, c.plot.top() + shortfall));
    }
}

void QCGraphWnd::FitTitle(Context& c) const
{
    if (m_title.empty())
        return;
    const TextStyle style = MakeText(m_titleText, c.dpi, c.print, m_printTextSize);
    const double height = TextBox(style, QString::fromStdString(m_title), QPointF(), 6 | 8).height();
    // What is over the plot's top edge moves with it, so a few steps settle it.
    const double limit = c.plot.top() + 0.25 * c.plot.height();
    for (int i = 0; i < 4; ++i) {
        const double shortfall = c.area.top() + height - TitleAnchor(c).y();
        if (shortfall <= 0.0 || c.plot.top() >= limit)
            break;
        c.plot.setTop(std::min(limit, c.plot.top() + shortfall + c.unit));
    }
}

QRectF QCGraphWnd::KeepClear(const Context& c, const QCObject& o, const QString& text, QPointF& at, int& placement) const
{
    const TextStyle style = MakeText(o.font, c.dpi, c.print, m_printTextSize);
    const auto meets = [&](const QRectF& box) -> const QRectF* {
        for (const QRectF& other : c.placed)
            if (box.intersects(other))
                return &other;
        return nullptr;
    };
    // A text standing on the plot's bottom edge (a bound at the axis' end) rises above the
    // x axis' line and its inward ticks, as far as it would otherwise reach into them.
    const double tickTop = c.plot.bottom() - (kTickLength + 1.0) * c.unit;
    QRectF box = TextBox(style, text, at, placement);
    if (box.bottom() > tickTop && at.y() <= c.plot.bottom() + 0.5 * c.unit && box.top() < tickTop) {
        at.ry() -= box.bottom() - tickTop;
        box = TextBox(style, text, at, placement);
    }
    const auto clear = [&](const QRectF& box) {
        return !meets(box) && box.top() >= c.plot.top() - 0.5 * c.unit && box.bottom() <= tickTop + 0.5 * c.unit;
    };
    if (clear(box))
        return box;
    // The other side of its point: bottom and top swap.
    const int vertical = placement & 24;
    const int other = (placement & ~24) | (vertical == 0 ? 8 : 0);
    const QRectF flipped = TextBox(style, text, at, other);
    if (clear(flipped)) {
        placement = other;
        return flipped;
    }
    // Under what it meets, a step at a time.
    QPointF below = at;
    int top = placement & ~24;
    for (int i = 0; i < 8; ++i) {
        const QRectF trial = TextBox(style, text, below, top);
        const QRectF* hit = meets(trial);
        if (!hit && trial.top() >= c.plot.top() - 0.5 * c.unit) {
            at = below;
            placement = top;
            return trial;
        }
        below.setY(hit ? hit->bottom() + 0.5 * c.unit : std::max(below.y(), c.plot.top()) + 0.5 * c.unit);
    }
    return box;
}

void QCGraphWnd::DrawPlot(Context& c, const QCPlot& plot) const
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
    if (n <= 0 || !x || !y || !plot.scale)
        return;
    QPainter& p = c.p;
    const QCScale s = Drawn(*plot.scale);
    std::vector<QPointF> world;
    std::vector<QPointF> pixels;
    double xa = 0.0, xb = 0.0;
    s.XBounds(xa, xb);
    const int buckets = std::max(1, static_cast<int>(std::ceil(c.plot.width())));
    // Sticks and markers show every point; a line keeps every spike of what a pixel column holds.
    const bool reduce = plot.kind != QCPlot::Kind::Sticks && !(plot.kind == QCPlot::Kind::Markers && plot.marker > 0)
                        && s.xType == QCScaleType::Linear;
    if (reduce && MinMaxReduce(x, y, n, std::min(xa, xb), std::max(xa, xb), buckets, world)) {
        pixels.reserve(world.size());
        for (const QPointF& w : world)
            pixels.push_back(Map(s, c.plot, w.x(), w.y()));
    } else {
        pixels.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            pixels.push_back(Map(s, c.plot, x[i], y[i]));
    }
    if (plot.kind == QCPlot::Kind::Sticks) {
        double ya = 0.0, yb = 0.0;
        s.YBounds(ya, yb);
        const double base = s.yType == QCScaleType::Log ? std::min(ya, yb) : std::clamp(0.0, std::min(ya, yb), std::max(ya, yb));
        const double baseY = c.plot.bottom() - s.YFraction(base) * c.plot.height();
        p.setPen(MakePen(plot.line, c.unit, c.print));
        for (const QPointF& q : pixels) {
            if (Finite(q))
                p.drawLine(QPointF(q.x(), baseY), q);
        }
        return;
    }
    if (plot.kind != QCPlot::Kind::Markers || plot.connect) {
        QPen pen = MakePen(plot.line, c.unit, c.print);
        // A line with more points than the plot has pixel columns (a long record reduced to
        // each column's lowest and highest values) is drawn as its segments, each stroked on
        // its own, their square ends closing the corners: stroked as one polyline, its zig-zag
        // would become one outline crossing itself at every column, whose filling grows with
        // the record's spikes until a paint takes seconds.
        const bool dense = pixels.size() > static_cast<size_t>(2 * buckets);
        if (dense)
            pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        std::vector<QLineF> segments;
        // Points a logarithmic scale cannot show break the line.
        size_t start = 0;
        for (size_t i = 0; i <= pixels.size(); ++i) {
            if (i == pixels.size() || !Finite(pixels[i])) {
                if (i - start >= 2 && !dense)
                    p.drawPolyline(pixels.data() + start, static_cast<int>(i - start));
                for (size_t k = start + 1; dense && k < i; ++k)
                    segments.emplace_back(pixels[k - 1], pixels[k]);
                start = i + 1;
            }
        }
        if (!segments.empty())
            p.drawLines(segments.data(), static_cast<int>(segments.size()));
    }
    if (plot.kind == QCPlot::Kind::Markers && plot.marker > 0) {
        const QColor colour = PenColour(plot.markerColour, c.print);
        for (const QPointF& q : pixels) {
            if (Finite(q))
                DrawMarker(p, q, plot.marker, plot.markerSize * c.unit, colour, plot.markerFilled, c.unit);
        }
    }
}

double QCGraphWnd::CrossFraction(const QCAxis& axis, const QCScale& s)
{
    const bool isX = axis.direction == 0;
    double otherLo = 0.0, otherHi = 0.0;
    isX ? s.YBounds(otherLo, otherHi) : s.XBounds(otherLo, otherHi);
    const double cross = std::clamp(axis.position, std::min(otherLo, otherHi), std::max(otherLo, otherHi));
    const double fraction = isX ? s.YFraction(cross) : s.XFraction(cross);
    return std::isfinite(fraction) ? fraction : 0.0;
}

bool QCGraphWnd::FarSide(const QCAxis& axis, double crossFraction)
{
    // Asked for, or the axis runs along that edge of the plot area.
    return axis.side == 2 || (axis.side == 0 && crossFraction > 0.999);
}

void QCGraphWnd::AxisTicks(const QCAxis& axis, const QCScale& s, bool timeLabels, std::vector<double>& ticks,
                           std::vector<double>& minor, double& step)
{
    const bool isX = axis.direction == 0;
    double lo = 0.0, hi = 0.0;
    isX ? s.XBounds(lo, hi) : s.YBounds(lo, hi);
    step = axis.tick;
    if (!(step > 0.0))
        step = timeLabels ? QCTicks::TimeStep(hi - lo) : QCTicks::NiceStep(lo, hi);
    ticks.clear();
    minor.clear();
    if ((isX ? s.xType : s.yType) == QCScaleType::Log) {
        ticks = QCTicks::Decades(lo, hi);
        minor = QCTicks::LogMinor(lo, hi);
        return;
    }
    ticks = axis.LinearTicks(lo, hi, step);
    if (ticks.size() < 2)
        return;
    step = ticks[1] - ticks[0];
    if (axis.minorTicks <= 0)
        return;
    for (double t = ticks.front() - step; t <= std::max(lo, hi); t += step) {
        for (int m = 1; m <= axis.minorTicks; ++m) {
            const double mv = t + step * m / (axis.minorTicks + 1);
            if (mv >= std::min(lo, hi) && mv <= std::max(lo, hi))
                minor.push_back(mv);
        }
    }
}

const QCAxisLabels* QCGraphWnd::FirstLabels(const QCAxis& axis) const
{
    for (const auto& labels : m_labels)
        if (labels->axis == &axis)
            return labels.get();
    return nullptr;
}

std::vector<std::pair<double, std::string>> QCGraphWnd::LabelTexts(const QCAxisLabels& labels, const QCScale& s,
                                                                   bool isX, const std::vector<double>& ticks,
                                                                   double step)
{
    if (!labels.given.empty()) {
        double lo = 0.0, hi = 0.0;
        isX ? s.XBounds(lo, hi) : s.YBounds(lo, hi);
        const double slack = 1e-9 * std::fabs(hi - lo);
        std::vector<std::pair<double, std::string>> inside;
        for (const auto& label : labels.given)
            if (label.first >= std::min(lo, hi) - slack && label.first <= std::max(lo, hi) + slack)
                inside.push_back(label);
        return inside;
    }
    const bool log = (isX ? s.xType : s.yType) == QCScaleType::Log;
    std::vector<double> values = ticks;
    if (log && (labels.logLabels == QCLogLabels::OneTwoFive || ticks.empty())) {
        double lo = 0.0, hi = 0.0;
        isX ? s.XBounds(lo, hi) : s.YBounds(lo, hi);
        values = QCTicks::LogLabelled(lo, hi, QCLogLabels::OneTwoFive);
    }
    std::vector<std::pair<double, std::string>> out;
    out.reserve(values.size());
    for (double v : values)
        out.emplace_back(v, log ? QCTicks::LogLabel(v)
                                : QCTicks::Label(v - labels.offset, labels.format, labels.decimals, step,
                                                 labels.clockBase));
    return out;
}

namespace {

bool HasTimeLabels(const QCAxisLabels* labels)
{
    return labels && labels->format != QCLabelFormat::Numeric && labels->format != QCLabelFormat::Points;
}

// Tick marks: 0 outside the plot area, 1 inside, 2 and up across the axis.
double TickOut(const QCAxis& axis, double len) { return axis.tickOption == 1 ? 0.0 : len; }
double TickIn(const QCAxis& axis, double len) { return axis.tickOption == 0 ? 0.0 : len; }

} // namespace

double QCGraphWnd::AxisReach(const Context& c, const QCAxis& axis, bool withTitle) const
{
    const QCScale s = Drawn(*axis.scale);
    const bool isX = axis.direction == 0;
    std::vector<double> ticks, minor;
    double step = 0.0;
    AxisTicks(axis, s, HasTimeLabels(FirstLabels(axis)), ticks, minor, step);
    const double out = TickOut(axis, kTickLength * c.unit), gap = 2.0 * c.unit;
    double reach = out;
    for (const auto& labels : m_labels) {
        if (labels->axis != &axis || !labels->option)
            continue;
        const QFontMetricsF fm(MakeText(labels->text, c.dpi, c.print, m_printTextSize).font);
        for (const auto& [v, text] : LabelTexts(*labels, s, isX, ticks, step))
            reach = std::max(reach, out + gap + (isX ? fm.height() : fm.horizontalAdvance(QString::fromStdString(text))));
    }
    if (withTitle && !axis.title.empty()) {
        const QFontMetricsF fm(MakeText(axis.titleText, c.dpi, c.print, m_printTextSize).font);
        reach += 2 * gap + fm.ascent() + fm.descent();
    }
    return reach;
}

void QCGraphWnd::FitAxes(Context& c) const
{
    double left = 0.0, right = 0.0, bottom = 0.0;
    const double margin = 2.0 * c.unit;
    for (const auto& axis : m_axes) {
        if (!axis->option || !axis->scale)
            continue;
        const double cross = CrossFraction(*axis, Drawn(*axis->scale));
        const bool far = FarSide(*axis, cross);
        const double need = AxisReach(c, *axis, true) + margin;
        if (axis->direction == 0) {
            if (!far && cross < 0.001)
                bottom = std::max(bottom, need - (c.area.bottom() - c.plot.bottom()));
        } else if (!far && cross < 0.001) {
            left = std::max(left, need - (c.plot.left() - c.area.left()));
        } else if (far && cross > 0.999) {
            right = std::max(right, need - (c.area.right() - c.plot.right()));
        }
    }
    // The plot keeps most of the window whatever its axes ask.
    const double width = c.plot.width(), height = c.plot.height();
    const double l = std::clamp(left, 0.0, 0.25 * width), r = std::clamp(right, 0.0, 0.25 * width);
    c.plot.setLeft(c.plot.left() + l);
    c.plot.setRight(c.plot.right() - r);
    c.plot.setBottom(c.plot.bottom() - std::clamp(bottom, 0.0, 0.25 * height));
}

void QCGraphWnd::DrawAxis(Context& c, const QCAxis& axis) const
{
    if (!axis.option || !axis.scale)
        return;
    QPainter& p = c.p;
    const QRectF& plot = c.plot;
    const QCScale s = Drawn(*axis.scale);
    const bool isX = axis.direction == 0;
    const double crossFraction = CrossFraction(axis, s);
    const double cx = plot.left() + crossFraction * plot.width();
    const double cy = plot.bottom() - crossFraction * plot.height();
    const auto along = [&](double v) {
        return isX ? QPointF(plot.left() + s.XFraction(v) * plot.width(), cy)
                   : QPointF(cx, plot.bottom() - s.YFraction(v) * plot.height());
    };
    const bool far = FarSide(axis, crossFraction);
    const QPointF outward = isX ? QPointF(0, far ? -1 : 1) : QPointF(far ? 1 : -1, 0);

    p.setPen(MakePen(axis.line, c.unit, c.print));
    p.drawLine(isX ? QPointF(plot.left(), cy) : QPointF(cx, plot.bottom()),
               isX ? QPointF(plot.right(), cy) : QPointF(cx, plot.top()));

    std::vector<double> ticks, minor;
    double step = 0.0;
    AxisTicks(axis, s, HasTimeLabels(FirstLabels(axis)), ticks, minor, step);
    const double len = kTickLength * c.unit;
    const double in = TickIn(axis, len), out = TickOut(axis, len);
    const auto tickMark = [&](double v, double scale) {
        const QPointF q = along(v);
        if (Finite(q))
            p.drawLine(q - outward * in * scale, q + outward * out * scale);
    };
    for (double v : ticks)
        tickMark(v, 1.0);
    for (double v : minor)
        tickMark(v, 0.5);

    const double gap = 2.0 * c.unit;
    for (const auto& labels : m_labels) {
        if (labels->axis != &axis || !labels->option)
            continue;
        const TextStyle style = MakeText(labels->text, c.dpi, c.print, m_printTextSize);
        const QFontMetricsF fm(style.font);
        if (c.boxes)
            labels->drawn.clear();
        for (const auto& [v, text] : LabelTexts(*labels, s, isX, ticks, step)) {
            const QPointF q = along(v);
            if (!Finite(q))
                continue;
            QPointF at = q + outward * (out + gap);
            const int placement = isX ? 6 | (far ? 8 : 0) : (far ? 0 : 2);
            if (!isX) {
                // Centred on the tick; at the plot's bottom edge it sits on the tick instead,
                // clear of the x-axis labels under that corner.
                const double h = fm.ascent() + fm.descent();
                at.ry() -= std::fabs(q.y() - plot.bottom()) < 0.5 * c.unit ? h : h / 2;
            } else {
                // Centred on the tick, but kept off the window's edges (a frame drawn round it).
                const QRectF box = TextBox(style, QString::fromStdString(text), at, placement);
                const double edge = std::max(2.0 * gap, 0.3 * box.height());
                if (box.right() > c.area.right() - edge)
                    at.rx() -= std::min(box.right() - (c.area.right() - edge), box.width() / 2);
                else if (box.left() < c.area.left() + edge)
                    at.rx() += std::min(c.area.left() + edge - box.left(), box.width() / 2);
            }
            const QRectF box = DrawAnchored(p, style, QString::fromStdString(text), at, placement, 0);
            c.placed.push_back(box);
            if (c.boxes)
                labels->drawn.push_back(box);
        }
    }

    if (!axis.title.empty()) {
        const TextStyle style = MakeText(axis.titleText, c.dpi, c.print, m_printTextSize);
        const QString text = QString::fromStdString(axis.title);
        const double reach = AxisReach(c, axis, false) + 2 * gap;
        if (isX) {
            DrawAnchored(p, style, text, QPointF(plot.center().x(), cy + outward.y() * reach), 6 | (far ? 8 : 0), 0);
        } else {
            // Read upwards, its top towards the axis on the left and away from it on the right.
            DrawAnchored(p, style, text, QPointF(cx + outward.x() * reach, plot.center().y()), 6 | (far ? 0 : 8), 900);
        }
    }
}

void QCGraphWnd::DrawObject(Context& c, const QCObject& o) const
{
    QPainter& p = c.p;
    if (o.kind == QCObject::Kind::PageText) {
        const QRectF& frame = o.pageFrame == 1 ? c.plot : c.area;
        const TextStyle style = MakeText(o.font, c.dpi, c.print, m_printTextSize);
        const QRectF box = DrawAnchored(p, style, QString::fromStdString(o.text),
                                        QPointF(frame.left() + o.x1 * frame.width(), frame.top() + o.y1 * frame.height()),
                                        o.placement, o.rotation);
        c.placed.push_back(box);
        if (c.boxes)
            o.drawn = box;
        return;
    }
    if (!o.scale)
        return;
    const QCScale s = Drawn(*o.scale);
    const QPointF a = Map(s, c.plot, o.x1, o.y1);
    const QPointF b = Map(s, c.plot, o.x2, o.y2);
    switch (o.kind) {
    case QCObject::Kind::Line:
        if (Finite(a) && Finite(b)) {
            p.setPen(MakePen(o.line, c.unit, c.print));
            p.drawLine(a, b);
            if (c.boxes)
                o.drawn = QRectF(a, b).normalized();
        }
        break;
    case QCObject::Kind::Rectangle:
        if (!Finite(a) || !Finite(b))
            break;
        if (c.boxes)
            o.drawn = QRectF(a, b).normalized();
        if (o.filled) {
            p.fillRect(QRectF(a, b).normalized(), ChartColor(o.fillColour));
        } else {
            p.setPen(MakePen(o.line, c.unit, c.print));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(a, b).normalized());
        }
        break;
    case QCObject::Kind::Text:
        if (Finite(a)) {
            const TextStyle style = MakeText(o.font, c.dpi, c.print, m_printTextSize);
            const QString text = QString::fromStdString(o.text);
            QPointF at = a;
            int placement = o.placement;
            if (o.keepClear && !o.rotation)
                KeepClear(c, o, text, at, placement);
            const QRectF box = DrawAnchored(p, style, text, at, placement, o.rotation);
            c.placed.push_back(box);
            if (c.boxes)
                o.drawn = box;
        }
        break;
    case QCObject::Kind::Marker:
        if (Finite(a))
            DrawMarker(p, a, o.marker, o.markerSize * c.unit, PenColour(o.line.colour, c.print && !o.line.keepInPrint), true,
                       c.unit);
        break;
    case QCObject::Kind::PageText:
        break;
    }
}

void QCGraphWnd::DrawDial(Context& c, const QCDialMeter& d) const
{
    QPainter& p = c.p;
    const QRectF& a = c.area;
    const QPointF centre(a.left() + d.cx * a.width(), a.top() + d.cy * a.height());
    const double r = d.radius * std::min(a.width(), a.height()) / 2.0;
    if (!(r > 0.0))
        return;
    const double sweep = d.endAngle - d.startAngle; // clockwise from the minimum
    const auto angleOf = [&](double v) {
        const double f = std::clamp((v - d.min) / (d.max - d.min), 0.0, 1.0);
        return (d.startAngle - f * sweep) * std::numbers::pi / 180.0;
    };
    const auto at = [&](double angle, double radius) {
        return QPointF(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = MakePen(d.line, c.unit, c.print);
    pen.setWidthF(std::max(pen.widthF(), 1.5 * c.unit));
    p.setPen(pen);
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), static_cast<int>(d.startAngle * 16),
              static_cast<int>(-sweep * 16));
    const TextStyle style = MakeText(d.text, c.dpi, c.print, m_printTextSize);
    const QFontMetricsF fm(style.font);
    const int decimals = QCTicks::DecimalsFor(d.step);
    const int majors = static_cast<int>(std::floor((d.max - d.min) / d.step + 1e-9));
    for (int k = 0; k <= majors && k <= 200; ++k) {
        const double v = d.min + k * d.step;
        const double angle = angleOf(v);
        p.setPen(pen);
        p.drawLine(at(angle, r), at(angle, r * 0.88));
        const QString label = QString::fromStdString(QCTicks::Label(v, QCLabelFormat::Numeric, decimals, d.step, 0.0));
        QPointF q = at(angle, r * 0.72);
        q.ry() -= (fm.ascent() + fm.descent()) / 2;
        DrawAnchored(p, style, label, q, 6, 0);
        if (k < majors) {
            for (int m = 1; m <= d.minorTicks; ++m) {
                const double mv = v + d.step * m / (d.minorTicks + 1);
                p.drawLine(at(angleOf(mv), r), at(angleOf(mv), r * 0.94));
            }
        }
    }
    if (d.flag && d.data && d.data->GetCount() > 0) {
        std::vector<double> values;
        int64_t first = 0;
        d.data->Snapshot(values, first);
        const double v = values.back();
        if (std::isfinite(v)) {
            QPen needle(c.print ? QColor(Qt::black) : ChartColor(4));
            needle.setWidthF(2.0 * c.unit);
            p.setPen(needle);
            p.drawLine(centre, at(angleOf(v), r * 0.85));
        }
    }
    const double hub = std::max(d.hub * r * 0.5, 2.0 * c.unit);
    p.setPen(Qt::NoPen);
    p.setBrush(c.print ? QColor(Qt::black) : ChartColor(8));
    p.drawEllipse(centre, hub, hub);
    p.restore();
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

QRectF QCGraphWnd::WindowRect() const
{
    if (const QWidget* w = GetWidget())
        return QRectF(w->rect());
    return m_lastArea;
}

QRectF QCGraphWnd::GetPlotRect() const
{
    const QRectF a = WindowRect();
    const QRectF& f = m_drawnPlot.isEmpty() ? m_plotArea : m_drawnPlot;
    return QRectF(a.left() + f.left() * a.width(), a.top() + f.top() * a.height(), f.width() * a.width(),
                  f.height() * a.height());
}

bool QCGraphWnd::PixelToWorld(QPointF pixel, const QCScale* scale, double& x, double& y) const
{
    const QRectF plot = GetPlotRect();
    if (plot.width() <= 0 || plot.height() <= 0)
        return false;
    const QCScale s = Drawn(scale ? *scale : *m_scale);
    x = s.XValue((pixel.x() - plot.left()) / plot.width());
    y = s.YValue((plot.bottom() - pixel.y()) / plot.height());
    return std::isfinite(x) && std::isfinite(y);
}

QPointF QCGraphWnd::WorldToPixel(const QCScale* scale, double x, double y) const
{
    return Map(Drawn(scale ? *scale : *m_scale), GetPlotRect(), x, y);
}

bool QCGraphWnd::GetPressPosition(const QCScale* scale, double& x, double& y) const
{
    return m_hasPress && PixelToWorld(m_press, scale, x, y);
}

bool QCGraphWnd::GetReleasePosition(const QCScale* scale, double& x, double& y) const
{
    return m_hasRelease && PixelToWorld(m_release, scale, x, y);
}

QCObject* QCGraphWnd::HitTest(QPointF pixel, double tolerance) const
{
    const QRectF plot = GetPlotRect();
    // Lines, texts and markers lie above the bands, so they are tried first.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            const QCObject& o = **it;
            if (!o.visible || o.filled != (pass == 1))
                continue;
            if (o.kind == QCObject::Kind::PageText || o.kind == QCObject::Kind::Text) {
                if (o.drawn.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(pixel))
                    return it->get();
                continue;
            }
            if (!o.scale)
                continue;
            const QCScale s = Drawn(*o.scale);
            const QPointF a = Map(s, plot, o.x1, o.y1);
            const QPointF b = Map(s, plot, o.x2, o.y2);
            if (!Finite(a) || !Finite(b))
                continue;
            bool hit = false;
            switch (o.kind) {
            case QCObject::Kind::Line: hit = SegmentDistance(pixel, a, b) <= tolerance; break;
            case QCObject::Kind::Rectangle: {
                const QRectF r = QRectF(a, b).normalized();
                hit = o.filled ? r.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(pixel)
                               : std::min({SegmentDistance(pixel, r.topLeft(), r.topRight()),
                                           SegmentDistance(pixel, r.topRight(), r.bottomRight()),
                                           SegmentDistance(pixel, r.bottomRight(), r.bottomLeft()),
                                           SegmentDistance(pixel, r.bottomLeft(), r.topLeft())})
                                     <= tolerance;
                break;
            }
            case QCObject::Kind::Marker:
                hit = std::hypot(pixel.x() - a.x(), pixel.y() - a.y()) <= o.markerSize / 2.0 + tolerance;
                break;
            default: break;
            }
            if (hit)
                return it->get();
        }
    }
    return nullptr;
}

int QCGraphWnd::HitTestPlot(QPointF pixel, const QCPlot* plot, double tolerance) const
{
    if (!plot || !plot->data || !plot->scale)
        return -1;
    const QCScale s = Drawn(*plot->scale);
    const QRectF rect = GetPlotRect();
    const double* x = plot->data->GetX();
    const double* y = plot->data->GetY();
    int best = -1;
    double bestDistance = tolerance;
    for (int32_t i = 0; i < plot->data->GetCount(); ++i) {
        const QPointF q = Map(s, rect, x[i], y[i]);
        if (!Finite(q))
            continue;
        const double d = std::hypot(q.x() - pixel.x(), q.y() - pixel.y());
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void QCGraphWnd::SetDraggable(QCObject* object, QCDragMode mode)
{
    if (object)
        object->drag = mode;
}

void QCGraphWnd::TrackMouse(UINT message, QPointF pixel)
{
    const auto follow = [&] {
        QCObject* o = m_drag;
        QPointF d = pixel - m_press;
        if (o->drag == QCDragMode::Horizontal)
            d.setY(0);
        else if (o->drag == QCDragMode::Vertical)
            d.setX(0);
        double x1 = o->x1, y1 = o->y1, x2 = o->x2, y2 = o->y2;
        if (!PixelToWorld(m_dragFrom[0] + d, o->scale, x1, y1) || !PixelToWorld(m_dragFrom[1] + d, o->scale, x2, y2))
            return;
        // A direction that does not move keeps its exact world values.
        if (d.x() == 0) {
            x1 = o->x1;
            x2 = o->x2;
        }
        if (d.y() == 0) {
            y1 = o->y1;
            y2 = o->y2;
        }
        MoveObject(o, x1, y1, x2, y2);
        Redraw();
    };
    switch (message) {
    case WM_LBUTTONDOWN: {
        m_press = pixel;
        m_hasPress = true;
        m_drag = nullptr;
        QCObject* hit = HitTest(pixel);
        if (hit && hit->drag != QCDragMode::None && hit->scale) {
            m_drag = hit;
            m_dragFrom[0] = WorldToPixel(hit->scale, hit->x1, hit->y1);
            m_dragFrom[1] = WorldToPixel(hit->scale, hit->x2, hit->y2);
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_drag) {
            follow();
            OnObjectDragged(m_drag, false);
        }
        break;
    case WM_LBUTTONUP:
        m_release = pixel;
        m_hasRelease = true;
        if (QCObject* o = m_drag) {
            follow();
            m_drag = nullptr;
            OnObjectDragged(o, true);
        }
        break;
    default:
        break;
    }
}
