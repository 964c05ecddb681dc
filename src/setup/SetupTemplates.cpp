#include "setup/SetupTemplates.h"

#include "setup/CAcuSensorPage.h"
#include "setup/CBaseSensorPage.h"
#include "setup/CDynSensorPage.h"
#include "setup/CEquipCheckPage.h"
#include "setup/CGdaSensorPage.h"
#include "setup/CPlungerSensorPage.h"

#include "platform/ui/DialogResources.h"
#include "platform/ui/StringTable.h"

#include <mutex>

namespace setuptemplates {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 420;
constexpr int kHeight = 236;
constexpr int kNavY = kHeight - 18;

void AddNavButtons(DialogTemplate& t)
{
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 7, kNavY, 50, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, kWidth / 2 - 10, kNavY, 20, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, kWidth - 57, kNavY, 50, 14});
}

// A transducer page that so far holds only its frame.
DialogTemplate SensorPage(int id, const char* title)
{
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items.push_back({0, K::GroupBox, title, 0, 7, 5, kWidth - 14, kNavY - 10});
    AddNavButtons(t);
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
    t.items = {
        {1758, K::GroupBox, selectTitle, 0, 7, 5, 200, 58},
        {P::IDC_SENSOR, K::ComboBox, "", CBS_DROPDOWNLIST, 15, 20, 110, 80},
        {P::IDC_CREATE, K::PushButton, "&Create New...", 0, 132, 19, 68, 14},
        {P::IDC_DELETE, K::PushButton, "&Delete...", 0, 132, 38, 68, 14},
        {1778, K::GroupBox, "Transducer Zero Offset", 0, 213, 5, 200, 90},
        {P::IDC_ZERO, K::PushButton, "", 0, 221, 20, 184, 16},
        {P::IDC_ZERO_NOTE, K::Static, "", 0, 221, 44, 184, 40},
    };
    AddNavButtons(t);
    return t;
}

DialogTemplate EquipCheckPage()
{
    using P = CEquipCheckPage;
    constexpr DWORD kReadOnly = ES_READONLY;
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_READONLY;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = kHeight;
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
    DialogItem diagnostic{P::IDC_DIAGNOSTIC, K::PushButton, "Diagnostic...", 0, 333, 184, 80, 14};
    diagnostic.hidden = true;
    t.items.push_back(diagnostic);
    AddNavButtons(t);
    return t;
}

} // namespace

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(KindSensorPage(CAcuSensorPage::kTemplate, "[Alt-&1]  Select Pressure Transducer"));
        DialogResources::Add(KindSensorPage(CDynSensorPage::kTemplate, "[Alt-&1]  Select Load Transducer"));
        DialogResources::Add(SensorPage(CPlungerSensorPage::kTemplate, "Plunger Lift Sensor"));
        DialogResources::Add(SensorPage(CGdaSensorPage::kTemplate, "GDA"));
        DialogResources::Add(EquipCheckPage());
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
