/*
 * Runs a live single-channel page as a loop between buttons, sheet and instrument. A button only
 * asks the sheet for a change; graph and status follow when a notice reaches WindowProc, which
 * calls a virtual handler. The handlers that start something stop the graph's updates, load the
 * channel, restart the updates and then call UpdateStatus. UpdateStatus derives the button states
 * and the status text from a fresh instrument reading, with m_bTimed as the one piece of
 * remembered state.
 */
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CProfileMgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/data/CGroupObject.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/DynAcqSettings.h"
#include "model/test/CAcqSet.h"
#include "modules/dynamometer/acquisition/pages/AcqPageKit.h"
#include "modules/dynamometer/acquisition/sheets/CDynBaseAcqSheet.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "setup/prtzero/CCaptureParamsDlg.h"

CBaseDynAcqChannelPage::CBaseDynAcqChannelPage(UINT captionId, int channelNumber, int helpContext)
    : CBase_Page(kTemplate, captionId), m_pGraph(std::make_unique<CBaseChannelGraph>()), m_nChannel(channelNumber)
{
    dynacq::Register();
    m_nHelpContextId = helpContext;
}

// AttachData is virtual, but a call from here reaches this class's version, so a derived page with
// its own override has to call it from its own destructor.
CBaseDynAcqChannelPage::~CBaseDynAcqChannelPage()
{
    // The sheet stops its own acquisition before its pages go; a page only lets go of the
    // channel it was showing.
    AttachData(0);
    if (m_pGraph)
        m_pGraph->Detach();
    // Controls go before the group, since the rate list is bound to a data object that lives in
    // the group.
    CControlManager::DeleteControlsOf(this);
    m_pRateCombo = nullptr;
    analysisitems::DeleteGroup(m_pRateGroup, "NewTESTDYN");
}

CDynBaseAcqSheet* CBaseDynAcqChannelPage::GetAcqSheet() const
{
    return dynamic_cast<CDynBaseAcqSheet*>(GetBaseSheet());
}

BOOL CBaseDynAcqChannelPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    UpdateRecordButtonText();
    // The rate list does not exist yet, so this call skips it; it gets its enabled state from a
    // later UpdateStatus, such as the one in OnSetActive.
    UpdateStatus();
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (profile && profile->GetControlHints()) {
        const std::pair<int, const char*> tips[] = {
            {IDC_TIMED_RECORD, "Records One Minute of data."},
            {IDC_START, "Start recording data displayed on graph"},
            {IDC_STOP, "Recording stopped.  Now data can be saved"},
            {IDC_RESET, "Reset graph back to Display Acquired Data"},
        };
        for (const auto& [id, text] : tips)
            if (CWnd* item = GetDlgItem(id)) {
                m_ToolTip.AddTool(item, text);
                ++m_nToolTipCount;
            }
        m_ToolTip.Activate(TRUE);
    }
    DynAcqSettings& settings = DynAcqSettings::Get();
    settings.CheckRate();
    m_pRateGroup = CDataManager::CreateGroup(nullptr, "NewTESTDYN", "nEW tEST dyn");
    // A second page's group of the name lives outside the tree; each page deletes its own.
    m_pdoRate = m_pRateGroup ? CDataManager::CreateDataObject(m_pRateGroup, "DYNSAMPRT", "Coefficient") : nullptr;
    // The object is bound to the address of the setting itself, not to a copy in the page, so a
    // rate chosen here is the one other users of the settings read.
    if (m_pdoRate)
        m_pdoRate->Bind(CDataInfo::kTypeInt, &settings.sampleRate, 1, 1);
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // The rate list needs a profile with advanced analysis and a data object to bind to; otherwise
    // its label, box and unit are hidden and m_pRateCombo stays null.
    if (profile && profile->GetAdvAnalysis() && m_pdoRate) {
        m_pRateCombo = dynamic_cast<CExCombo*>(
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExCombo), m_pdoRate, IDC_RATE, this, 0));
        if (m_pRateCombo && da && da->GetSampleRates())
            m_pRateCombo->SetListDoubles(da->GetSampleRates(), da->GetSampleRateCount());
        // The callback is static, so the page travels along as an integer. The destructor deletes
        // the page's controls, which keeps the pointer from outliving the page.
        if (m_pRateCombo)
            m_pRateCombo->SetCallback(&CBaseDynAcqChannelPage::RateChanged, reinterpret_cast<intptr_t>(this));
        CControlManager::Broadcast(m_pdoRate, WM_DO_UPDATE, nullptr, 1);
    } else {
        ShowControls({IDC_RATE_LABEL, IDC_RATE, IDC_RATE_UNIT}, false);
    }
    return TRUE;
}

