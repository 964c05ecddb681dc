#pragma once
// What the printed pages of the analyses and of the well data share: the landscape page
// geometry in twips (y upwards, so the page lies at negative y), its four quadrant boxes, the
// line step of a font, and the page header and footer.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

#include <memory>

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

// What a printout keeps while it prints (the analyses' and the well data's alike): the normal
// and bold Times fonts with their line steps, the thick and thin pens of the frames, the page
// geometry, the current box, the column stops of the current row layout and the running line.
// The fonts and pens exist between Begin and End.
struct PrintState {
    int begun = 0;
    std::unique_ptr<CFont> normalFont;
    std::unique_ptr<CFont> boldFont;
    int normalStep = 0;
    int boldStep = 0;
    std::unique_ptr<CPen> thickPen;
    std::unique_ptr<CPen> thinPen;
    PageGeometry page;
    CRect box;
    int valueColumn = 1800;
    int unitColumn = 1872;
    int line = kPageTop;

    // Makes the fonts (measuring their line steps on dc; the bold one stays selected) and the
    // pens, and sets begun; false, and nothing made, when already begun or without a dc.
    bool Begin(CDC* dc);
    // Deletes the fonts and pens and clears begun.
    void End();
};

// -(text height + external leading) of the selected font: one line down the page.
int LineStep(CDC* dc);

// How far a row's value (right-aligned on x + valueColumn, in the selected font) must move to
// the right to stand two spaces clear of a left-aligned caption at x: 0 when it is clear.
int ValueShift(CDC* dc, int x, const std::string& caption, int valueColumn, const std::string& value);

// The header lines (when switched on) at the top margin and the banner line with date, time
// and page number at the page bottom; leaves the bold font selected and the background opaque.
void PrintHeaderAndFooter(CDC* dc, const CPrintInfo* info, CFont* bold, int boldStep, const PageGeometry& page);

} // namespace printframe
