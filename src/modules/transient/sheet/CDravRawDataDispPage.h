#pragma once
// The "Time Plots" tab: two shot values against time (the two boxes never offer each other's
// choice), the selected shot stepped left and right by the indicator step with its values
// read out, omitted from the analyses, and all shots or a range of them shown.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>

class CComboBox;
class CDRAVTestAnalysis;
class CDravDataTimeGraph;

class CDravRawDataDispPage : public CBase_Page {
public:
    static constexpr int kTemplate = 302;
    enum {
        IDC_LEFT_AXIS = 3083,
        IDC_RIGHT_AXIS = 3085,
        IDC_STEP = 3415,
        IDC_STEP_GROUP = 3455,
        IDC_MOVE_LEFT = 2051,
        IDC_MOVE_RIGHT = 2052,
        IDC_OMIT = 3100,
        IDC_SET_RANGE = 3461,
        IDC_SHOW_ALL = 3462,
        IDC_SHOT_LABEL = 3418,
        IDC_SHOT = 3454,
        IDC_TIME_UNIT = 2666,
        IDC_TIME = 2647,
        IDC_LEFT_VALUE = 3452,
        IDC_LEFT_NAME = 3416,
        IDC_LEFT_UNITS = 3457,
        IDC_LEFT_SYMBOL = 2108,
        IDC_RIGHT_SYMBOL = 3456,
        IDC_RIGHT_VALUE = 3453,
        IDC_RIGHT_NAME = 3417,
        IDC_RIGHT_UNITS = 3458,
        IDC_FRAME = 1103,
    };

    CDravRawDataDispPage();
    ~CDravRawDataDispPage() override;

    // Empties the box and offers "NONE" and every value type but the other box's choice.
    void FillChoices(CComboBox& box, int own, int other);
    void OnAxisChanged(bool leftBox);
    void OnMove(int direction);
    void OnStepEnd();
    void OnOmit();
    void OnSetRange();
    void OnShowAll();
    void Recalculate();
    void UpdateGraph();
    void FillValues();

    CDravDataTimeGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetStepSlider() { return m_Step; }
    CComboBox* GetBox(bool leftBox) const;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDRAVTestAnalysis* m_pAnalysis = nullptr;
    std::unique_ptr<CDravDataTimeGraph> m_pGraph;
    CSliderCtrl m_Step;
};
