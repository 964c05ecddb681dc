/*
 * Builds the counterbalance-effect acquisition sheet and its test. The constructor builds the
 * pages, taking the method from the well's beam pump, and CreateTest later sets up the channels to
 * record at kRate.
 */
#include "modules/dynamometer/acquisition/CDynCBEAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "framework/CDataInfo.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "modules/dynamometer/acquisition/CCBELoadAcqPage.h"

CDynCBEAcqSheet::CDynCBEAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    CDynCBEAcqSheet::BuildPages();
}

void CDynCBEAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "CBE")
        return;
    m_dRecordLength = 180.0;
    int method = 1;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // A missing, zero or negative method becomes 1 and is written back to the unit; a stored 3
    // stays 3. Without a session or well, method 1 is used and nothing is stored.
    if (CWellData* well = session ? session->GetWellData() : nullptr) {
        CBeamPump& unit = well->GetBeamPump();
        if (unit.GetCBEMethod() != CDataInfo::kMissingInt && unit.GetCBEMethod() > 0)
            method = unit.GetCBEMethod();
        else
            unit.SetCBEMethod(method);
    }
    // The methods page leads the sheet once it is built; the method's own page follows it.
    SetCbeMethod(method);
}

void CDynCBEAcqSheet::SetCbeMethod(int method)
{
    m_nMethod = method;
    if (method == 1)
        AddPage(new CCBELoadAcqPage);
}

CTest* CDynCBEAcqSheet::CreateTest(int discard)
{
    // The sheet keeps ownership of the test; callers get a plain pointer.
    if (discard)
        DeleteTest();
    NewTest("CBE", "Counter Balance Effect Test", "CBE");
    AddExcitationIfMeasured(kRate);
    AddLoadChannel(kRate);
    return m_pTest.get();
}
