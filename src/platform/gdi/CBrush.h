#pragma once
// A solid brush, or the hollow brush that leaves shapes unfilled.
#include "platform/gdi/GdiDefs.h"

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHollowBrush();
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }
    bool IsHollow() const { return m_hollow; }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
    bool m_hollow = false;
    bool m_created = false;
};
