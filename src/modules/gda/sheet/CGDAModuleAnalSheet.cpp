/*
 * Builds the analysis pages from the session's general-acquisition test, entirely in the
 * constructor. Without a data set or a matching test it shows a single placeholder page instead.
 * Otherwise the first acquisition set is converted, each channel with samples gets a page, and a
 * combined plots page follows them.
 */
#include "modules/gda/sheet/CGDAModuleAnalSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "modules/gda/sheet/CGDAPlotsPage.h"
#include "modules/gda/sheet/CGdaAnalPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "modules/gda/GdaTemplates.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <memory>

CGDAModuleAnalSheet::CGDAModuleAnalSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    gdatemplates::Register();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session || !session->GetDataSet()) {
        AfxMessageBox(kNoDataSetString, MB_OK);
        AddIncompletePage();
        return;
    }
    CTest* test = session->GetTest(CGdaModuleAcqSheet::kModuleKey);
    if (!test || test->GetSubType() != CGdaModuleAcqSheet::kSubType) {
        AddIncompletePage();
        return;
    }
    // A matching test without an acquisition set leaves the sheet with no pages and m_pAcqSet
    // null.
    if (test->GetAcqSetCount() < 1)
        return;
    m_pAcqSet = test->GetAcqSet(0);
    m_pAcqSet->ConvertChannels();
    for (int i = 0; i < m_pAcqSet->GetChannelCount(); ++i) {
        const CChannel* channel = m_pAcqSet->GetChannel(i);
        if (!channel || channel->GetSignalCount() <= 0)
            continue;
        auto page = std::make_unique<CGdaAnalPage>(channel->GetId());
        CGdaAnalPage* raw = page.get();
        // The sheet takes ownership only when AddPage succeeds. On failure the unique_ptr still
        // holds the page and deletes it as the loop moves on.
        if (!AddPage(raw))
            continue;
        page.release();  // the sheet's from now on
        SetPageTitleOf(raw, "Channel " + std::to_string(channel->GetId()));
    }
    // Added even when no channel had samples.
    auto plots = std::make_unique<CGDAPlotsPage>(m_pAcqSet);
    if (AddPage(plots.get()))
        plots.release();
}

void CGDAModuleAnalSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CGDAModuleAnalSheet>(parentView, selectPage));
    });
}

void CGDAModuleAnalSheet::AddIncompletePage()
{
    auto page = std::make_unique<CBase_Page>(121, kIncompleteCaption);
    if (AddPage(page.get()))
        page.release();
}
