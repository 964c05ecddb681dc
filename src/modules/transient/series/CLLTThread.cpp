/*
 * Takes the shots of a tracking run on a worker thread and works the alarm relay between them.
 * Each round ends a finished or lost shot or starts a due one, through PreAcq, Acq and PostAcq,
 * and then brings the relay in line with the manager's request. The busy lock is held from before
 * PreAcq until PostAcq or a stop gives it back. Shots and relay share one instrument link, so a
 * raised relay is dropped before a shot is prepared.
 */
#include "modules/transient/series/CLLTThread.h"

#include "instrument/CDA_Mgr.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/shots/CLLTShotEntry.h"

CLLTThread::CLLTThread(CLLTMgr& manager)
    : CSeriesThread("KOV_LLTTHREAD_ABORT_E", "KOV_LLTTHREAD_BUSY_E", 200), m_Manager(manager)
{
}

CLLTThread::~CLLTThread()
{
    // Joined here, while the overrides and m_Manager that the running worker uses still exist; in
    // the base destructor they would be gone.
    StopAndJoin();
}

int CLLTThread::Init(int a, int b)
{
    m_nWorkResult = 0;
    return CBkgSchedThread::Init(a, b);
}

int CLLTThread::DoWork()
{
    for (;;) {
        if (WaitForWork(m_nPollPeriod) == 0) {
            SetState(kStateIdle);
            return 0;
        }
        RunRound();
    }
}

int CLLTThread::IsShotDue()
{
    int due = 0;
    OnUi([this, &due] { due = m_Manager.IsShotDue(); });
    return due;
}

void CLLTThread::RunRound()
{
    // Looked at before the busy test, because an ended shot still holds the busy lock until
    // PostAcq.
    if (TakeShotEnded()) {
        PostAcq();
    } else if (IsBusy()) {
        if (CheckWatchdog())
            PostAcq();
    } else if (IsShotDue() && TakeBusy(20)) {
        // 1 goes on to the acquisition, 0 ends the failed shot through PostAcq so that its entry
        // is finished, and -1 means a stop came first.
        const int prepared = PreAcq();
        if (prepared == 1)
            Acq();
        else if (prepared == 0)
            PostAcq();
        else
            ReleaseBusy();  // stopped meanwhile
    }
    const bool requested = IsRelayRequested() != 0;
    if (requested && !m_bRelayRaised)
        RaiseRelay();
    else if (!requested && m_bRelayRaised)
        DropRelay();
}

int CLLTThread::IsRelayRequested() const
{
    return m_Manager.GetRelayRequest();
}

void CLLTThread::RaiseRelay()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // If the link is already up or does not start, m_bRelayRaised stays 0 and a later round tries
    // again while the request stands.
    if (!da || da->IsConnected() || !da->StartQZ())
        return;
    bool wants = false;
    OnUi([this, &wants] {
        const CAlarm* alarm = m_Manager.GetAlarm();
        wants = alarm && alarm->WantsRelay();
    });
    if (wants) {
        (void)da->OpenRelay();
        m_bRelayClosedOn = 1;
    }
    // Set even when the alarm wants no relay, so that the next rounds do not start the link again.
    m_bRelayRaised = 1;
}

void CLLTThread::DropRelay()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    // Whatever the alarm says by now: a relay this worker switched on goes off again.
    if (m_bRelayClosedOn)
        da->CloseRelay();
    if (da->IsConnected())
        da->StopQZ();
    m_bRelayRaised = 0;
    m_bRelayClosedOn = 0;
    // Without this the next round would find the request still standing and raise the relay again.
    m_Manager.SetRelayRequest(0);
}

int CLLTThread::PreAcq()
{
    if (m_bRelayRaised)
        DropRelay();
    double acquisitionTime = kMissingValue;
    if (!OnUi([this, &acquisitionTime] {
            m_pShot = m_Manager.NextShotEntry();
            if (const CLLTTestAnalysis* analysis = m_Manager.GetTestAnalysis())
                acquisitionTime = analysis->m_dAcqTime;
        }))
        return -1;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return 0;
    da->StartBkgnd(CDA_Mgr::kBkgndLiquidLevelTracking);
    if (!da->StartQZ()) {
        SetShotError(1);
        return 0;
    }
    SetState(kStateAcquiring);
    SetShotStatus(2);
    NotifyProgress();
    da->ZeroHardware();
    double volts = kMissingValue;
    const bool read = da->GetBattVolts(volts) != 0;
    OnUi([this, volts, read] {
        if (m_pShot)
            m_pShot->SetBatteryVoltage(read ? volts : kMissingValue);
    });
    // Exactly 10.5 V is too little, and the negated comparison also turns away a NaN.
    if (!read || !(volts > kMinimumBatteryVolts)) {
        SetShotError(5);
        return 0;
    }
    SetupShotAcq(acquisitionTime, false, false);
    return da->ProgramAcqInfo(GetShotSet()) ? 1 : 0;
}

int CLLTThread::Acq()
{
    const int started = StartShotAcq();
    if (!started)
        PostAcq();
    return started;
}

void CLLTThread::PostAcq()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsConnected())
        da->StopQZ();
    SetShotStatus(7);
    // If a stop keeps this from running, EndAfterStop finishes the shot and clears m_pShot
    // instead.
    OnUi([this] {
        HaltAcquisition();
        m_Manager.FinishShot();
        m_pShot = nullptr;
    });
    SetState(kStateWaiting);
    NotifyProgress();
    NotifyShotDone();
    ReleaseBusy();
}

int CLLTThread::StopAcquisition()
{
    const int result = Stop(1);
    // A worker that outlasted the wait finishes the stop when it ends.
    if (!IsEnding())
        OnStopCompleted();
    return result;
}

// The base lets go of the instrument only for a shot in progress, so a relay raised between shots
// must be dropped here.
void CLLTThread::OnWorkerExit()
{
    // The relay this worker raised goes off before the link goes down.
    if (IsStopping() && m_bRelayRaised)
        DropRelay();
    CSeriesThread::OnWorkerExit();
}

void CLLTThread::OnStopCompleted()
{
    if (m_bRelayRaised)
        DropRelay();
    EndAfterStop([this] { m_Manager.FinishShot(); });
}
