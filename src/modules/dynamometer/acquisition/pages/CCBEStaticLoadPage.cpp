/*
 * Measures a held load and lets the operator store it as the well's counterbalance effect.
 * OnInitDialog creates the page's data objects, binds the controls and starts the "CBE" set. While
 * the page is active, the scheduler's new-data callback runs UpdateStaticLoad, which feeds the
 * graph and keeps the last value in m_dMeasuredLoad. OnAcceptLoad copies that value to the well.
 * OnDestroyWindow undoes all this once, whether WM_DESTROY or the destructor gets there first.
 */
#include "modules/dynamometer/acquisition/pages/CCBEStaticLoadPage.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/pages/AcqPageKit.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "selection/dialogs/AcqStartBox.h"

#include <cmath>
#include <vector>

namespace {

// Accepts null, so callers can pass objects that were never created.
void Refresh(CDataObject* object)
{
    if (object)
        CControlManager::Broadcast(object, WM_DO_UPDATE, nullptr, 1);
}

} // namespace

// Any method other than 3 gets the caption of method 2. The caption is fixed here, while
// ShowMethodInstructions reads the method from the well.
CCBEStaticLoadPage::CCBEStaticLoadPage(int method)
    : CBase_Page((dynacq::Register(), kTemplate), method == 3 ? dynacq::kTabCbeStatic3 : dynacq::kTabCbeStatic2),
      m_pGraph(std::make_unique<CBaseChannelGraph>())
{
    m_nHelpContextId = kHelpContext;
    m_dDistOffBottom = CDataInfo::kMissingDouble;
}

CCBEStaticLoadPage::~CCBEStaticLoadPage()
{
    // Does nothing if WM_DESTROY already did the work. Either way the controls are gone before the
    // group that holds their data objects is deleted.
    OnDestroyWindow();
    if (m_pGraph)
        m_pGraph->Detach();
    analysisitems::DeleteGroup(m_pGroup, "CCBEStaticLoadPage");
}

void CCBEStaticLoadPage::CreateObjects()
{
    if (const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        if (const CWellData* well = session->GetWellData()) {
            // The distance starts at half the stroke: a stroke of 120 gives 60. Without a session,
            // a well or a stroke length it keeps the missing value set in the constructor.
            const double stroke = well->GetBeamPump().GetStrokeLength();
            if (stroke != CDataInfo::kMissingDouble)
                m_dDistOffBottom = stroke / 2.0;
        }
    m_pGroup = analysisitems::CreateGroup("CCBEStaticLoadPage", "");
    // Both items get the address of a page member, so the code changes the member and then calls
    // Refresh to show it. The group must therefore not outlive the page.
    m_pdoMeasuredLoad = analysisitems::AddItem(m_pGroup, "m_pdoMeasuredLoad", "MeasuredLoad", CDataInfo::kTypeDouble,
                                               &m_dMeasuredLoad, {"KLB", "KLB"});
    m_pdoDistOffBottom = analysisitems::AddItem(m_pGroup, "m_pdoDistOffBottom", "", CDataInfo::kTypeDouble,
                                                &m_dDistOffBottom, {"IN", "IN"});
}

void CCBEStaticLoadPage::BindControls()
{
    auto edit = [this](CDataObject* object, int id) {
        if (object)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, 0);
    };
    auto units = [this](CDataObject* object, int id) {
        if (object)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, id, this, 0);
    };
    // These objects belong to the catalogue, not to the page, which deletes only the controls
    // bound to them.
    if (const CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        edit(catalogue->m_pdoMFG, IDC_MFG);
        edit(catalogue->m_pdoAPI, IDC_API);
        edit(catalogue->m_pdoCounterBalAt90, IDC_STATIC_LOAD);
        units(catalogue->m_pdoCounterBalAt90, IDC_STATIC_UNIT);
        for (CDataObject* object : {catalogue->m_pdoMFG, catalogue->m_pdoAPI, catalogue->m_pdoCounterBalAt90})
            Refresh(object);
    }
    edit(m_pdoDistOffBottom, IDC_DIST);
    units(m_pdoDistOffBottom, IDC_DIST_UNIT);
    edit(m_pdoMeasuredLoad, IDC_MEASURED);
    units(m_pdoMeasuredLoad, IDC_MEASURED_UNIT);
    Refresh(m_pdoDistOffBottom);
    // Nothing measured yet: the box stays empty rather than showing a load never read.
    if (CWnd* measured = GetDlgItem(IDC_MEASURED))
        measured->SetWindowText("");
}

BOOL CCBEStaticLoadPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    // The objects come first because BindControls skips null ones, which would leave the boxes
    // unbound.
    CreateObjects();
    BindControls();
    // Accept stays disabled until UpdateStaticLoad has a finite reading to offer.
    if (CWnd* accept = GetDlgItem(IDC_ACCEPT))
        accept->EnableWindow(FALSE);
    auto* sheet = dynamic_cast<CDynBaseAcqSheet*>(GetBaseSheet());
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->StartQZ()) {
        MessageBox(dynacq::Text(dynacq::kCbeNoConnection), {}, MB_OK);
        // The sheet removes the pages once this page's start-up has returned.
        if (sheet)
            sheet->PostMessage(CDynBaseAcqSheet::kRemovePagesAfterFirst);
        ShowMethodInstructions();
        return TRUE;
    }
    if (sheet && da->IsConnected()) {
        sheet->CreateTest(1);
        if (CAcqSet* set = sheet->GetTest() ? sheet->GetTest()->FindAcqSet("CBE") : nullptr) {
            (void)acqstart::StartOrTell(*da, set);
            m_pSensor = set->GetSensor();
            // The graph gets engineering units because its values are also what the operator
            // accepts. Its automatic update is not started; UpdateStaticLoad pushes the values
            // instead.
            m_pGraph->SetChannel(set->FindChannelById(kChannel));
            m_pGraph->SetRealUnits(1);
            m_pGraph->SetWindowSeconds(kWindow);
            m_pGraph->SetAutoRescaleOnAdd(1);
            m_pGraph->SetRange(0.0, kWindow, -1.0, 1.0);
            if (CWnd* frame = GetDlgItem(IDC_CHART))
                m_pGraph->Create(frame);
        }
    }
    ShowMethodInstructions();
    return TRUE;
}

