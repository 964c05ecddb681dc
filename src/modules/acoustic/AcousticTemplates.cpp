/*
 * Describes the acoustic acquisition page as a dialog template in code and enters it, with the
 * module's caption, in the program-wide resource tables. A page finds its template by id when it
 * is constructed, so Register has to run before that; repeated calls are harmless because the work
 * sits behind a once flag.
 */
#include "modules/acoustic/AcousticTemplates.h"

#include "modules/acoustic/CBaseShotAcqPage.h"

#include "platform/ui/DialogResources.h"
#include "platform/ui/StringTable.h"

#include <mutex>

namespace acoustictemplates {

namespace {

using K = DialogItemKind;
using P = CBaseShotAcqPage;

// The acoustic acquisition page: the graph frame across the top, the pre-shot measurements
// and the instructions below it, FIRE under the instructions.
DialogTemplate AcuAcqPage()
{
    // Measured values are shown in edit boxes for their look only: read-only, and right-aligned so
    // that the digits line up against the unit text.
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kAcuAcqPage;
    t.cx = 442;
    t.cy = 308;
    // Each row is x, y, width, height in dialog units. Value rows are 15 apart, with the edit 2
    // above its label: label at 184, edit at 182, next pair at 199 and 197. Items with id 0 cannot
    // be told apart by GetDlgItem, so whatever the page must change needs its own id.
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
        {CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", WS_DISABLED, 208, 291, 50, 14},
        {CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 314, 291, 20, 14},
        {CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, 389, 291, 50, 14},
    };
    return t;
}

} // namespace

void Register()
{
    // The flag is shared by all callers; a second thread arriving during the first call waits
    // until the tables are filled.
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(AcuAcqPage());
        // Goes by its name: a caption already in the table is kept.
        StringTable::AddMissing({{kAcousticCaption, "Acoustic"}});
    });
}

} // namespace acoustictemplates
