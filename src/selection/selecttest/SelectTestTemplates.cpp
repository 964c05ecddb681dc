/*
 * Builds the dialog templates of the select-test pages in code and adds them, with their texts, to
 * the program's tables. ListPage gives the pages that are a test list over buttons, and
 * DynamometerPage the one that has kind buttons and channel boxes above a shorter list. Both
 * finish with AddButtons, so the button rows match from tab to tab.
 */
#include "selection/selecttest/SelectTestTemplates.h"

#include "selection/selecttest/CBase_SelectTests_Page.h"

#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace selecttesttemplates {

namespace {

using K = DialogItemKind;
using Page = CBase_SelectTests_Page;
constexpr int kWidth = 420;
constexpr int kHeight = 218;
constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;

// Two rows below the list: the buttons for the test at y 182 and the paging buttons at y 200,
// which end at 214, inside the page height of 218.
void AddButtons(DialogTemplate& t, const char* editText, const char* deleteText, bool infoHidden)
{
    t.items.push_back({Page::IDC_EDIT_DESC, K::PushButton, editText, 0, 7, 182, 100, 14});
    t.items.push_back({Page::IDC_DELETE, K::PushButton, deleteText, 0, 112, 182, 70, 14});
    DialogItem info{Page::IDC_ACQ_INFO, K::PushButton, "Acquisition Info...", 0, 187, 182, 80, 14};
    // Hidden rather than left out, so each of these templates carries the same set of button ids.
    info.hidden = infoHidden;
    t.items.push_back(info);
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 7, 200, 50, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 200, 200, 20, 14});
    // Right-aligned with a margin of 7: x is 420 - 57 = 363, and the button ends at 363 + 50 =
    // 413.
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, kWidth - 57, 200, 50, 14});
}

} // namespace

DialogTemplate ListPage(int id, const char* editText, const char* deleteText)
{
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    // The list is 420 - 14 = 406 wide and ends at 7 + 168 = 175, which leaves 7 above the buttons.
    t.items.push_back({Page::IDC_TEST_LIST, K::ListView, "", kListStyle, 7, 7, kWidth - 14, 168});
    // This page alone also gets a static text over exactly the list's rectangle. It starts hidden
    // because the two overlap.
    if (id == 151) {
        DialogItem tip{2091, K::Static, "", 0, 7, 7, kWidth - 14, 168};
        tip.hidden = true;
        t.items.push_back(tip);
    }
    // The power page has no information dialog.
    AddButtons(t, editText, deleteText, id == 157);
    return t;
}

DialogTemplate DynamometerPage()
{
    DialogTemplate t;
    t.id = 150;
    t.cx = kWidth;
    t.cy = kHeight;
    // The plain numbers repeat the ids in the enum of CNT_DYNATests_Page, so a change there has to
    // be made here too. WS_GROUP on the first radio button starts the group that the three form.
    // The list begins lower than in ListPage but ends at the same height, 57 + 118 = 175.
    t.items = {
        {2090, K::Static, "Select test to be active for acquisition:", 0, 7, 5, 250, 10},
        {2087, K::RadioButton, "[Alt-&1] Dynamometer Tests  \"DYN\"", WS_GROUP, 15, 17, 250, 10},
        {2088, K::RadioButton, "[Alt-&2] Valve Test (Standing and Traveling)  \"VALVE\"", 0, 15, 29, 250, 10},
        {2089, K::RadioButton, "[Alt-&3] Counter Balance Effect Tests  \"CBE\"", 0, 15, 41, 250, 10},
        {2632, K::GroupBox, "Optional Channels", 0, 290, 5, 123, 48},
        {2374, K::CheckBox, "Power", 0, 300, 18, 100, 10},
        {2377, K::CheckBox, "Current", 0, 300, 33, 100, 10},
        {Page::IDC_TEST_LIST, K::ListView, "", kListStyle, 7, 57, kWidth - 14, 118},
    };
    AddButtons(t, "&Edit Test Description... ", "&Delete Test", true);
    return t;
}

void Register()
{
    // Repeated calls do nothing more, and a concurrent caller waits until the first has finished,
    // so it returns with the tables filled.
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(ListPage(151, "&Edit Test Description... ", "&Delete Test"));
        DialogResources::Add(ListPage(154, "&Edit Description... ", "&Delete"));
        DialogResources::Add(ListPage(157, "&Edit Test Description... ", "&Delete Test"));
        DialogResources::Add(ListPage(202, "&Edit Test Description... ", "&Delete Test"));
        DialogResources::Add(DynamometerPage());
        // The delete question takes three strings in this order: date and time, type, description.
        // Text 1694 is the IDS_NO_SENSOR of CNT_DYNATests_Page.
        StringTable::AddMissing({
            {IDS_TAB_ACOUSTIC, "Acoustic"},
            {IDS_TAB_DYNAMOMETER, "Dynamometer"},
            {IDS_TAB_POWER, "Power/Current"},
            {IDS_TAB_LLT, "Liq. Level Tracking"},
            {IDS_TAB_DRAV, "Pressure Transient"},
            {IDS_TAB_PLIFT, "Plunger Lift"},
            {IDS_TAB_GDA, "GDA"},
            {Page::IDS_UNDEFINED, "Undefined"},
            {Page::IDS_DELETE_QUESTION, "Are you sure you want to delete this test:\t\t \n \nDate/Time:\t%s\t\nTest "
                                        "Type:\t%s\t\nDescription:\t%s\t\n\n"},
            {1694, "NOTE:\n\nSensor not selected or defined properly.\n\nPlease, go to 'F2 - Setup', choose 'Sensor "
                   "DYN' tab and create or select a valid sensor."},
            {1128, "CBaseDataSetDlg::OnOK: Unable to Open Data Set."},
        });
    });
}

} // namespace selecttesttemplates
