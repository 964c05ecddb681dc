/*
 * Builds the five page templates in code and hands them, with the captions and one failure text,
 * to the program's resource tables. The acoustic and dynamometer pages start from a common
 * transducer frame and insert their own controls ahead of its page buttons; the other three lay
 * out everything themselves and add the page buttons last. The order of the items matters
 * throughout, because it is also the tab order. Control ids come mostly from the page classes, so
 * a template and its page must change together. The builders share only the page size and are run
 * by Register alone.
 */
#include "setup/sheet/SetupTemplates.h"

#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CBaseSensorPage.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CEquipCheckPage.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CPlungerSensorPage.h"

#include "app/sheets/CBase_Page.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>
#include <string>
#include <tuple>

namespace setuptemplates {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 236;
// The page buttons start at 236 - 18 = 218, so a page's own controls have to end above that.
constexpr int kNavY = kHeight - 18;

// A transducer page of one kind: the choice of entry with Create New and Delete, and the zero
// button with its note.
DialogTemplate KindSensorPage(int id, const char* selectTitle)
{
    using P = CBaseSensorPage;
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    // The zero button and its note have empty texts here, so they stay blank until they are given
    // one at run time. The group with id 1778 is 90 high for this bare layout; a page that puts
    // more rows into it has to enlarge it afterwards.
    t.items = {
        {1758, K::GroupBox, selectTitle, 0, 7, 5, 200, 58},
        {P::IDC_SENSOR, K::ComboBox, "", CBS_DROPDOWNLIST, 15, 20, 110, 80},
        {P::IDC_CREATE, K::PushButton, "&Create New...", 0, 132, 19, 68, 14},
        {P::IDC_DELETE, K::PushButton, "&Delete...", 0, 132, 38, 68, 14},
        {1778, K::GroupBox, "Transducer Zero Offset", 0, 213, 5, 200, 90},
        {P::IDC_ZERO, K::PushButton, "", 0, 221, 20, 184, 16},
        {P::IDC_ZERO_NOTE, K::Static, "", 0, 221, 44, 184, 40},
    };
    // The page buttons must be the last items: the pages built on this frame insert their controls
    // at end() - 3, which counts on exactly three items being added here.
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

// The six coefficient edits C1 to C6 in two columns under their group.
void AddCoefficients(DialogTemplate& t, const char* title)
{
    // The ids are not consecutive, so they are listed rather than counted up from the first. Entry
    // i belongs to the label C(i + 1), and changing the order would put a coefficient under the
    // wrong label.
    static constexpr int kIds[6] = {CBaseSensorPage::IDC_FIRST_COEFFICIENT, 1766, 1768, 1771, 1773, 1776};
    t.items.push_back({1761, K::GroupBox, title, 0, 7, 68, 200, 74});
    for (int i = 0; i < 6; ++i) {
        // The first three go down the left column and the rest down the right. For C5, i is 4, so
        // x is 107 and y is 84 + 1 * 16 = 100; its edit then lies at 120, 98.
        const int x = i < 3 ? 15 : 107;
        const int y = 84 + (i % 3) * 16;
        t.items.push_back({0, K::Static, "C" + std::to_string(i + 1), 0, x, y, 12, 8});
        // The edit is 12 high and starts 2 above its label, which is 8 high, so both are centred
        // on y + 4.
        t.items.push_back({kIds[i], K::Edit, "", 0, x + 13, y - 2, 70, 12});
    }
}

// The acoustic page: the choice of entry, its coefficients and rating, the gun's settings and
// the zero offset.
DialogTemplate AcousticSensorPage()
{
    using P = CAcuSensorPage;
    DialogTemplate t = KindSensorPage(P::kTemplate, "[Alt-&1]  Select Pressure Transducer");
    constexpr DWORD kReadOnly = ES_READONLY;
    // A scratch template, used only for its item list: AddCoefficients appends at the end, and on
    // the real page that would put the coefficients behind the page buttons.
    DialogTemplate coefficients;
    AddCoefficients(coefficients, "[Alt-&2]   Transducer Coefficients");
    // Starts with the rating and series, which sit in the left column below the coefficient group
    // ending at 142, then goes down the right column. WS_GROUP on Explosion opens the radio group
    // that Implosion joins, so that choosing one clears the other.
    const DialogItem items[] = {
        {1816, K::Static, "Pressure Rating:", 0, 15, 148, 60, 8},
        {P::IDC_RATING, K::Edit, "", 0, 76, 146, 50, 12},
        {P::IDC_RATING_UNIT, K::Static, "", 0, 130, 148, 30, 8},
        {2637, K::Static, "Series: ", 0, 15, 164, 30, 8},
        {P::IDC_SERIES, K::Edit, "", kReadOnly, 76, 162, 30, 12},
        {0, K::Static, "Last Zero Offset: ", 0, 221, 98, 70, 8},
        {P::IDC_OFFSET, K::Edit, "", kReadOnly, 292, 96, 60, 12},
        {P::IDC_OFFSET_UNIT, K::Static, "", 0, 356, 98, 40, 8},
        {0, K::Static, "Present Zero Offset:", 0, 221, 114, 70, 8},
        {P::IDC_READING, K::Edit, "", kReadOnly, 292, 112, 60, 12},
        {P::IDC_READING_UNIT, K::Static, "", 0, 356, 114, 40, 8},
        {0, K::Static, "Set On:", 0, 221, 130, 70, 8},
        {P::IDC_DATE, K::Edit, "", kReadOnly, 292, 128, 112, 12},
        {P::IDC_TEMP_LABEL, K::Static, "Temp", 0, 221, 146, 70, 8},
        {P::IDC_TEMP, K::Edit, "", kReadOnly, 292, 144, 60, 12},
        {P::IDC_TEMP_UNIT, K::Static, "", 0, 356, 146, 40, 8},
        {1781, K::GroupBox, "[Alt-&4]  Gun Parameters", 0, 213, 162, 200, 50},
        {1785, K::Static, "Pulse Type:", 0, 221, 176, 44, 8},
        {P::IDC_EXPLOSION, K::RadioButton, "E&xplosion", WS_GROUP, 268, 175, 60, 10},
        {P::IDC_IMPLOSION, K::RadioButton, "&Implosion ", 0, 332, 175, 60, 10},
        {0, K::Static, "&Gun Serial No.", 0, 221, 194, 56, 8},
        {P::IDC_GUN_SERIAL, K::Edit, "", 0, 280, 192, 80, 12},
    };
    // With 152 the group reaches from 5 to 157. That encloses the temperature field, which ends at
    // 156, and stays clear of the gun group starting at 162.
    for (DialogItem& item : t.items)
        if (item.id == 1778)
            item.cy = 152; // the zero offset's group holds the readings too
    // Before the page buttons, so the tab order runs through the fields first.
    t.items.insert(t.items.end() - 3, coefficients.items.begin(), coefficients.items.end());
    // Inserting at the same distance from the end puts these after the coefficients. The position
    // is worked out afresh because the first insertion invalidates earlier iterators of the
    // vector.
    t.items.insert(t.items.end() - 3, std::begin(items), std::end(items));
    return t;
}

// The dynamometer page: the choice of entry, its coefficients, the zero offset or output and
// the accelerometer with its upside-down warning.
DialogTemplate DynamometerSensorPage()
{
    using P = CDynSensorPage;
    DialogTemplate t = KindSensorPage(P::kTemplate, "[Alt-&1]  Select Load Transducer");
    constexpr DWORD kReadOnly = ES_READONLY;
    // Gathers the coefficients and the remaining fields first, so that a single insertion can
    // place them all ahead of the page buttons.
    DialogTemplate fields;
    AddCoefficients(fields, "[Alt-&2]  Transducer Coefficients");
    // The warning is built as a named item because its hidden flag is set separately from the
    // brace list. It starts out invisible and has to be shown at run time.
    DialogItem picture{P::IDC_UPSIDE_DOWN, K::Static, "", 0, 7, 184, 200, 28};
    picture.hidden = true;
    // IDC_READING_UNIT and IDC_READING_MVV take up the same rectangle at 358, 114, so only one of
    // them may be visible at a time. The labels here have ids of their own, unlike plain labels
    // with id 0, so each can be addressed separately.
    const DialogItem items[] = {
        {P::IDC_ACCEL_NOTE, K::Static, "", 0, 7, 148, 200, 30},
        picture,
        {P::IDC_OFFSET_LABEL, K::Static, "Last Zero Offset: ", 0, 221, 98, 76, 8},
        {P::IDC_OFFSET, K::Edit, "", kReadOnly, 298, 96, 56, 12},
        {P::IDC_OFFSET_UNIT, K::Static, "", 0, 358, 98, 40, 8},
        {P::IDC_READING_LABEL, K::Static, "Present Zero Offset:", 0, 221, 114, 76, 8},
        {P::IDC_READING, K::Edit, "", kReadOnly, 298, 112, 56, 12},
        {P::IDC_READING_UNIT, K::Static, "", 0, 358, 114, 40, 8},
        {P::IDC_READING_MVV, K::Static, "mV/V", 0, 358, 114, 40, 8},
        {P::IDC_DATE_LABEL, K::Static, "Set On:", 0, 221, 130, 76, 8},
        {P::IDC_DATE, K::Edit, "", kReadOnly, 298, 128, 108, 12},
        {P::IDC_ACCEL_LABEL, K::Static, "Accelerometer Output:", 0, 221, 146, 76, 8},
        {P::IDC_ACCEL, K::Edit, "", kReadOnly, 298, 144, 56, 12},
        {P::IDC_ACCEL_UNIT, K::Static, "mV/V", 0, 358, 146, 40, 8},
    };
    // Appended behind the coefficients, which keeps the tab order running from the left column to
    // the right.
    fields.items.insert(fields.items.end(), std::begin(items), std::end(items));
    // A height of 160 takes the group from 5 down to 165, past the accelerometer row that ends at
    // 156.
    for (DialogItem& item : t.items)
        if (item.id == P::IDC_READING_GROUP)
            item.cy = 160;
    // As on the acoustic page, the last three items are the page buttons and must stay behind the
    // fields.
    t.items.insert(t.items.end() - 3, fields.items.begin(), fields.items.end());
    return t;
}

// The general-acquisition page: the settings at the top, the eight channel rows, the
// excitation channel below them.
DialogTemplate GdaSensorPage()
{
    using P = CGdaSensorPage;
    constexpr DWORD kReadOnly = ES_READONLY;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    // The items named here before the list start hidden, so the page opens without the engineering
    // units heading and the configuration file until they are shown.
    DialogItem heading{P::IDC_ENG_HEADING, K::Static, "Show Engineering Units", 0, 284, 58, 80, 8};
    heading.hidden = true;
    DialogItem fileName{P::IDC_FILE, K::Edit, "", kReadOnly, 280, 202, 133, 12};
    fileName.hidden = true;
    DialogItem fileLabel{0, K::Static, "Configuration File:", 0, 210, 204, 66, 8};
    fileLabel.hidden = true;
    // The column headings at y 58 share their x positions with the row controls built in the loop
    // below: 36 for the A/D channel, 122 for the name, 206 for Norm and 284 for engineering units.
    // Moving a column means changing both places. WS_GROUP on Max/Min opens the radio pair with
    // the averaged choice.
    t.items = {
        {0, K::Static, "Driver:", 0, 7, 8, 26, 8},
        {P::IDC_DRIVER, K::Edit, "", kReadOnly, 36, 6, 110, 12},
        {0, K::Static, "Acquisition Rate", 0, 7, 24, 56, 8},
        {P::IDC_RATE, K::ComboBox, "", CBS_DROPDOWNLIST, 64, 22, 40, 80},
        {0, K::Static, "(Hz) - Samples/sec", 0, 108, 24, 70, 8},
        {0, K::Static, "Delta Time Axis", 0, 7, 40, 56, 8},
        {P::IDC_AXIS, K::Edit, "", 0, 64, 38, 40, 12},
        {0, K::Static, "seconds", 0, 108, 40, 40, 8},
        {P::IDC_SPECIAL_LABEL, K::Static, "Special Channel:", 0, 180, 8, 60, 8},
        {P::IDC_MAXMIN, K::RadioButton, "Max/Min", WS_GROUP, 242, 7, 44, 10},
        {P::IDC_AVERAGED, K::RadioButton, "Oversampled (Averaged)", 0, 288, 7, 100, 10},
        {P::IDC_AUTOSAVE, K::CheckBox, "Auto Save every", 0, 180, 24, 70, 10},
        {P::IDC_MINUTES, K::Edit, "", 0, 252, 22, 30, 12},
        {P::IDC_MINUTES_LABEL, K::Static, "mins", 0, 286, 24, 20, 8},
        {P::IDC_RECALL, K::PushButton, "Recall...", 0, 180, 38, 56, 13},
        {P::IDC_SAVE_AS, K::PushButton, "Save As...", 0, 240, 38, 56, 13},
        {P::IDC_RESET_ALL, K::PushButton, "Reset All", 0, 300, 38, 56, 13},
        {0, K::Static, "Data\nStream", 0, 7, 52, 26, 16},
        {0, K::Static, "A/D Channel", 0, 36, 58, 80, 8},
        {0, K::Static, "Name", 0, 122, 58, 80, 8},
        {0, K::Static, "Norm", 0, 206, 58, 30, 8},
        heading,
    };
    // Row r takes its ids from entry r of every id array, so each array needs at least kRows
    // entries.
    for (int r = 0; r < P::kRows; ++r) {
        // Rows are 16 apart: row 0 is at 70 and row 7 at 70 + 7 * 16 = 182. The last row's button
        // ends at 194, just above the excitation row at 202, so there is no room for another row
        // without moving that one.
        const int y = 70 + r * 16;
        // The check box and the Parameters button of each row start hidden, like the heading above
        // them; the caption --- holds the place of a unit name.
        DialogItem eng{P::kEngIds[r], K::CheckBox, "---", 0, 284, y + 1, 70, 10};
        eng.hidden = true;
        DialogItem params{P::kParamIds[r], K::PushButton, "Parameters...", 0, 356, y - 1, 57, 13};
        params.hidden = true;
        // Pushed from left to right, so the tab key goes through one row completely before
        // entering the next.
        t.items.push_back({P::kStreamIds[r], K::CheckBox, "", 0, 14, y + 1, 12, 10});
        t.items.push_back({P::kChannelIds[r], K::ComboBox, "", CBS_DROPDOWNLIST, 36, y, 82, 120});
        t.items.push_back({P::kNameIds[r], K::Edit, "", 0, 122, y, 80, 12});
        t.items.push_back({P::kNormIds[r], K::CheckBox, "Norm", 0, 206, y + 1, 34, 10});
        t.items.push_back({P::kUnitIds[r], K::Static, "(V)", 0, 242, y + 2, 36, 8});
        t.items.push_back(eng);
        t.items.push_back(params);
    }
    const DialogItem bottom[] = {
        {P::IDC_EXCITATION_LABEL, K::Static, "(*) Excitation Channel", 0, 7, 204, 80, 8},
        {P::IDC_EXCITATION, K::ComboBox, "", CBS_DROPDOWNLIST, 88, 202, 72, 40},
        {P::IDC_EXCITATION_NAME, K::Edit, "", kReadOnly, 164, 202, 40, 12},
        fileLabel,
        fileName,
    };
    // Here a plain append is enough, since the page buttons are added only afterwards; swapping
    // the two steps would put them ahead of the excitation fields in the tab order.
    t.items.insert(t.items.end(), std::begin(bottom), std::end(bottom));
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

// The plunger-lift page: the cabling at the top, the tubing group on the left and the casing
// group on the right, the gun's serial number and the zero button below.
DialogTemplate PlungerSensorPage()
{
    using P = CPlungerSensorPage;
    constexpr DWORD kReadOnly = ES_READONLY;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {0, K::Static, "Cable Type", 0, 7, 8, 40, 8},
        {P::IDC_CABLE, K::ComboBox, "", CBS_DROPDOWNLIST, 50, 6, 70, 60},
        {P::IDC_TRANS_TYPE_LABEL, K::Static, "Transducer Type", 0, 134, 8, 60, 8},
        {P::IDC_TRANS_TYPE, K::ComboBox, "", CBS_DROPDOWNLIST, 196, 6, 70, 60},
    };
    // Both groups come from one layout, shifted by x: 7 for tubing and 213 for casing. Listing the
    // tuples in braces requires them to have the same type, so the two id sets must be of one type
    // as well.
    for (const auto& [ids, title, x] : {std::tuple{P::kTubingIds, "Tubing Pressure Transducer", 7},
                                       std::tuple{P::kCasingIds, "Casing Pressure Transducer", 213}}) {
        // The side is told by x alone, so a tubing group moved to the right of 7 would be taken
        // for the casing. It decides only the id of the C1 label: the casing's has one of its own,
        // the tubing's has 0.
        const bool casing = x > 7;
        // Every x is relative to the group's left edge. The C4 edit runs from x + 114 to x + 194,
        // inside the width of 200: for the casing that is 327 to 407 in a group ending at 413. The
        // lowest field ends at 170, with the group's bottom edge at 172.
        const DialogItem group[] = {
            {0, K::GroupBox, title, 0, x, 22, 200, 150},
            {0, K::Static, "Serial No.", 0, x + 6, 36, 40, 8},
            {ids.serial, K::ComboBox, "", CBS_DROPDOWNLIST, x + 46, 34, 64, 80},
            {ids.create, K::PushButton, "&Create New...", 0, x + 114, 33, 80, 13},
            {ids.remove, K::PushButton, "&Delete...", 0, x + 114, 48, 80, 13},
            {casing ? int{P::IDC_CASING_C1_LABEL} : 0, K::Static, "C1", 0, x + 6, 68, 12, 8},
            {ids.coefficients[0], K::Edit, "", 0, x + 20, 66, 74, 12},
            {0, K::Static, "C2", 0, x + 6, 84, 12, 8},
            {ids.coefficients[1], K::Edit, "", 0, x + 20, 82, 74, 12},
            {0, K::Static, "C3", 0, x + 6, 100, 12, 8},
            {ids.coefficients[2], K::Edit, "", 0, x + 20, 98, 74, 12},
            {0, K::Static, "C4", 0, x + 100, 68, 12, 8},
            {ids.coefficients[3], K::Edit, "", 0, x + 114, 66, 80, 12},
            {0, K::Static, "C5", 0, x + 100, 84, 12, 8},
            {ids.coefficients[4], K::Edit, "", 0, x + 114, 82, 80, 12},
            {0, K::Static, "C6", 0, x + 100, 100, 12, 8},
            {ids.coefficients[5], K::Edit, "", 0, x + 114, 98, 80, 12},
            {0, K::Static, "Pressure Rating:", 0, x + 6, 116, 60, 8},
            {ids.rating, K::Edit, "", kReadOnly, x + 70, 114, 44, 12},
            {ids.ratingUnit, K::Static, "", 0, x + 118, 116, 30, 8},
            {0, K::Static, "Series: ", 0, x + 150, 116, 26, 8},
            {ids.series, K::Edit, "", kReadOnly, x + 176, 114, 18, 12},
            {0, K::Static, "Last Zero Offset: ", 0, x + 6, 132, 62, 8},
            {ids.offset, K::Edit, "", kReadOnly, x + 70, 130, 44, 12},
            {ids.offsetUnit, K::Static, "", 0, x + 118, 132, 30, 8},
            {0, K::Static, "Set On:", 0, x + 6, 148, 62, 8},
            {ids.date, K::Edit, "", kReadOnly, x + 70, 146, 124, 12},
            {0, K::Static, "Present Zero Offset:", 0, x + 6, 160, 70, 8},
            {ids.reading, K::Edit, "", kReadOnly, x + 78, 158, 40, 12},
            {ids.readingUnit, K::Static, "", 0, x + 122, 160, 30, 8},
        };
        t.items.insert(t.items.end(), std::begin(group), std::end(group));
    }
    // These items lie below both groups, which end at 172, and the note ends at 214, four above
    // the page buttons.
    const DialogItem bottom[] = {
        {0, K::Static, "&Gun Serial No.", 0, 7, 180, 56, 8},
        {P::IDC_GUN_SERIAL, K::Edit, "", 0, 64, 178, 80, 12},
        {P::IDC_ZERO, K::PushButton, "[Alt-&3]  Set Zero Offset", 0, 213, 176, 200, 16},
        {P::IDC_ZERO_NOTE, K::Static, "", 0, 7, 196, 406, 18},
    };
    t.items.insert(t.items.end(), std::begin(bottom), std::end(bottom));
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

// The battery is on the left, the instrument's description, status and messages on the right, and
// the wizards and settings in a strip below.
DialogTemplate EquipCheckPage()
{
    using P = CEquipCheckPage;
    constexpr DWORD kReadOnly = ES_READONLY;
    // An edit control breaks its text at \r\n only with ES_MULTILINE, which texts such as the
    // connection failure message need.
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_READONLY;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    // The voltage labels are 21 apart, because the bar's height of 84 spans the 4 volts from 14
    // down to 10. The label for 12 is centred on 60 + 4 = 64, which is 22 + 2 * 21, the middle of
    // the bar. Changing the bar's position or height means moving the labels too. The double
    // ampersand in the configuration title shows as a single one; alone it would mark a shortcut
    // key.
    t.items = {
        {P::IDC_BATTERY_GROUP, K::GroupBox, "Internal Tarnivo Battery", 0, 7, 5, 200, 176},
        {P::IDC_VOLT_BAR, K::Static, "", 0, 22, 22, 12, 84},
        {1223, K::Static, "__ 14", 0, 36, 18, 24, 8},
        {2445, K::Static, "__ 13", 0, 36, 39, 24, 8},
        {1248, K::Static, "__ 12", 0, 36, 60, 24, 8},
        {2444, K::Static, "__ 11", 0, 36, 81, 24, 8},
        {1206, K::Static, "__ 10", 0, 36, 102, 24, 8},
        {1275, K::Static, "Voltage", 0, 16, 112, 40, 8},
        {P::IDC_VOLTS, K::Edit, "", kReadOnly, 14, 124, 40, 12},
        {1234, K::Static, "volts", 0, 57, 126, 30, 8},
        {P::IDC_TIME_BAR, K::Static, "", 0, 116, 22, 12, 84},
        {P::IDC_FULL_TIME, K::Static, "__  ", 0, 130, 18, 40, 8},
        {1210, K::Static, "__ 0.0", 0, 130, 102, 40, 8},
        {2263, K::Static, "Remaining On Time", 0, 100, 112, 80, 8},
        {P::IDC_HOURS, K::Edit, "", kReadOnly, 108, 124, 40, 12},
        {2264, K::Static, "Hours", 0, 151, 126, 30, 8},
        {0, K::Static, "Battery Temperature", 0, 14, 146, 74, 8},
        {P::IDC_TEMPERATURE, K::Edit, "", kReadOnly, 90, 144, 44, 12},
        {P::IDC_TEMPERATURE_UNIT, K::Static, "Deg F", 0, 138, 146, 40, 8},
        {2265, K::GroupBox, "Tarnivo Configuration && Capability", 0, 213, 5, 200, 106},
        {2266, K::Static, "Driver Description: ", 0, 219, 19, 92, 8},
        {P::IDC_DESCRIPTION, K::Edit, "", kReadOnly, 312, 17, 95, 12},
        {1213, K::Static, "Firmware Version Number : ", 0, 219, 35, 92, 8},
        {P::IDC_VERSION, K::Edit, "", kReadOnly, 312, 33, 95, 12},
        {1175, K::Static, "Status:", 0, 219, 50, 40, 8},
        {P::IDC_STATUS, K::Edit, "", kMultiLine, 219, 60, 188, 46},
        {P::IDC_MESSAGE, K::Edit, "", kMultiLine, 213, 115, 200, 66},
        {P::IDC_COMM_CHECK, K::PushButton, "[Alt-&1]  Communication Check Wizard...", 0, 7, 184, 150, 14},
        {P::IDC_COMM_CHECK_LABEL, K::Static, "Procedure to determine Communications problems", 0, 161, 187, 250, 8},
        {P::IDC_TROUBLE_SHOOT, K::PushButton, "[Alt-&2]  Trouble Shoot Wizard...", 0, 7, 200, 150, 14},
        {2439, K::Static, "Procedure to test Cables and Sensors", 0, 161, 203, 170, 8},
        {P::IDC_ADVANCED, K::PushButton, "Advanced &Settings...", 0, 333, 200, 80, 14},
    };
    // Starts hidden above the Advanced Settings button, whose x and width it shares, and appears
    // only once it is shown at run time.
    DialogItem diagnostic{P::IDC_DIAGNOSTIC, K::PushButton, "Diagnostic...", 0, 333, 184, 80, 14};
    diagnostic.hidden = true;
    t.items.push_back(diagnostic);
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

} // namespace

void Register()
{
    static std::once_flag done;
    // Repeated calls do nothing, and a second thread calling during the first run waits until
    // everything is added. Should the body throw, the flag stays unset and the next call runs the
    // whole body again.
    std::call_once(done, [] {
        // The base page's own templates go in first, ahead of the pages that use its buttons.
        CBase_Page::RegisterTemplates();
        DialogResources::Add(AcousticSensorPage());
        DialogResources::Add(DynamometerSensorPage());
        DialogResources::Add(PlungerSensorPage());
        DialogResources::Add(GdaSensorPage());
        DialogResources::Add(EquipCheckPage());
        // Each page's caption is stored under the id its class declares, so a new page needs an
        // entry here as well as a template above.
        StringTable::AddMissing({
            {CDynSensorPage::kCaption, "Dynamometer Sensor"},
            {CAcuSensorPage::kCaption, "Acoustic Sensor"},
            {CEquipCheckPage::kCaption, "Equipment Check"},
            {CPlungerSensorPage::kCaption, "Plunger Lift Sensor"},
            {CGdaSensorPage::kCaption, "GDA"},
            {CEquipCheckPage::IDS_CONNECTION_FAILED, "CONNECTION FAILED!!!\r\n\r\nSuggest: CHARGE BATTERY!"},
        });
    });
}

} // namespace setuptemplates
