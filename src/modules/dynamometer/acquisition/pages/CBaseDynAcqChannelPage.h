#pragma once
// The base of the dynamometer acquisition pages that show one channel live: a strip chart of
// the channel, the status line, and the operator's buttons (timed record, START, STOP, Reset,
// the record length and, for advanced users, the sample-rate list). The buttons call the
// sheet; the sheet's notices (1364-1367) tell the page what changed, and the page re-reads
// the instrument's state for its status and buttons after each.
#include "app/sheets/CBase_Page.h"

#include <memory>

class CBaseChannelGraph;
class CDataObject;
class CDynBaseAcqSheet;
class CExCombo;
class CGroupObject;

class CBaseDynAcqChannelPage : public CBase_Page {
public:
    static constexpr int kTemplate = 169;
    enum : int {
        IDC_CHART = 1103,
        IDC_STATUS = 1729,
        IDC_TIMED_RECORD = 1995,
        IDC_RECORD_LENGTH = 2622,
        IDC_MANUAL_GROUP = 1998,
        IDC_START = 1996,
        IDC_STOP = 1997,
        IDC_RESET = 1974,
        IDC_RATE_LABEL = 4125,
        IDC_RATE = 4126,
        IDC_RATE_UNIT = 4127,
        IDC_LOAD_LABEL = 3270,
        IDC_LOAD_VALUE = 3268,
        IDC_LOAD_UNIT = 3269,
    };
    enum : UINT {
        kNoticeRecording = 1364,
        kNoticeStopped = 1365,
        kNoticeDisplay = 1366,
        kNoticeTimed = 1367,
    };

    CBaseDynAcqChannelPage(UINT captionId, int channelNumber, int helpContext);
    ~CBaseDynAcqChannelPage() override;

    virtual void AttachData(int attach);
    virtual void LoadChannel();
    virtual void ResetGraph();
    virtual void OnRecordingStarted();
    virtual void OnAcquisitionStopped();
    virtual void OnDisplayStarted();
    virtual void OnTimedRecordingStarted();
    virtual void RestartTest();

    void UpdateStatus();
    void UpdateRecordButtonText();
    int GetTimedFlag() const { return m_bTimed; }
    int GetChannelNumber() const { return m_nChannel; }
    CBaseChannelGraph* GetGraph() const { return m_pGraph.get(); }
    CExCombo* GetRateCombo() const { return m_pRateCombo; }
    CDynBaseAcqSheet* GetAcqSheet() const;

    BOOL OnSetActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnReset();
    // "...": the capture-parameters dialog edits the sheet's record length.
    void OnRecordLength();
    // Gives the focus to the button when this page is in front.
    void FocusIfActive(int controlId);
    void ShowControls(std::initializer_list<int> ids, bool show);
    static int RateChanged(intptr_t page, int reason);

    std::unique_ptr<CBaseChannelGraph> m_pGraph;
    int m_nChannel;
    int m_bTimed = 0;
    int m_bRealUnits = 1;      // engineering units (0: signal values)
    double m_dWindow = 60.0;   // seconds across the chart
    CGroupObject* m_pRateGroup = nullptr;
    CDataObject* m_pdoRate = nullptr;
    CExCombo* m_pRateCombo = nullptr;
};
