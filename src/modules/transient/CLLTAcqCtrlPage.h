#pragma once
// The "Progress" page of the liquid-level-tracking sheet: the pressure-transient progress
// page's twin with the alarm. After every shot without error it hands the shot's value to the
// current alarm and raises the alarm's actions (a beep every 250 ms, the alarm window, the
// instrument relay) until the operator disarms or the next shot begins; a failed shot opens
// the alarm window with its error instead. Two graphs show the levels and the selected trace.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/CImageList.h"

#include <memory>
#include <string>

class CLLTGraph;
class CLLTGraphShotTrace;
class CLLTSysAlarmDlg;
class CListCtrl;

class CLLTAcqCtrlPage : public CBase_Page {
public:
    static constexpr int kTemplate = 317;
    static constexpr UINT kTimerId = 3812;
    enum {
        IDC_START = 3054,
        IDC_STOP = 3088,
        IDC_MANUAL = 3076,
        IDC_LIST = 3047,
        IDC_NOW = 2647,
        IDC_TO_NEXT = 2656,
        IDC_ELAPSED = 2652,
        IDC_COUNT = 3046,
        IDC_BATTERY = 3044,
        IDC_DEPTH_GRAPH = 1103,
        IDC_TRACE_GRAPH = 3382,
        IDC_ALARM = 3262,
        IDC_DISARM = 3367,
        IDC_LOG = 3264,
    };
    static constexpr const char* kBackgroundNote = "NOTE:\r\n\r\nBACKGROUND IS ACTIVE\r\n\r\n";
    static constexpr const char* kNoSetupShotNote =
        "NOTE: A Setup Shot has not been acquired\r\nPlease acquire a setup shot by going to the 'Setup Shot' "
        "Tab.\r\nThen return to the 'Progress' Tab to start the test.";

    CLLTAcqCtrlPage();
    ~CLLTAcqCtrlPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnStart();
    void OnStop();
    void OnManualShot();
    void OnRefresh();
    void OnShotDone();
    void ShowShotErrorAlarm();
    void TriggerAlarm();
    void Disarm();
    void OnAlarmSettings();
    void OnAlarmLog();
    int FillShotList();
    void SelectCurrentShotRow();
    void UpdateRowMarks();
    void UpdateStartStopButtons();
    void UpdateManualShotButton();
    void OnTimerTick();
    static int OnRefreshCallback(void* page);
    static int OnShotDoneCallback(void* page);
    static int AlarmBeep(void* page);

    CListCtrl* GetList() const;
    CLLTSysAlarmDlg* GetAlarmWindow() const { return m_pAlarmWindow.get(); }
    CLLTGraph* GetDepthGraph() const { return m_pDepthGraph.get(); }
    CLLTGraphShotTrace* GetTraceGraph() const { return m_pTraceGraph.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Unregister();
    void RebuildGraphs(bool depth, bool trace);

    int m_nMeasurements = 0;
    UINT_PTR m_nTimer = 0;
    int m_nLastRow = -1;
    CImageList m_StateImages;
    std::unique_ptr<CLLTGraph> m_pDepthGraph;
    std::unique_ptr<CLLTGraphShotTrace> m_pTraceGraph;
    std::unique_ptr<CLLTSysAlarmDlg> m_pAlarmWindow;
};
