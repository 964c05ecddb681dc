/*
 * Describes dialog pages and their texts as data and hands them to DialogResources and
 * StringTable. Register is the one entry point. It combines the two layouts built here with those
 * that the other page classes make themselves, then supplies the captions and messages that go
 * with them. The layouts use the control ids of the page classes, so a control and the code that
 * handles it are tied together by id alone.
 */
#include "modules/acoustic/sheet/AcousticTemplates.h"

#include "modules/acoustic/sheet/CACUVelocityPage.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CBHPPage.h"
#include "modules/acoustic/acquisition/CBaseShotAcqPage.h"
#include "modules/acoustic/sheet/CCasingPressurePage.h"
#include "modules/acoustic/sheet/CCollarsPage.h"
#include "modules/acoustic/sheet/CDeLiqPage.h"
#include "modules/acoustic/dialogs/CReservoirPressureStaticDlg.h"
#include "modules/acoustic/sheet/CSelectFluidLevelPage.h"

#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace acoustictemplates {

namespace {

using K = DialogItemKind;
using P = CBaseShotAcqPage;

// Adds the row of page buttons at fixed positions. They fit because both pages that use it are 442
// by 308: the buttons end at y = 291 + 14 = 305 and the last one at x = 389 + 50 = 439. The order
// of the three matters to AcuAcqPage, which finds the first of them by counting back from the end.
void AddNavButtons(DialogTemplate& t)
{
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 208, 291, 50, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 314, 291, 20, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, 389, 291, 50, 14});
}

// The acoustic acquisition page: the graph frame across the top, the pre-shot measurements
// and the instructions below it, FIRE under the instructions.
DialogTemplate AcuAcqPage()
{
    // The measured values are right-aligned and cannot be typed over; the page only displays them.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kAcuAcqPage;
    t.cx = 442;
    t.cy = 308;
    // Each row reads id, kind, text, style, x, y, width and height. Labels with id 0 share that
    // id, so code cannot pick one out; a label whose text must change needs an id of its own, as
    // the unit labels have. The left column ends at x = 204 and the right one starts at 208, which
    // keeps the bottom text lines clear of the page buttons. The combo box is 60 high although the
    // page ends sooner, because in Win32 that height includes the opened list.
    t.items = {
        {P::IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 1, 1, 440, 156},
        {0, K::GroupBox, "Pre-Shot Measurements", 0, 4, 160, 200, 110},
        {0, K::Static, "Background Noise Within 1 Second Interval: ", 0, 10, 171, 190, 8},
        {0, K::Static, "Peak-Peak", 0, 14, 184, 56, 8},
        {P::IDC_PEAK_TO_PEAK, K::Edit, "", kValue, 72, 182, 50, 12},
        {0, K::Static, "mV", 0, 126, 184, 40, 8},
        {P::IDC_PRESSURE_LABEL, K::Static, "Pressure", 0, 14, 199, 56, 8},
        {P::IDC_PRESSURE, K::Edit, "", kValue, 72, 197, 50, 12},
        {P::IDC_PRESSURE_UNIT, K::Static, "psi", 0, 126, 199, 40, 8},
        {P::IDC_TEMPERATURE_LABEL, K::Static, "Temperature", 0, 14, 214, 56, 8},
        {P::IDC_TEMPERATURE, K::Edit, "", kValue, 72, 212, 50, 12},
        {P::IDC_TEMPERATURE_UNIT, K::Static, "deg F", 0, 126, 214, 40, 8},
        {0, K::Static, "Elapsed Time", 0, 14, 229, 56, 8},
        {P::IDC_ELAPSED, K::Edit, "", kValue, 72, 227, 50, 12},
        {P::IDC_ELAPSED_UNIT, K::Static, "sec", 0, 126, 229, 40, 8},
        {0, K::Static, "Battery Voltage", 0, 14, 244, 56, 8},
        {P::IDC_BATTERY, K::Edit, "", kValue, 72, 242, 50, 12},
        {0, K::Static, "volt", 0, 126, 244, 40, 8},
        {P::IDC_SENSOR_LINE, K::Static, "", 0, 10, 258, 190, 8},
        {P::IDC_BATTERY_LINE, K::Static, "", 0, 6, 273, 198, 8},
        {P::IDC_WELL_STATE_LABEL, K::Static, "Well State", 0, 6, 286, 40, 8},
        {P::IDC_WELL_STATE, K::ComboBox, "", CBS_DROPDOWNLIST, 48, 284, 72, 60},
        {P::IDC_GUN_LINE, K::Static, "", 0, 6, 299, 198, 8},
        {0, K::GroupBox, "INSTRUCTIONS", 0, 208, 160, 232, 100},
        {P::IDC_INSTRUCTIONS, K::Edit, "", ES_MULTILINE | ES_READONLY, 212, 170, 224, 86},
        {P::IDC_FIRE, K::PushButton, P::kFireText, 0, 208, 263, 231, 24},
    };
    AddNavButtons(t);
    // The third item from the end is the "< Pg Up" button, as AddNavButtons has just appended
    // three. With 26 items of its own the page now has 29, and index 26 is that button. Adding an
    // item between these two lines would disable the wrong control.
    t.items[t.items.size() - 3].style = WS_DISABLED;  // nothing before the only page
    return t;
}

