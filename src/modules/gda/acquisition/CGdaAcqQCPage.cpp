/*
 * Draws one channel in three graphs and passes the button clicks on to the sheet. ReadNewSamples
 * moves fresh samples into the live trace, while RefreshRecordGraphs brings m_overview up to date
 * and points the snapshot and record graphs at its vectors. The graphs therefore hold bare
 * pointers to the channel and to the overview, and ForgetChannel has to run before the sheet frees
 * a test. The channel itself is looked up in the sheet's current set whenever it is needed.
 */
#include "modules/gda/acquisition/CGdaAcqQCPage.h"

#include "app/graphs/CRTBaseChannelGraph.h"
#include "app/graphs/CSnapShotGraph.h"
#include "app/graphs/CStaticGraph.h"
#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/sys/sync/CSingleLock.h"
#include "platform/ui/resources/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// How long a copy of the record waits for a driver that is appending.
constexpr uint32_t kCopyWaitMs = 1000;
constexpr int kPlotColour = 16119285;  // RGB(245, 245, 245)

// The buffer a channel shows: its engineering values when it converts, else its signal.
CXData* ShownBuffer(const CChannel& channel)
{
    return channel.IsUseEngUnits() ? channel.GetEngineeringData() : channel.GetSignalData();
}

// Follows the same flag as ShownBuffer, so the caption's units are those of the plotted values.
std::string ShownUnits(const CChannel& channel)
{
    return channel.IsUseEngUnits() ? channel.GetEngUnits() : channel.GetSignalUnits();
}

} // namespace

CGdaAcqQCPage::CGdaAcqQCPage()
    : CBase_Page(kTemplate, kCaption),
      m_pRealTime(std::make_unique<CRTBaseChannelGraph>()),
      m_pSnapshot(std::make_unique<CSnapShotGraph>()),
      m_pRecord(std::make_unique<CStaticGraph>()),
      m_readBuffer(kReadBufferSize)
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Without a session or configuration the graph keeps its own window length until
    // AttachRealTimeGraph sets one.
    if (const CGDACfg* cfg = session ? session->GetGDACfg() : nullptr)
        m_pRealTime->SetWindowSeconds(cfg->GetDeltaTimeAxis());
    m_pRealTime->SetAutoRescaleOnAdd(1);
    m_pRealTime->SetLineColor(2);
    m_pRealTime->SetPlotAreaFractions(0.175, 0.05, 0.93, 0.9, kPlotColour);
    m_pRealTime->SetAxisOptions(1, 1, 0);
    m_pSnapshot->SetPlotAreaFractions(0.185, 0.05, 0.93, 0.9, kPlotColour);
    m_pRecord->SetPlotAreaFractions(0.07, 0.05, 0.96, 0.9, kPlotColour);
}

CGdaAcqQCPage::~CGdaAcqQCPage()
{
    // A page deleted without its window destroyed first: the chart windows go here too.
    DetachGraphs();
}

// Runs on WM_DESTROY and again from the destructor, so a second Detach on the same graph must do
// no harm.
void CGdaAcqQCPage::DetachGraphs()
{
    m_pRealTime->Detach();
    m_pSnapshot->Detach();
    m_pRecord->Detach();
}

// Null when the page has no sheet or one of another class; the callers test for it.
CGdaModuleAcqSheet* CGdaAcqQCPage::Sheet() const
{
    return dynamic_cast<CGdaModuleAcqSheet*>(GetBaseSheet());
}

// No pointer is kept between calls, because the sheet replaces its whole set when a recording is
// discarded.
CChannel* CGdaAcqQCPage::FindChannel() const
{
    const CGdaModuleAcqSheet* sheet = Sheet();
    const CAcqSet* set = sheet ? sheet->GetAcqSet() : nullptr;
    return set ? set->FindChannelById(m_nChannelId) : nullptr;
}

std::string CGdaAcqQCPage::BuildCaption() const
{
    const CChannel* channel = FindChannel();
    if (!channel)
        return {};
    const std::string units = ShownUnits(*channel);
    if (!channel->GetName().empty())
        return "Channel [" + std::to_string(channel->GetId()) + "]: " + channel->GetName() + " (" + units + ")";
    return channel->GetLabel() + " (" + units + ")";
}

BOOL CGdaAcqQCPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    return TRUE;
}

