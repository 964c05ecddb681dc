#include "platform/gdi/CDC.h"

#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/TextPlacement.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultPoints = 10.0;

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

struct CDC::Saved {
    int mapMode;
    CFont* pFont;
    CPen* pPen;
    CBrush* pBrush;
    LOGFONT font;
    PenState pen;
    BrushState brush;
    UINT textAlign;
    int bkMode;
    COLORREF textColor;
    COLORREF bkColor;
    CPoint position;
};

CDC::CDC(QPainter* painter)
    : CDC(painter, painter && painter->device() ? painter->device()->logicalDpiX() : 96.0,
          painter && painter->device() ? painter->device()->logicalDpiY() : 96.0)
{
}

CDC::CDC(QPainter* painter, double dpiX, double dpiY)
    : m_painter(painter), m_dpiX(dpiX > 0 ? dpiX : 96.0), m_dpiY(dpiY > 0 ? dpiY : 96.0)
{
    m_defaultFont.CreateFont(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    m_defaultPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_defaultBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_pFont = &m_defaultFont;
    m_pPen = &m_defaultPen;
    m_pBrush = &m_defaultBrush;
    m_font = m_defaultFont.GetDescription();
}

CDC::~CDC()
{
    // Leave the painter as it was given, whatever SaveDC calls were not undone.
    if (m_painter)
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            m_painter->restore();
}

int CDC::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_TWIPS)
        return 0;
    const int previous = m_mapMode;
    m_mapMode = mode;
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_pFont;
    if (font && font->IsCreated()) {
        m_pFont = font;
        m_font = font->GetDescription();
    }
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pPen;
    if (pen && pen->IsCreated()) {
        m_pPen = pen;
        m_pen = {pen->GetStyle(), pen->GetWidth(), pen->GetColor()};
    }
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = m_pBrush;
    if (brush && brush->IsCreated()) {
        m_pBrush = brush;
        m_brush = {brush->IsHollow(), brush->GetColor()};
    }
    return previous;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    if (mode == OPAQUE || mode == TRANSPARENT)
        m_bkMode = mode;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

bool CDC::Painting() const
{
    return m_painter && m_painter->isActive();
}

double CDC::ScaleX() const
{
    return m_mapMode == MM_TWIPS ? m_dpiX / kTwipsPerInch : 1.0;
}

double CDC::ScaleY() const
{
    return m_mapMode == MM_TWIPS ? -m_dpiY / kTwipsPerInch : 1.0;
}

QPointF CDC::LPtoDP(double x, double y) const
{
    return {x * ScaleX(), y * ScaleY()};
}

QRectF CDC::LPtoDP(const CRect& rect) const
{
    return QRectF(LPtoDP(rect.left, rect.top), LPtoDP(rect.right, rect.bottom)).normalized();
}

CPoint CDC::DPtoLP(QPointF point) const
{
    return {Round(point.x() / ScaleX()), Round(point.y() / ScaleY())};
}

CRect CDC::DPtoLP(const QRectF& rect) const
{
    const CPoint a = DPtoLP(rect.topLeft());
    const CPoint b = DPtoLP(rect.bottomRight());
    return {a.x, a.y, b.x, b.y};
}

double CDC::LogicalToDeviceY(double length) const
{
    return std::fabs(length * ScaleY());
}

QFont CDC::RealizeFont() const
{
    double em = 0;
    if (m_font.lfHeight < 0) {
        em = LogicalToDeviceY(-m_font.lfHeight);
    } else if (m_font.lfHeight > 0) {
        // A cell height: scale the character height so ascent + descent fill the cell.
        const QFont probe = CFont::ToQFont(m_font, 100.0);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        em = LogicalToDeviceY(m_font.lfHeight) * (cell > 0 ? 100.0 / cell : 1.0);
    } else {
        em = kDefaultPoints / 72.0 * m_dpiY;
    }
    return CFont::ToQFont(m_font, em);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!metrics)
        return 0;
    const QFont font = RealizeFont();
    const QFontMetricsF fm(font);
    const double toLogical = 1.0 / std::fabs(ScaleY());
    const double toLogicalX = 1.0 / ScaleX();
    TEXTMETRIC tm;
    tm.tmAscent = Round(fm.ascent() * toLogical);
    tm.tmDescent = Round(fm.descent() * toLogical);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - Round(font.pixelSize() * toLogical));
    tm.tmExternalLeading = std::max(0, Round(fm.leading() * toLogical));
    tm.tmAveCharWidth = Round(fm.averageCharWidth() * toLogicalX);
    tm.tmMaxCharWidth = Round(fm.maxWidth() * toLogicalX);
    tm.tmWeight = m_font.lfWeight;
    *metrics = tm;
    return 1;
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    const QFontMetricsF fm(RealizeFont());
    return {Round(fm.horizontalAdvance(QString::fromStdString(text)) / ScaleX()),
            Round((fm.ascent() + fm.descent()) / std::fabs(ScaleY()))};
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    if (!Painting())
        return 1;
    const QFont font = RealizeFont();
    const QFontMetricsF fm(font);
    const QRectF box = textplacement::TextOutBox(*this, x, y, text);
    if (m_bkMode == OPAQUE && box.width() > 0)
        m_painter->fillRect(box, ToQColor(m_bkColor));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawText(QPointF(box.left(), box.top() + fm.ascent()), QString::fromStdString(text));
    return 1;
}

