/*
 * Builds the liquid-level-tracking acquisition sheet and registers the factory that makes it.
 * Pages are added in working order: schedule, setup shot if allowed, liquid level, depth, and
 * progress last. The two analysis pages are shared acoustic pages, told by kModeTracking to serve
 * this series.
 */
#include "modules/transient/CLLTModuleAcqSheet.h"

#include "app/shell/SheetRegistry.h"
#include "modules/acoustic/CACUVelocityPage.h"
#include "modules/acoustic/CAcuShotSource.h"
#include "modules/acoustic/CSelectFluidLevelPage.h"
#include "modules/transient/CDravModuleAcqSheet.h"
#include "modules/transient/CLLTAcqCtrlPage.h"
#include "modules/transient/CLLTAcqSchedPage.h"
#include "modules/transient/CLLTAcqShotPage.h"
#include "modules/transient/CLLTMgr.h"
#include "modules/transient/TransientTemplates.h"

#include <memory>

CLLTModuleAcqSheet::CLLTModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    transienttemplates::Register();
    m_pSchedPage = transienttemplates::AddNewPage<CLLTAcqSchedPage>(*this);
    const CLLTMgr* manager = CLLTMgr::GetLLTMgr();
    // Decided once, at construction. Without the setup shot page the later pages move up by one,
    // so the progress page is at index 3 instead of 4.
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
    // The registry stores a function, not a sheet, so each call of it gives the caller a new sheet
    // to own.
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CLLTModuleAcqSheet>(parentView, selectPage));
    });
}

BOOL CLLTModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    // The base class must have set up the dialog before the pages can be visited. The flag is
    // passed along so that the walk can be told from the operator's own page changes.
    transienttemplates::VisitAllPages(*this, m_bVisiting);
    return result;
}
