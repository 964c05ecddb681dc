#include "modules/dynamometer/acquisition/CDynHTAcqSheet.h"


CDynHTAcqSheet::CDynHTAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    CDynHTAcqSheet::BuildPages();
}

void CDynHTAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "DYNA")
        return;
    // A polished-rod transducer chosen here gets its instruction page first (with the
    // transducer's zero wizard); until that page exists the sheet starts the display itself.
    if (!AddCardPages())
        return;
    StartAfterBuild();
}

CTest* CDynHTAcqSheet::CreateTest(int discard)
{
    return CreateCardTest(discard);
}

BOOL CDynHTAcqSheet::OnInitDialog()
{
    const BOOL result = CDynBaseAcqSheet::OnInitDialog();
    PrepareChannelPages(true);
    return result;
}
