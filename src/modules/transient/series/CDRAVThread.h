#pragma once
// The worker of a pressure-transient test: every 3 s it asks its manager whether a shot is
// due and, when it is, prepares the instrument (link, zero, battery), programs a 1000
// samples-per-second acoustic shot and ends the shot once the state machine has cut its
// trace (casing-pressure sample, link down, finished and saved by the manager). Between
// shots it keeps the instrument from powering itself off and ends the run when the battery
// can no longer operate it.
#include "modules/transient/series/CSeriesThread.h"
#include "modules/transient/shots/CShotEntry.h"

class CDravMgr;

class CDRAVThread : public CSeriesThread<CShotEntry> {
public:
    // Results of PreAcq.
    static constexpr int kStartFailed = 5;
    static constexpr int kRestartFailed = 6;
    static constexpr int kNoBatteryReading = 8;
    static constexpr int kBatteryTooLow = 9;
    static constexpr int kSolenoidBatteryLow = 10;
    static constexpr int kReady = 200;
    static constexpr int kSkipped = 201;
    // Not an instrument result: the run was stopped while the shot was being made.
    static constexpr int kStopped = 300;
    static constexpr int kWakeFailureLimit = 10;

    explicit CDRAVThread(CDravMgr& manager);
    ~CDRAVThread() override;

    int Init(int a, int b) override;
    int DoWork() override;

    // The worker's rounds, one at a time (DoWork runs them after its start-up).
    enum class Round { kContinue, kEnd };
    void BeginWork();
    Round RunRound();

    int IsShotDue();
    int PreAcq();
    int Acq();
    void PostAcq();
    int ResetTarnivoTimeOut();
    int StopAcquisition();

    int GetWakeFailures() const { return m_nWakeFailures; }
    int GetKeepAwakeLimit() const { return m_nKeepAwakeLimit; }

protected:
    void Log(const char* line) override;
    void OnStopCompleted() override;

private:
    // The run ends on its own: the manager stops and keeps the test to continue.
    void EndRun();

    CDravMgr& m_Manager;
    double m_dLastWake = -1.0;            // monotonic seconds of the last link start
    int m_nWakeFailures = 0;
    int m_nKeepAwakeLimit = 0;            // s; 0: no keep-awake calls
};
