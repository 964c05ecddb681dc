#pragma once
// "Worksheet to Calculate Pump Intake Pressure using Fluid Load from Pump Card": on the
// current stroke's pump card the operator chooses how the up-stroke and the down-stroke pump
// loads are taken (or moves a line of their own in steps); the fluid load Fo = Fo Up - Fo Down
// and the intake pressure follow at once. The Fo of the fluid-level shot and of the valve
// check are shown beside for comparison. OK keeps the choices in the analysis (the card page
// hands them to every stroke); Cancel puts the stroke back exactly as it was.
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>

class CDynTestAnalysis;
class CGroupObject;
class CStrokeAnalysis;
class CWSheetPumpCardGraph;

class CPumpIntakePressureWorksheet : public CDialog {
public:
    enum : int {
        IDD = 377,
        IDC_GRAPH_FRAME = 1111,
        IDC_US_AVERAGE = 3501,
        IDC_US_MAXIMUM = 3502,
        IDC_US_FILL_LINE = 3503,
        IDC_US_USER = 3504,
        IDC_DS_ZERO = 3505,
        IDC_DS_MINIMUM = 3506,
        IDC_DS_AVERAGE = 3507,
        IDC_DS_USER = 3508,
        IDC_FLUID_LOAD = 3518,
        IDC_FLUID_LOAD_UNIT = 3521,
        IDC_PIP = 3519,
        IDC_PIP_UNIT = 3523,
        IDC_FO_DOWN = 3512,
        IDC_FO_DOWN_UNIT = 3514,
        IDC_FO_UP = 3511,
        IDC_FO_UP_UNIT = 3513,
        IDC_FRICTION = 3515,
        IDC_FRICTION_LABEL = 3516,
        IDC_FRICTION_UNIT = 3517,
        IDC_FO_FLUID_LEVEL = 3678,
        IDC_FO_FLUID_LEVEL_UNIT = 3681,
        IDC_FO_VALVE = 3679,
        IDC_FO_VALVE_UNIT = 3682,
        IDC_SHOW_FLUID_LEVEL = 3676,
        IDC_SHOW_VALVE = 3677,
        IDC_IN_REPORT = 3662,
        IDC_UP_LINE_UP = 3683,
        IDC_UP_LINE_DOWN = 3684,
        IDC_UP_SLIDER = 3685,
        IDC_DOWN_LINE_UP = 3686,
        IDC_DOWN_LINE_DOWN = 3687,
        IDC_DOWN_SLIDER = 3688,
    };
    static constexpr const char* kGroupName = "PIPWORKSHEET";
    static constexpr double kMaxFriction = 1000000.0;

    explicit CPumpIntakePressureWorksheet(CDynTestAnalysis* analysis, CWnd* parent = nullptr);
    ~CPumpIntakePressureWorksheet() override;

    static DialogTemplate MakeTemplate();
    // The user line's step (thousands of pounds) at a slider position.
    static double StepForPosition(int position);

    // The working methods and the values shown.
    const std::string& GetUpMethod() const { return m_strUp; }
    const std::string& GetDownMethod() const { return m_strDown; }
    double GetFriction() const { return m_dFriction; }
    double GetFoUp() const { return m_dFoUp; }
    double GetFoDown() const { return m_dFoDown; }
    double GetFluidLoad() const { return m_dFluidLoad; }
    double GetIntakePressure() const { return m_dPip; }
    CSliderCtrl& GetUpSlider() { return m_upSlider; }
    CSliderCtrl& GetDownSlider() { return m_downSlider; }
    CWSheetPumpCardGraph* GetGraph() const { return m_pGraph.get(); }

    // The friction callback: the typed friction becomes the analysis' and Fo is worked out.
    void OnFrictionCommitted();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Recalculate();
    void ControlStates();
    void MoveLine(bool up, int direction);
    void Show(int id, bool show);
    void Enable(int id, bool enable);

    CDynTestAnalysis* m_pAnalysis; // not owned
    CStrokeAnalysis* m_pStroke = nullptr;
    std::unique_ptr<CWSheetPumpCardGraph> m_pGraph;
    CGroupObject* m_pGroup = nullptr;
    CSliderCtrl m_upSlider, m_downSlider;
    std::string m_strUp, m_strDown, m_strPip;
    double m_dFluidLoad, m_dPip, m_dFoDown, m_dFoUp, m_dFriction, m_dFoFluidLevel, m_dFoValve;
    // What Cancel puts back.
    double m_dSavedStrokeFriction, m_dSavedFriction, m_dSavedUserUp, m_dSavedUserDown;
    std::string m_strSavedStrokeUp, m_strSavedStrokeDown;
};
