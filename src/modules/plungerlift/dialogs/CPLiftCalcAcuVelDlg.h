#pragma once
// "Gas Properties" of the plunger-lift analysis: the acoustic velocity of the well's gas from an
// entered gravity with its impurities or from a gas composition, or the gravity from an entered
// velocity, at the entered pressure and the average gas temperature. Every committed input
// recalculates. "Retrieve" and "Update" copy the gas data from and to the session's well
// record. The controls are those of the acoustic velocity dialog; the caller sets m_pAnalysis
// before DoModal; Done ends with IDOK.
#include "modules/acoustic/dialogs/CCalcAcuVelDlg.h"
#include "platform/ui/dialogs/CDialog.h"

#include <memory>
#include <string>

class CAcuBinder;
class CBoundControl;
class CGroupObject;
class CPLiftTestAnalysis;

class CPLiftCalcAcuVelDlg : public CDialog {
public:
    using Ids = CCalcAcuVelDlg;
    enum {
        IDD = 428,
        IDC_BY_GRAVITY = Ids::IDC_BY_GRAVITY,
        IDC_BY_COMPOSITION = Ids::IDC_BY_COMPOSITION,
        IDC_BY_USER = Ids::IDC_BY_USER,
        IDC_PRESSURE = Ids::IDC_PRESSURE,
        IDC_GRAVITY = Ids::IDC_GRAVITY,
        IDC_USER_VELOCITY = Ids::IDC_USER_VELOCITY,
        IDC_USE_WELL_GRAVITY = Ids::IDC_USE_WELL_GRAVITY,
        IDC_WELL_GRAVITY = Ids::IDC_WELL_GRAVITY,
        IDC_RESULT_GRAVITY = Ids::IDC_RESULT_GRAVITY,
        IDC_RESULT_VELOCITY = Ids::IDC_RESULT_VELOCITY,
        IDC_TOTAL = Ids::IDC_TOTAL,
        IDC_WARNING = Ids::IDC_WARNING,
        IDC_CALCULATE = Ids::IDC_CALCULATE,
        IDC_DONE = IDCANCEL,
        IDC_RETRIEVE = 4132,
        IDC_UPDATE = 4133,
    };
    static constexpr const char* kLowClampNote =
        "Gas Gravity is equal to .55001 because the Acoustic Velocity entered is too high.";
    static constexpr const char* kHighClampNote =
        "Gas Gravity is equal to 4.00001 because the Acoustic Velocity entered is too low.";

    explicit CPLiftCalcAcuVelDlg(CWnd* parent = nullptr);
    ~CPLiftCalcAcuVelDlg() override;

    static DialogTemplate MakeTemplate();

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned

    void ShowMethodControls();
    void SwitchGravitySource();
    void Calculate();
    bool CheckComposition();
    void Retrieve();
    void Update();

    const std::string& GetMessage() const { return m_strMessage; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string Method() const;
    void RefreshAll();

    std::string m_strMessage;
    std::unique_ptr<CGroupObject> m_pGroup;
    std::unique_ptr<CAcuBinder> m_pBinder;
    CBoundControl* m_pCO2 = nullptr;
    CBoundControl* m_pH2S = nullptr;
    CBoundControl* m_pN2 = nullptr;
};
