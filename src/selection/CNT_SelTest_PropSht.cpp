/*
 * Builds the sheet whose pages SelectTestPages adds for its Acquire kind.
 */
#include "selection/CNT_SelTest_PropSht.h"

#include "selection/SelectTestPages.h"

CNT_SelTest_PropSht::CNT_SelTest_PropSht(CWnd* parent, UINT selectPage) : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    SelectTestPages::AddPagesTo(*this, SelectTestPages::Sheet::Acquire);
}
