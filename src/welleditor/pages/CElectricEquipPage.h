#pragma once
// "Electric Equipment": the surface and downhole electrical equipment of a submersible-pump
// well: control panel and set points, up to four stacked motors, one measurement's readings,
// the power cable and the cost of electricity. Every field is a catalogue value in a bound
// control.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class CElectricEquipPage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 379;
    static constexpr UINT kCaption = 21536;
    enum : int {
        IDC_CONTROL_PANEL = 3593, IDC_VARIABLE_FREQ = 3594, IDC_FREQUENCY = 3595,
        IDC_OVERLOAD = 3634, IDC_UNDERLOAD = 3597, IDC_PUMP_UP_TIME = 3639,
        IDC_OVERVOLTAGE = 3596, IDC_UNDERVOLTAGE = 3598,
        IDC_MOTOR_LENGTH = 3615, IDC_MOTOR_LENGTH_UNIT = 3642, IDC_MOTOR_INSTALL_DATE = 3616,
        IDC_KILOWATT = 3626, IDC_POWER_FACTOR = 3627, IDC_MEASUREMENT_TIME = 3628,
        IDC_ROUND_CABLE_TYPE = 3629, IDC_FLAT_CABLE_TYPE = 3630,
        IDC_ROUND_CABLE_LENGTH = 3631, IDC_ROUND_CABLE_LENGTH_UNIT = 3646,
        IDC_FLAT_CABLE_LENGTH = 3632, IDC_FLAT_CABLE_LENGTH_UNIT = 3645,
        IDC_COST_PER_KWH = 3651, IDC_COST_PER_KW = 3652,
    };
    // The four motors' columns, top motor first.
    static constexpr int kMotorManufacturer[4] = {3641, 3548, 3550, 3552};
    static constexpr int kMotorSeries[4] = {3599, 3603, 3607, 3611};
    static constexpr int kMotorType[4] = {3600, 3604, 3608, 3612};
    static constexpr int kMotorHp[4] = {3601, 3605, 3609, 3613};
    static constexpr int kMotorVoltsAmps[4] = {3602, 3606, 3610, 3614};
    // Amps, volts between phases and volts to ground, phases A, B and C.
    static constexpr int kAmps[3] = {3617, 3618, 3619};
    static constexpr int kVolts[3] = {3620, 3621, 3622};
    static constexpr int kGround[3] = {3623, 3624, 3625};

    CElectricEquipPage();

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
};
