#pragma once
// The casing-pressure offset correction worksheet: the shots' casing pressures against
// elapsed time with the Y1 and Y2 markers stepped by the arrow buttons, the time range chosen
// by two sliders, the step applied and reset, and OK writing the corrected pressures into the
// entries (CCsgPresOffsetWorksheet holds the working state). The readouts live in a group of
// their own and show their times in minutes while the dialog is open; the time unit the
// program had is put back when it closes. With fewer than three points nothing can be moved
// or applied.
#include "modules/transient/analysis/CCsgPresOffsetWorksheet.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>

class CCsgPresOffsetCorrectionGraph;
class CDataObject;
class CDRAVTestAnalysis;
class CGroupObject;
class CUnits;

class CCsgPresOffsetCorrectionDlg : public CDialog {
public:
    enum {
        IDD = 309,
        IDC_MOVE_LEFT = 2051,
        IDC_MOVE_RIGHT = 2052,
        IDC_Y1 = 3145,
        IDC_Y2 = 3146,
        IDC_BOTH = 3156,
        IDC_FULL_SCALE = 3157,
        IDC_APPLY = 3160,
        IDC_RESET = 1974,
        IDC_LEFT_SLIDER = 3154,
        IDC_RIGHT_SLIDER = 3155,
        IDC_FRAME = 1103,
        IDC_MARKER_TIME = 3162,
        IDC_MARKER_TIME_UNIT = 3163,
        IDC_MARKER_PRESSURE = 2650,
        IDC_MARKER_PRESSURE_UNIT = 2669,
        IDC_DELTA_TIME = 2653,
        IDC_DELTA_TIME_UNIT = 2671,
        IDC_DELTA_PRESSURE = 3148,
        IDC_DELTA_PRESSURE_UNIT = 3149,
        IDC_CORRECTION = 3153,
        IDC_CORRECTION_UNIT = 3152,
    };
    static constexpr const char* kGroupName = "CCsgPresOffsetCorrectionDlg";

    CCsgPresOffsetCorrectionDlg(CDRAVTestAnalysis* analysis, CWnd* parent = nullptr);
    ~CCsgPresOffsetCorrectionDlg() override;
    static DialogTemplate MakeTemplate();

    void OnMoveLeft();
    void OnMoveRight();
    void OnSelectMarker(int mode);
    void OnFullScale();
    void OnApplyCorrection();
    void OnResetData();
    void OnHScroll(CSliderCtrl* slider);
    void UpdateReadouts();

    CCsgPresOffsetWorksheet& GetWorksheet() { return m_Worksheet; }
    CCsgPresOffsetCorrectionGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetLeftSlider() { return m_Left; }
    CSliderCtrl& GetRightSlider() { return m_Right; }
    double GetSliderStep() const { return m_dSliderStep; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void CreateDataObjects();
    void BindControls();
    void Redraw();
    void RestoreTimeUnit();

    CSliderCtrl m_Right;
    CSliderCtrl m_Left;
    CDRAVTestAnalysis* m_pAnalysis;
    CCsgPresOffsetWorksheet m_Worksheet;
    std::unique_ptr<CCsgPresOffsetCorrectionGraph> m_pGraph;
    CGroupObject* m_pGroup = nullptr;  // owned; deleted with the dialog
    int m_nSliderRange = 0;
    double m_dSliderStep = 1.0;  // minutes
    CCsgPresOffsetWorksheet::Readouts m_Readouts;
    CUnits* m_pSavedTimeUnit = nullptr;
    bool m_bTimeUnitChanged = false;
};
