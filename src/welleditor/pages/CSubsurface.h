#pragma once
// "Subsurface": the downhole installation of a submersible-pump well: tubulars and their
// depths, the pump assembly's depth and gauge, the gas separator, up to five stacked pumps and
// the shroud. A committed tubing, casing or liner OD resets that pipe's ID to the nominal one;
// the table buttons open the pipe selection for an ID of another kind.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welleditor/pagekit/PipeFields.h"

class CSubsurface : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 378;
    static constexpr UINT kCaption = 21535;
    using Pipe = pipefields::Pipe;
    enum : int {
        IDC_TUBING_OD = 1333, IDC_TUBING_OD_UNIT = 1492, IDC_TUBING_OD_LABEL = 1442,
        IDC_JOINT_LENGTH = 1367, IDC_JOINT_LENGTH_UNIT = 1502,
        IDC_SLIDING_SLEEVE = 3526, IDC_SLIDING_SLEEVE_UNIT = 3527,
        IDC_CASING_OD = 1338, IDC_CASING_OD_UNIT = 1497, IDC_CASING_OD_LABEL = 1495,
        IDC_LINER_OD = 3529, IDC_LINER_OD_UNIT = 3530,
        IDC_TOP_OF_LINER = 3531, IDC_TOP_OF_LINER_UNIT = 3533,
        IDC_PBTD = 3535, IDC_PBTD_UNIT = 3536,
        IDC_KB = 1373, IDC_KB_UNIT = 1509,
        IDC_INSTALL_DATE = 3538,
        IDC_PUMP_DEPTH = 1382, IDC_PUMP_DEPTH_UNIT = 1526, IDC_PUMP_DEPTH_LABEL = 1523,
        IDC_PIP_GAGE = 3539, IDC_PIP_GAGE_UNIT = 3541,
        IDC_SEPARATOR_USED = 3554, IDC_SEPARATOR_TYPE = 3542,
        IDC_SEPARATOR_LENGTH = 3544, IDC_SEPARATOR_LENGTH_UNIT = 3644,
        IDC_SEPARATOR_DEPTH = 3546, IDC_SEPARATOR_DEPTH_UNIT = 3547,
        IDC_DISCHARGE_TEMP = 3553,
        IDC_PUMP_TOTAL_LENGTH = 3578, IDC_PUMP_TOTAL_LENGTH_UNIT = 3592,
        IDC_SHROUD_USED = 3579,
        IDC_TUBING_TABLE = 3368, IDC_CASING_TABLE = 3326, IDC_LINER_TABLE = 3330,
        IDC_DEVIATED = 2983,
    };
    // The five pumps' columns, top pump first.
    static constexpr int kPumpManufacturer[5] = {3590, 3574, 3575, 3576, 3577};
    static constexpr int kPumpDescription[5] = {3549, 3565, 3566, 3567, 3568};
    static constexpr int kPumpSerial[5] = {3580, 3581, 3582, 3583, 3584};
    static constexpr int kPumpStages[5] = {3569, 3570, 3571, 3572, 3573};
    static constexpr int kPumpHousing[5] = {3585, 3586, 3587, 3588, 3589};

    CSubsurface();

    BOOL OnSetActive() override;
    void OnTubingTable() { OnPipeTable(Pipe::Tubing); }
    void OnCasingTable() { OnPipeTable(Pipe::Casing); }
    void OnLinerTable() { OnPipeTable(Pipe::Liner); }
    // The pipe's button: "... Table..." without an OD, "... ID..." with one; hidden without
    // the AdvAnalysis preference.
    void RefreshPipeButton(Pipe pipe);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnPipeTable(Pipe pipe);
    // After a committed OD: the nominal ID, no weight, the default ID mode.
    void ApplyDiameterRule(Pipe pipe);
    void ApplyEnableRule();
    static int OnTubingOd(intptr_t page, int reason);
    static int OnCasingOd(intptr_t page, int reason);
    static int OnLinerOd(intptr_t page, int reason);
    static int OnSeparatorUsed(intptr_t page, int reason);
};
