#include "platform/gdi/CMemDC.h"

namespace {

QPainter* TargetPainter(CDC* target)
{
    return target ? target->GetPainter() : nullptr;
}

bool DrawsOffScreen(CDC* target, const CRect& rect)
{
    return target && !target->IsPrinting() && rect.Width() > 0 && rect.Height() > 0;
}

} // namespace

CMemDC::CMemDC(CDC* target, const CRect& rect)
    : CDC(DrawsOffScreen(target, rect) ? nullptr : TargetPainter(target), target ? target->GetDpiX() : 96.0,
          target ? target->GetDpiY() : 96.0),
      m_target(target), m_rect(rect), m_offScreen(DrawsOffScreen(target, rect))
{
    if (!m_offScreen)
        return;
    m_bitmap = QImage(rect.Width(), rect.Height(), QImage::Format_ARGB32_Premultiplied);
    m_bitmap.fill(Qt::transparent);
    m_painter = std::make_unique<QPainter>(&m_bitmap);
    // The window origin moves to the rectangle's corner: callers draw in the target's units.
    m_painter->translate(-rect.left, -rect.top);
    SetPainter(m_painter.get());
}

CMemDC::~CMemDC()
{
    if (!m_offScreen)
        return;
    SetPainter(nullptr);
    m_painter->end();
    if (QPainter* target = TargetPainter(m_target))
        target->drawImage(QPoint(m_rect.left, m_rect.top), m_bitmap);
}
