#include "platform/gdi/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_created)
        return 0;
    m_style = style;
    m_width = width < 0 ? 0 : width;
    m_color = color;
    m_created = true;
    return 1;
}

BOOL CPen::DeleteObject()
{
    if (!m_created)
        return 0;
    *this = CPen();
    return 1;
}
