/*
 * Builds the one-page sheet for acquiring an acoustic shot and registers a maker for it under its
 * class name.
 */
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"

#include "modules/acoustic/acquisition/CAcuAcqPage.h"

#include "app/shell/SheetRegistry.h"

#include <memory>

CAcuModuleAcqSheet::CAcuModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    auto page = std::make_unique<CAcuAcqPage>(CAcuAcqPage::kTemplate, CAcuAcqPage::kCaption);
    // The page is released to the sheet only after AddPage succeeds; otherwise the local pointer
    // deletes it.
    if (AddPage(page.get()))
        m_pPage = page.release();
}

void CAcuModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CAcuModuleAcqSheet>(parentView, selectPage));
    });
}
