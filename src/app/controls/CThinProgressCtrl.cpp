#include "app/controls/CThinProgressCtrl.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

CThinProgressCtrl::CThinProgressCtrl()
{
    TakeSystemColors();
}

void CThinProgressCtrl::TakeSystemColors()
{
    const QPalette palette = QApplication::palette();
    m_barColor = palette.color(QPalette::Active, QPalette::Highlight);
    m_backColor = palette.color(QPalette::Active, QPalette::Button);
}

LRESULT CThinProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE) {
        TakeSystemColors();
        Invalidate();
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CThinProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    Invalidate();
}

int CThinProgressCtrl::SetPos(int position)
{
    const int previous = m_pos;
    if (position >= std::min(m_lower, m_upper) && position <= std::max(m_lower, m_upper))
        m_pos = position;
    Invalidate();
    return previous;
}

int CThinProgressCtrl::OffsetPos(int delta)
{
    const int64_t target = int64_t{m_pos} + delta;
    const int previous = m_pos;
    if (target >= std::min(m_lower, m_upper) && target <= std::max(m_lower, m_upper))
        m_pos = static_cast<int>(target);
    Invalidate();
    return previous;
}

bool CThinProgressCtrl::OnPaint(QPainter& painter)
{
    const CRect r = GetClientRect();
    const int width = r.Width();
    const int height = r.Height();
    int64_t range = int64_t{m_upper} - m_lower;
    if (range == 0)
        range = 1;
    // A filled part outside 0..size (a lower bound other than 0) draws as nothing or all.
    auto filled = [&](int size) {
        return static_cast<int>(std::clamp<int64_t>(int64_t{size} * m_pos / range, 0, size));
    };
    if (height > width) {
        const int bar = filled(height);
        painter.fillRect(0, height - bar, width, bar, m_barColor);
        painter.fillRect(0, 0, width, height - bar, m_backColor);
    } else {
        const int bar = filled(width);
        painter.fillRect(0, 0, bar, height, m_barColor);
        painter.fillRect(bar, 0, width - bar, height, m_backColor);
    }
    return true;
}
