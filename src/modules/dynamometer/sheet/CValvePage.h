/*
 * Declares a page that owns its graph and its two sliders but not the analysis, which it looks up
 * through the test whenever needed. Button clicks arrive in OnCommand and slider messages in
 * WindowProc. The private refresh methods then bring the results and boxes into line with the
 * changed analysis.
 */
#pragma once
// "Valve Analysis": the valve-check record with the travelling-valve interval and the
// standing-valve marker, the loads and leakage that follow from them and, for a polished-rod
// transducer, the calibration of the loads to the buoyant rod weight.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

// Declaring the graph class is enough for the unique_ptr member as long as the destructor is
// defined where the class is complete.
class CValveGraph;
class CValveTestAnalysis;

class CValvePage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 254;
    static constexpr UINT kCaption = 22415;
    static constexpr int kHelpContext = 34;
    enum : int {
        IDC_TITLE = 2499,
        IDC_TV_LEFT = 3038, IDC_TV_RIGHT = 3037, IDC_TV_WIDEN = 2149, IDC_TV_NARROW = 2146,
        IDC_SV_LEFT = 2056, IDC_SV_RIGHT = 2060,
        IDC_TV_SLIDER = 3035, IDC_SV_SLIDER = 3036,
        IDC_APPLY = 3255, IDC_RESET = 3256, IDC_ADJUST_GROUP = 3257,
        IDC_SHOW_ACCEL = 3258, IDC_AUTO_LOCATE = 3259,
        IDC_WRF_FO = 2095, IDC_WRF_FO_UNIT = 2097, IDC_TV_LOAD = 3033, IDC_TV_LOAD_UNIT = 3032,
        IDC_LEAKAGE = 2116, IDC_LEAKAGE_UNIT = 2130, IDC_WRF = 2093, IDC_WRF_UNIT = 2094,
        IDC_SV_LOAD = 2107, IDC_SV_LOAD_UNIT = 2139, IDC_PIP_LABEL = 2153, IDC_PIP = 2156, IDC_PIP_UNIT = 2159,
        IDC_INTERVAL = 2118, IDC_FLUID_LOAD = 2099, IDC_FLUID_LOAD_UNIT = 2103,
    };

    CValvePage(int templateId, UINT captionId, CTest* test);
    ~CValvePage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;

    // May return null, as may GetGraph before OnInitDialog has found an analysis; the page keeps
    // ownership of the graph.
    CValveTestAnalysis* GetAnalysis() const;
    CValveGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetTravellingSlider() { return m_tvSlider; }
    CSliderCtrl& GetStandingSlider() { return m_svSlider; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Calls StandingRefresh at its end, so callers need only one of the two.
    void TravellingRefresh();
    void StandingRefresh();
    void Redraw();
    void SetVisibility();

    std::unique_ptr<CValveGraph> m_pGraph;
    // Held by value, so the references handed out above last only as long as the page.
    CSliderCtrl m_tvSlider, m_svSlider;
};