// Turns the integer back into the page. RestartTest is virtual, so a derived page can change what
// a new rate does.
int CBaseDynAcqChannelPage::RateChanged(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CBaseDynAcqChannelPage*>(page)->RestartTest();
    return 1;
}

void CBaseDynAcqChannelPage::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The instrument may have changed state while another page was in front, so status and rate are
// refreshed on each activation.
BOOL CBaseDynAcqChannelPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    UpdateStatus();
    if (m_pdoRate)
        CControlManager::Broadcast(m_pdoRate, WM_DO_UPDATE, nullptr, 1);
    return result;
}

// The page's own commands return TRUE even without a sheet, so they do not reach the base class.
BOOL CBaseDynAcqChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CDynBaseAcqSheet* sheet = GetAcqSheet();
    switch (LOWORD(wParam)) {
    case IDC_TIMED_RECORD:
        if (sheet)
            sheet->StartTimedRecording();
        return TRUE;
    case IDC_START:
        if (sheet)
            sheet->StartRecording();
        return TRUE;
    case IDC_STOP:
        if (sheet)
            sheet->StopAndSave();
        return TRUE;
    case IDC_RESET:
        OnReset();
        return TRUE;
    case IDC_RECORD_LENGTH:
        OnRecordLength();
        return TRUE;
    default:
        return CBase_Page::OnCommand(wParam, lParam);
    }
}

// The four notices start at 1364, which is WM_USER (1024) plus 340, so they lie outside the range
// of the system's messages. Their handlers use neither wParam nor lParam.
LRESULT CBaseDynAcqChannelPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kNoticeRecording:
        OnRecordingStarted();
        return 0;
    case kNoticeStopped:
        OnAcquisitionStopped();
        return 0;
    case kNoticeDisplay:
        OnDisplayStarted();
        return 0;
    case kNoticeTimed:
        OnTimedRecordingStarted();
        return 0;
    default:
        return CBase_Page::WindowProc(message, wParam, lParam);
    }
}

void CBaseDynAcqChannelPage::OnReset()
{
    if (CDynBaseAcqSheet* sheet = GetAcqSheet())
        sheet->StartDisplay();
}

void CBaseDynAcqChannelPage::OnRecordLength()
{
    CDynBaseAcqSheet* sheet = GetAcqSheet();
    if (!sheet)
        return;
    CCaptureParamsDlg dlg(this);
    dlg.m_dCaptureTime = sheet->GetRecordLength();
    // Cancel, zero and negative lengths leave the sheet's record length as it was. The button text
    // is rebuilt because it names the length.
    if (dlg.DoModal() == IDOK && dlg.m_dCaptureTime > 0.0) {
        sheet->SetRecordLength(dlg.m_dCaptureTime);
        UpdateRecordButtonText();
    }
}

// ---- the channel ---------------------------------------------------------------------------

void CBaseDynAcqChannelPage::AttachData(int attach)
{
    if (!m_pGraph)
        return;
    if (attach)
        m_pGraph->StartAutoUpdate();
    else
        m_pGraph->StopAutoUpdate();
}

void CBaseDynAcqChannelPage::LoadChannel()
{
    CDynBaseAcqSheet* sheet = GetAcqSheet();
    CAcqSet* set = sheet ? sheet->GetAcqSet() : nullptr;
    if (!set || !m_pGraph)
        return;
    // The graph lets go of its old channel before it gets one from the sheet's current set, since
    // a new test can bring a new set. Callers stop the automatic updates first, so no update falls
    // between these steps.
    m_pGraph->Detach();
    m_pGraph->SetChannel(set->FindChannelById(m_nChannel));
    m_pGraph->SetRealUnits(m_bRealUnits);
    m_pGraph->SetWindowSeconds(m_dWindow);
    // The time axis spans the chart's width; the load axis follows the data.
    m_pGraph->SetRange(0.0, m_dWindow, -1.0, 1.0);
    if (CWnd* frame = GetDlgItem(IDC_CHART))
        m_pGraph->Create(frame);
}

void CBaseDynAcqChannelPage::ResetGraph()
{
    if (m_pGraph)
        m_pGraph->ResetData();
}

