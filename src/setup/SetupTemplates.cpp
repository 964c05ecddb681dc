/*
 * Builds the dialog templates of the Setup sheet's pages in code and registers them together with
 * their tab captions. The small builders return a DialogTemplate by value: SensorPage gives a bare
 * frame, KindSensorPage the choice of sensor and zero controls, and AcousticSensorPage extends the
 * latter. Register is the one entry point and does its work once per process. Controls are tied to
 * the page classes by the ids those classes declare, so a changed id there changes the template
 * too.
 */
#include "setup/SetupTemplates.h"

#include "setup/CAcuSensorPage.h"
#include "setup/CBaseSensorPage.h"
#include "setup/CDynSensorPage.h"
#include "setup/CEquipCheckPage.h"
#include "setup/CGdaSensorPage.h"
#include "setup/CPlungerSensorPage.h"

#include "app/sheets/CBase_Page.h"
#include "platform/ui/DialogResources.h"
#include "platform/ui/StringTable.h"

#include <mutex>

namespace setuptemplates {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 236;
// The button row starts at 236 - 18 = 218, and the page contents have to stay above it.
constexpr int kNavY = kHeight - 18;

// A transducer page that so far holds only its frame.
DialogTemplate SensorPage(int id, const char* title)
{
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    // An item reads id, kind, text, style, then x, y, width and height. The frame ends at 5 + 208
    // = 213, five units above the buttons.
    t.items.push_back({0, K::GroupBox, title, 0, 7, 5, kWidth - 14, kNavY - 10});
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

// A transducer page of one kind: the choice of entry with Create New and Delete, and the zero
// button with its note.
DialogTemplate KindSensorPage(int id, const char* selectTitle)
{
    using P = CBaseSensorPage;
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    // The zero button and its note start blank because their wording belongs to the page class;
    // CDynSensorPage::ShowSensor, for one, fills in both. The combo's height of 80 takes in its
    // dropped-down list, not just the closed box.
    t.items = {
        {1758, K::GroupBox, selectTitle, 0, 7, 5, 200, 58},
        {P::IDC_SENSOR, K::ComboBox, "", CBS_DROPDOWNLIST, 15, 20, 110, 80},
        {P::IDC_CREATE, K::PushButton, "&Create New...", 0, 132, 19, 68, 14},
        {P::IDC_DELETE, K::PushButton, "&Delete...", 0, 132, 38, 68, 14},
        {1778, K::GroupBox, "Transducer Zero Offset", 0, 213, 5, 200, 90},
        {P::IDC_ZERO, K::PushButton, "", 0, 221, 20, 184, 16},
        {P::IDC_ZERO_NOTE, K::Static, "", 0, 221, 44, 184, 40},
    };
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

// The acoustic page: the choice of entry, its coefficients and rating, the gun's settings and
// the zero offset.
DialogTemplate AcousticSensorPage()
{
    using P = CAcuSensorPage;
    // The page buttons are already at the end of this template, which matters for the insertion
    // below.
    DialogTemplate t = KindSensorPage(P::kTemplate, "[Alt-&1]  Select Pressure Transducer");
    constexpr DWORD kReadOnly = ES_READONLY;
    // These rows fit around the controls of KindSensorPage: the coefficients start at y 68, below
    // the selection group that ends at 5 + 58 = 63. WS_GROUP on the first radio button makes the
    // two pulse types one exclusive choice. A label with an '&' must come directly before its edit
    // field, since its shortcut moves the focus to the next control that can take it.
    const DialogItem items[] = {
        {1761, K::GroupBox, "[Alt-&2]   Transducer Coefficients", 0, 7, 68, 200, 74},
        {0, K::Static, "C1", 0, 15, 84, 12, 8},
        {P::IDC_C1, K::Edit, "", 0, 28, 82, 70, 12},
        {0, K::Static, "C2", 0, 15, 100, 12, 8},
        {P::IDC_C2, K::Edit, "", 0, 28, 98, 70, 12},
        {0, K::Static, "C3", 0, 15, 116, 12, 8},
        {P::IDC_C3, K::Edit, "", 0, 28, 114, 70, 12},
        {0, K::Static, "C4", 0, 107, 84, 12, 8},
        {P::IDC_C4, K::Edit, "", 0, 120, 82, 70, 12},
        {0, K::Static, "C5", 0, 107, 100, 12, 8},
        {P::IDC_C5, K::Edit, "", 0, 120, 98, 70, 12},
        {0, K::Static, "C6", 0, 107, 116, 12, 8},
        {P::IDC_C6, K::Edit, "", 0, 120, 114, 70, 12},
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
    // The group starts at y 5, so a height of 152 takes it to 157, just past the temperature row
    // that ends at 144 + 12 = 156 and short of the gun group at 162. The original 90 would end at
    // 95, above the first reading.
    for (DialogItem& item : t.items)
        if (item.id == 1778)
            item.cy = 152; // the zero offset's group holds the readings too
    // Before the page buttons, so the tab order runs through the fields first.
    t.items.insert(t.items.end() - 3, std::begin(items), std::end(items));
    return t;
}

DialogTemplate EquipCheckPage()
{
    using P = CEquipCheckPage;
    constexpr DWORD kReadOnly = ES_READONLY;
    // Read-only is included, so the status and message boxes can't be typed in either.
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_READONLY;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
    // The scale labels line up with the voltage bar: it runs from y 22 to 22 + 84 = 106, and the
    // five labels from 14 down to 10 are 21 units apart, so one volt is 21 units of bar. Each
    // label is 8 high and sits 4 above its mark, which puts "14" at 18 and "10" at 102. The time
    // bar has the same extent, with only its two ends labelled. Moving or resizing a bar means
    // moving its labels too. The doubled '&' in the configuration title shows as a single one.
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
    // Built apart from the list because it starts hidden, a flag the positional rows above don't
    // set.
    DialogItem diagnostic{P::IDC_DIAGNOSTIC, K::PushButton, "Diagnostic...", 0, 333, 184, 80, 14};
    diagnostic.hidden = true;
    t.items.push_back(diagnostic);
    // Added last, so the tab order reaches the page buttons after the page's own controls.
    CBase_Page::AddNavButtons(t, kNavY);
    return t;
}

} // namespace

void Register()
{
    // Callers may run this repeatedly or from several threads: one does the work while the others
    // wait for it. If it throws, the flag stays unset and the next call tries again.
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(AcousticSensorPage());
        // The load transducer page uses the common layout unchanged, while the acoustic one above
        // adds its own fields to it.
        DialogResources::Add(KindSensorPage(CDynSensorPage::kTemplate, "[Alt-&1]  Select Load Transducer"));
        DialogResources::Add(SensorPage(CPlungerSensorPage::kTemplate, "Plunger Lift Sensor"));
        DialogResources::Add(SensorPage(CGdaSensorPage::kTemplate, "GDA"));
        DialogResources::Add(EquipCheckPage());
        // The captions are keyed by the same kCaption constants that the page constructors take as
        // their default.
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