int CDC::DrawText(const std::string& text, CRect& rect, UINT format)
{
    const QFont font = RealizeFont();
    const QFontMetricsF fm(font);
    const QString q = QString::fromStdString(text);
    const QRectF box = LPtoDP(rect);
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Without a width to wrap in, lay the text out on its own lines.
    const QRectF layout = (format & DT_CALCRECT) && !(format & DT_WORDBREAK)
                              ? QRectF(box.topLeft(), QSizeF(1e7, 1e7))
                              : (format & DT_CALCRECT ? QRectF(box.topLeft(), QSizeF(box.width(), 1e7)) : box);
    const QRectF used = fm.boundingRect(layout, flags, q);
    const int height = Round(used.height() / std::fabs(ScaleY()));
    if (format & DT_CALCRECT) {
        const CPoint corner = DPtoLP(QPointF(box.left() + used.width(), box.top() + used.height()));
        if (!(format & DT_WORDBREAK))
            rect.right = rect.left + (corner.x - DPtoLP(box.topLeft()).x);
        rect.bottom = corner.y;
        return height;
    }
    if (!Painting())
        return height;
    m_painter->save();
    if (!(format & DT_NOCLIP))
        m_painter->setClipRect(box, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (m_bkMode == OPAQUE)
        m_painter->fillRect(used, ToQColor(m_bkColor));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawText(box, flags, q);
    m_painter->restore();
    return height;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = {x, y};
    return previous;
}

void CDC::ApplyPen() const
{
    if (m_pen.style == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(m_pen.color));
    // Like the printer's own drawing, a thin pen never gets narrower than one device unit.
    pen.setWidthF(m_pen.width == 0 ? 0.0 : std::max(1.0, m_pen.width * ScaleX()));
    switch (m_pen.style) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
}

BOOL CDC::LineTo(int x, int y)
{
    if (Painting()) {
        ApplyPen();
        m_painter->drawLine(LPtoDP(m_position.x, m_position.y), LPtoDP(x, y));
    }
    m_position = {x, y};
    return 1;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!Painting())
        return 1;
    ApplyPen();
    if (m_brush.hollow)
        m_painter->setBrush(Qt::NoBrush);
    else
        m_painter->setBrush(ToQColor(m_brush.color));
    m_painter->drawRect(LPtoDP(CRect{left, top, right, bottom}));
    return 1;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!Painting())
        return 1;
    ApplyPen();
    if (m_brush.hollow)
        m_painter->setBrush(Qt::NoBrush);
    else
        m_painter->setBrush(ToQColor(m_brush.color));
    m_painter->drawEllipse(LPtoDP(CRect{left, top, right, bottom}));
    return 1;
}

void CDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (!Painting() || !brush || !brush->IsCreated() || brush->IsHollow())
        return;
    m_painter->fillRect(LPtoDP(rect), ToQColor(brush->GetColor()));
}

void CDC::IntersectClipRect(const CRect& rect)
{
    if (Painting())
        m_painter->setClipRect(LPtoDP(rect), m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

int CDC::SaveDC()
{
    m_saved.push_back({m_mapMode, m_pFont, m_pPen, m_pBrush, m_font, m_pen, m_brush, m_textAlign, m_bkMode,
                       m_textColor, m_bkColor, m_position});
    if (m_painter)
        m_painter->save();
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    if (saved == -1)
        saved = static_cast<int>(m_saved.size());
    if (saved < 1 || saved > static_cast<int>(m_saved.size()))
        return 0;
    while (static_cast<int>(m_saved.size()) >= saved) {
        const Saved s = m_saved.back();
        m_saved.pop_back();
        if (m_painter)
            m_painter->restore();
        m_mapMode = s.mapMode;
        m_pFont = s.pFont;
        m_pPen = s.pPen;
        m_pBrush = s.pBrush;
        m_font = s.font;
        m_pen = s.pen;
        m_brush = s.brush;
        m_textAlign = s.textAlign;
        m_bkMode = s.bkMode;
        m_textColor = s.textColor;
        m_bkColor = s.bkColor;
        m_position = s.position;
    }
    return 1;
}

BOOL CDC::PlayMetaFile(const CEnhMetaFile& metaFile, const CRect& bounds, bool skipBitmaps)
{
    if (metaFile.IsEmpty())
        return 0;
    if (!Painting())
        return 1;
    metaFile.Play(*m_painter, LPtoDP(bounds), skipBitmaps);
    return 1;
}
