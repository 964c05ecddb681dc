#pragma once
// What the pressure-transient and liquid-level-tracking managers share: the session test
// they own or adopt with its analysis, the shot schedule, the flags of a run, the shots
// handed to the worker and finished after it, the selection the acoustic pages edit, the
// timer texts and the save after every shot. Each manager adds its worker and its own
// differences.
//
// Threads: everything here runs on the user-interface thread; the worker reaches the
// due test, the next entry and the finishing of a shot through queued calls. The flags
// a page sets while the worker runs are atomic.
#include "app/session/CSession_Mgr.h"
#include "framework/CLogFile.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "modules/transient/series/CShotSchedule.h"
#include "modules/transient/shots/CShotFile.h"
#include "modules/transient/shots/CShotFileUndo.h"
#include "modules/transient/shots/ShotList.h"
#include "modules/transient/shots/ShotTexts.h"
#include "modules/transient/series/CShotAcqThread.h"
#include "platform/sys/CProgramClock.h"

#include <atomic>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

template <class Analysis, class Entry>
class CShotSeriesMgr {
public:
    static constexpr int kShotErrorDiskFull = 6;

    CShotSeriesMgr(const char* moduleKey, const char* subType, const char* description)
        : m_moduleKey(moduleKey), m_subType(subType), m_description(description)
    {
    }
    virtual ~CShotSeriesMgr() = default;
    CShotSeriesMgr(const CShotSeriesMgr&) = delete;
    CShotSeriesMgr& operator=(const CShotSeriesMgr&) = delete;

    // ---- session test ----
    // The open data set: unless the run continues, a new one for the current well file.
    CDataSet* CreatePrimaryDS()
    {
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        if (!session)
            return nullptr;
        if (!m_bPaused) {
            session->NewDataSet(false);
            session->UpdateTitle();
        }
        return session->GetDataSet();
    }
    CTest* CreateSessionTest()
    {
        Shutdown();
        m_pSessionTest = new CTest(m_moduleKey, m_subType);
        m_pSessionTest->SetDescription(m_description);
        m_pSessionTest->AddNewAcqSet("SHOT");
        m_bOwned = 1;
        m_pAnalysis = dynamic_cast<Analysis*>(m_pSessionTest->GetTestAnalysis());
        m_bPaused = 0;
        return m_pSessionTest;
    }
    void AttachTest(CTest* test)
    {
        ReleaseTest();
        m_pSessionTest = test;
        m_bOwned = 0;
        m_pAnalysis = test ? dynamic_cast<Analysis*>(test->GetTestAnalysis()) : nullptr;
        if (m_pAnalysis) {
            RemoveOrphanShotFiles();
            m_pAnalysis->GetShotDataSet(m_pAnalysis->GetSelectedShotIndex());
        }
    }
    // A shot file is written before the data set that names it is saved: a program stopped
    // in between leaves a file of the series' name pattern that no entry names, and that
    // would keep its number for ever. Every series test of the data set shares the pattern.
    // A program stopped while it rewrote the series' shot files (reprocessing) leaves their
    // earlier contents in undo copies: the data-set file still holds the entries of those
    // contents, so they are put back first.
    void RemoveOrphanShotFiles()
    {
        CDataSet* ds = m_pSessionTest ? m_pSessionTest->GetDataSet() : nullptr;
        if (!ds || !m_pAnalysis)
            return;
        const CShotFileSite site = m_pAnalysis->GetShotFileSite();
        (void)CShotFileUndo::PutBackLeftCopies(
            site.folder, [&site](const std::string& name) { return CShotFile::IsSeriesName(site, Entry::kFileLetter, name); });
        std::set<std::string> named;
        for (int t = 0; t < ds->GetTestCount(); ++t) {
            CTest* test = ds->GetTest(t);
            const auto* series = test ? dynamic_cast<const Analysis*>(test->GetTestAnalysis()) : nullptr;
            for (int i = 0; series && i < series->GetShotCount(); ++i)
                named.insert(series->GetShotEntry(i)->GetShotFileName());
        }
        (void)CShotFile::RemoveOrphans(m_pAnalysis->GetShotFileSite(), Entry::kFileLetter, named);
    }
    void ReleaseTest()
    {
        if (m_bOwned)
            delete m_pSessionTest;
        m_pSessionTest = nullptr;
        m_pAnalysis = nullptr;
        m_bOwned = 0;
    }
    CTest* GetSessionTest() const { return m_pSessionTest; }
    Analysis* GetTestAnalysis() const { return m_pAnalysis; }

