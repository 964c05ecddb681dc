#include "platform/gdi/CBrush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_created)
        return 0;
    m_color = color;
    m_hollow = false;
    m_created = true;
    return 1;
}

BOOL CBrush::CreateHollowBrush()
{
    if (m_created)
        return 0;
    m_hollow = true;
    m_created = true;
    return 1;
}

BOOL CBrush::DeleteObject()
{
    if (!m_created)
        return 0;
    *this = CBrush();
    return 1;
}
