/*
 * Runs a general acquisition from the configured slots: it makes a page for each usable slot,
 * builds a test with matching channels, starts the instrument and then serves data events. Each
 * event enters through DataCallback, feeds the live traces and, once a display window has filled,
 * refreshes the record graphs. m_pTest and m_pAcqSet are plain views of the test; m_bTestKept
 * tells whether the session's data set owns it or m_ownedTest still does. Pages and instrument
 * point into that test, so both must let go before it is freed. Close undoes the whole setup once.
 */
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"

#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "app/shell/SheetRegistry.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/LostSamples.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/GdaTemplates.h"
#include "platform/core/datetime/COleDateTimeSpan.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "selection/dialogs/AcqStartBox.h"

#include <cmath>

namespace {

constexpr int32_t kNewDataKey = 4;
constexpr UINT kNoLinkString = 1522;

// Copies the slot's conversion to engineering units; a zero leaves the channel's default.
void ApplyCoefficients(const CGDACfg& cfg, int slot, CChannel& channel)
{
    for (int k = 0; k < 3; ++k) {
        if (const double c = cfg.GetSlotCoefficient(slot, k); c != 0.0)
            channel.SetCoefficient(k, c);
    }
    if (const double offset = cfg.GetSlotOffset(slot); offset != 0.0)
        channel.SetCalOffset(offset);
    if (const double scale = cfg.GetSlotScale(slot); scale != 0.0)
        channel.SetCalScale(scale);
    if (const std::string units = cfg.GetSlotUnits(slot); !units.empty())
        channel.SetEngUnits(units);
    // Set even if no value above was copied: BuildTest calls this just for slots with coefficients
    // and then creates the engineering buffer that the pages read.
    channel.SetUseEngUnits(true);
}

} // namespace

CGdaModuleAcqSheet::CGdaModuleAcqSheet(CWnd* parent, UINT selectPage)
    : CBasePropertySheet(std::string("this"), parent, selectPage)
{
    gdatemplates::Register();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    m_pCfg = session ? session->GetGDACfg() : nullptr;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A background acquisition already uses the instrument, so the sheet shows its status and
    // nothing else: no test is built and no callback registered. A link that fails to start ends
    // the same way.
    if (da && da->IsBkgndRunning()) {
        AddMessagePage(da->GetBkgndStatus());
        return;
    }
    if (!da || !da->StartQZ()) {
        AddMessagePage(StringTable::Load(kNoLinkString));
        return;
    }
    // A null configuration ends the loop at once, which leads to the message for no channels
    // below.
    for (int slot = 0; m_pCfg && slot < CGDACfg::kSlots; ++slot) {
        const int id = m_pCfg->GetSlotChannelId(slot);
        if (!m_pCfg->IsSlotEnabled(slot) || id == -1)
            continue;
        auto page = std::make_unique<CGdaAcqQCPage>();
        page->SetChannelId(id);
        // The excitation channel is not normalized, whatever its slot says.
        page->SetNormalize(id == kExcitationChannel ? 0 : m_pCfg->GetNormalizeKind(slot));
        CGdaAcqQCPage* raw = page.get();
        // Ownership passes only when AddPage succeeds; a refused page is still deleted by its
        // unique_ptr.
        if (!AddPage(raw))
            continue;
        page.release();  // the sheet's from now on
        SetPageTitleOf(raw, "CH " + m_pCfg->GetSlotChannelText(slot));
        m_pages.push_back(raw);
        m_bHasPages = 1;
    }
    // The set must exist before StartOrTell hands it to the instrument.
    CreateTest(false);
    if (!m_bHasPages) {
        AddMessagePage(kNoChannelsText);
        return;
    }
    (void)acqstart::StartOrTell(*da, m_pAcqSet);
    // Registered last, so that no data event meets half-built pages or a missing test. A negative
    // result leaves m_bRegistered false, and Unregister then has nothing to do.
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        m_bRegistered = scheduler->Register(&CGdaModuleAcqSheet::DataCallback, this, kNewDataKey) >= 0;
}

CGdaModuleAcqSheet::~CGdaModuleAcqSheet()
{
    // A sheet deleted while its window still exists lets the link go here.
    Close();
}

// Reached from WM_DESTROY and from the destructor; the flag turns the second call into nothing.
// The callback is unregistered first, ahead of the stop and of the release of the test it reads.
void CGdaModuleAcqSheet::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    Unregister();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // The link is left open while a background acquisition is using it.
    if (da && da->IsConnected() && !da->IsBkgndActive()) {
        (void)StopInstrument();
        (void)da->StopQZ();
    }
    DropUnkeptTest();
}

