/*
 * Runs an acoustic shot from the ready check to the saved test. Each AcquireShot call reads one
 * batch of samples and moves the state from fire pressed, through waiting for the pulse and
 * recording, to FinishRecord, which stores the trace, may start a pressure build-up and offers the
 * save. The shot set's channel serves as a ring during acquisition, while the secondary set
 * collects the trace in order. m_nPhaseCounter counts samples within the current phase and is
 * restarted at each change, so every limit is compared against it.
 */
#include "modules/acoustic/CAcuAcqPage.h"

#include "modules/acoustic/CPresBUBkgrndAcq.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "framework/AppMessages.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CSensor.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "platform/core/CTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/MessageBoxService.h"
#include "selection/CSaveAcquiredDataSetDlg.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kAcousticChannel = 15;
// The shot graph follows the trace once, 3 s after the pulse, unless the record is this long.
constexpr int kNoRescaleRecord = 30000;

} // namespace

CAcuAcqPage::CAcuAcqPage() : CBaseShotAcqPage(kDefaultTemplate, 0) {}

CAcuAcqPage::CAcuAcqPage(int templateId, UINT captionId) : CBaseShotAcqPage(templateId, captionId) {}

BOOL CAcuAcqPage::OnInitDialog()
{
    // The base page's OnInitDialog runs after these three flags are set, so it can already lay out
    // the page by them.
    m_bShowPressure = 1;
    m_bBuildUp = 1;
    m_bShowWellState = 1;
    CBaseShotAcqPage::OnInitDialog();
    return TRUE;
}

void CAcuAcqPage::ShowShotInstructions()
{
    SetInstructions("First  - Charge the gas gun.\r\nSecond - Close the gas gun bleed valve.\r\nThird  - Open the "
                    "casing valve between the gas gun and the well.\r\nFourth - Close the casing valve to the "
                    "flowline.\r\n\r\nPressure transducer and electronics require \r\n20 seconds to stabilize.\r\nFor "
                    "best pressure data, wait 20 seconds before proceeding.\r\n\r\nPress [FIRE SHOT] button, or enter "
                    "Alt-S, to Fire Acoustic Pulse.");
}

// FIRE is disabled first on every activation. Each path that cannot go on leaves it so and shows
// its reason in the instructions; only a successful StartQZ reaches PostReadyToFire.
BOOL CAcuAcqPage::OnSetActive()
{
    const BOOL result = CBaseShotAcqPage::OnSetActive();
    EnableItem(IDC_FIRE, FALSE);
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // A build-up the operator chose to keep holds the instrument.
    if (da && da->IsBkgndRunning()) {
        SetInstructions(kBuildUpBusyText);
        return result;
    }
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const CSensor* sensor = sensors ? sensors->GetSelectedSensor(CSensor_Mgr::kRoleQF) : nullptr;
    // No selected sensor is not an obstacle here; only a sensor that is present but uncalibrated
    // stops the start.
    if (sensor && !sensor->IsCalibrated()) {
        SetInstructions(kMissingCoefficientsText);
    } else {
        SetInstructions(kInitializingText);
        if (da && da->StartQZ()) {
            PostReadyToFire();
            return result;
        }
        SetInstructions(kNotRespondingText);
    }
    SetItemText(IDC_GRAPH_FRAME, kErrorBanner);
    return result;
}

// Returns the index of the first sample beyond the threshold, or -1. The threshold is held in
// thousandths of the sample unit: 50 is compared as 0.05. An explosion pulse may swing either way,
// so -0.06 counts too; otherwise only the positive side does. With no sensor known, both sides are
// tested.
int CAcuAcqPage::FindPulse(const double* samples, int count) const
{
    const double threshold = m_dThreshold / 1000.0;
    const bool explosion = !m_pShotSensor || m_pShotSensor->IsExplosionPulse();
    for (int i = 0; i < count; ++i) {
        const double v = samples[i];
        if (v > threshold || (explosion && v < -threshold))
            return i;
    }
    return -1;
}

// Rebuilds the display trace so that the pulse lies exactly m_nPreTrigger samples from its start.
// With 70 samples from the pulse to the end of the batch and a pre-trigger of 200, the length is
// 270; at read position 1000 the cut starts at 730 and the pulse is at index 200.
void CAcuAcqPage::CutTraceAtPulse(int after)
{
    CChannel* shot = m_pShotSet->FindChannelById(kAcousticChannel);
    CXData* ring = shot ? shot->GetSignalData() : nullptr;
    CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr;
    if (!ring || !secondary || !secondary->GetSignalData())
        return;
    // The samples before the pulse are still in the ring behind its read position.
    const int64_t position = ring->GetReadPosition() / static_cast<int64_t>(sizeof(double));
    const int64_t capacity = ring->GetCapacity();
    const int length = after + m_nPreTrigger;
    int64_t start = position - length;
    // The wanted samples may lie across the ring's end: position 100 less 270 gives -170, which
    // becomes capacity - 170.
    if (start < 0)
        start += capacity;
    std::vector<double> cut(static_cast<size_t>(length));
    const int got = start >= 0 ? ring->GetDataSection(cut.data(), static_cast<int32_t>(start), length, false) : 0;
    CXData* display = secondary->GetSignalData();
    // Emptying the buffer first drops the batches collected since FIRE was pressed, so only the
    // cut remains and later batches follow on from it.
    display->SetBufferSize(0);
    display->UpdateDoubles(cut.data(), got);
    if (m_pShotGraph) {
        m_pShotGraph->ResetData();
        m_pShotGraph->AddData(cut.data(), got);
    }
}

