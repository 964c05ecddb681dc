#pragma once
// What the printed pages of the analyses and of the well data share: the landscape page
// geometry in twips (y upwards, so the page lies at negative y), its four quadrant boxes, the
// line step of a font, and the page header and footer.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

namespace printframe {

inline constexpr int kPageTop = -720;
inline constexpr int kPageBottom = -11232;
inline constexpr int kPageLeft = 0;
inline constexpr int kPageRight = 14687;
inline constexpr int kQuadrantGap = 45;
inline constexpr const char* kBanner = "BRINDLEMARK   by OSTRIVANE Company          ";

struct PageGeometry {
    int top = kPageTop;
    int bottom = kPageBottom;
    int vmiddle = kPageTop + (kPageBottom - kPageTop) / 2;
    int left = kPageLeft;
    int right = kPageRight;
    int hmiddle = kPageLeft + (kPageRight - kPageLeft) / 2;

    // The box of quadrant 0 (upper left) to 3 (lower right), 45 twips clear of the middle
    // lines; false (box untouched) for any other quadrant.
    bool Quadrant(int quadrant, CRect& box) const;
};

// -(text height + external leading) of the selected font: one line down the page.
int LineStep(CDC* dc);

// The header lines (when switched on) at the top margin and the banner line with date, time
// and page number at the page bottom; leaves the bold font selected and the background opaque.
void PrintHeaderAndFooter(CDC* dc, const CPrintInfo* info, CFont* bold, int boldStep, const PageGeometry& page);

} // namespace printframe
