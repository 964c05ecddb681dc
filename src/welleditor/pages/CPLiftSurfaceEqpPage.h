#pragma once
// "Surface Equip." of a plunger-lift, flowing or gas-lift well: compressor, flow line and, for
// plunger-lift wells only, the plunger controller with its cycle times, the cycle's surface
// pressures and the plunger's unloading velocity. The flow line's ID follows a committed OD
// change or is picked in the pipe selection; the record holds one casing pressure for the
// cycle, so the casing "Max" shows the "Min" and is not edited.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class CPLiftSurfaceEqpPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 3699;
    static constexpr UINT kCaption = 21453;
    static constexpr int kHelpContext = 44;
    enum : int {
        IDC_POWER_RATING = 4022, IDC_POWER_RATING_UNIT = 4023, IDC_CAPACITY = 3989, IDC_CAPACITY_UNIT = 4024,
        IDC_DISCHARGE = 3760, IDC_DISCHARGE_UNIT = 3992, IDC_SUCTION = 3758, IDC_SUCTION_UNIT = 4025,
        IDC_COMPRESSOR_MFG = 1360, IDC_SALES_LINE = 4020, IDC_SALES_LINE_UNIT = 3994,
        IDC_FLOW_OD = 3965, IDC_FLOW_OD_UNIT = 3967, IDC_FLOW_LENGTH = 3736, IDC_FLOW_LENGTH_UNIT = 1455,
        IDC_FLOW_MATERIAL = 3754, IDC_FLOW_ELEVATION = 3741, IDC_FLOW_ELEVATION_UNIT = 3973,
        IDC_FLOW_INLET = 3753, IDC_FLOW_INLET_UNIT = 3975, IDC_FLOW_TABLE = 3970,
        IDC_CONTROLLER_GROUP = 3963, IDC_CTRL_MFG = 3977, IDC_CTRL_TYPE = 1409,
        IDC_CYCLE_GROUP = 3978, IDC_UNLOADING = 1326, IDC_UNLOADING_UNIT = 1368, IDC_AFTERFLOW = 1328,
        IDC_AFTERFLOW_UNIT = 1370, IDC_SHUT_IN = 1330, IDC_SHUT_IN_UNIT = 1372,
        IDC_PRESSURES_GROUP = 1461, IDC_TUBING_MIN = 3980, IDC_TUBING_MAX = 1395, IDC_TUBING_UNIT = 1543,
        IDC_CASING_MIN = 3981, IDC_CASING_MAX = 1404, IDC_CASING_UNIT = 1555,
        IDC_VELOCITY_GROUP = 3979, IDC_VELOCITY = 1332, IDC_VELOCITY_UNIT = 1374,
    };

    CPLiftSurfaceEqpPage();

    BOOL OnSetActive() override;
    bool HasController() const;
    void UpdateFlowLineButton();

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void BindControls();
    void OnFlowLineTable();
    static int OnFlowLineODChanged(intptr_t page, int reason);
};