void CAcuAcqPage::AcquireShot()
{
    CChannel* shot = m_pShotSet ? m_pShotSet->FindChannelById(kAcousticChannel) : nullptr;
    if (!shot)
        return;
    double* samples = m_pBuffer.get();
    const int n = shot->ReadSignal(samples, kBufferSamples);
    if (n <= 0)
        return;
    // Every batch goes to the secondary set and the graph whatever the state; CutTraceAtPulse
    // later throws away what came too early.
    if (CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr)
        if (CXData* buffer = secondary->GetSignalData())
            buffer->UpdateDoubles(samples, n);
    if (m_pShotGraph)
        m_pShotGraph->AddData(samples, n);
    m_nPhaseCounter += n;
    m_nTotalSamples += n;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();

    if (m_nState == kFirePressed) {
        // The solenoid waits until more than m_nPreTrigger samples have been read, so that there
        // is enough signal before the pulse to cut from.
        if (m_nPhaseCounter > m_nPreTrigger) {
            m_nState = kWaitingForPulse;
            m_nPhaseCounter = 0;
            if (da)
                (void)da->OpenSolenoid();
            Beep(1025, 100);
            ShowGunFiredText();
        }
    } else if (m_nState == kWaitingForPulse) {
        // This batch came after the solenoid opened (the batch that opened it came before).
        if (m_nPhaseCounter > m_nPulseTimeout) {
            // Acquisition is stopped before the message box, whose own message loop would
            // otherwise run while the shot was still in progress.
            StopShotAcquisition();
            AfxMessageBox(text::Format("SHOT PULSE Was Not Detected!\n\nWaited %.2f seconds for the detection of PULSE.",
                                       m_nPulseTimeout / m_dSampleRate),
                          MB_ICONWARNING);
            BackToMonitor();
            return;
        }
        // The valve is closed after its set open time even if no pulse has been seen yet; the flag
        // keeps this to one call.
        if (!m_bSolenoidClosed && m_nPhaseCounter > m_nSolenoidClose) {
            if (da)
                da->CloseSolenoid();
            m_bSolenoidClosed = 1;
        }
        const int pulse = FindPulse(samples, n);
        if (pulse >= 0) {
            // Counts the pulse sample itself: a batch of 100 with the pulse at index 30 leaves 70.
            const int after = n - pulse;
            // With 70 samples after the pulse at 1000 per second this is 3070 on a counter that
            // restarts at 70, so the rescale falls 3 s after the end of this batch.
            m_nRescalePoint = after + static_cast<int>(std::trunc(3.0 * m_dSampleRate));
            m_nState = kPulseDetected;
            ShowPulseDetectedText();
            CutTraceAtPulse(after);
            m_nPulseIndex = m_nPreTrigger;
            // From here the counter measures the record from the pulse, not from the opening of
            // the solenoid.
            m_nPhaseCounter = after;
            m_nAfterPulseAtDetection = after;
        }
    }

    if ((m_nState == kPulseDetected || m_nState == kRecording) && !m_bRescaled && m_nPhaseCounter > m_nRescalePoint) {
        if (m_nRecordLength < kNoRescaleRecord && m_pShotGraph) {
            m_pShotGraph->Rescale();
            ++m_nShotGraphRescales;
        }
        m_bRescaled = 1;
    }
    // Reached in the same call that found the pulse, so this state does not last beyond one batch.
    // The close is sent again even if the open time had already run out.
    if (m_nState == kPulseDetected) {
        if (da)
            da->CloseSolenoid();
        m_bSolenoidClosed = 1;
        m_nState = kRecording;
    } else if (m_nState == kRecording && m_nPhaseCounter > m_nRecordLength) {
        // The last batch usually overshoots; the count is trimmed to the record length before the
        // record is finished.
        m_nPhaseCounter = m_nRecordLength;
        FinishRecord();
    }
    // Cut, not rounded, to tenths: 1290 samples at 1000 per second show as 1.2.
    m_dElapsed = std::trunc(m_nPhaseCounter / m_dSampleRate * 10.0) / 10.0;
    Refresh(m_pdoElapsedTime);
}

