/*
 * Builds the well-data tabs for a well's production method and answers what the data guide needs
 * on them. Pages are made by class name and handed to the base sheet, with the leading pages kept
 * when the method pages are rebuilt. Guide queries combine the current record's lift type and
 * selected analyses with a page name to look up entries in the table. The well and the preferences
 * are read afresh on each call, so a change shows at the next activation or update, not by itself.
 */
#include "app/sheets/CWFBasePropertySheet.h"

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "app/sheets/WellDataPages.h"
#include "model/well/CWellData.h"
#include "platform/ui/controls/CTabCtrl.h"

namespace {

CWellData* CurrentWell()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWellData() : nullptr;
}

}  // namespace

CWFBasePropertySheet::CWFBasePropertySheet(const std::string& caption, CWnd* parent, UINT selectPage)
    : CBasePropertySheet(caption, parent, selectPage), m_pPageSelectionDB(std::make_unique<CPageSelectionDB>())
{
}

CWFBasePropertySheet::CWFBasePropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CBasePropertySheet(captionId, parent, selectPage), m_pPageSelectionDB(std::make_unique<CPageSelectionDB>())
{
}

CWFBasePropertySheet::~CWFBasePropertySheet() = default;

bool CWFBasePropertySheet::GuideShown()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return !profile || profile->GetDataGuide();
}

// Without a profile this is off, the opposite of the guide's default.
bool CWFBasePropertySheet::DravShown()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return profile && profile->GetShowDravModule();
}

BOOL CWFBasePropertySheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    UpdateGuideTabs();
    return result;
}

// Null for a page that is not a well-file page, so callers must check.
CWFBasePropertyPage* CWFBasePropertySheet::GetWFPage(int index) const
{
    return dynamic_cast<CWFBasePropertyPage*>(GetRecordedPage(index));
}

int CWFBasePropertySheet::GetLeadingPageCount() const
{
    // The management page, then the General and Data Guide pages, which both carry the
    // general page name.
    const int count = GetRecordedCount();
    // Management, General and Data Guide give 3, the same without Data Guide gives 2, and an empty
    // sheet gives 0. The count rests on page names, so a method page carrying the general name
    // would be taken for a leading one.
    int leading = count > 0 ? 1 : 0;
    while (leading < count) {
        const CWFBasePropertyPage* page = GetWFPage(leading);
        if (!page || page->GetPageName() != kGeneralPageName)
            break;
        ++leading;
    }
    return leading;
}

// An unknown or empty method falls to the rod-pump pages. The names tested must match those in
// CWFAnalysis::GroupOf, which decides where the guide lists its fields.
std::vector<std::string> CWFBasePropertySheet::MethodPageClasses(const std::string& productionMethod, bool showDrav)
{
    std::vector<std::string> classes;
    if (productionMethod == "Electrical Submersible Pump")
        classes = {"CSubsurface", "CElectricEquipPage", "CConditionsPage"};
    else if (productionMethod == "Plunger Lift" || productionMethod == "Flowing Well (Oil)" ||
             productionMethod == "Flowing Well (Gas)" || productionMethod == "Gas Lift")
        classes = {"CPLiftSurfaceEqpPage", "CPLiftWellborePage", "CPLiftConditionsPage"};
    else
        classes = {"CSurfaceEqpPumpUnitPage", "CWellborePage", "CConditionsPage"};
    if (showDrav)
        classes.emplace_back("CDravPage");
    return classes;
}

void CWFBasePropertySheet::AddMade(const std::string& pageClass)
{
    // Ownership passes only once AddPage has succeeded. If it fails, the unique_ptr still holds
    // the page and deletes it; an unknown class that yields no page is skipped.
    if (std::unique_ptr<CWFBasePropertyPage> page = WellDataPages::Make(pageClass); page && AddPage(page.get()))
        page.release();  // the sheet owns its pages from here on
}

void CWFBasePropertySheet::AddWellDataPages()
{
    AddMade("CGeneralPage");
    if (GuideShown())
        AddMade("CDataGuidePage");
    // Comes last because BuildPages counts the pages already present as leading and appends after
    // them.
    BuildPages();
}

void CWFBasePropertySheet::BuildPages()
{
    const CWellData* well = CurrentWell();
    // Counted before anything is removed. Pages then go from the end, so the leading ones keep
    // their indexes.
    const int leading = GetLeadingPageCount();
    while (GetRecordedCount() > leading)
        RemoveLastPage();
    // With no current record the method is empty, which gives the rod-pump pages.
    for (const std::string& pageClass :
         MethodPageClasses(well ? well->m_strArtLiftType : std::string(), DravShown()))
        AddMade(pageClass);
}

// One entry is enough, even one with only a label. An analysis the lift type does not offer finds
// no page and is passed over.
bool CWFBasePropertySheet::PageHoldsNeeds(const CWellData& well, const std::string& pageName) const
{
    for (int i = 0; i < well.GetGuideAnalysisCount(); ++i) {
        const CWFPage* page = m_pPageSelectionDB->FindPage(well.m_strArtLiftType, well.GetGuideAnalysis(i), pageName);
        if (page && page->GetCount() > 0)
            return true;
    }
    return false;
}

// Leaves the list untouched when there is no record or the guide is off, which is what keeps pages
// unhighlighted then. Zeros from one-sided entries are appended too, so callers must skip them.
void CWFBasePropertySheet::CollectIds(std::vector<int>& ids, bool edits) const
{
    const CWellData* well = CurrentWell();
    if (!well || !GuideShown())
        return;
    for (int i = 0; i < well->GetGuideAnalysisCount(); ++i) {
        const CWFPage* page =
            m_pPageSelectionDB->FindPage(well->m_strArtLiftType, well->GetGuideAnalysis(i), m_strActivePageName);
        if (!page)
            continue;
        for (int entry = 0; entry < page->GetCount(); ++entry)
            ids.push_back(edits ? page->GetEditId(entry) : page->GetLabelId(entry));
    }
}

void CWFBasePropertySheet::GetGuideEditIds(std::vector<int>& ids) const
{
    CollectIds(ids, true);
}

void CWFBasePropertySheet::GetGuideLabelIds(std::vector<int>& ids) const
{
    CollectIds(ids, false);
}

void CWFBasePropertySheet::UpdateGuideTabs()
{
    CTabCtrl* tabs = GetTabControl();
    if (!tabs)
        return;
    const int count = tabs->GetItemCount();
    const int active = GetActiveIndex();
    for (int i = 3; i < count; ++i)
        tabs->SetItemImage(i, i == active ? kTabActive : kTabPlain);
    // Needed marks depend on both a record and the preference; the loop above has run regardless.
    const CWellData* well = CurrentWell();
    if (!well || !GuideShown())
        return;
    for (int i = 1; i < count; ++i) {
        // The tab index is used as the page index, so tabs and recorded pages must keep the same
        // order. Tab 0, the management page, is left out.
        const CWFBasePropertyPage* page = GetWFPage(i);
        if (page && PageHoldsNeeds(*well, page->GetPageName()))
            tabs->SetItemImage(i, kTabNeeded);
        // Tested after the needed mark so that it overwrites it on the page in front.
        if (i == active)
            tabs->SetItemImage(i, kTabActive);
    }
}
