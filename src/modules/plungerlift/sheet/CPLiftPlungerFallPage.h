#pragma once
// "Plunger Fall", the fourth page of the plunger-lift analysis sheet: the operator marks the
// tubing collars the falling plunger strikes on the acoustic trace, in a one-minute view with
// a cursor (cursor mode) or by moving a chosen collar (collar mode); the list shows each
// collar's time, velocity and depth, and the four averages of the fall follow. The whole fall
// window is drawn above with a box where the view lies. "|<---" and "--->|" move the collar
// view to the start or end of the fall with the cursor in its middle, so an Add lands where
// the operator looks. View Data opens the velocity and depth graph; while this page is in
// front a print prints that graph.
#include "app/controls/CNewList.h"
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>

class CAcousticTraceGraph;
class CPLiftTestAnalysis;
class CPlungerFallGraph;
class CUnitChange;
class CViewDataDlg;

class CPLiftPlungerFallPage : public CBase_Page {
public:
    enum {
        kTemplate = 395,
        IDC_LIST = 3762,
        IDC_SLIDER = 3777,
        IDC_TRACE_FRAME = 2702,
        IDC_FALL_FRAME = 1103,
        IDC_TIME_LABEL = 3852,
        IDC_CURSOR_TEXT = 2647,
        IDC_MODE_GROUP = 3781,
        IDC_ADD = 3776,
        IDC_DELETE = 1757,
        IDC_BACK = 2051,
        IDC_FORWARD = 2052,
        IDC_CURSOR_MODE = 3802,
        IDC_AUTO_SELECT = 3780,
        IDC_SCROLL_LEFT = 2707,
        IDC_SCROLL_RIGHT = 2708,
        IDC_VIEW_START = 2710,
        IDC_VIEW_END = 2712,
        IDC_VIEW_DATA = 3812,
        IDC_OPTIONS = 4128,
        IDC_REMOVE = 1974,
        IDC_NOTE_MARKERS = 1175,
        IDC_NOTE_ACOUSTIC = 1177,
        IDC_GAS_VELOCITY = 3940,
        IDC_GAS_JOINTS = 3845,
        IDC_LIQ_VELOCITY = 2689,
        IDC_LIQ_JOINTS = 3847,
        IDC_GAS_VELOCITY_LABEL = 3941,
        IDC_GAS_JOINTS_LABEL = 3846,
        IDC_LIQ_VELOCITY_LABEL = 2690,
        IDC_LIQ_JOINTS_LABEL = 3848,
        IDC_GAS_VELOCITY_UNIT = 3942,
        IDC_LIQ_VELOCITY_UNIT = 2691,
        // The note on the well's missing depths, under the cursor's group.
        IDC_INPUTS_NOTE = 4043,
    };
    static constexpr int kHelpContext = 73;
    static constexpr const char* kNoMarkers =
        "Can not display graphs because markers [1], [2], [3], and [4] have not been selected on \"Cycle Limits\" page.";
    static constexpr const char* kNoAcoustic =
        "Can not display graphs because there is no Acoustic Information in the data set.";
    static constexpr const char* kCursorMin = "Could not decrement Cursor reached min";
    static constexpr const char* kCursorMax = "Could not increment Cursor reached max";
    static constexpr const char* kCollarMin = "Coundl not increment collar reached min";
    static constexpr const char* kCollarMax = "Coundl not increment collar reached max";
    static constexpr const char* kRemoveQuestion =
        "You are about to delete all collars that have been markered.\nAre you sure you want to remove the collars?";

    CPLiftPlungerFallPage();
    ~CPLiftPlungerFallPage() override;
    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // "Remove Collars".
    virtual void OnReset();

    void OnAdd();
    void OnDelete();
    void OnStep(bool forward);
    void OnCursorMode();
    void OnAutoSelect();
    void OnScroll(bool right);
    void OnViewEdge(bool end);
    void OnViewData();
    void OnOptions();
    void OnListClick(int row);
    LRESULT OnUnitChange(int unit);
    // A collar double-clicked on the View Data graph while this page is in front.
    void OnCollarPicked();

    void Refresh();
    void RedrawGraphs();
    void FillCollarList();

    // The time column's header for a unit.
    static std::string TimeHeader(int unit);

    CPlungerFallGraph* GetFallGraph() const { return m_pFallGraph.get(); }
    CAcousticTraceGraph* GetTraceGraph() const { return m_pTraceGraph.get(); }
    CViewDataDlg* GetViewData() const { return m_pViewData.get(); }
    CNewList& GetList() { return m_List; }
    CSliderCtrl& GetSlider() { return m_Slider; }
    std::string GetTimeHeader() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EnableControls(bool on);
    void MoveViewBox();
    void RebuildViewData();
    bool CanAutoSelect() const;
    void SetColumns();

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // the sheet's; not owned
    CNewList m_List;
    CSliderCtrl m_Slider;
    std::unique_ptr<CAcousticTraceGraph> m_pTraceGraph;
    std::unique_ptr<CPlungerFallGraph> m_pFallGraph;
    std::unique_ptr<CUnitChange> m_pUnits;
    std::unique_ptr<CViewDataDlg> m_pViewData;
    bool m_bRebuildList = true;
    bool m_bColumns = false;
};
