/*
 * Fills a property sheet, at construction, with the acquire-mode pages that SelectTestPages makes.
 */
#include "selection/selecttest/CNT_SelTest_PropSht.h"

#include "selection/selecttest/SelectTestPages.h"

CNT_SelTest_PropSht::CNT_SelTest_PropSht(CWnd* parent, UINT selectPage) : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    SelectTestPages::AddPagesTo(*this, SelectTestPages::Sheet::Acquire);
}