// Lays out the graph and its heading on the left, up to x = 300, and the values from x = 306 on,
// with the two check boxes across the bottom above the page buttons.
DialogTemplate CasingPressurePage()
{
    using C = CCasingPressurePage;
    // Unlike the acquisition page, this style leaves out read-only: casing pressure, pressure
    // change and time change can be edited. The sensor number and working pressure add ES_READONLY
    // in their own rows.
    constexpr DWORD kValue = ES_RIGHT;
    DialogTemplate t;
    t.id = C::kTemplate;
    t.cx = 442;
    t.cy = 308;
    // An ampersand in a Win32 button text makes the next character its keyboard shortcut, so E
    // ends the build-up and L toggles the last-point box. A new control on this page should not
    // reuse these letters.
    t.items = {
        {C::IDC_TITLE, K::Static, "Casing Pressure Buildup", SS_CENTER, 4, 2, 296, 10},
        {CAcuAnalPage::IDC_GRAPH_FRAME, K::Static, "", SS_CENTER, 4, 14, 296, 200},
        {0, K::Static, "Sensor SN", 0, 306, 16, 70, 8},
        {C::IDC_SENSOR, K::Edit, "", ES_READONLY, 376, 14, 62, 12},
        {0, K::Static, "Working pressure", 0, 306, 32, 70, 8},
        {C::IDC_WORKING_PRESSURE, K::Edit, "", ES_READONLY | kValue, 376, 30, 34, 12},
        {C::IDC_WORKING_UNIT, K::Static, "psig", 0, 412, 32, 29, 8},
        {C::IDC_PRESSURE_LABEL, K::Static, "Casing Pressure", 0, 306, 56, 70, 8},
        {C::IDC_TUBULAR_PRESSURE, K::Edit, "", kValue, 376, 54, 34, 12},
        {C::IDC_TUBULAR_UNIT, K::Static, "psig", 0, 412, 56, 29, 8},
        {2769, K::Static, "Change In Pressure", 0, 306, 72, 70, 8},
        {C::IDC_DELTA_PRESSURE, K::Edit, "", kValue, 376, 70, 34, 12},
        {C::IDC_DELTA_PRESSURE_UNIT, K::Static, "psi", 0, 412, 72, 29, 8},
        {2770, K::Static, "Change In Time", 0, 306, 88, 70, 8},
        {C::IDC_DELTA_TIME, K::Edit, "", kValue, 376, 86, 34, 12},
        {C::IDC_DELTA_TIME_UNIT, K::Static, "min", 0, 412, 88, 29, 8},
        {C::IDC_END_POINT_GROUP, K::GroupBox, "Adjust Straight-Line End Point", 0, 308, 108, 130, 34},
        {C::IDC_LEFT, K::PushButton, "&< --- Left", 0, 314, 122, 56, 14},
        {C::IDC_RIGHT, K::PushButton, "Right --- &>", 0, 376, 122, 56, 14},
        {C::IDC_END_BUILD_UP, K::PushButton, "&End Build Up !", 0, 308, 150, 130, 20},
        {C::IDC_LAST_POINT, K::CheckBox, "Always Fit Line Through &Last Point", 0, 6, 220, 300, 10},
        {C::IDC_MEASURED, K::CheckBox,
         "Casing Pressure Parameters Determined From Data Displayed Above (Measured with Tarnivo)", 0, 6, 234, 430, 10},
    };
    AddNavButtons(t);
    return t;
}

} // namespace

// May be called any number of times and from several threads. The first call does the work, and
// callers arriving meanwhile wait until it is finished. If a step throws, the flag stays unset and
// the next call starts again from the first step.
void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        // A new page needs an entry in this list for its layout and one in the string list below
        // for its caption.
        DialogResources::Add(AcuAcqPage());
        DialogResources::Add(CSelectFluidLevelPage::MakeTemplate());
        DialogResources::Add(CACUVelocityPage::MakeTemplate());
        DialogResources::Add(CasingPressurePage());
        DialogResources::Add(CBHPPage::MakeTemplate());
        DialogResources::Add(CCollarsPage::MakeTemplate());
        DialogResources::Add(CDeLiqPage::MakeTemplate());
        // Captions are keyed by the constants of the page classes, so the number is defined in one
        // place. The long instruction text is written as adjacent literals that the compiler joins
        // without a gap, so a piece that ends between two words must carry the space itself. Its
        // tabs and line breaks are part of the displayed layout.
        StringTable::AddMissing({
            {kAcousticCaption, "Acoustic"},
            {CSelectFluidLevelPage::kCaption, "Select Liquid Level"},
            {CACUVelocityPage::kCaption, "Depth Determination"},
            {CCasingPressurePage::kCaption, "Casing Pressure"},
            {CBHPPage::kCaption, "BHP"},
            {CCollarsPage::kCaption, "Collars"},
            {CDeLiqPage::kCaption, "De-Liquification"},
            {CAcuModuleAnalSheet::IDS_ERRORS_CAPTION, "Errors/Warnings"},
            {CAcuModuleAnalSheet::IDS_INCOMPLETE_CAPTION, "Incomplete"},
            {CAcuModuleAnalSheet::IDS_ERRORS_HEADING, "ERRORS and WARNINGS"},
            {CAcuModuleAnalSheet::IDS_DATA_SET_UNAVAILABLE, "NOTE!\nData Set Unavailable\nReload File."},
            {CReservoirPressureStaticDlg::IDS_INSTRUCTIONS,
             "\t\t\t\tSTATIC BOTTOMHOLE CALCULATION\n\nThis option is used when computing the bottomhole pressure in a "
             "pumping well which is shut-in.  The static measurement is then used as an estimate for the reservoir "
             "pressureand is required for the Inflow Performance Analysis.\n\nNOTE:\tThe well should have been "
             "shut-in for several days to weeks!\n\tAll depths should be entered as measured depths."},
        });
    });
}

} // namespace acoustictemplates
