#include "platform/gdi/CRecordingDC.h"

#include "platform/gdi/TextPlacement.h"

CRecordingDC::CRecordingDC() : CDC(nullptr, 1440.0, 1440.0) {}

CRecordingDC::CRecordingDC(QPainter* painter) : CDC(painter) {}

BOOL CRecordingDC::TextOut(int x, int y, const std::string& text)
{
    Text t;
    t.text = text;
    t.x = x;
    t.y = y;
    t.align = GetTextAlign();
    t.font = GetSelectedFont();
    t.bkMode = GetBkMode();
    t.box = DPtoLP(textplacement::TextOutBox(*this, x, y, text));
    m_texts.push_back(std::move(t));
    return CDC::TextOut(x, y, text);
}

int CRecordingDC::DrawText(const std::string& text, CRect& rect, UINT format)
{
    if (!(format & DT_CALCRECT)) {
        Text t;
        t.text = text;
        t.x = rect.left;
        t.y = rect.top;
        t.align = GetTextAlign();
        t.font = GetSelectedFont();
        t.bkMode = GetBkMode();
        t.inRect = true;
        t.rect = rect;
        t.format = format;
        m_texts.push_back(std::move(t));
    }
    return CDC::DrawText(text, rect, format);
}

BOOL CRecordingDC::LineTo(int x, int y)
{
    const CPoint from = GetCurrentPosition();
    Shape s;
    s.kind = ShapeKind::Line;
    s.rect = {from.x, from.y, x, y};
    s.penStyle = GetPenState().style;
    s.penWidth = GetPenState().width;
    s.penColor = GetPenState().color;
    m_shapes.push_back(s);
    return CDC::LineTo(x, y);
}

BOOL CRecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    Shape s;
    s.kind = ShapeKind::Rectangle;
    s.rect = {left, top, right, bottom};
    s.penStyle = GetPenState().style;
    s.penWidth = GetPenState().width;
    s.penColor = GetPenState().color;
    s.hollow = GetBrushState().hollow;
    s.brushColor = GetBrushState().color;
    m_shapes.push_back(s);
    return CDC::Rectangle(left, top, right, bottom);
}

BOOL CRecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    Shape s;
    s.kind = ShapeKind::Ellipse;
    s.rect = {left, top, right, bottom};
    s.penStyle = GetPenState().style;
    s.penWidth = GetPenState().width;
    s.penColor = GetPenState().color;
    s.hollow = GetBrushState().hollow;
    s.brushColor = GetBrushState().color;
    m_shapes.push_back(s);
    return CDC::Ellipse(left, top, right, bottom);
}

void CRecordingDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (brush && brush->IsCreated()) {
        Shape s;
        s.kind = ShapeKind::Fill;
        s.rect = rect;
        s.penStyle = PS_NULL;
        s.hollow = brush->IsHollow();
        s.brushColor = brush->GetColor();
        m_shapes.push_back(s);
    }
    CDC::FillRect(rect, brush);
}

BOOL CRecordingDC::PlayMetaFile(const CEnhMetaFile& metaFile, const CRect& bounds, bool skipBitmaps)
{
    Shape s;
    s.kind = ShapeKind::MetaFile;
    s.rect = bounds;
    s.penStyle = PS_NULL;
    m_shapes.push_back(s);
    return CDC::PlayMetaFile(metaFile, bounds, skipBitmaps);
}

const CRecordingDC::Text* CRecordingDC::FindText(std::string_view text) const
{
    for (const Text& t : m_texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

std::vector<CRecordingDC::Shape> CRecordingDC::ShapesOf(ShapeKind kind) const
{
    std::vector<Shape> out;
    for (const Shape& s : m_shapes)
        if (s.kind == kind)
            out.push_back(s);
    return out;
}

void CRecordingDC::Clear()
{
    m_texts.clear();
    m_shapes.clear();
}
