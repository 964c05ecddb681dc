#pragma once
// "WORKSHEET: Liquid Below Tubing": the fluid between the tubing intake and the formation,
// which the bottom-hole pressure needs where the intake sits above the formation. The options
// and percentages go to the analysis as they are committed; OK then sets the fractions the
// pressure calculation uses, Cancel leaves those as they were. The caller sets m_pAnalysis
// before DoModal.
#include "platform/ui/dialogs/CDialog.h"

#include <memory>

class CAcuBinder;
class CGroupObject;
class CQFTestAnalysis;

class CLiqBelowTubularDlg : public CDialog {
public:
    enum {
        IDD = 431,
        IDC_WATER_DEFAULT = 4085,
        IDC_WATER_ENTERED = 4084,
        IDC_OIL = 2913,
        IDC_WATER = 2916,
        IDC_LIQUID_DEFAULT = 4087,
        IDC_LIQUID_ENTERED = 4083,
        IDC_LIQUID = 2922,
        IDC_UNUSED = 2923,
    };

    explicit CLiqBelowTubularDlg(CWnd* parent = nullptr);
    ~CLiqBelowTubularDlg() override;

    static DialogTemplate MakeTemplate();

    CQFTestAnalysis* m_pAnalysis = nullptr;  // not owned

    void UpdateWaterCutControls();
    void UpdateLiquidControls();
    void UpdateOilFromWater();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CGroupObject* m_pGroup = nullptr;  // owned
    std::unique_ptr<CAcuBinder> m_pBinder;
};
