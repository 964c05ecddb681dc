#pragma once
// "Select Display Options for Dynamometer Cards": which reference lines the card graphs draw
// (each beside the value it would draw at), whether surface and pump card share one plot, and
// the analysis' two stretch switches. The line switches are the user's preferences, stored on
// OK; the tubing-stretch switch changes the analysis at once (Kr follows), also when the
// dialog is then cancelled.
#include "platform/ui/dialogs/CDialog.h"

#include <array>

class CDataObject;
class CDynTestAnalysis;
class CGroupObject;
class CProfileMgr;

class CDynaCardOptionsDlg : public CDialog {
public:
    enum : int {
        IDD = 416,
        IDC_ONE_GRAPH = 3956,
        IDC_ROD_STRETCH_ON_CARD = 3818,
        IDC_TUBING_STRETCH = 3995,
        IDC_MEASURED_TV = 3996,
        IDC_MEASURED_SV = 3997,
        IDC_WRF_PLUS_FO = 3998,
        IDC_WRF = 3999,
        IDC_FO_MAX = 4000,
        IDC_FO_FROM_QF = 4001,
        IDC_ZERO_LOAD = 4002,
        IDC_PUMP_FILLAGE = 4003,
        IDC_FO_FROM_VALVE = 4004,
        IDC_STRETCH_LABEL = 4017,
        IDC_GAS_FREE = 4018,
        IDC_ADJUST_GAS = 4020,
        IDC_ADJUST_TIME = 4022,
    };
    static constexpr int kValues = 14;
    static constexpr const char* kGroupName = "CDynaCardOptionsDlg";
    // The value box and unit box of each value, in the order of the values.
    static const std::array<int, kValues> kValueBoxes;
    static const std::array<int, kValues> kUnitBoxes;

    // The program's preferences unless others are given.
    explicit CDynaCardOptionsDlg(CWnd* parent = nullptr, CProfileMgr* profile = nullptr);
    ~CDynaCardOptionsDlg() override;

    static DialogTemplate MakeTemplate();

    // The analysis the dialog works on; without one it only shows its controls.
    void SetAnalysis(CDynTestAnalysis* analysis) { m_pAnalysis = analysis; }
    // The value shown in row i (pounds, inches, BBL/D or percent).
    double GetValue(int i) const { return m_values[static_cast<size_t>(i)]; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void TakeValues();
    void SetStretchLabel();
    void Refresh();

    CProfileMgr* m_pProfile;
    CDynTestAnalysis* m_pAnalysis = nullptr; // not owned
    CGroupObject* m_pGroup = nullptr;
    std::array<double, kValues> m_values{};
};
