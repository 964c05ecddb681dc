/*
 * Builds the power analysis sheet's dialog pages as data and registers them with the sheet's
 * messages and tab captions. Each builder starts from a page template, sets the item list, appends
 * rows through the small helpers and ends with the navigation buttons, 18 units above the bottom.
 * The control ids come from the page classes, so a control added here needs its id there. One
 * builder makes both torque pages, with a flag choosing the controls that differ. Register hands
 * everything to the program's shared resources and has to run before a page is made from them.
 */
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"

#include "app/sheets/CBase_Page.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/power/sheet/CBasePwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrAnalEconPage.h"
#include "modules/dynamometer/power/sheet/CPwrConstPowerPage.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/power/sheet/CRotoFlexPwrTorquePage.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace pwranal {

namespace {

using K = DialogItemKind;
// Boxes across the whole page start at 7 and are kWidth - 14 wide, so they end at 413 and leave
// the same margin of 7 on both sides.
constexpr int kWidth = 420;
// Many items share this id, so it cannot single one out. A label that page code has to change or
// hide needs an id of its own.
constexpr int kStatic = 0;  // ids of plain labels

DialogTemplate Page(int id, const char* caption)
{
    return dynacq::PageTemplate(id, caption);
}

// A unit control: the unit's name as a text that offers the category's units when clicked.
void Unit(DialogTemplate& t, int id, int x, int y)
{
    t.items.push_back({id, K::Static, "", SS_NOTIFY, x, y + 2, 44, 10});
}

// A label, a read-only (or editable) value and its unit control on one row.
void Row(DialogTemplate& t, const char* label, int value, int unit, int x, int y, int labelW, bool editable = false)
{
    // The value starts 2 units after the label and the unit 2 after the value: with x = 146 and
    // labelW = 40 the edit spans 188 to 236 and the unit starts at 238. A unit id of 0 leaves the
    // unit out.
    t.items.push_back({kStatic, K::Static, label, 0, x, y + 2, labelW, 10});
    t.items.push_back({value, K::Edit, "", editable ? 0u : DWORD{ES_READONLY}, x + labelW + 2, y, 48, 12});
    if (unit)
        Unit(t, unit, x + labelW + 52, y);
}

void StrokeList(DialogTemplate& t, int x, int y)
{
    // The label goes in directly before the box because the mnemonic of a static text moves the
    // focus to the control that follows it. The box's height of 80 includes the dropped-down list.
    t.items.push_back({CPwrAnalPage::IDC_STROKE_LABEL, K::Static, "&Stroke", 0, x, y + 2, 26, 10});
    t.items.push_back({CPwrAnalPage::IDC_STROKE, K::ComboBox, "", CBS_DROPDOWNLIST, x + 28, y, 36, 80});
}

DialogTemplate TwoStrokePage()
{
    using P = CPwrTwoStrokePage;
    // The assignment to items below replaces the whole list, so the rows and the navigation
    // buttons can only be appended after it.
    DialogTemplate t = Page(P::kTemplate, "Power/Current");
    t.items = {
        {CPwrAnalPage::IDC_CHART, K::GroupBox, "", 0, 7, 3, kWidth - 14, 150},
        {P::IDC_MOVE_GROUP, K::GroupBox, "Indicator Movement Control", 0, 7, 158, 130, 54},
        {P::IDC_LEFT, K::PushButton, "&< --- Left", 0, 13, 172, 56, 14},
        {P::IDC_RIGHT, K::PushButton, "Right --- &>", 0, 75, 172, 56, 14},
        // Where the step slider is made.
        {CPwrAnalPage::IDC_STEP_SLIDER, K::Static, "", 0, 13, 190, 118, 16},
    };
    Row(t, "Current", P::IDC_CURRENT, 0, 146, 160, 40);
    // A fixed text in the place where Row would put a unit control (146 + 40 + 52), since the
    // current's unit cannot be chosen.
    t.items.push_back({P::IDC_CURRENT_UNIT, K::Static, "Amps", 0, 146 + 92, 162, 30, 10});
    Row(t, "Power", P::IDC_POWER, P::IDC_POWER_UNIT, 146, 176, 40);
    Row(t, "@", P::IDC_TIME, P::IDC_TIME_UNIT, 290, 160, 28);
    Row(t, "Torque", P::IDC_TORQUE, P::IDC_TORQUE_UNIT, 290, 176, 28);
    CBase_Page::AddNavButtons(t, t.cy - 18);
    return t;
}

DialogTemplate EconPage()
{
    using P = CPwrAnalEconPage;
    DialogTemplate t = Page(P::kTemplate, "Power Results");
    t.items = {
        {kStatic, K::GroupBox, "Monthly Operation Costs (30 Days per Month):", 0, 7, 3, 200, 112},
        {CPwrAnalPage::IDC_CHART, K::GroupBox, "", 0, 7, 118, 200, 96},
    };
    // The first eight in the costs box, the others down the right: the motor's long caption
    // on two lines, the heading "Average Power" above the two averages, and the unit texts
    // of the rows that have no unit control.
    int y = 6;
    // The numbers tested here are positions in kRows, so a row inserted or moved there shifts the
    // headings and unit texts unless they are changed too. On the right, y goes from 6 to 28 after
    // the two-line row, to 119 after seven rows of 13, and to 130 after the heading. The last row
    // then starts at 169, clear of the stroke list at 200.
    for (int i = 0; i < 20; ++i) {
        const P::Row& r = P::kRows[i];
        if (i < 8) {
            // The run time is the one row that can be typed into; the others are read-only.
            Row(t, r.label, r.value, r.unit, 12, 14 + 12 * i, 92, r.value == P::IDC_RUN_TIME);
            continue;
        }
        const int x = 214, w = 96;
        if (i == 16) {
            t.items.push_back({kStatic, K::Static, "Average Power", 0, x, y, w, 10});
            y += 11;
        }
        if (i == 8) {
            t.items.push_back({kStatic, K::Static, r.label, 0, x, y, w, 20});
            t.items.push_back({r.value, K::Edit, "", ES_READONLY, x + w + 2, y + 4, 48, 12});
            Unit(t, r.unit, x + w + 52, y + 4);
            y += 22;
            continue;
        }
        Row(t, r.label, r.value, r.unit, x, y, w);
        // These texts take the place of a unit control, so a row listed here must keep the unit id
        // 0 in kRows or the two would overlap.
        if (const char* unit = i == 15 ? "KVA" : i >= 18 ? "%" : nullptr)
            t.items.push_back({kStatic, K::Static, unit, 0, x + w + 52, y + 2, 30, 10});
        y += 13;
    }
    StrokeList(t, 330, 200);
    CBase_Page::AddNavButtons(t, t.cy - 18);
    return t;
}

DialogTemplate ConstPowerPage()
{
    using P = CPwrConstPowerPage;
    DialogTemplate t = Page(P::kTemplate, "Const. Power");
    t.items = {
        {kStatic, K::GroupBox, "Constant Power  Calculation", 0, 7, 3, kWidth - 14, 110},
        {kStatic, K::Static, "84,500  x  Power  x  Efficiency  /  RPM  =  torque in  in-lbs", 0, 14, 16, 300, 10},
        {P::IDC_FROM_DATA, K::PushButton, "<< Calc. From Power Data", 0, 260, 34, 110, 14},
    };
    // The three inputs are editable and the torque, as the result, is read-only. This row's unit
    // control ends at 14 + 100 + 52 + 44 = 210, which leaves room for the button at 260.
    Row(t, "Power", P::IDC_POWER, P::IDC_POWER_UNIT, 14, 34, 100, true);
    Row(t, "Efficiency of Drive Sytem", P::IDC_EFFICIENCY, 0, 14, 52, 100, true);
    Row(t, "Rotating Speed  (RPM)", P::IDC_RPM, 0, 14, 70, 100, true);
    Row(t, "Torque", P::IDC_TORQUE, P::IDC_TORQUE_UNIT, 14, 90, 100);
    CBase_Page::AddNavButtons(t, t.cy - 18);
    return t;
}

// The controls both torque pages share.
DialogTemplate TorquePage(int id, bool rotaFlex)
{
    using P = CBasePwrTorquePage;
    DialogTemplate t = Page(id, "Power Torque");
    t.items = {
        {CPwrAnalPage::IDC_CHART, K::GroupBox, "", 0, 7, 3, 196, 150},
        {P::IDC_FORMULA, K::Static, "", 0, 7, 156, 196, 10},
        {P::IDC_LEFT, K::PushButton, "&< --- Left", 0, 7, 168, 52, 14},
        {P::IDC_RIGHT, K::PushButton, "Right --- &>", 0, 63, 168, 52, 14},
        {CPwrAnalPage::IDC_STEP_SLIDER, K::Static, "", 0, 119, 167, 84, 16},
        {P::IDC_INCREASE, K::PushButton, "&Increase", 0, 7, 186, 40, 14},
        {P::IDC_DECREASE, K::PushButton, "&Decrease", 0, 50, 186, 40, 14},
        {P::IDC_BALANCE, K::PushButton, "&Balance", 0, 93, 186, 36, 14},
        {P::IDC_CALC_SV, K::CheckBox, "Calculate Speed Variation", 0, 7, 204, 110, 10},
        {kStatic, K::Static, "Torque Analysis", 0, 208, 3, 80, 10},
    };
    const int x = 208, w = 100;
    Row(t, "Motor/Belts &Efficiency (EFF)", P::IDC_EFFICIENCY, 0, x, 14, w, true);
    Row(t, "Speed &Variation (SV)", P::IDC_SV, 0, x, 28, w, true);
    Row(t, "Strokes Per Minute (SPM)", P::IDC_SPM, 0, x, 42, w);
    // The page has a single torque unit control, on this row. The downstroke peak and the marker
    // pass 0 and show no unit beside them.
    Row(t, "Measured Upstroke Peak", P::IDC_MEA_UP, P::IDC_TORQUE_UNIT, x, 56, w);
    Row(t, "Measured Downstroke Peak", P::IDC_MEA_DOWN, 0, x, 70, w);
    Row(t, "Marker", P::IDC_MARKER, 0, x, 84, w);
    // Row gives its labels the shared id 0. These three captions have ids of their own, so they
    // are placed by hand at the offsets Row would use.
    t.items.push_back({P::IDC_ADJ_UP_LABEL, K::Static, "Balanced Upstroke Peak", 0, x, 100, w, 10});
    t.items.push_back({P::IDC_ADJ_UP, K::Edit, "", ES_READONLY, x + w + 2, 98, 48, 12});
    t.items.push_back({P::IDC_ADJ_DOWN_LABEL, K::Static, "Balanced Downstroke Peak", 0, x, 114, w, 10});
    t.items.push_back({P::IDC_ADJ_DOWN, K::Edit, "", ES_READONLY, x + w + 2, 112, 48, 12});
    t.items.push_back({P::IDC_CB_CHANGE_LABEL, K::Static, "Counter Balance Change For Balanced Torque", 0, x, 126, w, 20});
    t.items.push_back({P::IDC_CB_CHANGE, K::Edit, "", ES_READONLY, x + w + 2, 128, 48, 12});
    Row(t, "Gearbox Rating", P::IDC_GEARBOX, P::IDC_GEARBOX_UNIT, x, 146, w);
    if (rotaFlex) {
        using R = CRotoFlexPwrTorquePage;
        Row(t, "Chain Ratio (CR)", R::IDC_CHAIN_RATIO, 0, x, 160, w, true);
        Row(t, "Counter Weight Dist.", R::IDC_CW_DISTANCE, R::IDC_CW_DISTANCE_UNIT, x, 174, w, true);
        t.items.push_back({kStatic, K::Static, "Weight Of Counterweights to be ", 0, x, 190, 134, 10});
        t.items.push_back({R::IDC_CHANGE_WORD, K::Static, "", 0, x + 136, 190, 44, 10});
        t.items.push_back({R::IDC_WEIGHT, K::Edit, "", ES_READONLY, x + w + 2, 202, 48, 12});
        Unit(t, R::IDC_WEIGHT_UNIT, x + w + 52, 202);
        // Right of the counterbalance buttons.
        t.items.push_back({kStatic, K::Static, "Surface Unit:", 0, 133, 183, 70, 10});
        t.items.push_back({R::IDC_UNIT_TYPE, K::Static, "", 0, 133, 193, 70, 10});
    } else {
        using B = CPwrTorquePage;
        // The two long captions stand on lines of their own above their values.
        t.items.push_back({kStatic, K::Static, "&Weight Of Counterweights To Be Moved:", 0, x, 162, 200, 10});
        // Editable here, because the operator enters the weight and reads the distance; on the
        // RotaFlex page the weight is the read-only value.
        t.items.push_back({B::IDC_WEIGHT, K::Edit, "", 0, x + w + 2, 172, 48, 12});
        Unit(t, B::IDC_WEIGHT_UNIT, x + w + 52, 172);
        t.items.push_back({kStatic, K::Static, "For Adjusted Torque Move Counterweights:", 0, x, 188, 200, 10});
        t.items.push_back({B::IDC_MOVEMENT, K::Static, "", 0, x, 202, 24, 10});
        t.items.push_back({B::IDC_DISTANCE, K::Edit, "", ES_READONLY, x + 26, 200, 48, 12});
        Unit(t, B::IDC_DISTANCE_UNIT, x + 76, 200);
    }
    // Fits to the right of the speed variation check box, which ends at 7 + 110 = 117.
    StrokeList(t, 122, 204);
    CBase_Page::AddNavButtons(t, t.cy - 18);
    return t;
}

} // namespace

void Register()
{
    // The flag lets one caller do the work while others running at the same time wait for it to
    // finish. If the work throws, the flag stays unset and the next call tries again.
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(TwoStrokePage());
        DialogResources::Add(EconPage());
        DialogResources::Add(ConstPowerPage());
        DialogResources::Add(TorquePage(CPwrTorquePage::kTemplate, false));
        DialogResources::Add(TorquePage(CRotoFlexPwrTorquePage::kTemplate, true));
        StringTable::AddMissing({
            {kNoDataSet, "NOTE!\nData Set Unavailable\nReload File."},
            {kConstantPower, "NOTE!\nUnable to locate a stroke in data.\nWill perform Constant Power Analysis."},
            {kErrorsHeading, "ERRORS and WARNINGS"},
            {kNoTest, "No Test was Selected in Select section."},
            {kTabPowerCurrent, "Power/Current"},
            {kTabPowerTorque, "Power Torque"},
            {kTabPowerResults, "Power Results"},
            {kTabConstPower, "Const. Power"},
            {kTabErrors, "Errors/Warnings"},
            {kTabMessage, "Message"},
            {kTabIncomplete, "Incomplete"},
        });
    });
}

} // namespace pwranal
