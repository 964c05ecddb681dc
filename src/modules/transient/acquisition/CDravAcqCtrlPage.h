#pragma once
// The "Progress" page of the pressure-transient acquisition sheet: it starts, watches and ends
// the unattended series. It never talks to the instrument: it reads the manager, the analysis
// and the shot entries, and learns of progress through the scheduler keys 552 (refresh) and
// 550 (a shot has ended) that the worker posts.
#include "modules/transient/acquisition/CShotProgressPage.h"

class CDRAVTestAnalysis;

class CDravAcqCtrlPage : public CShotProgressPage {
public:
    static constexpr int kTemplate = 289;
    enum {
        IDC_IGNORE_SET_POINT = 3172,
        IDC_AUTO_SELECT = 3075,
        IDC_BATTERY_LINE = 3089,
    };
    static constexpr const char* kBuildUpNote =
        "NOTE:\r\n\r\nACQUIRING BACKGROUND PRESSURE DATA FOR SINGLE SHOT\r\n\r\nTo END the Casing Pressure background "
        "acquisition:\r\nPress F4 -Select Text, select 'Acoustic' TAB, then\r\nPress F6 -Analyze, go to 'Casing "
        "Pressure' TAB, and\r\nPress the 'End Build Up!' button.";
    static constexpr const char* kBackgroundNote = "NOTE:\r\n\r\nBACKGROUND IS ACTIVE\r\n\r\n";
    static constexpr const char* kNoSetupShotNote =
        "NOTE: A Setup Shot has not been acquired.\r\nPlease acquire a setup shot by going to the 'Setup Shot' "
        "Tab.\r\nThen return to the 'Progress' Tab to start the test.";
    static constexpr const char* kLowForSolenoid =
        "*** Battery Voltage Level too low to Fire Solenoid.  Check Battery. ***";
    static constexpr const char* kLowForInstrument =
        "*** Battery Voltage Level too low to Operate Tarnivo.  Check Battery. ***";

    CDravAcqCtrlPage();

    BOOL OnSetActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnStart() override;
    void OnStop() override;
    void OnManualShot() override;
    void OnIgnoreSetPoint();
    void OnRefresh() override;
    // A shot has ended: the manual shot may be asked for again.
    void OnShotDone() override;
    void EnableManualShot(BOOL enable);
    int FillShotList() override;
    void SelectCurrentShotRow() override;
    void UpdateRowMarks() override;
    void UpdateStartStopButtons() override;
    void UpdateManualShotButton() override;
    void SyncIgnoreSetPoint();
    void ShowBatteryState();
    void OnTimerTick() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Box 3075 on the analysis's "show the most recent shot" setting.
    void BindAutoSelect(CDRAVTestAnalysis& analysis);

    int m_bManualPending = 0;
};
