/*
 * Puts together the pages of the tracking sheet and registers a factory for it under its class
 * name. The constructor registers the dialog templates and then adds the pages in tab order;
 * OnInitDialog walks through them once with m_bVisiting set, which the setup-shot page reads to
 * leave the instrument alone.
 */
#include "modules/transient/acquisition/CLLTModuleAcqSheet.h"

#include "app/shell/SheetRegistry.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"
#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"
#include "modules/transient/acquisition/CLLTAcqSchedPage.h"
#include "modules/transient/acquisition/CLLTAcqShotPage.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/acquisition/TransientTemplates.h"

#include <memory>

CLLTModuleAcqSheet::CLLTModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    // Before the first page, so that the templates the pages name by id are there.
    transienttemplates::Register();
    m_pSchedPage = transienttemplates::AddNewPage<CLLTAcqSchedPage>(*this);
    const CLLTMgr* manager = CLLTMgr::GetLLTMgr();
    // Tab order matters: CSetupShotPage ends a shot by activating index 2, which is the
    // liquid-level page only with the schedule at 0 and this page at 1. When no setup shot can be
    // taken the pointer stays null.
    if (manager && manager->CanTakeSetupShot())
        m_pSetupShotPage = transienttemplates::AddNewPage<CLLTAcqShotPage>(*this);
    // The selected shot's liquid-level and depth pages.
    transienttemplates::AddSeriesPage<CSelectFluidLevelPage>(*this, transienttemplates::kSelectLiquidLevelCaption,
                                                              CAcuShotSource::kModeTracking);
    transienttemplates::AddSeriesPage<CACUVelocityPage>(*this, transienttemplates::kDepthDeterminationCaption,
                                                         CAcuShotSource::kModeTracking);
    m_pCtrlPage = transienttemplates::AddNewPage<CLLTAcqCtrlPage>(*this);
}

void CLLTModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        // Each call makes a new sheet and passes its ownership to the caller.
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CLLTModuleAcqSheet>(parentView, selectPage));
    });
}

BOOL CLLTModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    transienttemplates::VisitAllPages(*this, m_bVisiting);
    return result;
}
