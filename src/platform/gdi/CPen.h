#pragma once
// A pen: style, width in logical units (0 draws one device pixel) and colour.
#include "platform/gdi/GdiDefs.h"

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = 0;
    bool m_created = false;
};
