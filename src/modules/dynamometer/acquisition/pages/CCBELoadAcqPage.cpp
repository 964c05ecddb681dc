/*
 * Adapts the channel page to a test that starts its own acquisition as soon as the page opens.
 * OnInitDialog starts the instrument, creates the test, starts its "CBE" set and only then loads
 * and attaches the graph.
 */
#include "modules/dynamometer/acquisition/pages/CCBELoadAcqPage.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "selection/dialogs/AcqStartBox.h"

CCBELoadAcqPage::CCBELoadAcqPage() : CBaseDynAcqChannelPage(dynacq::kTabCbeOverTime, kChannel, kHelpContext)
{
    m_bRealUnits = 0;
    m_dWindow = 180.0;
}

CCBELoadAcqPage::~CCBELoadAcqPage()
{
    AttachData(0);
    // The sheet stops the acquisition of its test when it goes.
}

BOOL CCBELoadAcqPage::OnInitDialog()
{
    CBaseDynAcqChannelPage::OnInitDialog();
    // The base may just have created the rate list for an advanced profile; this page hides it in
    // every case.
    ShowControls({IDC_RATE_LABEL, IDC_RATE, IDC_RATE_UNIT}, false);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    CDynBaseAcqSheet* sheet = GetAcqSheet();
    if (!da || !da->StartQZ()) {
        MessageBox(dynacq::Text(dynacq::kCbeNoConnection), {}, MB_OK);
        // The sheet removes the pages once this page's start-up has returned.
        if (sheet)
            sheet->PostMessage(CDynBaseAcqSheet::kRemovePagesAfterFirst);
        return TRUE;
    }
    if (sheet && da->IsConnected()) {
        sheet->CreateTest(1);
        if (CTest* test = sheet->GetTest())
            if (CAcqSet* set = test->FindAcqSet("CBE"))
                (void)acqstart::StartOrTell(*da, set);
    }
    // The channel comes from the set just created, and AttachData(1) needs a running acquisition,
    // so both follow the start. If the start failed, the graph stays without updates and
    // UpdateStatus shows why.
    LoadChannel();
    AttachData(1);
    UpdateStatus();
    return TRUE;
}

void CCBELoadAcqPage::AttachData(int attach)
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Only attaching is conditional; a detach always goes through, so updates can be ended after
    // the link is lost.
    if (attach && !(da && da->IsConnected() && da->IsAcqRunning()))
        return;
    CBaseDynAcqChannelPage::AttachData(attach);
}
