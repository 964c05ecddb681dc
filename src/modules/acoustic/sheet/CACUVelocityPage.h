#pragma once
// The second page of the acoustic analysis: the selected kick turned into a depth. The
// operator chooses the depth method (automatic or manual collar counting, a down-hole marker,
// an entered or computed acoustic velocity); the page shows the whole trace with its markers,
// a zoom around the kick or around the depth-reference line, and for collar counting the
// filtered one-second window with the divider marks. Every change goes to the analysis,
// which recomputes the depth and what follows from it.
#include "modules/acoustic/sheet/CAcuAnalPage.h"
#include "model/MissingValue.h"
#include "platform/ui/controls/CSliderCtrl.h"

class CDataObject;
class CDepthReferenceZoomGraph;
class CDetermineDepthGraph;
class CDividerAnalGraph;
class CLiqLevZoomGraph;

class CACUVelocityPage : public CAcuAnalPage {
public:
    static constexpr int kTemplate = 235;
    static constexpr UINT kCaption = 21484;
    static constexpr int kHelpContext = 66;
    static constexpr int kMaxScaleSteps = 20;
    static constexpr const char* kMarkerNote =
        "NOTE:\n\nLiquid Depth was determined using Marker Depth Method.\n\nThis method can not be used as the "
        "default method for automatically\nanalyzing subsequent shots.  So, the default method will not be updated.";
    enum : int {
        IDC_ZOOM = 3020,
        IDC_METHOD = 2680,
        IDC_TIME = 2647,
        IDC_JOINTS = 2734,
        IDC_DEPTH = 2736,
        IDC_DEPTH_UNIT = 2741,
        IDC_SHOW_REFERENCE = 3025,
        IDC_REFERENCE_DEPTH = 3027,
        IDC_REFERENCE_UNIT = 3029,
        IDC_REFERENCE_LEFT = 3030,
        IDC_REFERENCE_RIGHT = 3028,
        IDC_STEP = 2604,
        IDC_FILTER_LABEL = 2700,
        IDC_FILTER = 2701,
        IDC_WINDOW_EARLIER = 2707,
        IDC_WINDOW_LATER = 2708,
        IDC_WINDOW_LABEL = 3026,
        IDC_APPLY_COLLARS = 3024,
        IDC_VELOCITY_LABEL = 2684,
        IDC_VELOCITY = 2687,
        IDC_VELOCITY_UNIT = 2690,
        IDC_JPS_LABEL = 3018,
        IDC_JPS = 3017,
        IDC_DIVIDER = 2702,
        IDC_WIDER = 2711,
        IDC_NARROWER = 2693,
        IDC_DIVIDER_LEFT = 2695,
        IDC_DIVIDER_RIGHT = 2698,
        IDC_COARSE = 2586,
        IDC_FINE = 2585,
        IDC_SCALE_LABEL = 2714,
        IDC_SCALE_VALUE = 2717,
        IDC_SCALE_UNIT = 2713,
        IDC_SCALE_UP = 2655,
        IDC_SCALE_DOWN = 2657,
        IDC_SCALE_RESET = 2722,
        IDC_MARKER_TEXT = 2705,
        IDC_MARKER = 2703,
        IDC_VELOCITY_TEXT = 2706,
        IDC_CALC_VELOCITY = 2709,
        IDC_METHOD_VELOCITY_LABEL = 3019,
        IDC_METHOD_VELOCITY = 3014,
        IDC_METHOD_VELOCITY_UNIT = 3016,
    };

    CACUVelocityPage(int templateId, UINT captionId, CTest* test);
    ~CACUVelocityPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The operator's choice of depth method (0 to 3), as the combo commits it.
    void SetDepthMethod(int method);
    void OnMethodChanged();
    void OnFilterChanged();
    void OnCollarCountChanged();
    void OnReferenceShown();
    // The page's commands, as its buttons call them.
    void OpenMarkerDialog();
    void OpenVelocityDialog();
    void AdjustDivider(int direction);
    void ShiftDivider(int direction);
    void MoveCollarWindow(int direction);
    void MoveDepthReference(int direction);
    void ScaleDivider(int direction);
    void ResetDividerScale();

    // The scale readout as the page shows it.
    std::string GetScaleText() const;
    std::string GetScaleUnit() const;
    CSliderCtrl& GetStepSlider() { return m_step; }
    CDetermineDepthGraph* GetTraceGraph() const;
    CDividerAnalGraph* GetDividerGraph() const { return m_pDivider.get(); }
    int GetCollarMarkUpdates() const { return m_nCollarMarkUpdates; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::unique_ptr<CAcuGraph> MakeGraph() override;

private:
    void MakeGraphs();
    void BindAnalysis();
    void BindMethodVelocity();
    void UpdateMarkers();
    void MethodControls();
    void ShowScale();
    void MarkerText();
    void VelocityText();
    void ReferenceDisplay();
    void ShowWindowLabel();
    void DetachGraphs();
    void CollarMarks();
    int Method() const;

    std::unique_ptr<CLiqLevZoomGraph> m_pLiquidZoom;
    std::unique_ptr<CDepthReferenceZoomGraph> m_pReferenceZoom;
    std::unique_ptr<CDividerAnalGraph> m_pDivider;
    CDataObject* m_pdoAcousticVelFromMethod = nullptr;  // in the page's group
    double m_dNoVelocity = kMissingValue;
    CSliderCtrl m_step;
    bool m_bAnalysisBound = false;
    int m_nCollarMarkUpdates = 0;
    std::string m_strScaleText;
    std::string m_strScaleUnit = "mV";
};
