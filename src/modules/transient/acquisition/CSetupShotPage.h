#pragma once
// What the setup-shot pages of the pressure-transient and liquid-level-tracking sheets
// share over the acoustic shot page: the instrument brought up when the page is shown (not
// while a single-shot casing-pressure build-up still holds it), the page kept while a shot
// runs, and the recorded shot handed to the module's manager as the test's setup shot.
#include "modules/acoustic/acquisition/CBaseShotAcqPage.h"

#include "app/sheets/CBasePropertySheet.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CTest.h"
#include "modules/transient/series/CShotAcqThread.h"

#include <type_traits>
#include <utility>

template <class Manager>
class CSetupShotPage : public CBaseShotAcqPage {
public:
    using Entry = std::remove_pointer_t<decltype(std::declval<Manager&>().NewSetupShotEntry())>;

    static constexpr int kTemplate = 237;
    static constexpr const char* kErrorBanner = "***** ERROR: PLEASE READ MESSAGE POSTED BELOW. ******";

    using CBaseShotAcqPage::CBaseShotAcqPage;

    void AcquireShot() override { StepShot(); }

    BOOL OnKillActive() override
    {
        if (!IsSheetVisiting()) {
            if (m_nState != kMonitoring)
                return FALSE;
            if (!SingleShotBuildUpHolds(false)) {
                StopAcqTimers();
                if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
                    da->StopQZ();
            }
            ResetMonitorGraph();
            ClearReadings();
            for (CDataObject* reading : {m_pdoBatteryVolt, m_pdoPressure, m_pdoTemperature, m_pdoPreshot, m_pdoElapsedTime})
                Refresh(reading);
        }
        return CBaseShotAcqPage::OnKillActive();
    }

protected:
    // The sheet makes every page once at its start; the page then leaves the instrument alone.
    virtual bool IsSheetVisiting() const = 0;
    virtual Manager* GetManager() const = 0;
    virtual const char* GetTestDescription() const = 0;
    const char* NoPulseFormat() const override
    {
        return "SHOT PULSE Was Not Dectected!\n\nWaited %.2f seconds for the detection of PULSE.";
    }
    // The monitor readings that go when the page is left.
    virtual void ClearReadings() { m_dBattVolts = m_dPeakToPeak = m_dElapsed = CDataInfo::kMissingDouble; }
    // The setup shot's readings beside its battery (the casing pressure of the pressure
    // transient's shot): taken with the link still up, put on the entry before the manager
    // finishes the shot.
    virtual void SampleReadings() {}
    virtual void StoreReadings(Entry&) {}

    // A single-shot casing-pressure build-up holds the instrument: with `running`, only while
    // its process still runs.
    static bool SingleShotBuildUpHolds(bool running)
    {
        const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        return da && da->IsBkgndActive() && da->GetBkgndMode() == CDA_Mgr::kBkgndPressureBuildUp &&
               (!running || const_cast<CDA_Mgr*>(da)->IsBkgndRunning());
    }
    // Starts the link and lets the monitor run, or shows why it cannot; false on failure.
    bool StartInstrument(const char* initializing, const char* notResponding)
    {
        SetInstructions(initializing);
        CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
        if (da && da->StartQZ()) {
            PostReadyToFire();
            return true;
        }
        SetInstructions(notResponding);
        SetItemText(IDC_GRAPH_FRAME, kErrorBanner);
        return false;
    }

    // The trace is whole: the link goes down and the shot becomes the test's setup shot; the
    // sheet moves on to its third page.
    void OnShotRecorded() override
    {
        m_nState = kMonitoring;
        SampleReadings();
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->StopQZ();
        ResetShotGraph();
        DeleteSecondarySet();
        Manager* manager = GetManager();
        Entry* entry = manager ? manager->NewSetupShotEntry() : nullptr;
        if (!entry) {
            DeleteShotTest();
            return;
        }
        CTest* test = TakeShotTest().release();
        test->SetTestTime(CShotAcqThread::ProgramTime());
        test->SetDescription(GetTestDescription());
        entry->SetTest(test);
        entry->SetBatteryVoltage(m_dBattVolts);
        StoreReadings(*entry);
        manager->FinishShot();
        entry->SetStatus(7);
        if (CBasePropertySheet* sheet = GetBaseSheet())
            sheet->SetActivePage(2);
    }
};
