/*
 * Builds the acquisition property sheet from the signals the analysis has switched on and steers
 * the device through CPLiftMgr, which holds the recording state. The constructor decides which
 * pages exist. OnInitDialog then creates their windows, joins or starts the device according to
 * the manager's state, and hands the sheet to the manager last. The update methods pass a call on
 * to the pages whose windows exist, and the start, stop and restart handlers change the manager
 * first and refresh graphs and buttons afterwards.
 */
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/SheetRegistry.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CDataSet.h"
#include "modules/plungerlift/acquisition/CPLiftAcousticPage.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/acquisition/CPLiftCasingPresPage.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/acquisition/CPLiftTubingPresPage.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"
#include "modules/plungerlift/sheet/SheetPages.h"
#include "platform/ui/dialogs/MessageBoxService.h"

CPLiftModuleAcqSheet::CPLiftModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    // The pages created below rely on these templates and captions, so they go into the resources
    // first. Later sheets may call this again, since the registration body runs once.
    plifttemplates::Register();
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // Without a manager both pointers stay null and no signal counts as shown, which leads to the
    // "Incomplete" page below.
    m_pTest = manager ? manager->GetTest() : nullptr;
    m_pAnalysis = manager ? manager->GetTestAnalysis() : nullptr;
    if (m_pAnalysis) {
        // Changes the analysis' own switches, so it has to run before the three reads that decide
        // which pages are built.
        ApplyHookupRule(*m_pAnalysis);
        m_bShown[0] = m_pAnalysis->IsTubingOn();
        m_bShown[1] = m_pAnalysis->IsCasingOn();
        m_bShown[2] = m_pAnalysis->IsAcousticOn();
    }
    // Index 0 is tubing, 1 casing and 2 acoustic in both arrays. A signal that is off leaves a
    // null entry, which is why the loops over m_pChannelPages test the pointer.
    if (m_bShown[0])
        m_pChannelPages[0] = AdoptPage(*this, std::make_unique<CPLiftTubingPresPage>());
    if (m_bShown[1])
        m_pChannelPages[1] = AdoptPage(*this, std::make_unique<CPLiftCasingPresPage>());
    if (m_bShown[2])
        m_pChannelPages[2] = AdoptPage(*this, std::make_unique<CPLiftAcousticPage>());
    if (m_bShown[0] || m_bShown[1] || m_bShown[2]) {
        m_pAllChannels = AdoptPage(*this, std::make_unique<CPLiftAllChannelsPage>());
        if (m_pAllChannels)
            m_pAllChannels->SetAnalysisSheet(0);
    } else {
        // With no signal on, m_pAllChannels stays null, and OnInitDialog takes that as the sign
        // not to start the device.
        AdoptPage(*this, std::make_unique<CBase_Page>(121, plifttemplates::kIncompleteCaption));
    }
}

CPLiftModuleAcqSheet::~CPLiftModuleAcqSheet()
{
    // The manager may already point to another sheet; only this sheet's own registration is
    // withdrawn.
    if (CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr(); manager && manager->GetSheet() == this)
        manager->SetSheet(nullptr);
}

void CPLiftModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CPLiftModuleAcqSheet>(parentView, selectPage));
    });
}

void CPLiftModuleAcqSheet::ApplyHookupRule(CPLiftTestAnalysis& analysis)
{
    // Set back first, so that a reroute to the tubing channel from an earlier call does not
    // outlast a change of the transducer setting.
    analysis.m_nCasingChannel = CPLiftTestAnalysis::kCasingChannel;
    const CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const std::string cable = sensors ? sensors->GetPLiftCableType() : CSensor_Mgr::kDefaultPLiftCableType;
    const std::string transducer = sensors ? sensors->GetPLiftTransType() : CSensor_Mgr::kDefaultPLiftTransType;
    // With any other cable both switches keep their values and the casing stays on its own
    // channel.
    if (cable != "Normal")
        return;
    if (transducer == "Casing") {
        analysis.m_bTubingOn = 0;
        analysis.m_nCasingChannel = CPLiftTestAnalysis::kTubingChannel;
    } else if (transducer == "Tubing") {
        analysis.m_bCasingOn = 0;
    }
}

BOOL CPLiftModuleAcqSheet::StartDevice()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager)
        return FALSE;
    // Leaving here also keeps m_nSnapshotCount as it is, so the snapshot origin of a running
    // recording does not move.
    if (manager->GetState() == CPLiftMgr::PLIFT_ACQUIRING)
        return TRUE;
    if (!manager->StartAcquisition()) {
        AfxMessageBox(kStartFailedText, MB_OK);
        return FALSE;
    }
    // The samples present now become the origin of the real-time strips, which place their
    // annotations relative to this count.
    manager->m_nSnapshotCount = manager->GetSampleCount();
    return TRUE;
}

void CPLiftModuleAcqSheet::VisitAllPages()
{
    // A page gets its window when it is first activated, and the update methods skip pages without
    // one. A single page is active already, so fewer than two need no visit.
    const int count = GetPageCount();
    if (count < 2)
        return;
    const int active = GetActiveIndex();
    // Runs downwards to end on page 0, so only a later page has to be activated again: with four
    // pages and page 2 active the order is 3, 2, 1, 0, then 2.
    for (int i = count - 1; i >= 0; --i)
        SetActivePage(i);
    if (active > 0)
        SetActivePage(active);
}