    // ---- set-up shot ----
    int RequiresSetupShot() const { return m_pAnalysis ? (m_pAnalysis->UsesSetupShot() ? 1 : 0) : 1; }
    int CanTakeSetupShot() const
    {
        if (!m_pAnalysis || !m_pAnalysis->UsesSetupShot() || m_bBackground)
            return 0;
        const int n = m_pAnalysis->GetShotCount();
        return n == 0 || (n == 1 && m_pAnalysis->GetShotEntry(0)->IsPreShot()) ? 1 : 0;
    }
    Entry* NewSetupShotEntry()
    {
        CreatePrimaryDS();
        return m_pAnalysis ? m_pAnalysis->NewShotEntry(Entry::kPreShot, 1) : nullptr;
    }
    int HasSetupShot() const
    {
        const Entry* first = m_pAnalysis ? m_pAnalysis->GetShotEntry(0) : nullptr;
        return first && first->IsPreShot() ? 1 : 0;
    }

    // ---- flags ----
    int IsBackgroundActive() const { return m_bBackground.load(); }
    int IsManualRequested() const { return m_bManualRequest.load(); }
    void RequestManualShot() { m_bManualRequest = 1; }
    void ClearManualRequest() { m_bManualRequest = 0; }
    void SetPaused(int flag) { m_bPaused = flag; }
    int IsPaused() const { return m_bPaused.load(); }

    // ---- used by the worker (through queued calls) ----
    // acquiring: the worker's state is 2.
    int IsShotDue(bool acquiring)
    {
        if (m_Schedule.TakeFirstShot())
            return 1;
        if (acquiring)
            return 0;
        if (m_bManualRequest)
            return 1;
        if (!m_pAnalysis)
            return 0;
        return m_Schedule.IsDue(m_pAnalysis->m_Settings) ? 1 : 0;
    }
    Entry* NextShotEntry()
    {
        if (!m_pAnalysis)
            return nullptr;
        Entry* entry = nullptr;
        if (m_bManualRequest) {
            entry = m_pAnalysis->NewShotEntry(Entry::kManual, 1);
        } else {
            const bool keep = m_Schedule.HandOutScheduled(m_pAnalysis->m_Settings);
            entry = m_pAnalysis->NewShotEntry(Entry::kScheduled, keep ? 1 : 0);
        }
        m_bManualRequest = 0;
        return entry;
    }
    Entry* GetCurrentShot() const { return m_pAnalysis ? m_pAnalysis->GetCurrentShot() : nullptr; }
    int GetCurrentShotIndex() const { return m_pAnalysis ? m_pAnalysis->m_nCurrentShot : -1; }
    // Finishes the current shot and saves the data set. A save that fails marks the shot
    // "Disk Full", is logged and posted as progress; the next shot's save tries again and,
    // when it is written, takes the mark off every shot that had it.
    int FinishShot()
    {
        Entry* shot = GetCurrentShot();
        if (!m_pAnalysis || !shot)
            return 0;
        const bool select = !m_pActivePage && m_pAnalysis->m_Settings.autoShowRecent;
        const bool scheduled = shot->m_nKind == Entry::kScheduled;
        const bool writesTrace = shot->m_bHasTrace && shot->GetAttachedTest() && shot->GetOwnFileFlag();
        m_pAnalysis->FinishCurrentShot(select ? 1 : 0);
        if (scheduled)
            m_Schedule.CompleteScheduled();
        if (writesTrace && !shot->ShotFileExists()) {
            shot->SetError(kShotErrorDiskFull);
            m_DiskFullShots.push_back(shot->m_nListIndex);
            CLogFile::GetLogFile().Print(LogLevel::Error, "%s: shot file of shot %d not written\n", m_moduleKey.c_str(),
                                         shot->m_nListIndex);
        }
        SaveAfterShot(*shot);
        return 0;
    }

