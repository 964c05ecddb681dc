/*
 * Builds the pages and the test of a dynamometer card by way of the base sheet. The constructor
 * adds the card pages and starts the sheet only for subtype DYNA and only if the pages could be
 * added. The channel pages are prepared later, once the base class has initialised the dialog.
 */
#include "modules/dynamometer/acquisition/sheets/CDynCardAcqSheet.h"

CDynCardAcqSheet::CDynCardAcqSheet(CWnd* parent, UINT selectPage, bool polishedRod)
    : CDynBaseAcqSheet(parent, selectPage), m_bPolishedRod(polishedRod)
{
    CDynCardAcqSheet::BuildPages();
}

void CDynCardAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "DYNA")
        return;
    if (!AddCardPages(m_bPolishedRod))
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
    PrepareChannelPages(!m_bPolishedRod);
    return result;
}
