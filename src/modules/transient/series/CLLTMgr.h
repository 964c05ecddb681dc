#pragma once
// The one liquid-level-tracking manager of the program: the pressure-transient manager's
// twin ("LIQLEVTRACK"), with the alarm list and the state of a triggered alarm (whether the
// instrument relay is requested and whether an alarm is showing). It holds the instrument in
// background mode 3 from the start of a run to its stop.
#include "modules/transient/series/CAlarmMgr.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/series/CLLTThread.h"
#include "modules/transient/series/CSeriesShotSource.h"
#include "modules/transient/series/CShotSeriesMgr.h"

class CLLTMgr : public CShotSeriesMgr<CLLTTestAnalysis, CLLTShotEntry> {
public:
    static constexpr const char* kModuleKey = "LIQLEVTRACK";
    static constexpr const char* kStopQuestion =
        "Background Data Acquisiton In Progress.\r\n\r\nDo you want to STOP this process?";

    CLLTMgr();
    ~CLLTMgr() override;

    static CLLTMgr* CreateLLTMgr();
    static void DeleteLLTMgr();
    static CLLTMgr* GetLLTMgr();

    // StopRunning, then the test goes.
    void Shutdown() override;
    // Stops a run in the background, or waits for the worker an earlier stop let go on (its
    // shot is finished then); the test stays.
    void StopRunning();
    // 1 when the run started; 0 without a data set to hold its shots.
    int StartBackgroundAcq();
    int StopBackgroundAcq();
    // Asks whether to stop before another acquisition takes the instrument; 1 when stopped.
    int ConfirmStop();
    int IsAcquiringShot() const { return m_Worker.GetState() == CBkgSchedThread::kStateAcquiring ? 1 : 0; }
    int IsShotDue() { return CShotSeriesMgr::IsShotDue(IsAcquiringShot() != 0); }
    void OnRunEnded();

    // ---- alarms ----
    CAlarmMgr& GetAlarms() { return m_Alarms; }
    CAlarm* GetAlarm() const { return m_Alarms.GetCurrentAlarm(); }
    bool IsAlarmTriggered() const { return m_Alarms.IsCurrentAlarmActive(); }
    int GetRelayRequest() const { return m_bRelayRequest.load(); }
    void SetRelayRequest(int flag) { m_bRelayRequest = flag; }
    int GetAlarmTriggered() const { return m_bAlarmTriggered; }
    void SetAlarmTriggered(int flag) { m_bAlarmTriggered = flag; }

    CLLTThread& GetWorker() { return m_Worker; }

protected:
    int SaveBackup() const override { return 0; }
    void NotifyProgress() override { m_Worker.NotifyProgress(); }

private:
    CLLTThread m_Worker;
    CAlarmMgr m_Alarms;
    std::atomic<int> m_bRelayRequest{0};
    int m_bAlarmTriggered = 0;
    // The acoustic pages' shot source in series mode (the program's manager installs it).
    CSeriesShotSource<CLLTMgr> m_ShotSource{*this};
};
