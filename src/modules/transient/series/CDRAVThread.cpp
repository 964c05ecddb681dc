/*
 * Polls for due shots on a worker thread and takes each one through PreAcq, Acq and PostAcq. The
 * busy mark ties the rounds together: RunRound takes it before PreAcq, a started shot keeps it
 * over the following rounds, and PostAcq gives it back once the shot has ended or failed. Manager
 * calls and writes to the shot entry go through OnUi, whose false result PreAcq treats as a
 * stopped run. When no shot is due or running, the same rounds wake the instrument before its
 * auto-off time and end the run if that keeps failing.
 */
#include "modules/transient/series/CDRAVThread.h"

#include "framework/CLogFile.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/sys/CProgramClock.h"

#include <cmath>
#include <cstdio>

CDRAVThread::CDRAVThread(CDravMgr& manager)
    : CSeriesThread("KOV_BKGSCHEDTHREAD_ABORT_E", "KOV_BKGSCHEDTHREAD_BUSY_E", 3000), m_Manager(manager)
{
}

CDRAVThread::~CDRAVThread()
{
    // The worker runs this class's DoWork and uses m_Manager, so it must have ended before this
    // part of the object is destroyed; the base destructor's own stop would come too late.
    StopAndJoin();
}

int CDRAVThread::Init(int a, int b)
{
    m_nWorkResult = 0;
    return CBkgSchedThread::Init(a, b);
}

void CDRAVThread::Log(const char* line)
{
    CLogFile::GetLogFile().Print(LogLevel::Trace, "%s", line);
}

int CDRAVThread::DoWork()
{
    BeginWork();
    for (;;) {
        if (WaitForWork(m_nPollPeriod) == 0) {
            Log("CDRAVThread: DoWork - Abort!\n");
            SetState(kStateIdle);
            return 0;
        }
        if (RunRound() == Round::kEnd)
            return 0;
    }
}

void CDRAVThread::BeginWork()
{
    m_nWakeFailures = 0;
    // Counts the keep-awake interval from the start of the worker, before any link start has been
    // made.
    m_dLastWake = CProgramClock::Monotonic();
    Log("CDRAVThread: Start Thread\n");
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const int seconds = da ? da->GetAutoOffMinutes() * 60 : 0;
    m_nKeepAwakeLimit = 0;
    if (seconds > 0) {
        // Leaves a margin before the auto-off: 20 min gives 1200 - 300 = 900 s, 10 min gives 600 -
        // 120 = 480 s. At 2 min or less the result is zero or negative, and RunRound then makes no
        // keep-awake calls.
        m_nKeepAwakeLimit = seconds - (seconds >= 1200 ? 300 : 120);
        CLogFile::GetLogFile().Print(LogLevel::Trace, "AutoShutDownSeconds %d\n", m_nKeepAwakeLimit);
    }
}

int CDRAVThread::IsShotDue()
{
    // Stays 0, not due, if the call is not carried out.
    int due = 0;
    OnUi([this, &due] { due = m_Manager.IsShotDue(); });
    return due;
}