BOOL CPLiftModuleAcqSheet::OnInitDialog()
{
    CBasePropertySheet::OnInitDialog();
    // Has to precede the branches below, because ShowCompleted, InitGraphs and UpdateButtons reach
    // only pages that have a window.
    VisitAllPages();
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager)
        return TRUE;
    if (m_pAllChannels) {
        // A finished record is only displayed: its controls are disabled and the device is not
        // started.
        if (manager->IsCompleted()) {
            ShowCompleted();
            manager->SetState(CPLiftMgr::PLIFT_COMPLETED);
        } else if (manager->GetState() != CPLiftMgr::PLIFT_IDLE) {
            // The device is already in use, so the sheet joins it and counts the next snapshot
            // interval from the samples present now.
            manager->m_nSamplesSinceSnapshot = 0;
            manager->m_nSnapshotCount = manager->GetSampleCount();
            // Rate times interval is the number of samples in one snapshot. At 100 per second and
            // 60 s that is 6000, so with 6001 or more collected a snapshot can be drawn at once.
            if (m_pAnalysis && m_pAnalysis->GetSampleRate() * manager->m_dDeltaTime < manager->m_nSnapshotCount)
                manager->m_bSnapshotDue = 1;
            InitGraphs();
        } else {
            if (!StartDevice()) {
                AfxMessageBox(kStartFailedText, MB_OK);
                return TRUE;
            }
            InitGraphs();
        }
        UpdateButtons();
    }
    // Handed over last, so that the manager's refreshes find pages with windows and prepared
    // graphs.
    manager->SetSheet(this);
    m_bRegistered = true;
    return TRUE;
}

LRESULT CPLiftModuleAcqSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
        // Withdrawn before the base class handles the message, so the manager no longer holds this
        // sheet while its windows go away.
        if (manager && manager->GetSheet() == this)
            manager->SetSheet(nullptr);
        m_bRegistered = false;
        const LRESULT result = CBasePropertySheet::WindowProc(message, wParam, lParam);
        // A preview ends with the sheet; a recording goes on in the background.
        if (manager && manager->GetState() != CPLiftMgr::PLIFT_ACQUIRING && manager->IsDeviceRunning())
            manager->StopDevice();
        return result;
    }
    return CBasePropertySheet::WindowProc(message, wParam, lParam);
}

void CPLiftModuleAcqSheet::UpdateRealTimeGraphs()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->UpdateRealTimeGraph();
}

void CPLiftModuleAcqSheet::UpdateTimes()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->UpdateTimes();
    if (m_pAllChannels && m_pAllChannels->IsWindow())
        m_pAllChannels->UpdateTimes();
}

void CPLiftModuleAcqSheet::UpdateButtons()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->UpdateButtons();
    if (m_pAllChannels && m_pAllChannels->IsWindow())
        m_pAllChannels->UpdateButtons();
}

void CPLiftModuleAcqSheet::UpdateSnapshots()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager || !manager->m_bSnapshotDue)
        return;
    // Cleared before drawing, so one due snapshot leads to one refresh however often this is
    // called.
    manager->m_bSnapshotDue = 0;
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->UpdateSnapshots();
}

void CPLiftModuleAcqSheet::InitGraphs()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->InitGraphs();
}

void CPLiftModuleAcqSheet::ShowCompleted()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->DisableAcqControls();
    if (m_pAllChannels && m_pAllChannels->IsWindow())
        m_pAllChannels->DisableAcqControls();
}

void CPLiftModuleAcqSheet::ResetPages()
{
    for (CPLiftChannelPage* page : m_pChannelPages)
        if (page && page->IsWindow())
            page->EnableAcqControls();
    if (m_pAllChannels && m_pAllChannels->IsWindow())
        m_pAllChannels->EnableAcqControls();
}

void CPLiftModuleAcqSheet::OnStartAcquiring()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager)
        return;
    // Ends the running preview, so that the recording begins with a newly started device.
    manager->StopDevice();
    if (!StartDevice()) {
        // StartDevice has said so; no data step will come to give the disabled Start back.
        UpdateButtons();
        return;
    }
    // Reached only when StartDevice has succeeded; a failed start never begins a recording.
    manager->BeginAcquisition();
    InitGraphs();
}

void CPLiftModuleAcqSheet::PostAnalyzeStep()
{
    // Posted rather than sent, so OnStopAcquiring returns before the main window handles the step.
    GetHost().mainWindow.PostMessage(kStepMessage, 0, 4);
}

void CPLiftModuleAcqSheet::OnStopAcquiring()
{
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager)
        return;
    // True means the recording was kept, and the program moves on to the analysis without reviving
    // the preview.
    if (manager->StopAndSave(this)) {
        PostAnalyzeStep();
        return;
    }
    // Discarded: a live preview again.
    if (!StartDevice()) {
        AfxMessageBox(kStartFailedText, MB_OK);
        return;
    }
    InitGraphs();
    ResetPages();
    UpdateButtons();
}

void CPLiftModuleAcqSheet::OnRestart()
{
    if (AfxMessageBox(kRestartQuestion, MB_YESNO) != IDYES)
        return;
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager)
        return;
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->RemoveTest(CPLiftMgr::kModuleKey);
    // Must come before StartDevice, which would return TRUE without starting anything if the state
    // were still PLIFT_ACQUIRING.
    manager->SetState(CPLiftMgr::PLIFT_IDLE);
    if (!StartDevice())
        return;
    manager->m_nSnapshotCount = manager->GetSampleCount();
    InitGraphs();
    // Gives back the controls that ShowCompleted disabled; UpdateButtons then has the pages set
    // their buttons again.
    ResetPages();
    UpdateButtons();
}
