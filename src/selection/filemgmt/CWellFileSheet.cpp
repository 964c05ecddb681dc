/*
 * Assembles the acquire-mode sheet: the file page first, then the well-data pages if a record is
 * loaded at construction. That check is made once, so opening or closing a file later needs a new
 * sheet, which CWellFileMgmtPage asks for. Destruction reports a well-data change to the session.
 */
#include "selection/filemgmt/CWellFileSheet.h"

#include "selection/filemgmt/CWellFileMgmtPage.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"

#include <memory>

CWellFileSheet::CWellFileSheet(CWnd* parent, UINT selectPage)
    : CWFBasePropertySheet(std::string("Base Wellfile"), parent, selectPage)
{
    auto page = std::make_unique<CWellFileMgmtPage>();
    // Releasing only after a successful AddPage keeps exactly one owner for the page.
    if (AddPage(page.get()))
        page.release();   // the sheet owns it now
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (session && session->GetBWF_Mgr()->HasWellData())
        AddWellDataPages();
}

CWellFileSheet::~CWellFileSheet()
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->CountWellDataChange();
}

void CWellFileSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CWellFileSheet>(parentView, selectPage));
    });
}
