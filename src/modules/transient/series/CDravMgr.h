#pragma once
// The one pressure-transient manager of the program: it owns or adopts the test being
// acquired ("DRAV") and its analysis, runs the shot schedule through its worker, hands out
// the shot entries, finishes and saves each shot, and answers whether the instrument may be
// taken by another acquisition. From the start of a run to its stop it holds the instrument
// in background mode 2, so nothing else takes it between shots.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDRAVThread.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/series/CSeriesShotSource.h"
#include "modules/transient/series/CShotSeriesMgr.h"

class CDravMgr : public CShotSeriesMgr<CDRAVTestAnalysis, CShotEntry> {
public:
    static constexpr const char* kModuleKey = "DRAV";
    static constexpr const char* kStopQuestion =
        "Background Data Acquisiton In Progress.\r\n\r\nDo you want to STOP this process?";

    CDravMgr();
    ~CDravMgr() override;

    static CDravMgr* CreateDravMgr();
    static void DeleteDravMgr();
    static CDravMgr* GetDravMgr();

    // StopRunning, then the test goes.
    void Shutdown() override;
    // Stops a run in the background, or waits for the worker an earlier stop let go on (its
    // shot is finished then); the test stays.
    void StopRunning();
    int ShowsSetupAnalysis() const { return m_pAnalysis && m_pAnalysis->UsesSetupShot() ? 1 : 0; }

    // 1 when the run started; 0 without a data set to hold its shots.
    int StartBackgroundAcq();
    int StopBackgroundAcq();
    void OnStop();
    // Asks whether to stop; 1 when the run was stopped.
    int ConfirmStop();
    int IsAppend() const { return IsPaused(); }
    int IsAcquiringShot() const { return m_Worker.GetState() == CBkgSchedThread::kStateAcquiring ? 1 : 0; }

    int IsShotDue() { return CShotSeriesMgr::IsShotDue(IsAcquiringShot() != 0); }
    // The worker ended the run on its own (start or battery failure).
    void OnRunEnded();

    CDRAVThread& GetWorker() { return m_Worker; }

protected:
    int SaveBackup() const override { return 1; }
    void NotifyProgress() override { m_Worker.NotifyProgress(); }

private:
    CDRAVThread m_Worker;
    // The acoustic pages' shot source in series mode (the program's manager installs it).
    CSeriesShotSource<CDravMgr> m_ShotSource{*this};
};
