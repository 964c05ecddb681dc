#pragma once
// "Plots", the last page of the plunger-lift analysis sheet: any of the analysis' series on the
// left axis and optionally a second on the right over a movable window, the two values and the
// time at an indicator the operator steps or clicks through the cycle, the window's width typed
// or scrolled, and the export of chosen series. Every choice lives in the analysis, so the
// printed Plots page draws the same graph. Without a cycle the page still draws the five
// always-offered series between the first and the last collar; without collars either it says
// that no cycle is defined. A data range under two samples turns scrolling and range entry off.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>

class CDataObject;
class CGroupObject;
class CPLiftTestAnalysis;
class CPlotsGraph;
class CUnitChange;

class CPLiftPlotsPage : public CBase_Page {
public:
    enum {
        kTemplate = 397,
        IDC_LEFT = 3411,
        IDC_RIGHT = 3412,
        IDC_SLIDER = 3415,
        IDC_SCROLL = 3450,
        IDC_GRAPH = 1103,
        IDC_RANGE = 1406,
        IDC_UNITS = 3854,
        IDC_FULL_TRACE = 3721,
        IDC_BASE_RIGHT = 3421,
        IDC_GRID = 3959,
        IDC_LEFT_NAME = 3867,
        IDC_LEFT_VALUE = 3869,
        IDC_RIGHT_NAME = 3868,
        IDC_RIGHT_VALUE = 3796,
        IDC_ELAPSED_NAME = 3714,
        IDC_ELAPSED_VALUE = 3713,
        IDC_BACKWARD = 2051,
        IDC_FORWARD = 2052,
        IDC_PRINT = 3943,
        IDC_EXPORT = 3942,
        IDC_STEP = 3953,
        IDC_NOTE = 3944,
        IDC_LEFT_LABEL = 3416,
        IDC_RIGHT_LABEL = 3417,
        IDC_RANGE_LABEL = 1561,
        IDC_STEP_LABEL = 2108,
        IDC_INCREMENT_LABEL = 3952,
        IDC_INCREMENT_UNIT = 3954,
    };
    static constexpr int kHelpContext = 76;
    static constexpr int kScrollMax = 32766;
    static constexpr const char* kNoCycle = "A Cycle has not been defined for this test.";
    static constexpr const char* kInvalidTime = "Time Entered is Invalid!";
    static constexpr const char* kOutOfRange = "Time Entered is Out of Range!";

    CPLiftPlotsPage();
    ~CPLiftPlotsPage() override;
    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    virtual void StepBackward();
    virtual void StepForward();
    virtual void OnPrint();
    virtual void OnExport();

    void OnLeftAxisChange();
    void OnRightAxisChange();
    void OnHScroll(UINT code, int position);
    void OnFullTrace();
    void OnBaseRightOffLeft();
    void OnDrawGridLines();
    LRESULT OnUnitChange(int unit);

    // "NONE" (0), then the offered types with their captions, leaving one out; selects a type.
    void FillPlotTypeCombo(CComboBox& combo, int select, int leaveOut);
    void Refresh();
    void UpdateValues();
    void RedrawGraph();
    void UpdateScrollBar();
    void ShowControls(bool on);
    void SetRangeFromText();
    void OnStepIncrementChange();
    void SetIndicator(double position);
    void DeleteGraph();

    CPlotsGraph* GetGraph() const { return m_pGraph.get(); }
    CComboBox& GetLeftCombo() { return m_Left; }
    CComboBox& GetRightCombo() { return m_Right; }
    CSliderCtrl& GetSlider() { return m_Slider; }
    CScrollBar& GetScrollBar() { return m_Scroll; }
    double GetDataStart() const { return m_dDataStart; }
    double GetDataEnd() const { return m_dDataEnd; }
    int GetScrollPage() const { return m_nPage; }
    // What the bound fields show.
    std::string m_strRange, m_strLeftName, m_strRightName, m_strLeftUnit, m_strRightUnit;
    std::string m_strElapsed, m_strElapsedName = "Elapsed Time", m_strElapsedUnit = "secs";
    double m_dLeftValue, m_dRightValue;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int RangeCommitted(intptr_t page, int reason);
    static int StepCommitted(intptr_t page, int reason);
    void CreateDataObjects();
    void RefreshBoundControls();
    double Span() const { return m_dDataEnd - m_dDataStart; }
    // Scrolling and typed ranges need a data range of two samples at least.
    bool CanMoveWindow() const { return Span() >= 2.0; }

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // the sheet's; not owned
    std::unique_ptr<CPlotsGraph> m_pGraph;
    std::unique_ptr<CUnitChange> m_pUnits;
    CComboBox m_Left, m_Right;
    CSliderCtrl m_Slider;
    CScrollBar m_Scroll;
    CGroupObject* m_pGroup = nullptr;  // owned
    double m_dDataStart = 0.0, m_dDataEnd = 0.0;
    int m_nPage = 0;
};
