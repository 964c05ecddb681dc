#pragma once
// A scroll bar control over a QScrollBar. As on the platform it does not move by itself: each
// arrow, page or thumb action is reported to the parent with WM_HSCROLL (horizontal) or
// WM_VSCROLL (vertical), the code in the low word of wParam, the thumb position in the high
// word for the thumb codes, the control in lParam; the parent sets the new position.
// The page (SetScrollInfo with SIF_PAGE) sizes the thumb to the visible share of the range and
// keeps the position at most max - page + 1, the limit.
#include "platform/ui/controls/CSliderCtrl.h"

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

// What SetScrollInfo sets and GetScrollInfo fills.
enum : UINT {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    SIF_TRACKPOS = 0x0010,
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;  // the thumb while it is dragged (read only)
};
using LPSCROLLINFO = SCROLLINFO*;

class CScrollBar : public CWnd {
public:
    CScrollBar() = default;
    ~CScrollBar() override = default;

    std::string GetClassName() const override { return "ScrollBar"; }

    // A new child of the parent at rect (client coordinates), vertical with SBS_VERT.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // The page stays, cut to the new range when larger; the position is kept to the limit.
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int* minimum, int* maximum) const;
    // Kept between the minimum and the limit; no notification. Returns the previous position.
    int SetScrollPos(int position, BOOL redraw = TRUE);
    int GetScrollPos() const;
    // The members fMask names: the range, then the page (0 to max - min + 1), then the
    // position (min to the limit), each value out of its bounds put just inside. No notification.
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    // Fills the members `mask` names; FALSE without a control.
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    // The largest position: max - max(page - 1, 0).
    int GetScrollLimit() const;

    // What the operator's arrows, page clicks and thumb do, for the tests: one notification
    // of the code (the thumb codes with `position`), then SB_ENDSCROLL.
    void Scroll(UINT code, int position = 0);

private:
    QScrollBar* Bar() const;
    void Notify(UINT code, int position);
    // Hands range, page and position to the bar: its own range ends at the limit, its page
    // step is the page, so the thumb is the page's share of the whole range.
    void Apply(int position);

    int m_min = 0;
    int m_max = 0;
    UINT m_page = 0;
    bool m_vertical = false;
    bool m_quiet = false;
};
