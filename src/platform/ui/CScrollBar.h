#pragma once
// A scroll bar control over a QScrollBar. As on the platform it does not move by itself: each
// arrow, page or thumb action is reported to the parent with WM_HSCROLL (horizontal) or
// WM_VSCROLL (vertical), the code in the low word of wParam, the thumb position in the high
// word for the thumb codes, the control in lParam; the parent sets the new position.
#include "platform/ui/CSliderCtrl.h"

class QScrollBar;

// Scroll bar notification codes.
enum : UINT {
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_LEFT = 6,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

// Scroll bar styles.
enum : DWORD {
    SBS_HORZ = 0x0000,
    SBS_VERT = 0x0001,
};

class CScrollBar : public CWnd {
public:
    CScrollBar() = default;
    ~CScrollBar() override = default;

    std::string GetClassName() const override { return "ScrollBar"; }

    // A new child of the parent at rect (client coordinates), vertical with SBS_VERT.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int* minimum, int* maximum) const;
    // Kept inside the range; no notification. Returns the previous position.
    int SetScrollPos(int position, BOOL redraw = TRUE);
    int GetScrollPos() const;

    // What the operator's arrows, page clicks and thumb do, for the tests: one notification
    // of the code (the thumb codes with `position`), then SB_ENDSCROLL.
    void Scroll(UINT code, int position = 0);

private:
    QScrollBar* Bar() const;
    void Notify(UINT code, int position);

    bool m_vertical = false;
    bool m_quiet = false;
};
