/*
 * Builds the pressure-transient acquisition sheet from the state the manager is in at
 * construction. Schedule and progress pages are added in every case, the setup-shot page and the
 * two setup analysis pages only when the manager allows them. Once the dialog exists, the pages
 * are visited and a missing formation depth is reported. Other code reaches the sheet through the
 * registry, under its class name.
 */
#include "modules/transient/acquisition/CDravModuleAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "modules/transient/acquisition/CDravAcqSchedPage.h"
#include "modules/transient/acquisition/CDravAcqShotPage.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <memory>


CDravModuleAcqSheet::CDravModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    // The templates are registered before AddPages creates the pages that name them.
    transienttemplates::Register();
    AddPages();
}

void CDravModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CDravModuleAcqSheet>(parentView, selectPage));
    });
}

void CDravModuleAcqSheet::AddPages()
{
    // The schedule page goes in first and the setup-shot page, if there is one, directly after it.
    // RemoveSetupShotPage relies on this order.
    m_pSchedPage = transienttemplates::AddNewPage<CDravAcqSchedPage>(*this);
    const CDravMgr* manager = CDravMgr::GetDravMgr();
    if (manager && manager->CanTakeSetupShot())
        m_pSetupShotPage = transienttemplates::AddNewPage<CDravAcqShotPage>(*this);
    // The setup shot's liquid-level and depth pages, while the analysis uses a setup shot.
    if (manager && manager->ShowsSetupAnalysis()) {
        transienttemplates::AddSeriesPage<CSelectFluidLevelPage>(*this, transienttemplates::kSelectLiquidLevelCaption,
                                                                  CAcuShotSource::kModeTransient);
        transienttemplates::AddSeriesPage<CACUVelocityPage>(*this, transienttemplates::kDepthDeterminationCaption,
                                                             CAcuShotSource::kModeTransient);
    }
    m_pCtrlPage = transienttemplates::AddNewPage<CDravAcqCtrlPage>(*this);
}

BOOL CDravModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    // The setup-shot page asks IsVisiting for this flag, to tell a passing visit from a real
    // activation.
    transienttemplates::VisitAllPages(*this, m_bVisiting);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    // Uses the same 0.01 limit as the setup-shot page. Without a well there is no message.
    if (well && well->GetFormationDepth(0) < 0.01)
        AfxMessageBox(kNoFormationDepth, MB_OK);
    return result;
}


void CDravModuleAcqSheet::RemoveSetupShotPage()
{
    if (!m_pSetupShotPage)
        return;
    // Index 1 is the setup-shot page because only the schedule page, at index 0, is added before
    // it. Clearing the pointer afterwards makes a second call do nothing, where it would otherwise
    // remove the page that moved up to index 1.
    RemovePageAt(1);
    m_pSetupShotPage = nullptr;
}
