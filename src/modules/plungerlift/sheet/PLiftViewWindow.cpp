/*
 * Moves a window of samples inside an interval and converts between its start and a scroll bar
 * position. The setters end in Set, which does the limiting, so a change of interval, width or
 * start cannot leave the window outside.
 */
#include "modules/plungerlift/sheet/PLiftViewWindow.h"

#include "platform/ui/controls/CScrollBar.h"

#include <algorithm>
#include <cmath>

void PLiftViewWindow::SetInterval(int origin, int length)
{
    m_nOrigin = origin;
    m_nLength = std::max(0, length);
    Set(m_nStart, m_nWidth);
}

void PLiftViewWindow::Set(int start, int width)
{
    // The width is limited first because the last allowed start depends on it: origin 100, length
    // 50, start 90 and width 80 give width 50 and start 100.
    m_nWidth = m_nLength > 0 ? std::clamp(width, 1, m_nLength) : 0;
    m_nStart = std::clamp(start, m_nOrigin, m_nOrigin + m_nLength - m_nWidth);
}

void PLiftViewWindow::CentreOn(int sample)
{
    SetStart(sample - m_nWidth / 2);
}

int PLiftViewWindow::PageSize() const
{
    if (m_nLength <= 0)
        return kScale;
    return static_cast<int>(static_cast<int64_t>(m_nWidth) * kScale / m_nLength);
}

int PLiftViewWindow::Position() const
{
    if (m_nLength <= 0)
        return 0;
    return static_cast<int>(static_cast<int64_t>(m_nStart - m_nOrigin) * kScale / m_nLength);
}

int PLiftViewWindow::LineStep() const
{
    if (m_nLength <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(m_nWidth) * 0.1 * kScale / m_nLength);
}

void PLiftViewWindow::MoveToPosition(int position)
{
    // Both conversions round down, so a position read and set again may land a little earlier:
    // start 1 of 100000 has position 0, which leads back to start 0.
    const int64_t offset = m_nLength > 0 ? static_cast<int64_t>(position) * m_nLength / kScale : 0;
    SetStart(m_nOrigin + static_cast<int>(offset));
}

int PLiftViewWindow::Scrolled(int code, int position, int thumb) const
{
    int p = position;
    switch (code) {
    case SB_LINELEFT: p -= LineStep(); break;
    case SB_LINERIGHT: p += LineStep(); break;
    case SB_PAGELEFT: p -= PageSize(); break;
    case SB_PAGERIGHT: p += PageSize(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    case SB_LEFT: p = 0; break;
    case SB_RIGHT: p = kScrollMax; break;
    default: break;
    }
    // A page right from 32000 with a page of 3276 gives 35276, cut to 32766.
    return std::clamp(p, 0, kScrollMax);
}
