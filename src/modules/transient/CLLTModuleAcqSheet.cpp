#include "modules/transient/CLLTModuleAcqSheet.h"

#include "app/shell/SheetRegistry.h"
#include "modules/transient/CDravModuleAcqSheet.h"
#include "modules/transient/CLLTAcqCtrlPage.h"
#include "modules/transient/CLLTAcqSchedPage.h"
#include "modules/transient/TransientTemplates.h"

#include <memory>

CLLTModuleAcqSheet::CLLTModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    transienttemplates::Register();
    m_pSchedPage = transienttemplates::AddNewPage<CLLTAcqSchedPage>(*this);
    // The setup-shot page and the selected shot's liquid-level and depth pages (shot-source
    // mode 2) come with the acoustic shot page and the acoustic analysis pages.
    m_pCtrlPage = transienttemplates::AddNewPage<CLLTAcqCtrlPage>(*this);
}

void CLLTModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CLLTModuleAcqSheet>(parentView, selectPage));
    });
}

BOOL CLLTModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    transienttemplates::VisitAllPages(*this, m_bVisiting);
    return result;
}