void CCBEStaticLoadPage::ShowMethodInstructions()
{
    // Without a session or well the method stays missing and the error text is shown, as it is for
    // method 1, which has no instructions here.
    int method = CDataInfo::kMissingInt;
    if (const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        if (const CWellData* well = session->GetWellData())
            method = well->GetBeamPump().GetCBEMethod();
    std::string title = "ERROR";
    std::string text = "Unknown Method type!";
    if (method == 2) {
        title = dynacq::Text(dynacq::kCbeMethod2Title);
        text = dynacq::Text(dynacq::kCbeMethod2Text);
    } else if (method == 3) {
        title = dynacq::Text(dynacq::kCbeMethod3Title);
        text = dynacq::Text(dynacq::kCbeMethod3Text);
    }
    if (CWnd* item = GetDlgItem(IDC_TITLE))
        item->SetWindowText(title);
    if (CWnd* item = GetDlgItem(IDC_TEXT))
        item->SetWindowText(text);
}

BOOL CCBEStaticLoadPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    // A negative result means the registration failed; the flag then stays false and the next
    // activation tries again. The flag also prevents a second registration.
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr(); sch && !m_bRegistered)
        m_bRegistered = sch->Register(&CCBEStaticLoadPage::StaticLoadCallback, this, CSCH_Mgr::kKeyNewData) >= 0;
    return result;
}

BOOL CCBEStaticLoadPage::OnKillActive()
{
    // A page behind another one takes no new-data callbacks, so its measured load stands still
    // until it is active again.
    Unregister();
    return CBase_Page::OnKillActive();
}

void CCBEStaticLoadPage::Unregister()
{
    // Both OnKillActive and OnDestroyWindow come here; the flag makes the second call harmless.
    if (CSCH_Mgr* sch = CSCH_Mgr::GetSCH_Mgr(); sch && m_bRegistered)
        sch->Unregister(&CCBEStaticLoadPage::StaticLoadCallback, this);
    m_bRegistered = false;
}

void CCBEStaticLoadPage::StaticLoadCallback(void* page)
{
    static_cast<CCBEStaticLoadPage*>(page)->UpdateStaticLoad();
}

void CCBEStaticLoadPage::UpdateStaticLoad()
{
    std::vector<double> values(kReadMax);
    CChannel* load = nullptr;
    // One call takes at most kReadMax values. All that were read go to the graph, but only the
    // newest becomes the measured load.
    const int n = acqpage::PushNewLoads(this, kChannel, *m_pGraph, values, load);
    if (n <= 0)
        return;
    // n is at least 1 here, so the index is valid: with 5 values read, the last is values[4].
    const double last = values[static_cast<size_t>(n) - 1];
    // A NaN or infinite value leaves the previous load and the state of the Accept button as they
    // were.
    if (!std::isfinite(last))
        return;
    m_dMeasuredLoad = last;
    m_bHasLoad = true;
    Refresh(m_pdoMeasuredLoad);
    if (CWnd* accept = GetDlgItem(IDC_ACCEPT))
        accept->EnableWindow(TRUE);
}

BOOL CCBEStaticLoadPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ACCEPT) {
        OnAcceptLoad();
        return TRUE;
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

void CCBEStaticLoadPage::OnAcceptLoad()
{
    // m_dMeasuredLoad means nothing until a finite value has arrived, so the flag guards the well
    // against it.
    if (!m_bHasLoad)
        return;
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (!well)
        return;
    well->GetBeamPump().SetCBE(m_dMeasuredLoad);
    // SetCBE changes the well directly, past the data object. The object is therefore marked as
    // modified and refreshed, which updates the static load box bound to it.
    if (const CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        if (catalogue->m_pdoCounterBalAt90)
            catalogue->m_pdoCounterBalAt90->SetModified(1);
        Refresh(catalogue->m_pdoCounterBalAt90);
    }
}

LRESULT CCBEStaticLoadPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_DESTROY reaches a window before its children are destroyed, so the controls can still be
    // taken down in order, ahead of the base class's handling.
    if (message == WM_DESTROY)
        OnDestroyWindow();
    return CBase_Page::WindowProc(message, wParam, lParam);
}

void CCBEStaticLoadPage::OnDestroyWindow()
{
    if (m_bDestroyed)
        return;
    // The flag is set before the work, so a nested or later call returns at once.
    m_bDestroyed = true;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && da->IsAcqRunning())
        da->StopAcq();
    // With the callback gone, no new data can reach the page while its controls are being deleted.
    Unregister();
    if (m_pGraph)
        m_pGraph->StopAutoUpdate();
    CControlManager::DeleteControlsOf(this);
    // The group still holds both objects until the destructor deletes it; clearing the pointers
    // turns a late Refresh into a no-op.
    m_pdoMeasuredLoad = m_pdoDistOffBottom = nullptr;
}