// ---- the notices -----------------------------------------------------------------------------

void CBaseDynAcqChannelPage::OnRecordingStarted()
{
    // The flag is set before UpdateStatus, which chooses the text by it. The focus comes last
    // because a disabled control cannot take it, and UpdateStatus is what enables STOP during a
    // capture.
    AttachData(0);
    LoadChannel();
    AttachData(1);
    ResetGraph();
    m_bTimed = 0;
    UpdateStatus();
    FocusIfActive(IDC_STOP);
}

void CBaseDynAcqChannelPage::OnAcquisitionStopped()
{
    // The channel is not reloaded, so the graph keeps the one it was showing. m_bTimed also keeps
    // its value; UpdateStatus looks at it only during a capture, and either recording notice sets
    // it again.
    AttachData(0);
    UpdateStatus();
    FocusIfActive(IDC_RESET);
}

void CBaseDynAcqChannelPage::OnDisplayStarted()
{
    // Unlike the two recording handlers, this one does not call ResetGraph and leaves m_bTimed
    // alone.
    AttachData(0);
    LoadChannel();
    AttachData(1);
    UpdateStatus();
    FocusIfActive(IDC_START);
}

void CBaseDynAcqChannelPage::OnTimedRecordingStarted()
{
    AttachData(0);
    LoadChannel();
    AttachData(1);
    ResetGraph();
    m_bTimed = 1;
    UpdateStatus();
    FocusIfActive(IDC_STOP);
}

void CBaseDynAcqChannelPage::RestartTest()
{
    CDynBaseAcqSheet* sheet = GetAcqSheet();
    if (!sheet)
        return;
    // The acquisition is stopped before the test is replaced, and the display starts only once the
    // new test exists. The graph is not touched here; it is reloaded when the display notice
    // arrives.
    sheet->StopAcquisition();
    sheet->CreateTest(1);
    sheet->StartDisplay();
}

void CBaseDynAcqChannelPage::FocusIfActive(int controlId)
{
    acqpage::FocusIfActive(this, controlId);
}

void CBaseDynAcqChannelPage::UpdateStatus()
{
    const acqpage::InstrumentState state = acqpage::InstrumentState::Read();
    // Running without a capture enables START, timed record and the rate list; a capture leaves
    // only STOP; a connected but stopped instrument leaves only RESET. Without a connection all of
    // them are disabled.
    const bool ready = state.running && !state.capturing;
    acqpage::Enable(this, IDC_START, ready);
    acqpage::Enable(this, IDC_TIMED_RECORD, ready);
    if (m_pRateCombo)
        m_pRateCombo->EnableWindow(ready ? TRUE : FALSE);
    acqpage::Enable(this, IDC_RESET, state.connected && !state.running);
    acqpage::Enable(this, IDC_STOP, state.capturing);

    std::string text = acqpage::StoppedText(state);
    const CDynBaseAcqSheet* sheet = GetAcqSheet();
    const double length = sheet ? sheet->GetRecordLength() : 60.0;
    // An empty text here means the acquisition runs, so an error or reset prompt is never
    // overwritten. Lengths under 60 s are given in seconds, others in minutes: 30 passes 30, 60
    // passes 1 and 90 passes 1.5.
    if (text.empty() && state.capturing && m_bTimed)
        text = length < 60.0 ? dynacq::Format(dynacq::kRecordingSeconds, length)
                             : dynacq::Format(dynacq::kRecordingMinutes, length / 60.0);
    else if (text.empty())
        text = dynacq::Text(state.capturing ? dynacq::kRecording : dynacq::kDisplaying);
    if (CWnd* status = GetDlgItem(IDC_STATUS))
        status->SetWindowText(text);
}

void CBaseDynAcqChannelPage::UpdateRecordButtonText()
{
    const CDynBaseAcqSheet* sheet = GetAcqSheet();
    // The 60 s fallback and the switch from seconds to minutes match those in UpdateStatus, so
    // button and status line name a length in the same unit.
    const double length = sheet ? sheet->GetRecordLength() : 60.0;
    const std::string text = length < 60.0 ? dynacq::Format(dynacq::kRecordSecondsButton, length)
                                           : dynacq::Format(dynacq::kRecordMinutesButton, length / 60.0);
    if (CWnd* button = GetDlgItem(IDC_TIMED_RECORD))
        button->SetWindowText(text);
}