void CGdaModuleAcqSheet::RegisterSheet()
{
    SheetRegistry::Add(kClassName, [](CWnd* parentView, UINT selectPage) {
        return std::unique_ptr<CBasePropertySheet>(std::make_unique<CGdaModuleAcqSheet>(parentView, selectPage));
    });
}

void CGdaModuleAcqSheet::AddMessagePage(const std::string& text)
{
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, gdatemplates::kMessageCaption);
    page->m_strMessage = text;
    if (AddPage(page.get()))
        page.release();
}

// Works from its arguments alone and changes no state of the sheet; the caller owns the result.
std::unique_ptr<CTest> CGdaModuleAcqSheet::BuildTest(const CGDACfg& cfg, bool measuredExcitation,
                                                     double excitationVolts)
{
    auto test = std::make_unique<CTest>(kModuleKey, kSubType);
    test->SetDescription(kTestDescription);
    CAcqSet* set = test->AddNewAcqSet(kSubType);
    const double rate = cfg.GetSampleRate();
    // Each ring holds kRingWindows display windows. At 30 samples a second and 5 seconds to a
    // window, each window adds 150 samples; a fraction is dropped.
    const auto capacity = static_cast<int32_t>(std::floor(rate * kRingWindows * cfg.GetDeltaTimeAxis()));
    bool normalised = false;
    for (int slot = 0; slot < CGDACfg::kSlots; ++slot) {
        if (cfg.IsSlotEnabled(slot) && cfg.GetSlotChannelId(slot) != -1 && cfg.GetNormalizeKind(slot) != 0)
            normalised = true;
    }
    // The excitation gets a channel of its own only when an enabled slot normalizes and the
    // instrument measures it. Its samples are left out of the saved file.
    if (normalised && measuredExcitation) {
        CChannel* excitation = set->AddChannel(kExcitationChannel, "EXCITATION", rate, 0.0, 0.0, 0.0);
        excitation->SetVoltsMode();
        excitation->CreateSignalData(capacity, CXData::kDouble, CXData::kRingMode)->ExcludeFromSave();
    }
    for (int slot = 0; slot < CGDACfg::kSlots; ++slot) {
        const int id = cfg.GetSlotChannelId(slot);
        if (!cfg.IsSlotEnabled(slot) || id == -1)
            continue;
        CChannel* channel = set->AddChannel(id, cfg.GetSlotName(slot), rate, 0.0, 0.0, 0.0);
        channel->SetLabel("Channel " + cfg.GetSlotChannelText(slot));
        // Tested first, so these two channels read in volts even if their slot asks for
        // normalization.
        if (id == 2 || id == kExcitationChannel)
            channel->SetVoltsMode();
        else if (cfg.GetNormalizeKind(slot) == 1) {
            // A measured excitation is named by its channel number and linked after the loop;
            // otherwise the channel gets the fixed voltage passed in.
            if (measuredExcitation)
                channel->SetMeasuredExcitation(kExcitationChannel);
            else
                channel->SetExcitation(excitationVolts);
        }
        channel->CreateSignalData(capacity, CXData::kDouble, CXData::kRingMode);
        if (cfg.HasCoefficients(slot)) {
            ApplyCoefficients(cfg, slot, *channel);
            channel->CreateEngineeringData(capacity, CXData::kDouble, CXData::kRingMode);
        }
        // The last slot is the special one: type 1 makes it a counter, and any other type a
        // difference channel.
        if (slot == CGDACfg::kSlots - 1) {
            if (cfg.GetSpecialChnlType() == 1)
                channel->SetCounterChannel(true);
            else
                channel->SetDifferenceChannel(true);
        }
    }
    // Done after the loop, when the set holds all its channels and the excitation numbers can be
    // matched.
    set->LinkExcitationChannels();
    return test;
}

void CGdaModuleAcqSheet::CreateTest(bool discard)
{
    // No page may keep a channel of the test about to go.
    for (CGdaAcqQCPage* page : m_pages)
        page->ForgetChannel();
    (void)discard;  // an unkept test always goes: nothing else owns it
    // The manager gives up the set before the test that contains it is freed below.
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && m_pAcqSet)
        da->ReleaseAcqSet(m_pAcqSet);
    // A kept test belongs to the data set, and deleting it here would leave that set with a
    // dangling pointer.
    if (m_bTestKept)
        (void)m_ownedTest.release();  // the data set's
    else
        m_ownedTest.reset();
    m_bTestKept = 0;
    m_pTest = nullptr;
    m_pAcqSet = nullptr;
    // Without a configuration there is no test, and both views stay null; code that uses them has
    // to allow for that.
    if (!m_pCfg)
        return;
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    m_ownedTest = BuildTest(*m_pCfg, da && da->UsesMeasuredExcitation(), da ? da->GetExcitationVoltage() : 0.0);
    m_pTest = m_ownedTest.get();
    m_pAcqSet = m_pTest->GetAcqSet(0);
}

