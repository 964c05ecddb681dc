#pragma once
// "Determine Liquid Level From Marker Depth": the operator places the indicator on the
// reflection of a down-hole marker of known depth, gives that depth as joints or feet, and the
// analysis derives the acoustic velocity and the depth to the liquid from it. Everything goes
// straight into the analysis and the well record; there is no cancel. The caller sets
// m_pAnalysis before DoModal; the result is always IDOK.
#include "model/MissingValue.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>

class CAcuBinder;
class CDataObject;
class CDepthMarkerGraph;
class CGroupObject;
class CQFTestAnalysis;

class CDepthMarkerDlg : public CDialog {
public:
    enum {
        IDD = 259,
        IDC_FRAME = 1103,
        IDC_JOINTS = 2734,
        IDC_JOINT_LENGTH = 1367,
        IDC_JOINT_LENGTH_UNIT = 1502,
        IDC_DEPTH = 2736,
        IDC_DEPTH_UNIT = 2741,
        IDC_ENTER_JOINTS = 2730,
        IDC_ENTER_DEPTH = 2732,
        IDC_INDICATOR = 2760,
        IDC_INDICATOR_UNIT = 2759,
        IDC_DESCRIPTION = 2744,
        IDC_FULL_TRACE = 2595,
        IDC_ONE_SECOND = 2593,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052,
        IDC_STEP = 2604,
        IDC_SCALE_UP = 2655,
        IDC_SCALE_DOWN = 2657,
        IDC_LIQUID_DEPTH = 2821,
        IDC_LIQUID_DEPTH_UNIT = 2823,
        IDC_VELOCITY = 2815,
        IDC_VELOCITY_UNIT = 2817,
        IDC_CALCULATE = 2782,
        IDC_DONE = IDCANCEL,
        IDC_FILTER = 2754,
        IDC_FILTER_LABEL = 2749,
    };
    static constexpr int kMaxScaleSteps = 20;

    explicit CDepthMarkerDlg(CWnd* parent = nullptr);
    ~CDepthMarkerDlg() override;

    static DialogTemplate MakeTemplate();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned

    void Recalculate();
    void UpdateIndicatorTime();
    void UpdateEntryMode();
    void Move(int direction);
    void Scale(int direction);
    void SetZoom(int option);

    double GetIndicatorTime() const { return m_dIndicatorTime; }
    CSliderCtrl& GetStepSlider() { return m_step; }
    CDepthMarkerGraph* GetGraph() const { return m_pGraph.get(); }
    int GetGraphBuilds() const { return m_nBuilds; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void BuildGraph();

    double m_dIndicatorTime = kMissingValue;
    std::string m_strFilterType = "0";
    int m_nBuilds = 0;
    CGroupObject* m_pGroup = nullptr;  // owned
    std::unique_ptr<CDepthMarkerGraph> m_pGraph;
    std::unique_ptr<CAcuBinder> m_pBinder;
    CSliderCtrl m_step;
};
