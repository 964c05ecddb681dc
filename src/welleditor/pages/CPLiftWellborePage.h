#pragma once
// "Wellbore" of a plunger-lift, flowing or gas-lift well: the tubulars with their depths and
// roughness and, for a plunger-lift well only, the plunger. A committed tubing or casing OD
// resets that pipe's ID to the nominal one and keeps its weight; the table buttons open the
// pipe selection.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class CPLiftWellborePage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 3705;
    static constexpr UINT kCaption = 21454;
    static constexpr int kHelpContext = 43;
    enum : int {
        IDC_TUBING_OD = 1333, IDC_TUBING_OD_UNIT = 3967, IDC_CASING_OD = 1338, IDC_CASING_OD_UNIT = 1497,
        IDC_JOINT_LENGTH = 1367, IDC_JOINT_LENGTH_UNIT = 1502, IDC_CALC_JOINT = 3913,
        IDC_ANCHOR = 1388, IDC_ANCHOR_UNIT = 1550, IDC_KB = 1373, IDC_KB_UNIT = 1509,
        IDC_INTAKE = 2864, IDC_INTAKE_UNIT = 2908, IDC_PACKER = 3984, IDC_PACKER_UNIT = 3985,
        IDC_ROUGHNESS = 3337,
        IDC_SN_LABEL = 1508, IDC_SN_DEPTH = 1377, IDC_SN_DEPTH_UNIT = 1512,
        IDC_PLUNGER_GROUP = 3982, IDC_MFR = 3977, IDC_TYPE = 1409, IDC_PLUNGER_OD = 1342, IDC_PLUNGER_OD_UNIT = 1501,
        IDC_WEIGHT = 1450, IDC_WEIGHT_UNIT = 1453, IDC_INSTALL_DATE = 3538, IDC_INSTALL_DATE_BUTTON = 3748,
        IDC_SV = 3955, IDC_SV_DESCRIPTION = 3987,
        IDC_TUBING_TABLE = 3368, IDC_CASING_TABLE = 3326, IDC_DEVIATED = 2983,
    };

    CPLiftWellborePage();

    // The plunger's controls are there for plunger-lift wells only.
    bool HasPlunger() const;
    void UpdateStandingValve();
    void UpdateTubingButton();
    void UpdateCasingButton();

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPlungerControls();
    void BindControls();
    static int OnTubingODChanged(intptr_t page, int reason);
    static int OnCasingODChanged(intptr_t page, int reason);
    static int OnStandingValve(intptr_t page, int reason);
};
