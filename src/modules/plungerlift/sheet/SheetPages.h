#pragma once
// Hands a page to a plunger-lift sheet, which owns it once added; the page, or null when the
// sheet refused it (which then deletes nothing but the refused page).
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"

#include <memory>

template <class Page>
Page* AdoptPage(CBasePropertySheet& sheet, std::unique_ptr<Page> page)
{
    if (!page || !sheet.AddPage(page.get()))
        return nullptr;
    return page.release();
}