int CGdaModuleAcqSheet::StartAcq()
{
    m_nCommonCount = 0;
    m_nWindowCount = 0;
    m_bWindowFull = 0;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        (void)da->StartAcqDataCapture(0);
    if (m_pCfg && m_pCfg->GetAutoSave() && m_pTest) {
        // The span's arguments are days, hours, minutes and seconds, so a setting of 10 makes the
        // first save due ten minutes after the start.
        m_NextSaveTime = CProgramClock::Now() + COleDateTimeSpan(0, 0, m_pCfg->GetSaveMinutes(), 0);
        m_pTest->SetDescription(kAutoSaveDescription);
        if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
            session->NewDataSet(false);
            // The test joins the data set at the start, so the timed saves can write it while it
            // grows. If no data set came, the sheet remains the owner.
            if (session->GetDataSet()) {
                (void)session->AddTest(kModuleKey, m_pTest);
                (void)m_ownedTest.release();  // the data set's from now on
                m_bTestKept = 1;
            }
        }
    }
    SendToPages(WM_GDA_STARTED);
    return 1;
}

// Returns 0 when nothing is being captured, which tells StopAcq that there is no recording to
// offer for saving. An acquisition that only feeds the display is left running.
int CGdaModuleAcqSheet::StopInstrument()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->IsConnected() || !da->IsCapturing())
        return 0;
    (void)da->StopAcqDataCapture();
    (void)da->StopAcq();
    if (m_pAcqSet)
        (void)lostsamples::Record(*da, *m_pAcqSet, "General acquisition");
    return 1;
}

int CGdaModuleAcqSheet::StopAcq()
{
    if (!StopInstrument())
        return 0;
    CSaveAcquiredDataSetDlg dialog(this);
    dialog.SetModuleKey(kModuleKey);
    dialog.SetTest(m_pTest);
    const INT_PTR answer = dialog.DoModal();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // OK hands the test to the data set and posts the next step to the main window. Cancel
    // discards the recording and starts again with a new test.
    if (answer == IDOK) {
        (void)m_ownedTest.release();  // the data set's
        m_bTestKept = 1;
        GetHost().mainWindow.PostMessage(kStepMessage, 0, 4);
        return 1;
    }
    if (answer != IDCANCEL) {
        // Not saved: the failure was shown and the recording stays on the sheet.
        return 1;
    }
    if (session) {
        CDataSet* dataSet = session->GetDataSet();
        if (dataSet && m_bTestKept && dataSet->FindTestIndex(m_pTest) >= 0) {
            // An automatic save put the test into the file: take it out of both.
            dataSet->DeleteTest(m_pTest);
            m_pTest = nullptr;
            (void)session->SaveDataSet();
        }
        session->RemoveTest(kModuleKey);
    }
    CreateTest(true);
    SendToPages(WM_GDA_DISCARDED);
    // Programs the instrument with the set that CreateTest has just made.
    RestartAcq();
    return 1;
}

// Programming, counters, start times and graphs all come before StartAcq, so the first samples
// find them ready.
int CGdaModuleAcqSheet::RestartAcq()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da)
        (void)da->ProgramAcqInfo(m_pAcqSet);
    m_nCommonCount = 0;
    m_nWindowCount = 0;
    m_bWindowFull = 0;
    SetSnapshotStartTime(CTime::GetCurrentTime());
    // The pages show the new test's channels from its first sample.
    for (CGdaAcqQCPage* page : m_pages)
        if (page->IsWindow())
            page->AttachRealTimeGraph();
    if (da)
        (void)da->StartAcq();
    SendToPages(WM_GDA_RESTARTED);
    return 1;
}

void CGdaModuleAcqSheet::SetGraphStartTimes()
{
    SetSnapshotStartTime(CTime::GetCurrentTime());
    for (CGdaAcqQCPage* page : m_pages)
        page->AttachRealTimeGraph();
}

void CGdaModuleAcqSheet::SetSnapshotStartTime(CTime time)
{
    for (CGdaAcqQCPage* page : m_pages)
        page->SetStartTime(time);
}

void CGdaModuleAcqSheet::AdvanceSaveTime()
{
    // Counts from the previous due time and not from now, so a late save does not shift the
    // schedule: due at 10:00 every 10 minutes and saved at 10:01, the next is still due at 10:10.
    if (m_pCfg)
        m_NextSaveTime = m_NextSaveTime + COleDateTimeSpan(0, 0, m_pCfg->GetSaveMinutes(), 0);
}

// The scheduler takes a plain function, so the sheet passes itself as the argument at Register and
// gets it back here.
void CGdaModuleAcqSheet::DataCallback(void* sheet)
{
    if (sheet)
        static_cast<CGdaModuleAcqSheet*>(sheet)->OnDataCallback();
}

