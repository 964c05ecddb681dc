#pragma once
// What both shot workers share between CBkgSchedThread and their own loops: the shot test
// and its sets, the state machine that finds the pulse and cuts the trace on the
// user-interface thread (scheduler key 4), the busy lock, the watchdog of a shot whose
// samples stopped, and the hand-offs to the user-interface thread.
//
// Threads: the worker prepares the instrument, starts the acquisition and ends the shot
// (casing-pressure sample, link down); the user-interface thread runs the state machine and
// every change of the shot list and the data set. When the state machine has cut the trace
// it wakes the worker, which ends the shot, so no instrument wait ever runs on the
// user-interface thread. The busy lock is a semaphore: the worker takes it, and the shot's
// end or a stop on the user-interface thread may give it back.
#include "modules/transient/series/CBkgSchedThread.h"
#include "platform/core/datetime/CTime.h"
#include "platform/sys/sync/CSemaphore.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>

class CAcqSet;
class CTest;
class CSensor;
class CWellData;

class CShotAcqThread : public CBkgSchedThread {
public:
    // Shot states.
    static constexpr int kShotNoise = 2;
    static constexpr int kShotWaitPulse = 3;
    static constexpr int kShotPulseFound = 4;
    static constexpr int kShotRecording = 5;

    static constexpr double kSampleRate = 1000.0;
    static constexpr int kReadBlock = 2000;
    static constexpr double kPreTriggerSeconds = 1.5;
    // The trace a shot records when no length is given: long enough for the echo from the
    // well's datum depth (10000 ft without a well or a depth), 2.5 s at least.
    static double DefaultTraceSeconds(const CWellData* well);
    // The sensor a shot is taken with: a copy of the selected casing-pressure transducer, or
    // a sensor named after the gun without one; the gun's serial number and pulse kind.
    // None without a sensor configuration.
    static std::unique_ptr<CSensor> MakeShotSensor();
    // A shot with no samples for this long beyond its pulse wait and trace ends as lost.
    static constexpr double kWatchdogMarginSeconds = 30.0;

    CShotAcqThread(std::string abortEventName, std::string busyName, uint32_t pollMs);
    ~CShotAcqThread() override;

    // The program clock's now as a test stamp.
    static CTime ProgramTime();

    // One step of the state machine, on the user-interface thread.
    void ProcessShotData();
    static int ProcessShotDataCallback(CShotAcqThread* thread);

    // ---- inspection (tests, pages) ----
    int GetShotState() const { return m_nShotState; }
    int32_t GetPreTrigger() const { return m_nPreTrigger; }
    int32_t GetTraceLength() const { return m_nTraceLength; }
    int32_t GetSolenoidCloseCount() const { return m_nSolenoidCloseCount; }
    int32_t GetPulseWaitLimit() const { return m_nPulseWaitLimit; }
    int32_t GetStateSamples() const { return m_nStateSamples; }
    int32_t GetTotalSamples() const { return m_nTotalSamples; }
    CTest* GetShotTest() const { return m_pShotTest.get(); }
    CAcqSet* GetShotSet() const { return m_pShotSet; }
    CAcqSet* GetSecondarySet() const { return m_pSecondarySet.get(); }
    bool IsBusy() const { return m_bBusy.load(); }
    uint32_t GetPollPeriod() const { return m_nPollPeriod; }
    // The seconds after which a shot that started its acquisition counts as lost.
    double GetWatchdogSeconds() const;

protected:
    // The current entry of the manager, reached through these hooks.
    virtual bool HasShot() const = 0;
    virtual void SetShotStatus(int status) = 0;
    virtual void SetShotError(int error) = 0;
    virtual int GetShotError() const = 0;
    virtual void HandOverTrace(CTest* test) = 0;
    // A log line of the pressure-transient worker; the tracking worker logs none.
    virtual void Log(const char*) {}

    // Builds the shot test and its sets (trace seconds missing: the formation-depth rule).
    void SetupShotAcq(double traceSeconds, bool withThreshold, bool withPressureSet);
    // Registers the state machine, starts the acquisition; 1 when it started.
    int StartShotAcq();
    // Ends a shot whose samples stopped (error 9) once the watchdog has run out; true then.
    bool CheckWatchdog();

    // The busy lock.
    bool TakeBusy(uint32_t ms);
    void ReleaseBusy();

    // Waits for the abort event or a wake-up: 0 aborted, 1 woken (the trace is cut), 2 time-out.
    int WaitForWork(uint32_t ms);
    // Takes the note that the state machine ended the shot.
    bool TakeShotEnded();
    // Runs work on the user-interface thread and waits for it; false when a stop came first.
    bool OnUi(const std::function<void()>& work);
    // On the user-interface thread: the callback goes, the acquisition stops, the solenoid
    // closes.
    void HaltAcquisition();

    void DeleteShotData();
    // Ends the instrument link when it is up.
    static void StopLink();
    // A worker stopped during a shot lets the instrument go on its own thread before it ends
    // (the acquisition, the solenoid, the link), so the user-interface thread that finishes
    // the stop waits for no instrument.
    void OnWorkerExit() override;
    // The user-interface thread's part of halting a shot when the worker has let the
    // instrument go already; the whole of HaltAcquisition otherwise.
    void HaltAfterStop();

    std::unique_ptr<CTest> m_pShotTest;
    CAcqSet* m_pShotSet = nullptr;
    std::unique_ptr<CAcqSet> m_pSecondarySet;
    double m_dAcousticThreshold = 100.0;  // mV
    int m_nShotState = kShotNoise;
    double m_dSampleRate = kSampleRate;
    int32_t m_nPreTrigger = 0;
    int32_t m_nStateSamples = 0;
    int32_t m_nTotalSamples = 0;
    int32_t m_nTraceLength = 0;
    int32_t m_nSolenoidCloseCount = 0;
    int32_t m_nPulseWaitLimit = 0;
    int32_t m_nPostPulseCount = 0;
    int32_t m_nPulseIndex = -1;
    int m_bSolenoidClosed = 0;
    std::unique_ptr<std::array<double, kReadBlock>> m_pReadBuffer;
    uint32_t m_nPollPeriod;
    CSemaphore m_Busy;
    std::atomic<bool> m_bBusy{false};
    std::mutex m_DataLock;
    CEvent m_WakeEvent{false, false};
    std::atomic<bool> m_bShotEnded{false};
    // Monotonic seconds at the start of the shot's acquisition; negative when none runs.
    std::atomic<double> m_dAcqStarted{-1.0};
    std::atomic<double> m_dWatchdogSeconds{0.0};
    std::atomic<bool> m_bLetGo{false};  // the stopped worker has let the instrument go
};
