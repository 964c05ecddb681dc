/*
 * Builds the Setup sheet from the pages the preferences allow and makes it available through the
 * sheet registry. The constructor registers the dialog templates, then adds the optional pages and
 * finally the equipment check, which no preference hides. Destruction has the main frame update
 * its acquire button.
 */
#include "setup/sheet/CSetupSheet.h"

#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CEquipCheckPage.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CPlungerSensorPage.h"
#include "setup/sheet/SetupTemplates.h"

#include "app/session/CProfileMgr.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "app/shell/SheetRegistry.h"

#include <memory>
#include <new>

namespace {

template <class Page>
void AddNew(CBasePropertySheet& sheet)
{
    // The pointer owns the page until the sheet accepts it; a refused page is deleted here, and a
    // failed allocation just leaves the page out.
    std::unique_ptr<Page> page(new (std::nothrow) Page());
    if (page && sheet.AddPage(page.get()))
        page.release();
}

} // namespace

CSetupSheet::CSetupSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage), m_pView(dynamic_cast<CkovView*>(parent))
{
    setuptemplates::Register();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // Without preferences the defaults hold: acoustic and dynamometer shown.
    const bool acoustic = profile ? profile->GetShowAcousticModule() != 0 : true;
    const bool dynamometer = profile ? profile->GetShowDynModule() != 0 : true;
    // Without a profile this stays false, as does the next, so the sheet tries three pages:
    // acoustic, dynamometer and equipment check.
    const bool plunger = profile ? profile->GetShowPlungerLiftModule() != 0 : false;
    const bool gda = profile ? profile->GetShowGdaModule() != 0 : false;
    if (acoustic)
        AddNew<CAcuSensorPage>(*this);
    if (dynamometer)
        AddNew<CDynSensorPage>(*this);
    if (plunger)
        AddNew<CPlungerSensorPage>(*this);
    if (gda)
        AddNew<CGdaSensorPage>(*this);
    AddNew<CEquipCheckPage>(*this);
}

CSetupSheet::~CSetupSheet()
{
    // The parent view must still exist here, since its frame is reached through it.
    RefreshAcquireButton();
}

void CSetupSheet::RefreshAcquireButton() const
{
    if (m_pView)
        if (CMainFrame* frame = m_pView->GetFrame())
            frame->UpdateAcquireButton();
}

void CSetupSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        // The explicit base pointer fixes the lambda's return type, which would otherwise be
        // deduced as the derived one.
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CSetupSheet>(parentView, selectPage));
    });
}
