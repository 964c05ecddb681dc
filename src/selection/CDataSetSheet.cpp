/*
 * Builds the "Data File" property sheet around the data set page, tells the session that well data
 * changed when the sheet is destroyed, and registers a maker under the class name.
 */
#include "selection/CDataSetSheet.h"

#include "selection/CDataSetMgmtPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"

#include <memory>

CDataSetSheet::CDataSetSheet(CWnd* parent, UINT selectPage)
    : CWFBasePropertySheet(std::string("Data File"), parent, selectPage)
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    AddPages(std::make_unique<CDataSetMgmtPage>(), session && session->GetDataSet_Mgr()->GetDataSet());
}

// The count goes up whether or not anything was edited; without a session it is skipped.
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