CDRAVThread::Round CDRAVThread::RunRound()
{
    // Must come before the busy test: PostAcq is what releases the busy mark, so an ended shot
    // would otherwise sit there until the watchdog fired.
    if (TakeShotEnded()) {
        PostAcq();
        return Round::kContinue;
    }
    if (IsBusy()) {
        if (CheckWatchdog())
            PostAcq();
        return Round::kContinue;
    }
    if (IsShotDue()) {
        if (!TakeBusy(20)) {
            Log("WR:CDRAVThread: Lock not available\n");
            return Round::kContinue;
        }
        const int result = PreAcq();
        switch (result) {
        case kReady:
            // A shot that starts keeps the busy mark and is closed by a later round; one that
            // fails to start is closed here.
            if (!Acq())
                PostAcq();
            return Round::kContinue;
        // These two cost only the current shot and the run goes on, while the failures below also
        // end the run.
        case kSolenoidBatteryLow:
        case kSkipped:
            PostAcq();
            return Round::kContinue;
        case kNoBatteryReading:
            // PreAcq returns this result without setting an error, so it is set here before
            // PostAcq reads it.
            SetShotError(8);
            [[fallthrough]];
        case kStartFailed:
        case kRestartFailed:
        case kBatteryTooLow:
            PostAcq();
            EndRun();
            return Round::kEnd;
        case kStopped:
            // The shot is not finished here; OnStopCompleted passes FinishShot on for that.
            ReleaseBusy();
            return Round::kEnd;
        default:
            Log("WR:CDRAVThread: Unknown RetCode from PreAcq()!\n");
            ReleaseBusy();
            return Round::kEnd;
        }
    }
    if (m_nKeepAwakeLimit > 0) {
        if (m_nWakeFailures >= kWakeFailureLimit) {
            Log("CDRAVThread: Exceeded wake threshold\n");
            EndRun();
            return Round::kEnd;
        }
        const double since = std::floor(CProgramClock::Monotonic() - m_dLastWake);
        // Whole seconds and a strict comparison: with a limit of 900 the wake-up comes at 901 s. A
        // failed link start leaves m_dLastWake as it was, so the next idle round tries again,
        // until the failure count reaches kWakeFailureLimit.
        if (since > m_nKeepAwakeLimit) {
            char line[96];
            std::snprintf(line, sizeof line, "CDRAVThread: del min %g, sec %g\n", std::floor(since / 60.0), since);
            Log(line);
            ResetTarnivoTimeOut();
            CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
            if (da && da->GetBatteryState() == CDA_Mgr::kBatteryTooLow) {
                Log("CDRAVThread:  Battery Voltage is to Low To Operate QZ Will End Test\n");
                EndRun();
                return Round::kEnd;
            }
            NotifyProgress();
        }
    }
    return Round::kContinue;
}

void CDRAVThread::EndRun()
{
    // The manager is told first, so the run is already marked as ended when the notices are
    // posted.
    OnUi([this] { m_Manager.OnRunEnded(); });
    NotifyProgress();
    NotifyShotDone();
}

int CDRAVThread::ResetTarnivoTimeOut()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return 1;
    da->StartBkgnd(CDA_Mgr::kBkgndPressureTransient);
    Log("ResetTarnivoTimeOut: USB wake up call\n");
    if (da->StartQZ()) {
        m_dLastWake = CProgramClock::Monotonic();
        if (da->IsConnected()) {
            double volts = 0.0, temperature = 0.0;
            da->GetBattVAndTemp(volts, temperature);
            // RunRound reads the battery state right after this method returns and ends the run if
            // it is too low.
            da->CheckBattery();
            da->StopQZ();
            m_nWakeFailures = 0;
        } else {
            Log("ResetTarnivoTimeOut: IsConnectionActive() failed\n");
        }
    } else {
        Log("ResetTarnivoTimeOut: StartQZ () failed\n");
        ++m_nWakeFailures;
    }
    // The background mode stays: the run holds the instrument until it stops.
    return 1;
}

