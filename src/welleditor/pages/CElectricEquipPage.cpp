/*
 * Lays out the electrical equipment form from small tables and binds its controls to the data
 * objects of CWellDataDO_Mgr. MakeTemplate and OnInitDialog are joined only by control ids. For
 * the motors and the readings both walk the same id arrays of the class, so an index has to mean
 * the same motor or phase in the layout and in the binding. The page adds no input handling of its
 * own: after set-up, values pass through the bound controls.
 */
#include "welleditor/pages/CElectricEquipPage.h"

#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/pagekit/WellPageKit.h"

#include <array>

CElectricEquipPage::CElectricEquipPage() : CWFBasePropertyPage(kTemplate, kCaption)
{
    m_strPageName = "Electric Equipment";
}

DialogTemplate CElectricEquipPage::MakeTemplate()
{
    using namespace wellpage;
    DialogTemplate t = Frame(kTemplate, "Electrical Equipment Tab");
    // With these widths a panel row has its edit from 12 + 88 = 100 to 160 and its unit text from
    // 163 to 187, inside the box that ends at 211.
    constexpr int kL = 88, kE = 60, kX = 12;
    Item(t, 0, K::GroupBox, "Control Panel", 5, 3, 206, 124);
    Field(t, 0, "Control Panel", IDC_CONTROL_PANEL, 0, kX, 13, kL, 100);
    Item(t, IDC_VARIABLE_FREQ, K::CheckBox, "Variable Frequency", kX, 28, 100, 10);
    // The units here are fixed texts, not unit controls that can be bound. Field therefore gets
    // unit id 0, and the loop puts the text where Field would have put the control. Pump Up Time
    // has an empty text and still gets its item.
    const struct {
        const char* label;
        int id;
        const char* unit;
        int y;
    } panel[] = {{"Frequency", IDC_FREQUENCY, "Hz", 41},           {"Overload Set Point", IDC_OVERLOAD, "amps", 55},
                 {"Underload Set Point", IDC_UNDERLOAD, "amps", 69}, {"Pump Up Time", IDC_PUMP_UP_TIME, "", 83},
                 {"Overvoltage Set Point", IDC_OVERVOLTAGE, "volts", 97},
                 {"Undervoltage Set Point", IDC_UNDERVOLTAGE, "volts", 111}};
    for (const auto& row : panel) {
        Field(t, 0, row.label, row.id, 0, kX, row.y, kL, kE);
        Item(t, 0, K::Static, row.unit, kX + kL + kE + 3, row.y + 2, 24, 9);
    }

    Item(t, 0, K::GroupBox, "Motor Assembly Description", 215, 3, 210, 124);
    // Column m starts at 268 + 39 * m, so the four start at 268, 307, 346 and 385. The last ends
    // at 423, 2 units inside the box, which leaves no room for a fifth motor at this width.
    constexpr int kColX = 268, kColW = 38;
    const char* columns[] = {"Top Motor", "Motor 2", "Motor 3", "Motor 4"};
    for (int m = 0; m < 4; ++m)
        Item(t, 0, K::Static, columns[m], kColX + m * (kColW + 1), 12, kColW, 9);
    // Each entry points to an id array of the class. The pointer does not carry the length, so the
    // loops below rely on all five arrays having four elements.
    const struct {
        const char* label;
        const int* ids;
    } motorRows[] = {{"Manufacturer", kMotorManufacturer},
                     {"Series", kMotorSeries},
                     {"Type", kMotorType},
                     {"HP", kMotorHp},
                     {"Volts/Amps", kMotorVoltsAmps}};
    // Steps of 14 put the five rows at 22, 36, 50, 64 and 78. The last one ends at 90, just above
    // the motor length field at 94, so a sixth row would need the fields below moved.
    int y = 22;
    for (const auto& row : motorRows) {
        Item(t, 0, K::Static, row.label, 220, y + 2, 46, 9);
        for (int m = 0; m < 4; ++m)
            Item(t, row.ids[m], K::Edit, "", kColX + m * (kColW + 1), y, kColW, 12);
        y += 14;
    }
    Field(t, 0, "Total Length of Motor Assembly", IDC_MOTOR_LENGTH, IDC_MOTOR_LENGTH_UNIT, 220, 94, 110, 46);
    Field(t, 0, "Installation Date", IDC_MOTOR_INSTALL_DATE, 0, 220, 110, 110, 60);

    Item(t, 0, K::GroupBox, "Electrical Parameters", 5, 130, 245, 106);
    // A row is a kind of reading and a column a phase. The third row has no title, so it reads as
    // a continuation of VOLTS.
    const struct {
        const char* title;
        const int* ids;
        const char* labels[3];
    } readings[] = {{"AMPS", kAmps, {"A Input", "B Input", "C Input"}},
                    {"VOLTS", kVolts, {"BA Input", "CB Input", "AC Input"}},
                    {"", kGround, {"A-gnd", "B-gnd", "C-gnd"}}};
    y = 141;
    for (const auto& row : readings) {
        Item(t, 0, K::Static, row.title, 10, y + 2, 28, 9);
        // The fields start at 40, 108 and 176. Each takes 32 + 34 = 66 of the 68 units in a step,
        // and the last ends at 242, inside the box that ends at 250.
        for (int p = 0; p < 3; ++p)
            Field(t, 0, row.labels[p], row.ids[p], 0, 40 + p * 68, y, 32, 34);
        y += 15;
    }
    Field(t, 0, "Kilowatt", IDC_KILOWATT, 0, 10, 188, 46, 50);
    Field(t, 0, "Power Factor", IDC_POWER_FACTOR, 0, 120, 188, 54, 50);
    Field(t, 0, "Date and Time of Measurement", IDC_MEASUREMENT_TIME, 0, 10, 206, 110, 90);

    Item(t, 0, K::GroupBox, "Cable Data", 255, 130, 170, 64);
    Field(t, 0, "Round Cable Type", IDC_ROUND_CABLE_TYPE, 0, 260, 140, 66, 70);
    Field(t, 0, "Flat Cable Type", IDC_FLAT_CABLE_TYPE, 0, 260, 153, 66, 70);
    // Both length rows carry the same label: the first is for the round cable and the second for
    // the flat one, in the order of the type rows above.
    Field(t, 0, "Length", IDC_ROUND_CABLE_LENGTH, IDC_ROUND_CABLE_LENGTH_UNIT, 260, 166, 66, 50);
    Field(t, 0, "Length", IDC_FLAT_CABLE_LENGTH, IDC_FLAT_CABLE_LENGTH_UNIT, 260, 179, 66, 50);

    Item(t, 0, K::GroupBox, "Electrical Cost", 255, 197, 170, 39);
    Field(t, 0, "$/kW-hr", IDC_COST_PER_KWH, 0, 260, 207, 66, 50);
    Field(t, 0, "$/kW", IDC_COST_PER_KW, 0, 260, 221, 66, 50);
    return t;
}

