/*
 * Drives the live power chart and the buttons around it. The sheet owns the test and its set; this
 * page keeps two plain pointers to sets, m_pLoadedSet for what the chart reads now and
 * m_pRememberedSet for deciding on activation whether to load again. Begin clears the trace and
 * starts the capture, End freezes the chart and hands over the recording, Reset restarts the
 * display on the sheet's current set. All three finish by refreshing the buttons and moving the
 * focus to the next button of the cycle.
 */
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "modules/dynamometer/acquisition/pages/AcqPageKit.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"

CPwrAcqPage::CPwrAcqPage()
    : CBase_Page((poweracq::Register(), kTemplate), poweracq::kTabPower),
      m_pGraph(std::make_unique<CBaseChannelGraph>())
{
    m_nHelpContextId = kHelpContext;
}

// Updates stop and the channel is detached before the unique_ptr destroys the graph. AttachData()
// is virtual, but during destruction this class's own version runs.
CPwrAcqPage::~CPwrAcqPage()
{
    AttachData(0);
    m_pGraph->Detach();
}

CPwrModuleAcqSheet* CPwrAcqPage::GetPowerSheet() const
{
    return dynamic_cast<CPwrModuleAcqSheet*>(GetBaseSheet());
}

BOOL CPwrAcqPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    UpdateStatus();
    return TRUE;
}

BOOL CPwrAcqPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    CPwrModuleAcqSheet* sheet = GetPowerSheet();
    CAcqSet* set = sheet ? sheet->GetAcqSet() : nullptr;
    // After End the remembered set is already the sheet's new, empty one, so coming back to the
    // page finds no difference and the recorded trace stays on the chart.
    if (set != m_pRememberedSet) {
        LoadChannel();
        m_pRememberedSet = set;
    }
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsConnected() && da->IsAcqRunning())
        AttachData(1);
    UpdateStatus();
    return result;
}

BOOL CPwrAcqPage::OnKillActive()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Only the chart stops following here; nothing in this handler stops the acquisition or a
    // capture in progress.
    if (da && da->IsConnected() && da->IsAcqRunning())
        AttachData(0);
    return CBase_Page::OnKillActive();
}

BOOL CPwrAcqPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_BEGIN:
        OnBegin();
        return TRUE;
    case IDC_END:
        OnEnd();
        return TRUE;
    case IDC_RESET:
        OnReset();
        return TRUE;
    case IDC_RESCALE:
        RescaleGraph();
        return TRUE;
    default:
        return CBase_Page::OnCommand(wParam, lParam);
    }
}

void CPwrAcqPage::OnBegin()
{
    ResetGraph();
    if (CPwrModuleAcqSheet* sheet = GetPowerSheet())
        sheet->StartRecording();
    UpdateStatus();
    FocusIfActive(IDC_END);
}

void CPwrAcqPage::OnEnd()
{
    // Updates stop first because StopAndSave() replaces the test. If the old test is deleted, the
    // sheet calls ForgetTest() on the way.
    AttachData(0);
    CPwrModuleAcqSheet* sheet = GetPowerSheet();
    if (sheet)
        sheet->StopAndSave();
    // The new, empty test shows only after Reset; the recorded trace stays until then.
    m_pRememberedSet = sheet ? sheet->GetAcqSet() : nullptr;
    UpdateStatus();
    FocusIfActive(IDC_RESET);
}

void CPwrAcqPage::OnReset()
{
    if (CPwrModuleAcqSheet* sheet = GetPowerSheet())
        sheet->StartDisplay();
    // LoadChannel() must precede AttachData(1), which starts updates only when m_pLoadedSet is
    // set.
    LoadChannel();
    AttachData(1);
    UpdateStatus();
    FocusIfActive(IDC_BEGIN);
}

// A request to attach while no set is loaded is treated as a stop.
void CPwrAcqPage::AttachData(int attach)
{
    if (attach && m_pLoadedSet)
        m_pGraph->StartAutoUpdate();
    else
        m_pGraph->StopAutoUpdate();
}

void CPwrAcqPage::RescaleGraph()
{
    m_pGraph->Rescale();
}

// Lets go of the old channel before looking at the new set, so without a set the chart ends up
// detached and m_pLoadedSet null. Updates are stopped here and not restarted; callers do that
// through AttachData(1).
void CPwrAcqPage::LoadChannel()
{
    CPwrModuleAcqSheet* sheet = GetPowerSheet();
    CAcqSet* set = sheet ? sheet->GetAcqSet() : nullptr;
    m_pGraph->StopAutoUpdate();
    m_pGraph->Detach();
    m_pLoadedSet = set;
    if (!set)
        return;
    m_pGraph->SetChannel(set->FindChannelById(0));
    m_pGraph->SetRealUnits(1);
    if (CWnd* frame = GetDlgItem(IDC_CHART))
        m_pGraph->Create(frame);
}

void CPwrAcqPage::ResetGraph()
{
    m_pGraph->ResetData();
}

// The sheet calls this while the set still exists. When the chart reads a different set, the call
// changes nothing.
void CPwrAcqPage::ForgetTest(const CAcqSet* set)
{
    if (!set || set != m_pLoadedSet)
        return;
    // A deleted recording leaves the screen with its channel (a saved one belongs to the
    // data set and stays drawn until Reset).
    m_pGraph->StopAutoUpdate();
    m_pGraph->Detach();
    m_pLoadedSet = nullptr;
}

void CPwrAcqPage::FocusIfActive(int controlId)
{
    acqpage::FocusIfActive(this, controlId);
}

// Running without capturing enables Begin, capturing enables End, and connected but stopped
// enables Reset. The recording or displaying text is used only when StoppedText() returns an empty
// string.
void CPwrAcqPage::UpdateStatus()
{
    const acqpage::InstrumentState state = acqpage::InstrumentState::Read();
    acqpage::Enable(this, IDC_BEGIN, state.running && !state.capturing);
    acqpage::Enable(this, IDC_RESET, state.connected && !state.running);
    acqpage::Enable(this, IDC_END, state.capturing);
    std::string text = acqpage::StoppedText(state);
    if (text.empty())
        text = poweracq::Text(state.capturing ? poweracq::kRecording : poweracq::kDisplaying);
    if (CWnd* status = GetDlgItem(IDC_STATUS))
        status->SetWindowText(text);
}
