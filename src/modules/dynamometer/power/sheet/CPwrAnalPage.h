#pragma once
// The base of the power analysis pages: the power analysis shown (the session's "POWER" test's,
// or in a dynamometer test the current stroke's power analysis, chosen by the stroke list),
// value controls bound to its shared items or to the well-data catalogue, a graph shown in the
// frame 1103 while the page is in front, the stroke list of a dynamometer test, and on the
// pages that move a cursor or marker the slider of its step (0 to 10 steps a press, 0 one
// sample), taken when the operator lets go of the thumb.
#include "app/graphs/CBaseGraph.h"
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>

class CDataObject;
class CDynTestAnalysis;
class CPwrTestAnalysis;

class CPwrAnalPage : public CBase_Page {
public:
    enum : int { IDC_CHART = 1103, IDC_STROKE_LABEL = 1883, IDC_STROKE = 1887, IDC_STEP_SLIDER = 2604 };

    ~CPwrAnalPage() override;
    CPwrTestAnalysis* GetAnalysis() const { return m_pAnalysis; }
    CBaseGraph* GetGraph() const { return m_pGraph.get(); }
    // The step slider (no window on a page whose template has no place for it).
    CSliderCtrl& GetStepSlider() { return m_stepSlider; }

    // The session's power analysis: the "POWER" test's, or the current stroke's of the
    // "DYNAMOMETER" test's analysis.
    static CPwrTestAnalysis* FindAnalysis();
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // Another stroke of the dynamometer test: its power analysis is shown.
    void OnStrokeChosen(int index);

protected:
    CPwrAnalPage(int templateId, UINT captionId, int helpContext);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The step multiplier the slider sets, of the analysis shown.
    virtual int GetStepMultiplier() const { return 0; }
    virtual void SetStepMultiplier(int /*multiplier*/) {}
    // The graph for the analysis shown (none: the page has no graph).
    virtual std::unique_ptr<CBaseGraph> MakeGraph() { return nullptr; }
    // A committed change of one of the page's editable values.
    virtual void OnValueCommitted() {}
    // The shared item of the key, or the well-data catalogue's object of that name.
    static CDataObject* Item(const std::string& key);
    // A read-only (or editable, committing on Enter) value and its unit control (0: none).
    void BindValue(const std::string& key, int editId, int unitId, bool editable = false);
    void RefreshAll();
    void RefreshItem(const std::string& key);
    void ShowGraph();
    void FillStrokeList();
    // The analysis shown from now on, with a graph of its own.
    void Show(CPwrTestAnalysis* analysis);
    static int ValueCommitted(intptr_t page, int reason);

    CPwrTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::unique_ptr<CBaseGraph> m_pGraph;
    CSliderCtrl m_stepSlider;
};
