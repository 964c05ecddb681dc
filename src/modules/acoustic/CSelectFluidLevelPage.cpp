/*
 * Draws the liquid-level graph over the page's analysis and, on activation, brings the sheet's
 * other tabs into line with the shot and the well.
 */
#include "modules/acoustic/CSelectFluidLevelPage.h"

#include "modules/acoustic/CAcuModuleAnalSheet.h"
#include "modules/acoustic/CQFTestAnalysis.h"
#include "modules/acoustic/CSelectLiqLevelGraph.h"

#include "app/session/CSession_Mgr.h"
#include "model/CWellData.h"

CSelectFluidLevelPage::CSelectFluidLevelPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

std::unique_ptr<CAcuGraph> CSelectFluidLevelPage::MakeGraph()
{
    return std::make_unique<CSelectLiqLevelGraph>(m_pAnalysis);
}

BOOL CSelectFluidLevelPage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    CAcuModuleAnalSheet* sheet = GetAnalSheet();
    // Without a sheet or an analysis the tabs stay as they are.
    if (!sheet || !m_pAnalysis)
        return result;
    // Page positions count from zero, so 2 is the third tab.
    sheet->SetPageTitle(2, m_pAnalysis->IsTubingShot() ? "Tubing Pressure" : "Casing Pressure");
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CWellData* well = session ? session->GetWellData() : nullptr;
    if (well && (well->IsFlowingWell() || well->IsGasLift() || well->IsPlungerLift()))
        sheet->UpdateDeLiqPage();
    return result;
}
