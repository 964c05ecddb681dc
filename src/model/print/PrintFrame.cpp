/*
 * Supplies the quadrant boxes, fonts, pens, text measuring and header and footer of printed pages.
 * PrintState::Begin makes the fonts and takes their line steps from LineStep, and End frees them.
 * LineStep and ValueShift measure with whatever font is selected, so callers must select the right
 * one first.
 */
#include "model/print/PrintFrame.h"

#include "model/print/CPrintSettingsSource.h"
#include "platform/core/datetime/CTime.h"
#include "platform/core/TextUtil.h"

#include <algorithm>

namespace printframe {

bool PageGeometry::Quadrant(int quadrant, CRect& box) const
{
    switch (quadrant) {
    case 0:
        // On the default page hmiddle is 7343 and vmiddle -5976, so this box ends at 7298 and
        // -5931, while quadrant 3 starts at 7388 and -6021. Adding the gap to y moves up.
        box = {left, top, hmiddle - kQuadrantGap, vmiddle + kQuadrantGap};
        return true;
    case 1:
        box = {hmiddle + kQuadrantGap, top, right, vmiddle + kQuadrantGap};
        return true;
    case 2:
        box = {left, vmiddle - kQuadrantGap, hmiddle - kQuadrantGap, bottom};
        return true;
    case 3:
        box = {hmiddle + kQuadrantGap, vmiddle - kQuadrantGap, right, bottom};
        return true;
    default:
        return false;
    }
}

namespace {

std::unique_ptr<CFont> MakePrintFont(int height, int weight)
{
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
    return font;
}

} // namespace

bool PrintState::Begin(CDC* dc)
{
    if (begun || !dc)
        return false;
    normalFont = MakePrintFont(-150, FW_NORMAL);
    // Each font is selected before its step is taken, or LineStep would measure the font selected
    // before it.
    dc->SelectObject(normalFont.get());
    normalStep = LineStep(dc);
    boldFont = MakePrintFont(-200, FW_BOLD);
    dc->SelectObject(boldFont.get());
    boldStep = LineStep(dc);
    thickPen = std::make_unique<CPen>(PS_SOLID, 22, RGB(0, 0, 0));
    thinPen = std::make_unique<CPen>(PS_SOLID, 3, RGB(0, 0, 0));
    begun = 1;
    return true;
}

void PrintState::End()
{
    normalFont.reset();
    boldFont.reset();
    thickPen.reset();
    thinPen.reset();
    begun = 0;
}

int LineStep(CDC* dc)
{
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    return -(tm.tmHeight + tm.tmExternalLeading);
}

int ValueShift(CDC* dc, int x, const std::string& caption, int valueColumn, const std::string& value)
{
    if (!dc || caption.empty() || value.empty())
        return 0;
    const int captionEnd = x + dc->GetTextExtent(caption).cx + dc->GetTextExtent("  ").cx;
    // With x 0, a caption 1300 wide, two spaces 80 wide, a value 600 wide and the column at 1800,
    // the caption ends at 1380 and the value starts at 1200, so the shift is 180.
    return std::max(0, captionEnd - (x + valueColumn - dc->GetTextExtent(value).cx));
}

void PrintHeaderAndFooter(CDC* dc, const CPrintInfo* info, CFont* bold, int boldStep, const PageGeometry& page)
{
    const CTime now = CTime::GetCurrentTime();
    const CPrintSettingsSource::Settings s = CPrintSettingsSource::Current();
    std::string dateTime;
    dc->SelectObject(bold);
    dc->SetBkMode(OPAQUE);
    int y = 0;
    if (s.printHeader) {
        const std::string& a = s.printingReport ? s.reportHeaderLineA : s.headerLineA;
        const std::string& b = s.printingReport ? s.reportHeaderLineB : s.headerLineB;
        // An empty line puts nothing on the page.
        if (!a.empty())
            dc->TextOut(0, y, a);
        // An empty line still takes its step, so the second line keeps its place when the first is
        // empty.
        y += boldStep;
        if (!b.empty())
            dc->TextOut(0, y, b);
        y += boldStep;
    }
    y = page.bottom - kQuadrantGap;
    if (s.showDateTime)
        dateTime = now.Format(s.dateTimeFormat);
    dc->TextOut(0, y, kBanner + dateTime);
    if (s.showPageNums)
        dc->TextOut(page.right - 1080, y, text::Format("Page %d", info ? static_cast<int>(info->m_nCurPage) : 1));
}

} // namespace printframe
