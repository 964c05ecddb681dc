#pragma once
// The "Log-Log Plot" tab: the pressure change and its derivative against the shut-in time,
// the unit-slope or half-slope line chosen and moved in steps (the unit-slope line's start
// gives Cs and Csd), the derivative shown or hidden and its smoothing window.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>

class CDRAVTestAnalysis;
class CDravLogLogGraph;

class CDravLogLogPage : public CBase_Page {
public:
    static constexpr int kTemplate = 305;
    enum {
        IDC_CS = 3112,
        IDC_CSD = 3115,
        IDC_SLOPE_LINE = 3185,
        IDC_SHOW_DERIVATIVE = 3187,
        IDC_SMOOTHING = 3188,
        IDC_SMOOTHING_GROUP = 3186,
        IDC_MIN = 3189,
        IDC_MAX = 3191,
        IDC_UP = 3180,
        IDC_DOWN = 3181,
        IDC_LEFT = 3182,
        IDC_RIGHT = 3183,
        IDC_LIST_ERRORS = 3216,
        IDC_FRAME = 1103,
    };
    enum class Button { Up, Down, Left, Right };

    CDravLogLogPage();
    ~CDravLogLogPage() override;

    void Redraw();
    void UpdateSlopeLine();
    void EnableControls();
    void ApplyShowDerivative();
    void OnSlopeLineChanged();
    void OnMove(Button button);
    void OnSmoothingEnd();
    void OnListErrors();

    CDravLogLogGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetSmoothingSlider() { return m_Smoothing; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool HasDerivative() const;

    CDRAVTestAnalysis* m_pAnalysis = nullptr;
    std::unique_ptr<CDravLogLogGraph> m_pGraph;
    CSliderCtrl m_Smoothing;
};
