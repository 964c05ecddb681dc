#pragma once
// The dialog templates and tab captions of the series' acquisition pages, entered once into
// the program's tables.
#include "app/sheets/CBasePropertySheet.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <memory>

namespace transienttemplates {

constexpr unsigned kScheduleCaption = 21525;
constexpr unsigned kSetupShotCaption = 21526;
constexpr unsigned kProgressCaption = 21529;

constexpr unsigned kSelectLiquidLevelCaption = 21485;
constexpr unsigned kDepthDeterminationCaption = 21484;

DialogTemplate DravSchedulePage();
DialogTemplate LltSchedulePage();
DialogTemplate LltProgressPage();
DialogTemplate DravProgressPage();
DialogTemplate DravRecallPage();
DialogTemplate LltRecallPage();
DialogTemplate DravNewTestPage();
DialogTemplate LltNewTestPage();
void Register();
// Registers the templates; the id given back (for a page's base constructor).
int Registered(int templateId);

// A new page of the type added to the sheet, which owns it from then on; null when refused.
template <class Page>
Page* AddNewPage(CBasePropertySheet& sheet)
{
    auto page = std::make_unique<Page>();
    Page* raw = page.get();
    if (!sheet.AddPage(raw))
        return nullptr;
    page.release();
    return raw;
}

// An acoustic liquid-level or depth page in series mode (1 pressure transient, 2 tracking)
// added to the sheet, which owns it from then on.
template <class Page>
Page* AddSeriesPage(CBasePropertySheet& sheet, UINT captionId, int mode)
{
    auto page = std::make_unique<Page>(Page::kTemplate, captionId, nullptr);
    page->SetSeriesMode(mode);
    Page* raw = page.get();
    if (!sheet.AddPage(raw))
        return nullptr;
    page.release();
    return raw;
}

// Makes every page window once at the start, from the last to the first, with the visiting
// flag set so that pages that drive the instrument stay still; the page in front comes back.
void VisitAllPages(CBasePropertySheet& sheet, int& visiting);

} // namespace transienttemplates
