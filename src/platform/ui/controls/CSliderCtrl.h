#pragma once
// A trackbar over a QSlider. Like the platform's trackbar it tells its parent about every move
// with WM_HSCROLL (horizontal) or WM_VSCROLL (vertical): the code in the low word of wParam,
// the position in the high word for the thumb codes, the control in lParam; every move ends
// with TB_ENDTRACK (8), which is where a page usually acts on the new position.
#include "platform/ui/windows/CWnd.h"

class QSlider;

inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;

// Trackbar notification codes.
enum : UINT {
    TB_LINEUP = 0,
    TB_LINEDOWN = 1,
    TB_PAGEUP = 2,
    TB_PAGEDOWN = 3,
    TB_THUMBPOSITION = 4,
    TB_THUMBTRACK = 5,
    TB_TOP = 6,
    TB_BOTTOM = 7,
    TB_ENDTRACK = 8,
};

// Trackbar styles.
enum : DWORD {
    TBS_HORZ = 0x0000,
    TBS_VERT = 0x0002,
    TBS_AUTOTICKS = 0x0001,
    TBS_NOTICKS = 0x0010,
};

class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override = default;

    std::string GetClassName() const override { return "msctls_trackbar32"; }

    // A new child of the parent at rect (client coordinates), vertical with TBS_VERT.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    // A new child in the place of the parent's item with the id (a frame the dialog's template
    // keeps for it), which is hidden; the slider takes the id. FALSE without such an item or
    // when the slider exists already.
    BOOL CreateInPlaceOf(CWnd* parent, int placeholderId, DWORD style = WS_CHILD | WS_VISIBLE | TBS_HORZ);

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& minimum, int& maximum) const;
    // Kept inside the range; no notification (as when a program moves the thumb).
    void SetPos(int position);
    int GetPos() const;
    int SetPageSize(int size);  // returns the previous size
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void SetTicFreq(int frequency);
    bool IsVertical() const { return m_vertical; }

    // What the operator's keys and mouse do, for the program's own use and the tests: one move
    // by the code (TB_LINEUP .. TB_BOTTOM, or TB_THUMBTRACK / TB_THUMBPOSITION to `position`),
    // reported to the parent, then TB_ENDTRACK.
    void Scroll(UINT code, int position = 0);

private:
    QSlider* Slider() const;
    void Notify(UINT code, int position);
    void Wire(QSlider* slider);

    bool m_vertical = false;
    bool m_dragging = false;
    bool m_quiet = false;
};
