/*
 * Builds the pressure-transient acquisition sheet, with the schedule page added before the
 * progress page. RegisterSheet enters a factory under kClassName; the sheet itself is made when
 * that factory is called. The constructor registers the templates before it makes any page. On
 * opening, the pages are walked through once and the well's formation depth is checked.
 */
#include "modules/transient/CDravModuleAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "model/CWellData.h"
#include "modules/transient/CDravAcqCtrlPage.h"
#include "modules/transient/CDravAcqSchedPage.h"
#include "modules/transient/CDravMgr.h"
#include "modules/transient/TransientTemplates.h"
#include "platform/ui/MessageBoxService.h"

#include <memory>

namespace {

// The unique_ptr owns the page until AddPage accepts it; a refused page is deleted on return and
// the caller gets null.
template <class Page>
Page* AddNew(CBasePropertySheet& sheet)
{
    auto page = std::make_unique<Page>();
    Page* raw = page.get();
    if (!sheet.AddPage(raw))
        return nullptr;
    page.release();  // the sheet's from now on
    return raw;
}

} // namespace

CDravModuleAcqSheet::CDravModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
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
    m_pSchedPage = AddNew<CDravAcqSchedPage>(*this);
    // The setup-shot page (index 1, while CDravMgr::CanTakeSetupShot holds) and the setup
    // shot's liquid-level and depth pages (while CDravMgr::ShowsSetupAnalysis holds) come
    // with the acoustic shot page and the acoustic analysis pages they are made of.
    m_pCtrlPage = AddNew<CDravAcqCtrlPage>(*this);
}

BOOL CDravModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    VisitAllPages();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    // A depth below 0.01 counts as missing. The message informs, but the sheet still opens.
    if (well && well->GetFormationDepth(0) < 0.01)
        AfxMessageBox(kNoFormationDepth, MB_OK);
    return result;
}

void CDravModuleAcqSheet::VisitAllPages()
{
    m_bVisiting = 1;
    const int count = GetPageCount();
    if (count > 1) {
        const int active = GetActiveIndex();
        // Runs from last to first so the walk ends on page 0. With three pages and page 2 active,
        // the order is 2, 1, 0 and then 2 again.
        for (int i = count - 1; i >= 0; --i)
            SetActivePage(i);
        if (active != 0)
            SetActivePage(active);
    }
    m_bVisiting = 0;
}

void CDravModuleAcqSheet::RemoveSetupShotPage()
{
    // The pointer guards the fixed index: once it is cleared, a second call cannot remove whatever
    // page has moved to index 1.
    if (!m_pSetupShotPage)
        return;
    RemovePageAt(1);
    m_pSetupShotPage = nullptr;
}
