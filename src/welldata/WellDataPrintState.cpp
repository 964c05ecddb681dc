#include "welldata/WellDataPrintState.h"

namespace {

std::unique_ptr<CFont> MakeFont(int height, int weight)
{
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
    return font;
}

} // namespace

WellDataPrintState& GetWellDataPrintState()
{
    static WellDataPrintState state;
    return state;
}

void CreatePrintFonts(CDC* dc, CPrintInfo* /*info*/)
{
    WellDataPrintState& s = GetWellDataPrintState();
    if (s.made || !dc)
        return;
    s.normalFont = MakeFont(-150, FW_NORMAL);
    dc->SelectObject(s.normalFont.get());
    s.normalStep = printframe::LineStep(dc);
    s.boldFont = MakeFont(-200, FW_BOLD);
    dc->SelectObject(s.boldFont.get());
    s.boldStep = printframe::LineStep(dc);
    s.thinPen = std::make_unique<CPen>(PS_SOLID, 3, RGB(0, 0, 0));
    SetPageLayout();
    s.made = 1;
}

void DeletePrintFonts(CDC* /*dc*/, CPrintInfo* /*info*/)
{
    WellDataPrintState& s = GetWellDataPrintState();
    s.normalFont.reset();
    s.boldFont.reset();
    s.thinPen.reset();
    s.made = 0;
}

void SetPageLayout()
{
    GetWellDataPrintState().page = printframe::PageGeometry{};
}

void SelectPrintBox(int quadrant)
{
    WellDataPrintState& s = GetWellDataPrintState();
    s.page.Quadrant(quadrant, s.box);
}

int PrintWellDataPageHeader(CDC* dc, CPrintInfo* info)
{
    WellDataPrintState& s = GetWellDataPrintState();
    printframe::PrintHeaderAndFooter(dc, info, s.boldFont.get(), s.boldStep, s.page);
    SetPageLayout();
    return 1;
}
