#include "app/sheets/CWFBasePropertySheet.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "app/sheets/WellDataPages.h"
#include "model/CWellData.h"

CWFBasePropertySheet::CWFBasePropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : CBasePropertySheet(caption, parent, selectPage)
{
}

std::vector<std::string> CWFBasePropertySheet::MethodPageClasses(const CWellData* record, bool showDrav)
{
    std::vector<std::string> pages;
    if (record && record->IsESP())
        pages = {"CSubsurface", "CElectricEquipPage", "CConditionsPage"};
    else if (record && (record->IsPlungerLift() || record->IsFlowingWell() || record->IsGasLift()))
        pages = {"CPLiftSurfaceEqpPage", "CPLiftWellborePage", "CPLiftConditionsPage"};
    else
        pages = {"CSurfaceEqpPumpUnitPage", "CWellborePage", "CConditionsPage"};
    if (showDrav)
        pages.emplace_back(kDravPage);
    return pages;
}

bool CWFBasePropertySheet::AddWellDataPage(const std::string& pageClass)
{
    std::unique_ptr<CWFBasePropertyPage> page = WellDataPages::Make(pageClass);
    if (!page || !AddPage(page.get()))
        return false;
    page.release();   // the sheet owns it now
    return true;
}

void CWFBasePropertySheet::AddPages(std::unique_ptr<CWFBasePropertyPage> managementPage, bool recordLoaded)
{
    if (managementPage && AddPage(managementPage.get()))
        managementPage.release();   // the sheet owns it now
    if (recordLoaded)
        AddWellDataPages();
}

void CWFBasePropertySheet::AddWellDataPages()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    AddWellDataPage(kGeneralPage);
    // The guide list stays as the record holds it when the page is not shown: nothing is
    // marked while the preference is off, and the operator's choice comes back with it.
    if (profile && profile->GetDataGuide())
        AddWellDataPage(kDataGuidePage);
    m_nLeadingPages = GetRecordedCount();
    BuildPages();
}

void CWFBasePropertySheet::BuildPages()
{
    RemovePagesAfter(m_nLeadingPages);
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    const bool showDrav = profile && profile->GetShowDravModule();
    for (const std::string& pageClass : MethodPageClasses(session ? session->GetWellData() : nullptr, showDrav))
        AddWellDataPage(pageClass);
}
