#pragma once
// "[1]  CBE Measured Over Time": the counterbalance-effect record with one cursor; the load
// under the cursor is the counterbalance effect, written into the well record when the page
// goes (also when the operator never moved the cursor).
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <memory>

class CCBEMethod1Graph;
class CCBETestAnalysis;

class CCBEMethod1Page : public CDynAnalPage {
public:
    static constexpr int kTemplate = 206;
    static constexpr UINT kCaption = 22414;
    static constexpr int kHelpContext = 42;
    enum : int { IDC_TITLE = 2500, IDC_LEFT = 2051, IDC_RIGHT = 2052, IDC_SLIDER = 2604, IDC_WRF = 2093,
                 IDC_WRF_UNIT = 2094, IDC_WRF_FLUID = 2095, IDC_WRF_FLUID_UNIT = 2097, IDC_LOAD = 2098,
                 IDC_LOAD_UNIT = 2102, IDC_TIME = 2104, IDC_TIME_UNIT = 2110 };

    CCBEMethod1Page(int templateId, UINT captionId, CTest* test);
    ~CCBEMethod1Page() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;
    void MoveCursor(int direction);

    CCBETestAnalysis* GetAnalysis() const;
    CCBEMethod1Graph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetSlider() { return m_slider; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateCursorValues();
    void StoreCounterbalanceEffect();

    std::unique_ptr<CCBEMethod1Graph> m_pGraph;
    CSliderCtrl m_slider;
    bool m_bStored = false;
};