void CGdaModuleAcqSheet::OnDataCallback()
{
    // Keeps data events from overlapping, since OnNewData reads and then updates the counters and
    // m_bUnshown.
    CSingleLock lock(m_csData, INFINITE);
    if (lock.IsLocked())
        OnNewData();
}

void CGdaModuleAcqSheet::OnNewData()
{
    const int previous = m_nCommonCount;
    if (m_pAcqSet) {
        int common = 0;
        for (int i = 0; i < m_pAcqSet->GetChannelCount(); ++i) {
            const int count = m_pAcqSet->GetChannel(i)->GetSignalCount();
            // Keeps the count that the shortest channel has reached: 120, 100 and 110 samples give
            // 100.
            common = common == 0 ? count : std::min(common, count);
        }
        m_nCommonCount = common;
    }
    const bool noGrowth = previous >= m_nCommonCount;
    // Adds this event's growth to the window: a common count going from 100 to 160 adds 60.
    m_nWindowCount += m_nCommonCount - previous;
    for (CGdaAcqQCPage* page : m_pages) {
        page->ReadNewSamples();
        m_bUnshown = m_bUnshown || page->GetLastReadCount() > 0;
    }
    // Samples in one display window, for example 30 * 5 = 150. Without a configuration it is 0,
    // and a window count of zero or more already passes for full.
    const int window = m_pCfg ? m_pCfg->GetSampleRate() * m_pCfg->GetDeltaTimeAxis() : 0;
    // Events queued while the window was busy find nothing new: once the graphs show every
    // sample read, such an event refreshes nothing.
    if (m_nWindowCount >= window || (noGrowth && m_bUnshown)) {
        // The second condition shows a window that never filled: if data stop after 40 of 150
        // samples, the next event without growth still brings those 40 to the graphs.
        m_nWindowCount = 0;
        m_bWindowFull = 1;
        if (noGrowth)
            SetSnapshotStartTime(CTime::GetCurrentTime());
    }
    if (m_bWindowFull) {
        for (CGdaAcqQCPage* page : m_pages)
            page->RefreshRecordGraphs();
        ++m_nRefreshes;
        m_bUnshown = false;
    }
    m_bWindowFull = 0;
    // The timed save writes the session's data set, so it applies only once the test has been
    // handed over to it.
    if (m_pCfg && m_pCfg->GetAutoSave() && m_bTestKept) {
        const COleDateTime now = CProgramClock::Now();
        if (now.GetStatus() == COleDateTime::valid && m_NextSaveTime.GetStatus() == COleDateTime::valid &&
            now > m_NextSaveTime) {
            // Moved on before the save, whose result is not used: a save that fails is not
            // repeated for the same due time.
            AdvanceSaveTime();
            if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
                (void)session->SaveDataSet();
        }
    }
}

// SendMessage returns after the page has handled the message, so the pages are done before the
// caller goes on. Pages without a window are skipped.
void CGdaModuleAcqSheet::SendToPages(UINT message)
{
    for (CGdaAcqQCPage* page : m_pages)
        if (page->IsWindow())
            page->SendMessage(message, 0, 0);
}

BOOL CGdaModuleAcqSheet::OnInitDialog()
{
    const BOOL result = CBasePropertySheet::OnInitDialog();
    const int count = GetPageCount();
    if (count >= 2) {
        const int active = GetActiveIndex();
        // A page's window is created when the page is first activated. Visiting each page once
        // gives SetGraphStartTimes frames to attach the graphs to; afterwards the page that was
        // active returns.
        for (int i = count - 1; i >= 0; --i)
            SetActivePage(i);
        SetActivePage(active);
    }
    SetGraphStartTimes();
    return result;
}

void CGdaModuleAcqSheet::Unregister()
{
    if (!m_bRegistered)
        return;
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        scheduler->Unregister(&CGdaModuleAcqSheet::DataCallback, this);
    m_bRegistered = false;
}

// Lets go in the same order as CreateTest, pages first, then the instrument, then the test, but
// builds no new one.
void CGdaModuleAcqSheet::DropUnkeptTest()
{
    for (CGdaAcqQCPage* page : m_pages)
        page->ForgetChannel();
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && m_pAcqSet)
        da->ReleaseAcqSet(m_pAcqSet);
    if (!m_bTestKept)
        m_ownedTest.reset();
    else
        (void)m_ownedTest.release();
    m_pTest = nullptr;
    m_pAcqSet = nullptr;
}

LRESULT CGdaModuleAcqSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The base class finishes with the message first; its result is kept across Close and
        // returned.
        const LRESULT result = CBasePropertySheet::WindowProc(message, wParam, lParam);
        Close();
        return result;
    }
    return CBasePropertySheet::WindowProc(message, wParam, lParam);
}
