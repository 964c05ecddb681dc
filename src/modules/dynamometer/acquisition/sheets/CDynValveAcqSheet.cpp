/*
 * Sets up the recording of a valve test. The constructor builds the instruction page and the load
 * page for subtype VALVE and then starts the sheet. CreateTest makes the test with load and
 * acceleration at one common rate, and OnInitDialog prepares the channel pages after the base
 * class has done its part.
 */
#include "modules/dynamometer/acquisition/sheets/CDynValveAcqSheet.h"

#include "model/test/CTest.h"
#include "modules/dynamometer/acquisition/pages/CValveAcqInstructPage.h"
#include "modules/dynamometer/acquisition/pages/CValveLoadAcqPage.h"

CDynValveAcqSheet::CDynValveAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    CDynValveAcqSheet::BuildPages();
}

void CDynValveAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "VALVE")
        return;
    m_dRecordLength = 180.0;
    AddPage(new CValveAcqInstructPage);
    AddPage(new CValveLoadAcqPage);
    StartAfterBuild();
}

CTest* CDynValveAcqSheet::CreateTest(int discard)
{
    // The old test has to go before NewTest puts another in m_pTest.
    if (discard)
        DeleteTest();
    NewTest("VALVE", "Valve Test", "VALVE");
    AddExcitationIfMeasured(kRate);
    AddLoadChannel(kRate);
    AddAccelChannel(kRate);
    return m_pTest.get();
}

BOOL CDynValveAcqSheet::OnInitDialog()
{
    const BOOL result = CDynBaseAcqSheet::OnInitDialog();
    PrepareChannelPages(true);
    return result;
}
