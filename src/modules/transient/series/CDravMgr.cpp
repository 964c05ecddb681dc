#include "modules/transient/series/CDravMgr.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <utility>

namespace {
// Created and deleted by the program's manager table only, as every manager is: a process
// that ends through exit() with the manager alive leaves it to the system rather than
// destroying it among the statics it needs.
CDravMgr* g_pDravMgr = nullptr;
}

CDravMgr::CDravMgr() : CShotSeriesMgr(kModuleKey, kModuleKey, "Pressure Transient Session"), m_Worker(*this)
{
    m_Worker.Init(0, 0);
}

CDravMgr::~CDravMgr()
{
    Shutdown();
}

CDravMgr* CDravMgr::CreateDravMgr()
{
    if (!g_pDravMgr)
        g_pDravMgr = new CDravMgr;
    CAcuShotSource::Install(CAcuShotSource::kModeTransient, &g_pDravMgr->m_ShotSource);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetStopConfirm(CDA_Mgr::kBkgndPressureTransient, [] {
            CDravMgr* mgr = GetDravMgr();
            return mgr && mgr->ConfirmStop() != 0;
        });
    return g_pDravMgr;
}

void CDravMgr::DeleteDravMgr()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetStopConfirm(CDA_Mgr::kBkgndPressureTransient, nullptr);
    // Gone from GetDravMgr() before its destructor runs, as the series' own stop paths expect.
    delete std::exchange(g_pDravMgr, nullptr);
}

CDravMgr* CDravMgr::GetDravMgr()
{
    return g_pDravMgr;
}

void CDravMgr::Shutdown()
{
    StopRunning();
    ReleaseTest();
}

void CDravMgr::StopRunning()
{
    if (m_bBackground)
        StopBackgroundAcq();
    else if (m_Worker.IsEnding())
        m_Worker.StopAcquisition();  // an earlier stop's worker still holds its shot's entry
}

int CDravMgr::StartBackgroundAcq()
{
    if (m_Worker.IsEnding()) {
        // The last run's worker has not let the instrument go yet.
        AfxMessageBox(CBkgSchedThread::kStillStoppingText, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!BeginRun()) {
        // A series with nowhere to keep its shots is not started.
        CLogFile::GetLogFile().Print(LogLevel::Error, "CDravMgr::CreatePrimaryDS() - DataSetPtr == NULL \n");
        return 0;
    }
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StartBkgnd(CDA_Mgr::kBkgndPressureTransient);
    m_Worker.Start();
    return 1;
}

int CDravMgr::StopBackgroundAcq()
{
    m_bBackground = 0;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopBkgnd();
    m_Worker.StopAcquisition();
    return 1;
}

void CDravMgr::OnStop()
{
    if (m_bBackground)
        StopBackgroundAcq();
    SetPaused(1);
}

int CDravMgr::ConfirmStop()
{
    if (AfxMessageBox(kStopQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return 0;
    OnStop();
    return 1;
}

void CDravMgr::OnRunEnded()
{
    m_bBackground = 0;
    SetPaused(1);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopBkgnd();
}
