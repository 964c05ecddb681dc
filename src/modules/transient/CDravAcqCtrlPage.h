#pragma once
// The "Progress" page of the pressure-transient acquisition sheet: it starts, watches and ends
// the unattended series. It never talks to the instrument: it reads the manager, the analysis
// and the shot entries, and learns of progress through the scheduler keys 552 (refresh) and
// 550 (a shot has ended) that the worker posts.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/CImageList.h"

#include <string>

class CListCtrl;

class CDravAcqCtrlPage : public CBase_Page {
public:
    static constexpr int kTemplate = 289;
    static constexpr UINT kTimerId = 3812;
    enum {
        IDC_START = 3054,
        IDC_STOP = 3088,
        IDC_MANUAL = 3076,
        IDC_IGNORE_SET_POINT = 3172,
        IDC_LIST = 3047,
        IDC_AUTO_SELECT = 3075,
        IDC_NOW = 2647,
        IDC_TO_NEXT = 2656,
        IDC_COUNT = 3046,
        IDC_ELAPSED = 2652,
        IDC_BATTERY = 3044,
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
    ~CDravAcqCtrlPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnStart();
    void OnStop();
    void OnManualShot();
    void OnIgnoreSetPoint();
    void OnRefresh();
    void EnableManualShot(BOOL enable);
    int FillShotList();
    void SelectCurrentShotRow();
    void UpdateRowMarks();
    void UpdateStartStopButtons();
    void UpdateManualShotButton();
    void SyncIgnoreSetPoint();
    void ShowBatteryState();
    void OnTimerTick();
    static int OnRefreshCallback(void* page);
    static int OnShotDoneCallback(void* page);

    CListCtrl* GetList() const;
    // The three state images: unselected, selected, shot in progress (24 pixels each).
    static QImage StateBitmap();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Unregister();

    std::string m_strElapsed = "00:00:00";
    std::string m_strNow;
    std::string m_strToNext = "00:00:00";
    int m_nMeasurements = 0;
    UINT_PTR m_nTimer = 0;
    int m_nLastRow = -1;
    int m_bManualPending = 0;
    CImageList m_StateImages;
};
