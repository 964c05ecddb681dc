/*
 * Builds the sheet's pages in the constructor: CDataSetMgmtPage comes first, at index 0, and the
 * well-data pages follow if a data set is open at that moment. RegisterSheet must run before the
 * registry can make the sheet by its class name.
 */
#include "selection/filemgmt/CDataSetSheet.h"

#include "selection/filemgmt/CDataSetMgmtPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"

#include <memory>

CDataSetSheet::CDataSetSheet(CWnd* parent, UINT selectPage)
    : CWFBasePropertySheet(std::string("Data File"), parent, selectPage)
{
    auto page = std::make_unique<CDataSetMgmtPage>();
    // If AddPage refuses the page, the unique_ptr still owns and deletes it.
    if (AddPage(page.get()))
        page.release();   // the sheet owns it now
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (session && session->GetDataSet_Mgr()->GetDataSet())
        AddWellDataPages();
}

CDataSetSheet::~CDataSetSheet()
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->CountWellDataChange();
}

void CDataSetSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CDataSetSheet>(parentView, selectPage));
    });
}
