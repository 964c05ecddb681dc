/*
 * Sets up the recording of a counterbalance-effect test. The constructor builds the pages: the
 * methods page first, then the load page for the method held by the well's beam pump, with method
 * 1 standing in when the pump holds none. SetCbeMethod swaps the page behind the methods page, and
 * CreateTest makes the test that the load is recorded into.
 */
#include "modules/dynamometer/acquisition/sheets/CDynCBEAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "framework/datainfo/CDataInfo.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/pages/CCBEAcqMethodsPage.h"
#include "modules/dynamometer/acquisition/pages/CCBELoadAcqPage.h"
#include "modules/dynamometer/acquisition/pages/CCBEStaticLoadPage.h"

CDynCBEAcqSheet::CDynCBEAcqSheet(CWnd* parent, UINT selectPage) : CDynBaseAcqSheet(parent, selectPage)
{
    // Virtual dispatch does not reach a derived class from a constructor, so the call names the
    // version that runs.
    CDynCBEAcqSheet::BuildPages();
}

void CDynCBEAcqSheet::BuildPages()
{
    if (!BeginPages())
        return;
    if (SelectedSubType() != "CBE")
        return;
    m_dRecordLength = 180.0;
    AddPage(new CCBEAcqMethodsPage);
    int method = 1;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (CWellData* well = session ? session->GetWellData() : nullptr) {
        CBeamPump& unit = well->GetBeamPump();
        // A missing, zero or negative method becomes 1 and is written back, so the well and the
        // sheet agree.
        if (unit.GetCBEMethod() != CDataInfo::kMissingInt && unit.GetCBEMethod() > 0)
            method = unit.GetCBEMethod();
        else
            unit.SetCBEMethod(method);
    }
    SetCbeMethod(method);
}

void CDynCBEAcqSheet::SetCbeMethod(int method)
{
    if (method < 1 || method > 3)
        return;
    m_nMethod = method;
    // The method's page starts the instrument when its window is made.
    RemovePagesAfterFirst();
    if (method == 1)
        AddPage(new CCBELoadAcqPage);
    else
        AddPage(new CCBEStaticLoadPage(method));
}

CTest* CDynCBEAcqSheet::CreateTest(int discard)
{
    if (discard)
        DeleteTest();
    NewTest("CBE", "Counter Balance Effect Test", "CBE");
    AddExcitationIfMeasured(kRate);
    AddLoadChannel(kRate);
    return m_pTest.get();
}
