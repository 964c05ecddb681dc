#include "modules/transient/series/CLLTMgr.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <utility>

namespace {
// Created and deleted by the program's manager table only, as every manager is: a process
// that ends through exit() with the manager alive leaves it to the system rather than
// destroying it among the statics it needs.
CLLTMgr* g_pLLTMgr = nullptr;
}

CLLTMgr::CLLTMgr() : CShotSeriesMgr(kModuleKey, "LLT", "Liquid Level Tracking"), m_Worker(*this)
{
    m_Worker.Init(0, 0);
}

CLLTMgr::~CLLTMgr()
{
    Shutdown();
}

CLLTMgr* CLLTMgr::CreateLLTMgr()
{
    if (!g_pLLTMgr)
        g_pLLTMgr = new CLLTMgr;
    CAcuShotSource::Install(CAcuShotSource::kModeTracking, &g_pLLTMgr->m_ShotSource);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetStopConfirm(CDA_Mgr::kBkgndLiquidLevelTracking, [] {
            CLLTMgr* mgr = GetLLTMgr();
            return mgr && mgr->ConfirmStop() != 0;
        });
    return g_pLLTMgr;
}

void CLLTMgr::DeleteLLTMgr()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->SetStopConfirm(CDA_Mgr::kBkgndLiquidLevelTracking, nullptr);
    // Gone from GetLLTMgr() before its destructor runs, as the series' own stop paths expect.
    delete std::exchange(g_pLLTMgr, nullptr);
}

CLLTMgr* CLLTMgr::GetLLTMgr()
{
    return g_pLLTMgr;
}

void CLLTMgr::Shutdown()
{
    StopRunning();
    ReleaseTest();
}

void CLLTMgr::StopRunning()
{
    if (m_bBackground)
        StopBackgroundAcq();
    else if (m_Worker.IsEnding())
        m_Worker.StopAcquisition();  // an earlier stop's worker still holds its shot's entry
}

int CLLTMgr::StartBackgroundAcq()
{
    if (m_Worker.IsEnding()) {
        // The last run's worker has not let the instrument go yet.
        AfxMessageBox(CBkgSchedThread::kStillStoppingText, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!BeginRun())
        return 0;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StartBkgnd(CDA_Mgr::kBkgndLiquidLevelTracking);
    m_Worker.Start();
    return 1;
}

int CLLTMgr::StopBackgroundAcq()
{
    m_bBackground = 0;
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopBkgnd();
    m_Worker.StopAcquisition();
    SetPaused(1);
    return 1;
}

int CLLTMgr::ConfirmStop()
{
    if (AfxMessageBox(kStopQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return 0;
    StopBackgroundAcq();
    return 1;
}

void CLLTMgr::OnRunEnded()
{
    m_bBackground = 0;
    SetPaused(1);
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StopBkgnd();
}
