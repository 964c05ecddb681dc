#include "welldata/WellDataPrintState.h"

WellDataPrintState& GetWellDataPrintState()
{
    static WellDataPrintState state;
    return state;
}

void CreatePrintFonts(CDC* dc, CPrintInfo* /*info*/)
{
    if (GetWellDataPrintState().Begin(dc))
        SetPageLayout();
}

void DeletePrintFonts(CDC* /*dc*/, CPrintInfo* /*info*/)
{
    GetWellDataPrintState().End();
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