    // ---- used by the pages ----
    COleDateTime GetTestStartTime()
    {
        if (!m_pAnalysis) {
            COleDateTime none;
            none.SetStatus(COleDateTime::invalid);
            return none;
        }
        if (m_pAnalysis->m_TestStartTime.GetStatus() != COleDateTime::valid) {
            if (const Entry* second = m_pAnalysis->GetShotEntry(1))
                m_pAnalysis->m_TestStartTime = second->m_ReferenceTime;
        }
        return m_pAnalysis->m_TestStartTime;
    }
    std::string FormatTimeToNextShot()
    {
        if (!m_bBackground || !m_pAnalysis)
            return "--:--:--";
        return shottexts::FormatDaysSpan(std::trunc(m_Schedule.SecondsToNext(m_pAnalysis->m_Settings)));
    }
    std::string FormatElapsedTime()
    {
        double seconds = 0.0;
        if (m_bBackground || m_bPaused) {
            const COleDateTime start = GetTestStartTime();
            if (start.GetStatus() == COleDateTime::valid)
                seconds = std::max(std::trunc((CProgramClock::Now() - start).GetTotalSeconds() + 0.5), 0.0);
        }
        return shottexts::FormatDaysSpan(seconds);
    }
    int GetSelectedShotIndex() const { return m_pAnalysis ? m_pAnalysis->GetSelectedShotIndex() : -1; }
    int SelectShot(int i) { return m_pAnalysis ? m_pAnalysis->SelectShot(i) : 0; }
    int RecalculateSelectedShot()
    {
        Entry* shot = m_pAnalysis ? m_pAnalysis->GetSelectedShot() : nullptr;
        if (!shot)
            return 0;
        return shot->Recalculate();
    }
    int RefreshSelectedShot()
    {
        if (m_pAnalysis)
            m_pAnalysis->LoadSelectedShotSettings();
        return 1;
    }
    void* SetActivePage(void* page)
    {
        void* previous = m_pActivePage;
        m_pActivePage = page;
        return previous;
    }
    void* GetActivePage() const { return m_pActivePage; }
    const CShotSchedule& GetSchedule() const { return m_Schedule; }
    // The schedule of a new run: the first due test says yes.
    void ResetSchedule() { m_Schedule.Reset(GetTestStartTime()); }
    // Told at every start of a run with the program clock's seconds since the test's start
    // (0 for a new test, the test's age when a run continues it).
    void SetRunStartListener(std::function<void(double)> listener) { m_runStarted = std::move(listener); }

protected:
    // Begins a run: the schedule from now, the test added to the data set, its start time
    // or (continuing) its run number. False, with nothing started, without a data set.
    bool BeginRun()
    {
        CDataSet* dataSet = CreatePrimaryDS();
        if (!dataSet)
            return false;
        // The series' own set names the sensor its shots are taken with, as a shot's does
        // (the select-test lists show its serial number).
        if (CAcqSet* set = m_pSessionTest ? m_pSessionTest->GetAcqSet(0) : nullptr; set && !set->GetSensor())
            set->SetSensor(CShotAcqThread::MakeShotSensor());
        if (m_bOwned && m_pSessionTest) {
            if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
                session->AddTest(m_moduleKey, m_pSessionTest);
            m_bOwned = 0;
        }
        if (m_pAnalysis) {
            if (!m_bPaused)
                m_pAnalysis->m_TestStartTime = CProgramClock::Now();
            else
                m_pAnalysis->IncrementRunNumber();
        }
        m_bBackground = 1;
        m_bManualRequest = 0;
        m_Schedule.Reset(GetTestStartTime());
        if (m_runStarted) {
            const COleDateTime start = GetTestStartTime();
            const double age =
                start.GetStatus() == COleDateTime::valid ? (CProgramClock::Now() - start).GetTotalSeconds() : 0.0;
            m_runStarted(std::max(0.0, age));
        }
        return true;
    }
    virtual void Shutdown() = 0;
    // With backup: the previous file is kept as its backup copy.
    virtual int SaveBackup() const = 0;
    // Sets the worker's progress notice off after a failed save.
    virtual void NotifyProgress() = 0;

    void SaveAfterShot(Entry& shot)
    {
        CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
        if (!session || !session->GetDataSet())
            return;
        // The marks of earlier failed saves come off first, so a file that is written holds
        // none; a trace whose own file could not be written is written now, or keeps its mark.
        std::vector<int> unwritten;
        for (int index : m_DiskFullShots) {
            Entry* e = m_pAnalysis->GetShotEntry(index);
            if (!e || e->GetError() != kShotErrorDiskFull)
                continue;
            e->SetError(0);
            if (shotlist::HoldsUnwrittenTrace(*e) && !shotlist::StoreAndRelease(*e, true)) {
                e->SetError(kShotErrorDiskFull);
                unwritten.push_back(index);
            }
        }
        if (session->SaveDataSet(SaveBackup(), 0)) {
            m_DiskFullShots = std::move(unwritten);
            return;
        }
        if (shot.GetError() == 0)
            m_DiskFullShots.push_back(shot.m_nListIndex);
        for (int index : m_DiskFullShots)
            if (Entry* e = m_pAnalysis->GetShotEntry(index); e && e->GetError() == 0)
                e->SetError(kShotErrorDiskFull);
        CLogFile::GetLogFile().Print(LogLevel::Error, "%s: the data set was not saved after shot %d\n", m_moduleKey.c_str(),
                                     shot.m_nListIndex);
        NotifyProgress();
    }

    std::string m_moduleKey;
    std::string m_subType;
    std::string m_description;
    CShotSchedule m_Schedule;
    std::vector<int> m_DiskFullShots;  // shots marked by a failed save, until one succeeds
    std::atomic<int> m_bBackground{0};
    std::atomic<int> m_bManualRequest{0};
    std::atomic<int> m_bPaused{0};
    CTest* m_pSessionTest = nullptr;
    Analysis* m_pAnalysis = nullptr;
    int m_bOwned = 0;
    void* m_pActivePage = nullptr;
    std::function<void(double)> m_runStarted;
};