BOOL CGdaAcqQCPage::OnSetActive()
{
    const BOOL result = CBase_Page::OnSetActive();
    m_bActive = true;
    // Rebuilt on each activation, so after a change of test the titles carry the present channel's
    // name and units.
    const std::string caption = BuildCaption();
    m_pRealTime->SetTitles(caption, "");
    m_pSnapshot->SetTitles(caption, "");
    m_pRecord->SetTitles(caption, "");
    UpdateButtons();
    return result;
}

BOOL CGdaAcqQCPage::OnKillActive()
{
    m_bActive = false;
    return CBase_Page::OnKillActive();
}

void CGdaAcqQCPage::UpdateButtons()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Each state includes the one before it: capturing needs running, and running needs a link.
    // The manager is used only behind these tests, so a null one simply shows as no link.
    const bool connected = da && da->IsConnected();
    const bool running = connected && da->IsAcqRunning();
    const bool capturing = running && da->IsCapturing();
    auto enable = [this](int id, bool on) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(on ? TRUE : FALSE);
    };
    // While the acquisition runs, exactly one of START and STOP is enabled, depending on the
    // capture. Reset needs a link whose acquisition has stopped.
    enable(IDC_START, connected && running && !capturing);
    enable(IDC_STOP, connected && running && capturing);
    enable(IDC_RESET, connected && !running);
    enable(IDC_RESCALE, true);
    UINT status = kStatusDisplaying;
    if (!connected)
        status = kStatusNoLink;
    else if (!running)
        status = kStatusNotRunning;
    else if (capturing)
        status = kStatusRecording;
    if (CWnd* line = GetDlgItem(IDC_STATUS))
        line->SetWindowText(StringTable::Load(status));
}

void CGdaAcqQCPage::ReadNewSamples()
{
    // Cleared first, so a page without a channel reports 0 and not the count of an earlier event;
    // the sheet reads it to learn whether samples wait to be shown.
    m_nLastRead = 0;
    CChannel* channel = FindChannel();
    if (!channel)
        return;
    const int32_t n = channel->IsUseEngUnits() ? channel->ReadEngineering(m_readBuffer.data(), kReadBufferSize)
                                               : channel->ReadSignal(m_readBuffer.data(), kReadBufferSize);
    // A negative result counts as no samples.
    m_nLastRead = std::max(0, n);
    if (m_nLastRead > 0)
        m_pRealTime->AddData(m_readBuffer.data(), m_nLastRead);
}

// Leaves the live trace as the one attached graph; the other two get their windows back at the
// next RefreshRecordGraphs.
void CGdaAcqQCPage::AttachRealTimeGraph()
{
    m_pSnapshot->Detach();
    m_pRecord->Detach();
    const CGdaModuleAcqSheet* sheet = Sheet();
    const CGDACfg* cfg = sheet ? sheet->GetConfig() : nullptr;
    const double seconds = cfg ? cfg->GetDeltaTimeAxis() : 5.0;
    m_pRealTime->SetWindowSeconds(seconds);
    m_pRealTime->SetRange(0.0, seconds, 0.0, 1.0);  // the values' axis follows the first samples
    CChannel* channel = FindChannel();
    m_pRealTime->SetRealUnits(channel && channel->IsUseEngUnits() ? 1 : 0);
    m_pRealTime->SetChannel(channel);
    if (CWnd* frame = GetDlgItem(IDC_REALTIME_GRAPH))
        m_pRealTime->Create(frame);
}

// The graphs drop their channel and sources before the overview is reset, because those sources
// point into the overview's vectors.
void CGdaAcqQCPage::ForgetChannel()
{
    m_pRealTime->Detach();
    m_pRealTime->ResetData();
    m_pRealTime->SetChannel(nullptr);
    m_pSnapshot->Detach();
    m_pRecord->Detach();
    m_pSnapshot->SetSource(nullptr);
    m_pRecord->SetSource(nullptr);
    m_overview.Reset(1);
    // A later buffer may be allocated at the old address. Without this it could pass for the same
    // record, and its first samples would be skipped.
    m_pTakenFrom = nullptr;
    m_nTaken = 0;
}

