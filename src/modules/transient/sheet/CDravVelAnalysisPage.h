#pragma once
// The "Velocity Analysis" tab: the shots' joints per second against time with the fit points,
// the fit type, the selected point stepped or clicked, toggled in or out of the fit (never the
// first or the last), its fit velocity raised or lowered a step, the collars counted on a
// second axis, and the fit reset.
#include "app/sheets/CBase_Page.h"

#include <memory>

class CDataObject;
class CDRAVTestAnalysis;
class CDravVelAnalysisGraph;
class CGroupObject;

class CDravVelAnalysisPage : public CBase_Page {
public:
    static constexpr int kTemplate = 306;
    static constexpr const char* kGroupName = "CDravVelAnalysisPage";
    enum {
        IDC_SHOT = 2654,
        IDC_TIME = 2647,
        IDC_TIME_UNIT = 2666,
        IDC_VELOCITY = 3123,
        IDC_VELOCITY_UNIT = 2561,
        IDC_JOINTS = 3124,
        IDC_COLLARS = 2649,
        IDC_COLLARS_LABEL = 2558,
        IDC_COLLARS_PERCENT = 2668,
        IDC_FIT_TYPE = 3132,
        IDC_SHOW_COLLARS = 3143,
        IDC_FIT_POINT = 3122,
        IDC_FIRST = 3125,
        IDC_PREV = 3126,
        IDC_NEXT = 3127,
        IDC_LAST = 3128,
        IDC_INCREASE = 3129,
        IDC_DECREASE = 3131,
        IDC_RESET = 1974,
        IDC_FRAME = 1103,
    };

    CDravVelAnalysisPage();
    ~CDravVelAnalysisPage() override;

    void Redraw();
    void UpdateFitPointButton();
    void OnFitTypeChanged();
    void OnStep(int steps);
    void OnToggleFitPoint();
    void OnAdjust(int steps);
    void OnShowCollars();
    void OnReset();
    // A click on the graph selected a point.
    void OnPointSelected();

    CDravVelAnalysisGraph* GetGraph() const { return m_pGraph.get(); }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDRAVTestAnalysis* m_pAnalysis = nullptr;
    std::unique_ptr<CDravVelAnalysisGraph> m_pGraph;
    CGroupObject* m_pGroup = nullptr;  // owned; deleted with the page
    CDataObject* m_pdoFitType = nullptr;
};
