#include "modules/dynamometer/acquisition/CDynPRTAcqSheet.h"

CDynPRTAcqSheet::CDynPRTAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    CDynPRTAcqSheet::BuildPages();
}

void CDynPRTAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "DYNA")
        return;
    // The transducer's instruction page (with its zero wizard) leads the pages and starts
    // the display once it exists; until then the sheet starts it as the horseshoe sheet does.
    if (!AddCardPages())
        return;
    StartAfterBuild();
}

CTest* CDynPRTAcqSheet::CreateTest(int discard)
{
    return CreateCardTest(discard);
}

BOOL CDynPRTAcqSheet::OnInitDialog()
{
    const BOOL result = CDynBaseAcqSheet::OnInitDialog();
    PrepareChannelPages(true);
    return result;
}
