#pragma once
// "Cycle Analysis": the results of the marked cycle (production and its potential,
// efficiency, inflow, densities, gravity, the phase durations) and, for a current time stepped
// through the cycle, the surface pressures, plunger depth and velocity, liquid levels,
// bottom-hole pressures, gas rates and liquid production with the wellbore drawing of that
// moment. "Auto-Step" plays the cycle in about 15 seconds.
#include "app/sheets/CBase_Page.h"
#include "modules/plungerlift/sheet/CPLiftWellboreDgm.h"
#include "platform/ui/controls/CScrollBar.h"

#include <memory>
#include <vector>

class CFlowUnitWnd;
class CPLiftTestAnalysis;

class CPLiftCycleAnalPage : public CBase_Page {
public:
    static constexpr const char* kClassName = "CPLiftCycleAnalPage";
    static constexpr int kTemplate = 394;
    static constexpr UINT kCaption = 21545;
    static constexpr int kHelpContext = 75;
    static constexpr UINT_PTR kTimerId = 1;
    enum : int {
        IDC_DIAGRAM = 1103, IDC_SCROLL = 3450, IDC_SCROLL_PLACE = 30450, IDC_AUTO_STEP = 3745, IDC_PHASE_BAR = 3946,
        IDC_PHASE1 = 3859, IDC_PHASE2 = 3861, IDC_PHASE3 = 3862, IDC_START1 = 3863, IDC_START2 = 3864,
        IDC_START3 = 3865, IDC_CYCLE_END = 3866, IDC_STEP_INCREMENT = 3757, IDC_IPR = 2874,
        IDC_FORMATION_RATE = 2882, IDC_CASING_RATE = 2889, IDC_TUBING_RATE = 2891, IDC_FLOW_LINE_RATE = 2893,
        IDC_FORMATION_UNIT = 4035, IDC_CASING_UNIT = 4036, IDC_TUBING_UNIT = 4037, IDC_FLOW_LINE_UNIT = 4038,
        IDC_TUBING_LABEL = 4039, IDC_CASING_LABEL = 4040, IDC_FORMATION_LABEL = 4041, IDC_FLOW_LINE_LABEL = 4042,
        // The note on the well's missing depths, over the cycle's phases while it shows.
        IDC_INPUTS_NOTE = 4043,
    };
    static constexpr const char* kOpensBar = "|-----Unloading-----|-----After-Flow-----|-------Shut-In-------|";
    static constexpr const char* kClosesBar = "|------Shut-In------|------Unloading-----|------After-Flow-----|";

    // One bound field of the page: its edit and unit label, its label text, and the data
    // object (the analysis' by name, or the well data's).
    struct Field {
        int edit;
        int unit;
        const char* label;
        const char* object;
        bool well;
    };
    static const std::vector<Field>& Fields();

    CPLiftCycleAnalPage();
    ~CPLiftCycleAnalPage() override;
    static void RegisterPage();

    // Milliseconds between the steps of a cycle of n steps played in about 15 s: at least 1;
    // 0 (no timer) without a step.
    static int AutoStepPeriod(int steps);

    BOOL OnSetActive() override;
    void ShowCurrentStep();
    void Recalculate();
    // "Auto-Step": stops a running animation, else starts it.
    void Play();
    void OnTimerTick();
    void OnFlowUnitChange(int unit);
    void OnHScroll(int code, int thumb);

    int StepCount() const;
    bool IsPlaying() const { return m_bPlaying; }
    int GetTimerPeriod() const { return m_nTimerPeriod; }
    CPLiftWellboreDgm& GetDiagram() { return m_Diagram; }
    CScrollBar& GetScrollBar() { return m_Scroll; }
    const CFlowUnitWnd* GetFlowUnitWnd(int k) const { return m_FlowUnits[static_cast<size_t>(k)].get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Stop();
    void UpdateDiagram();
    void RefreshControls();
    void ShowItems(const std::vector<int>& ids, bool show);

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    CPLiftWellboreDgm m_Diagram;
    CScrollBar m_Scroll;
    std::vector<std::unique_ptr<CFlowUnitWnd>> m_FlowUnits;
    bool m_bPlaying = false;
    int m_nTimerPeriod = 0;
};