int CDRAVThread::PreAcq()
{
    Log("PreAcq() : \n");
    if (!OnUi([this] { m_pShot = m_Manager.NextShotEntry(); }))
        return kStopped;
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return kStartFailed;
    da->StartBkgnd(CDA_Mgr::kBkgndPressureTransient);
    if (!da->StartQZ()) {
        Log("PreAcq() : eErrorNoStartQZ\n");
        SetShotError(1);
        // One retry after a reset: a failed reset keeps kStartFailed, a failed second start gives
        // kRestartFailed. On success the error goes back to 0, since PostAcq would skip the
        // pressure sample with error 1.
        int result = kStartFailed;
        if (da->ResetQZ()) {
            CProgramClock::Sleep(100);
            if (da->StartQZ()) {
                // The retry brought the link up: the shot goes on as any other.
                SetShotError(0);
                result = kReady;
            } else {
                result = kRestartFailed;
                Log("PreAcq() : eER_PreAcq_StartQZFail_2\n");
            }
        }
        if (result != kReady)
            return result;
    }
    m_dLastWake = CProgramClock::Monotonic();
    SetState(kStateAcquiring);
    SetShotStatus(2);
    NotifyProgress();
    da->ZeroHardware();

    double volts = 0.0, temperature = 0.0;
    if (!da->GetBattVAndTemp(volts, temperature)) {
        Log("PreAcq() : GetBattVAndTemp(0 return false\n");
        return kNoBatteryReading;
    }
    OnUi([this, volts, temperature] {
        if (m_pShot) {
            m_pShot->SetBatteryVoltage(volts);
            m_pShot->SetElectronicsTemp(temperature);
        }
    });
    da->CheckBattery();
    const int battery = da->GetBatteryState();
    // Low loses this shot only; any other state that is not good ends the run through
    // kBatteryTooLow.
    if (battery == CDA_Mgr::kBatteryLow) {
        SetShotError(8);
        Log("PreAcq() : eErrorLowBatteryForSolenoid\n");
        return kSolenoidBatteryLow;
    }
    if (battery != CDA_Mgr::kBatteryGood) {
        SetShotError(5);
        Log("PreAcq() : eErrorLowBatt\n");
        return kBatteryTooLow;
    }
    bool skipped = false;
    if (!OnUi([this, &skipped] {
            CDRAVTestAnalysis* analysis = m_Manager.GetTestAnalysis();
            skipped = analysis && analysis->IsShotSkipped();
        }))
        return kStopped;
    if (skipped) {
        Log("PreAcq() : Determined that shot was to be skipped\n");
        return kSkipped;
    }
    SetupShotAcq(kMissingValue, true, true);
    da->ProgramAcqInfo(GetShotSet());
    return kReady;
}

int CDRAVThread::Acq()
{
    return StartShotAcq();
}

void CDRAVThread::PostAcq()
{
    Log("PostAcq() : \n");
    if (!m_pShot)
        Log("PostAcq() : pShot == NULL\n");
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    const int error = GetShotError();
    // With another error, such as 5 for the battery, no sample is taken and the entry's pressure
    // and temperature are not written.
    const bool sample = m_pShot && da && (error == 0 || error == 4);
    double pressure = kMissingValue, temperature = kMissingValue;
    if (sample) {
        Log("PostAcq() : sample pressure - temp\n");
        if (!da->SamplePressureSensor(pressure, temperature))
            Log("PostAcq() : SamplePressureSensor() failed\n");
    }
    // The link goes down only after the sample above, which needs it.
    if (da && da->IsConnected())
        da->StopQZ();
    SetShotStatus(7);
    // One call writes the sample, finishes the shot and clears m_pShot, so the entry is not used
    // through this pointer after FinishShot.
    OnUi([&] {
        HaltAcquisition();
        if (sample && m_pShot) {
            m_pShot->SetCasingPressure(pressure);
            m_pShot->SetTransducerTemp(temperature);
        }
        m_Manager.FinishShot();
        m_pShot = nullptr;
    });
    SetState(kStateWaiting);
    NotifyProgress();
    NotifyShotDone();
    // Released last, so no new shot can begin before this one is finished and announced.
    ReleaseBusy();
}

int CDRAVThread::StopAcquisition()
{
    const int result = Stop(1);
    // A worker that outlasted the wait finishes the stop when it ends.
    if (!IsEnding())
        OnStopCompleted();
    return result;
}

// Reached from StopAcquisition when the worker ended in time, otherwise from the base's
// CompleteStop once the late worker has ended.
void CDRAVThread::OnStopCompleted()
{
    EndAfterStop([this] { m_Manager.FinishShot(); });
}