BOOL CElectricEquipPage::OnInitDialog()
{
    CWFBasePropertyPage::OnInitDialog();
    CWellDataDO_Mgr* c = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    // Without the manager nothing is bound, and the dialog still reports a normal set-up.
    if (!c)
        return TRUE;
    using namespace wellpage;
    BindEdit(this, c->m_pdoControlPanel, IDC_CONTROL_PANEL);
    BindCheck(this, c->m_pdoVariableFreq, IDC_VARIABLE_FREQ);
    BindEdit(this, c->m_pdoFrequency, IDC_FREQUENCY);
    BindEdit(this, c->m_pdoOverLdSetPoint, IDC_OVERLOAD);
    BindEdit(this, c->m_pdoUnderLdSetPoint, IDC_UNDERLOAD);
    BindEdit(this, c->m_pdoPumpUpTime, IDC_PUMP_UP_TIME);
    BindEdit(this, c->m_pdoOverVltgSetPoint, IDC_OVERVOLTAGE);
    BindEdit(this, c->m_pdoUnderVltgSetPoint, IDC_UNDERVOLTAGE);
    // These arrays run from motor 1 to motor 4, in step with the id arrays that list the top motor
    // first. A changed order in one of them would show a motor's value in another motor's column.
    const std::array<CDataObject*, 4> manufacturers = {c->m_pdoMotorManf1, c->m_pdoMotorManf2, c->m_pdoMotorManf3,
                                                       c->m_pdoMotorManf4};
    const std::array<CDataObject*, 4> series = {c->m_pdoMotorSeries1, c->m_pdoMotorSeries2, c->m_pdoMotorSeries3,
                                                c->m_pdoMotorSeries4};
    const std::array<CDataObject*, 4> types = {c->m_pdoMotorType1, c->m_pdoMotorType2, c->m_pdoMotorType3,
                                               c->m_pdoMotorType4};
    const std::array<CDataObject*, 4> hp = {c->m_pdoMotorHP1, c->m_pdoMotorHP2, c->m_pdoMotorHP3, c->m_pdoMotorHP4};
    const std::array<CDataObject*, 4> voltsAmps = {c->m_pdoMotorV_A1, c->m_pdoMotorV_A2, c->m_pdoMotorV_A3,
                                                   c->m_pdoMotorV_A4};
    for (int m = 0; m < 4; ++m) {
        BindEdit(this, manufacturers[m], kMotorManufacturer[m]);
        BindEdit(this, series[m], kMotorSeries[m]);
        BindEdit(this, types[m], kMotorType[m]);
        BindEdit(this, hp[m], kMotorHp[m]);
        BindEdit(this, voltsAmps[m], kMotorVoltsAmps[m]);
    }
    // An edit and a unit control share one data object here, as they do for the two cable lengths
    // further down. These three are the fields whose template rows have a unit control.
    BindEdit(this, c->m_pdoMotorLength, IDC_MOTOR_LENGTH);
    BindUnit(this, c->m_pdoMotorLength, IDC_MOTOR_LENGTH_UNIT);
    BindEdit(this, c->m_pdoMotorInstallDate, IDC_MOTOR_INSTALL_DATE);
    // Three groups of three in one array: 0 to 2 are amps, 3 to 5 volts between phases, 6 to 8
    // volts to ground. For p = 1 the loop binds readings 1, 4 and 7 to the B Input, CB Input and
    // B-gnd edits.
    const std::array<CDataObject*, 9> readings = {c->m_pdoAInput,  c->m_pdoBInput,  c->m_pdoCInput,
                                                  c->m_pdoBAInput, c->m_pdoCBInput, c->m_pdoACInput,
                                                  c->m_pdoAGnd,    c->m_pdoBGnd,    c->m_pdoCGnd};
    for (int p = 0; p < 3; ++p) {
        BindEdit(this, readings[p], kAmps[p]);
        BindEdit(this, readings[3 + p], kVolts[p]);
        BindEdit(this, readings[6 + p], kGround[p]);
    }
    BindEdit(this, c->m_pdoMotorKiolwatt, IDC_KILOWATT);
    BindEdit(this, c->m_pdoMotorPowerFactor, IDC_POWER_FACTOR);
    BindEdit(this, c->m_pdoMeasurementTime, IDC_MEASUREMENT_TIME);
    BindEdit(this, c->m_pdoRoundCableType, IDC_ROUND_CABLE_TYPE);
    BindEdit(this, c->m_pdoFlatCableType, IDC_FLAT_CABLE_TYPE);
    BindEdit(this, c->m_pdoRoundCableLength, IDC_ROUND_CABLE_LENGTH);
    BindUnit(this, c->m_pdoRoundCableLength, IDC_ROUND_CABLE_LENGTH_UNIT);
    BindEdit(this, c->m_pdoFlatCableLength, IDC_FLAT_CABLE_LENGTH);
    BindUnit(this, c->m_pdoFlatCableLength, IDC_FLAT_CABLE_LENGTH_UNIT);
    BindEdit(this, c->m_pdoCostPerKWHour, IDC_COST_PER_KWH);
    BindEdit(this, c->m_pdoCostPerKW, IDC_COST_PER_KW);
    // One broadcast after the last binding makes the controls show their values. A control bound
    // below this line would miss it.
    RefreshPage(this);
    return TRUE;
}
