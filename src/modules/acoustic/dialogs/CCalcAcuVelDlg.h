#pragma once
// "Acoustic Velocity Determination": the acoustic velocity of the well's gas for the velocity
// depth method, computed from a gas gravity with its impurities, from a gas composition, or
// entered as a known value. Every committed input recalculates: the analysis works out the
// velocity and the depth from it. "Retrieve" and "Update" copy the gas data from and to the
// well record. The caller sets m_pAnalysis before DoModal; the result is IDOK.
#include "platform/ui/dialogs/CDialog.h"

#include <memory>
#include <string>

class CAcuBinder;
class CBoundControl;
class CDataObject;
class CGasComposition;
class CGroupObject;
class CQFTestAnalysis;

class CCalcAcuVelDlg : public CDialog {
public:
    enum {
        IDD = 247,
        IDC_BY_GRAVITY = 2777,
        IDC_BY_COMPOSITION = 2780,
        IDC_BY_USER = 2781,
        IDC_SURFACE_TEMP = 2599,
        IDC_SURFACE_TEMP_UNIT = 2601,
        IDC_BH_TEMP = 2607,
        IDC_BH_TEMP_UNIT = 2608,
        IDC_PRESSURE = 2542,
        IDC_PRESSURE_UNIT = 2543,
        IDC_GRAVITY = 2610,
        IDC_GRAVITY_AIR = 2612,
        IDC_GRAVITY_LABEL = 2613,
        IDC_CO2 = 2976,
        IDC_H2S = 2978,
        IDC_N2 = 2977,
        IDC_CO2_LABEL = 2785,
        IDC_H2S_LABEL = 2799,
        IDC_N2_LABEL = 2797,
        IDC_TOTAL = 2589,
        IDC_TOTAL_LABEL = 2592,
        IDC_NOTE = 3438,
        IDC_USER_VELOCITY = 2836,
        IDC_USER_VELOCITY_UNIT = 2838,
        IDC_USER_VELOCITY_LABEL = 2835,
        IDC_USE_WELL_GRAVITY = 2704,
        IDC_WELL_GRAVITY = 2621,
        IDC_WELL_GRAVITY_LABEL = 2623,
        IDC_WELL_GRAVITY_AIR = 2626,
        IDC_LIQUID_DEPTH = 2821,
        IDC_LIQUID_DEPTH_UNIT = 2823,
        IDC_TIME = 2808,
        IDC_TIME_UNIT = 2811,
        IDC_RESULT_GRAVITY = 2825,
        IDC_RESULT_GRAVITY_AIR = 2826,
        IDC_RESULT_GRAVITY_LABEL = 2824,
        IDC_RESULT_VELOCITY = 2815,
        IDC_RESULT_VELOCITY_UNIT = 2817,
        IDC_RESULT_VELOCITY_LABEL = 2813,
        IDC_WARNING = 2590,
        IDC_CALCULATE = 2782,
        IDC_DONE = IDCANCEL,
        IDC_RETRIEVE = 4130,
        IDC_UPDATE = 4131,
    };
    static constexpr const char* kOverfullMessage =
        "Note: The sum of the gas components is greater than 100.  Please correct before continuing.";
    static constexpr const char* kNoCompositionMessage =
        "Note: No gas composition entered. Please correct before continuing.";
    static constexpr const char* kLowGravityMessage =
        "The %.4f Gas Gravity you entered to calculate acoustic\r\n velocity is too low.  If the gas contains "
        "\r\n%.1f%% CO2, %.1f%%N2, and %.1f%%H2S,\r\nthen the Gas Gravityyou entered should be\r\ngreater than "
        "%.4f.  \r\nPlease correct entered data.";

    explicit CCalcAcuVelDlg(CWnd* parent = nullptr);
    ~CCalcAcuVelDlg() override;

    static DialogTemplate MakeTemplate();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned

    void ShowMethodControls();
    void UpdateUserGasGravity();
    void CalculateVelocity();
    bool ValidateComposition();
    // The missing components become 0 and C6+ the rest to 100; false with the note to show
    // when nothing was entered or the others pass 100.2 %.
    static bool CheckComposition(CGasComposition& gas, std::string& message);
    void Retrieve();
    void Update();

    // The smallest gas gravity the analysis' impurities allow.
    static double MinimumGasGravity(double co2, double h2s, double n2);
    const std::string& GetMessage() const { return m_strMessage; }
    bool IsWarningShown() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Show(std::initializer_list<int> ids, bool show);
    void Enable(std::initializer_list<int> ids, bool enable);
    void RefreshAll();
    std::string Method() const;

    std::string m_strMessage;
    CGroupObject* m_pGroup = nullptr;  // owned
    std::unique_ptr<CAcuBinder> m_pBinder;
    CBoundControl* m_pCO2 = nullptr;
    CBoundControl* m_pH2S = nullptr;
    CBoundControl* m_pN2 = nullptr;
};
