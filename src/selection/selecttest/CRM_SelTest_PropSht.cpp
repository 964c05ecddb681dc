/*
 * Fills a property sheet, at construction, with the recall-mode pages that SelectTestPages makes.
 */
#include "selection/selecttest/CRM_SelTest_PropSht.h"

#include "selection/selecttest/SelectTestPages.h"

CRM_SelTest_PropSht::CRM_SelTest_PropSht(CWnd* parent, UINT selectPage) : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    SelectTestPages::AddPagesTo(*this, SelectTestPages::Sheet::Recall);
}