void CGdaAcqQCPage::RefreshRecordGraphs()
{
    // The live trace starts afresh as the finished window moves to the snapshot.
    m_pRealTime->ResetData();
    const CGdaModuleAcqSheet* sheet = Sheet();
    const CGDACfg* cfg = sheet ? sheet->GetConfig() : nullptr;
    const double seconds = cfg ? cfg->GetDeltaTimeAxis() : 5.0;
    const double rate = cfg ? cfg->GetSampleRate() : 30.0;
    const CChannel* channel = FindChannel();
    // Without a buffer the overview is emptied. With one, it is updated if the lock comes within
    // kCopyWaitMs; if not, it stays as it is and the graphs draw the samples taken earlier.
    CXData* buffer = channel ? ShownBuffer(*channel) : nullptr;
    if (!buffer) {
        m_overview.Reset(1);
        m_pTakenFrom = nullptr;
        m_nTaken = 0;
    } else if (CSingleLock lock(buffer->GetLock(), kCopyWaitMs); lock.IsLocked()) {
        // The drivers append from their own threads: taken under the buffer's lock. A ring (the
        // display's) holds only its newest samples and is taken whole, as is a buffer that is
        // not the one taken from or that holds fewer samples than were taken.
        const int64_t count = buffer->GetElementCount();
        const auto* samples = static_cast<const double*>(buffer->GetDataPointer());
        if ((buffer->GetFlags() & CXData::kRingMode) || buffer != m_pTakenFrom || count < m_nTaken) {
            // Reset receives the samples of one display window: 5 seconds at 30 a second, the
            // fallback settings, make 150.
            m_overview.Reset(static_cast<int>(seconds * rate));
            m_pTakenFrom = buffer;
            m_nTaken = 0;
        }
        if (samples && count > m_nTaken) {
            // Adds only the tail: with 300 samples taken and 360 present, the 60 from index 300
            // on. After the reset above m_nTaken is 0, so the whole buffer goes in.
            m_overview.Append(samples + m_nTaken, count - m_nTaken);
            m_nTaken = count;
        }
    }
    const std::vector<double>& newest = m_overview.GetNewest();
    m_pSnapshot->SetSeconds(seconds);
    m_pSnapshot->SetSampleRate(rate);
    m_pSnapshot->SetPointCount(static_cast<int>(newest.size()));
    // An append may move the overview's vectors, so the pointer and the count are handed over
    // again on each refresh.
    m_pSnapshot->SetSource(newest.empty() ? nullptr : newest.data());
    // The record shows every sample it has, as the overview's points: its span is the
    // samples', never more.
    const std::vector<double>& points = m_overview.GetPoints();
    m_pRecord->SetSeconds(0.0);
    // One point stands for several samples, so the rate shrinks with them: 30 samples a second at
    // 4 to a point are plotted as 7.5 points a second, which keeps the time axis true.
    m_pRecord->SetSampleRate(rate / m_overview.GetSamplesPerPoint());
    m_pRecord->SetPointCount(static_cast<int>(points.size()));
    m_pRecord->SetSource(points.empty() ? nullptr : points.data());
    if (CWnd* frame = GetDlgItem(IDC_SNAPSHOT_GRAPH))
        m_pSnapshot->Create(frame);
    if (CWnd* frame = GetDlgItem(IDC_RECORD_GRAPH))
        m_pRecord->Create(frame);
}

void CGdaAcqQCPage::SetStartTime(CTime time)
{
    m_pSnapshot->SetStartTime(time);
    m_pRecord->SetStartTime(time);
}

void CGdaAcqQCPage::OnStart()
{
    if (CGdaModuleAcqSheet* sheet = Sheet()) {
        // A capture still in progress is ended before the next begins. SetGraphStartTimes comes
        // last and also attaches the live graph of each page again.
        sheet->StopInstrument();
        sheet->StartAcq();
        sheet->SetGraphStartTimes();
    }
    UpdateButtons();
}

void CGdaAcqQCPage::OnStop()
{
    if (CGdaModuleAcqSheet* sheet = Sheet())
        sheet->StopAcq();
    // StopAcq can run a modal dialog, and the page's window may be gone by the time it returns.
    if (IsWindow())
        UpdateButtons();
}

void CGdaAcqQCPage::OnReset()
{
    if (CGdaModuleAcqSheet* sheet = Sheet())
        sheet->RestartAcq();
    UpdateButtons();
}

void CGdaAcqQCPage::OnRescaleGraph()
{
    m_pRealTime->SetRescaleOnNextAdd(1);
    UpdateButtons();
}

BOOL CGdaAcqQCPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_START: OnStart(); return TRUE;
        case IDC_STOP: OnStop(); return TRUE;
        case IDC_RESET: OnReset(); return TRUE;
        case IDC_RESCALE: OnRescaleGraph(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CGdaAcqQCPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The graphs go before the base class handles the message, while the frames they were created
    // in still exist.
    if (message == WM_DESTROY)
        DetachGraphs();
    return CBase_Page::WindowProc(message, wParam, lParam);
}
