#pragma once
// "Dyna Cards": the surface and the pump card of the current stroke (or both on one plot) and
// the card figures. The operator picks the stroke, moves the pump fillage line in steps or
// sends it back to the stroke's own estimate, edits the damping factors and the tubing head
// pressure (the pump card is worked out again), resets the damping to the pump-depth rule, and
// opens the intake-pressure worksheet and the card display options.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

class CCombinedDynaCardGraph;
class CPumpCardGraph;
class CSurfaceCardGraph;

class CPumpCardPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 159;
    static constexpr UINT kCaption = 22410;
    static constexpr int kHelpContext = 38;
    enum : int {
        IDC_PUMP_FRAME = 1111,
        IDC_SURFACE_FRAME = 1891,
        IDC_COMBINED_FRAME = 3993,
        IDC_SURFACE_TITLE = 2495,
        IDC_PUMP_TITLE = 2496,
        IDC_COMBINED_TITLE = 2498,
        IDC_PPRL = 2063,
        IDC_MPRL = 2065,
        IDC_PPUMPL = 2067,
        IDC_MPUMPL = 2069,
        IDC_FLUID_LOAD = 2040,
        IDC_FLUID_LOAD_UNIT = 1907,
        IDC_PR_POWER = 2035,
        IDC_PR_POWER_UNIT = 1890,
        IDC_PR_EFF = 2037,
        IDC_PR_EFF_UNIT = 1895,
        IDC_SPM = 2041,
        IDC_SPM_UNIT = 1896,
        IDC_RATE_TEXT = 1898,
        IDC_PUMP_HP = 2044,
        IDC_PUMP_HP_UNIT = 1910,
        IDC_PUMP_EFF = 2039,
        IDC_PUMP_EFF_UNIT = 1899,
        IDC_DISPLACEMENT = 2046,
        IDC_DISPLACEMENT_UNIT = 1922,
        IDC_PIP = 2050,
        IDC_PIP_UNIT = 1926,
        IDC_PIP_LABEL = 3522,
        IDC_PIP_WORKSHEET = 3524,
        IDC_FILLAGE = 2059,
        IDC_EFF_STROKE = 3843,
        IDC_EFF_STROKE_UNIT = 1545,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052,
        IDC_SLIDER = 2604,
        IDC_BEST = 2619,
        IDC_KR = 3730,
        IDC_KR_UNIT = 4006,
        IDC_KR_LABEL = 4017,
        IDC_KT = 3737,
        IDC_KT_UNIT = 4007,
        IDC_KT_LABEL = 4018,
        IDC_DAMP_UP = 2455,
        IDC_DAMP_DOWN = 1403,
        IDC_TBG_PRESSURE = 1393,
        IDC_TBG_PRESSURE_UNIT = 1543,
        IDC_RESET = 1974,
        IDC_OPTIONS = 3749,
        IDC_EXPORT = 3095,
        IDC_DEBUG = 3097,
    };

    CPumpCardPage(int templateId, UINT captionId, CTest* test);
    ~CPumpCardPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    // Both damping factors of the rod string back to the pump-depth rule.
    void OnReset();

    // The page's reactions, as its controls call them.
    void ShowStroke();
    void StepFillage(int direction);
    void BestFillage();
    void OnDampingChanged();
    void RunWorksheet();
    void RunCardOptions();

    CSurfaceCardGraph* GetSurfaceGraph() const { return m_pSurface.get(); }
    CPumpCardGraph* GetPumpGraph() const { return m_pPump.get(); }
    CCombinedDynaCardGraph* GetCombinedGraph() const { return m_pCombined.get(); }
    CSliderCtrl& GetSlider() { return m_slider; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SurfaceCardPanel();
    void PumpCardPanel();
    void Layout();
    void FillageValues();
    void PutTitles();
    void SetStretchLabel();

    std::unique_ptr<CPumpCardGraph> m_pPump;
    std::unique_ptr<CSurfaceCardGraph> m_pSurface;
    std::unique_ptr<CCombinedDynaCardGraph> m_pCombined;
    CSliderCtrl m_slider;
    CStrokeAnalysis* m_pShown = nullptr; // the stroke the page showed last, the analysis owns it
};
