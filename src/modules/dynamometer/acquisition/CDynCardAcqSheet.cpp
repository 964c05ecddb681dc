#include "modules/dynamometer/acquisition/CDynCardAcqSheet.h"

CDynCardAcqSheet::CDynCardAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    CDynCardAcqSheet::BuildPages();
}

void CDynCardAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "DYNA")
        return;
    // A polished-rod transducer gets its instruction page first (with the transducer's zero
    // wizard), which then starts the display; until that page exists the sheet starts it.
    if (!AddCardPages())
        return;
    StartAfterBuild();
}

CTest* CDynCardAcqSheet::CreateTest(int discard)
{
    return CreateCardTest(discard);
}

BOOL CDynCardAcqSheet::OnInitDialog()
{
    const BOOL result = CDynBaseAcqSheet::OnInitDialog();
    PrepareChannelPages(true);
    return result;
}