// Order matters: the trace is copied out of the secondary set before that set is deleted, and the
// build-up is started before the save is offered, since OfferSave looks at m_nState to decide
// whether to stop it.
void CAcuAcqPage::FinishRecord()
{
    StopShotAcquisition();
    // The test's trace: the samples before the pulse, the pulse and everything after it.
    CChannel* secondary = m_pSecondarySet ? m_pSecondarySet->FindChannelById(kAcousticChannel) : nullptr;
    CChannel* shot = m_pShotSet ? m_pShotSet->FindChannelById(kAcousticChannel) : nullptr;
    if (secondary && shot && secondary->GetSignalData() && shot->GetSignalData()) {
        CXData* from = secondary->GetSignalData();
        // The write position is in bytes, so 2160 bytes make 270 doubles.
        const auto count = static_cast<int32_t>(from->GetWritePosition() / static_cast<int64_t>(sizeof(double)));
        std::vector<double> trace(static_cast<size_t>(count));
        const int32_t got = from->GetDataSection(trace.data(), 0, count, false);
        CXData* to = shot->GetSignalData();
        // The ring's contents are replaced by the straight trace, which puts the first pre-trigger
        // sample at index 0 of the test's own channel.
        to->SetBufferSize(0);
        to->UpdateDoubles(trace.data(), got);
    }

    if (m_pPressureSensor) {
        auto process = std::make_unique<CPresBUBkgrndAcq>();
        CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        bool started = false;
        if (process->Init(m_pShotTest.get()) && da) {
            // Ownership passes to the manager here, so a failed start must be undone through it
            // and not through the local pointer.
            da->SetBkgndProcess(std::move(process));
            started = da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp) != 0;
            if (!started) {
                // Nothing was recorded: the process goes without finishing the test.
                da->DeleteBkgndProcess();
                m_pShotTest->SetBkgndAcqFlag(0);
            }
        }
        if (started) {
            ShowBkgndPressureText();
            m_nState = kBuildUpRunning;
            SetItemText(IDC_FIRE, kAbortBuildUpText);
        } else {
            AfxMessageBox(kBuildUpStartFailed, MB_OK);
        }
    }
    DeleteSecondarySet();
    OfferSave();
}

void CAcuAcqPage::OfferSave()
{
    CSaveAcquiredDataSetDlg dlg(this);
    dlg.SetModuleKey("ACCOUSTIC");
    dlg.SetTest(m_pShotTest.get());
    (void)dlg.DoModal();
    switch (dlg.GetOutcome()) {
    case CSaveAcquiredDataSetDlg::Outcome::Saved:
    // NoTest is handled like Saved: the page gives up its test and moves on.
    case CSaveAcquiredDataSetDlg::Outcome::NoTest: {
        WriteDeterminationDate();
        // The data set owns the test now.
        (void)TakeShotTest().release();
        SetFocus();
        if (CWnd* fire = GetDlgItem(IDC_FIRE))
            fire->SetFocus();
        const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
        // A missing profile manager counts as advanced analysis being off, so the step message is
        // posted. Posting lets this handler return before the main window acts on it.
        if (!(profile && profile->GetAdvAnalysis()))
            if (CBasePropertySheet* sheet = GetBaseSheet())
                sheet->GetHost().mainWindow.PostMessage(appmsg::kGoToStep, 0, 4);
        return;
    }
    case CSaveAcquiredDataSetDlg::Outcome::NotSaved:
    case CSaveAcquiredDataSetDlg::Outcome::Declined:
        break;
    }
    // The test stays with the page until the next shot; the build-up it started has no file
    // to go to.
    const bool notSaved = dlg.GetOutcome() == CSaveAcquiredDataSetDlg::Outcome::NotSaved;
    // The build-up is stopped before the monitor is started again, because both use the
    // instrument.
    if (m_nState == kBuildUpRunning)
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->StopBkgnd();
    BackToMonitor();
    // Written after BackToMonitor so that restarting the monitor cannot replace the text.
    if (notSaved)
        SetInstructions(kNotSavedText);
}

// Stamps the well's bottom hole pressure entry with today's date and the method. Any well state
// other than the exact text "Producing" goes to the static pair.
void CAcuAcqPage::WriteDeterminationDate()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (!well)
        return;
    const std::string today = CTime::GetCurrentTime().Format("%m/%d/%Y");
    if (m_strWellState == "Producing") {
        well->m_pdoProducingBHPDate = today;
        well->m_pdoProducingBHPMethod = "Acoustic";
    } else {
        well->m_pdoStaticBHPDate = today;
        well->m_pdoStaticBHPMethod = "Acoustic";
    }
    well->SetModified(1);
}

// The shot graph is cleared before the monitor starts, and the monitor's graph is attached last.
void CAcuAcqPage::BackToMonitor()
{
    ResetShotGraph();
    StartPreShotMonitor();
    AttachMonitorGraph();
}
