#pragma once
// The worker of a liquid-level-tracking test: the pressure-transient worker's twin that
// polls every 200 ms, reads only the battery (a shot needs more than 10.5 V), takes no
// casing-pressure sample and no keep-awake calls, and between shots raises and drops the
// instrument relay that a triggered alarm asks for.
#include "modules/transient/series/CSeriesThread.h"
#include "modules/transient/shots/CLLTShotEntry.h"

class CLLTMgr;
class CLLTShotEntry;

class CLLTThread : public CSeriesThread<CLLTShotEntry> {
public:
    static constexpr double kMinimumBatteryVolts = 10.5;

    explicit CLLTThread(CLLTMgr& manager);
    ~CLLTThread() override;

    int Init(int a, int b) override;
    int DoWork() override;
    // One round of the loop after its wait.
    void RunRound();

    int IsShotDue();
    int PreAcq();
    int Acq();
    void PostAcq();
    int StopAcquisition();

    int IsRelayRequested() const;
    void RaiseRelay();
    void DropRelay();
    int IsRelayRaised() const { return m_bRelayRaised; }

protected:
    void OnWorkerExit() override;
    void OnStopCompleted() override;

private:
    CLLTMgr& m_Manager;
    int m_bRelayRaised = 0;
    int m_bRelayClosedOn = 0;  // the relay itself was switched on, not only the link
};
