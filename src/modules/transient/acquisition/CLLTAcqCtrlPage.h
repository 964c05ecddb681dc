#pragma once
// The "Progress" page of the liquid-level-tracking sheet: the pressure-transient progress
// page's twin with the alarm. After every shot without error it hands the shot's value to the
// current alarm and raises the alarm's actions (a beep every 250 ms, the alarm window, the
// instrument relay) until the operator disarms or the next shot begins; a failed shot opens
// the alarm window with its error instead. Two graphs show the levels and the selected trace.
#include "modules/transient/acquisition/CShotProgressPage.h"

#include <memory>
#include <string>

class CLLTGraph;
class CLLTGraphShotTrace;
class CLLTSysAlarmDlg;

class CLLTAcqCtrlPage : public CShotProgressPage {
public:
    static constexpr int kTemplate = 317;
    enum {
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
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnStart() override;
    void OnStop() override;
    void OnManualShot() override;
    void OnRefresh() override;
    void OnShotDone() override;
    void ShowShotErrorAlarm();
    void TriggerAlarm();
    void Disarm();
    void OnAlarmSettings();
    void OnAlarmLog();
    int FillShotList() override;
    void SelectCurrentShotRow() override;
    void UpdateRowMarks() override;
    void UpdateStartStopButtons() override;
    void UpdateManualShotButton() override;
    void OnTimerTick() override;
    static int AlarmBeep(void* page);

    CLLTSysAlarmDlg* GetAlarmWindow() const { return m_pAlarmWindow.get(); }
    CLLTGraph* GetDepthGraph() const { return m_pDepthGraph.get(); }
    CLLTGraphShotTrace* GetTraceGraph() const { return m_pTraceGraph.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RebuildGraphs(bool depth, bool trace);

    std::unique_ptr<CLLTGraph> m_pDepthGraph;
    std::unique_ptr<CLLTGraphShotTrace> m_pTraceGraph;
    std::unique_ptr<CLLTSysAlarmDlg> m_pAlarmWindow;
};
