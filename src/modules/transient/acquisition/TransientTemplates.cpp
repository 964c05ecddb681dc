/*
 * Builds the dialog templates of the transient pages in code and registers them once, together
 * with three tab captions. Each page function fills a DialogTemplate with its id, size and items,
 * taking the control ids from the page class so that layout and handlers agree; small helpers
 * append the rows that several pages share. Register hands the finished templates to
 * DialogResources and must run before a page that uses one is created. VisitAllPages stands apart:
 * it steps a new sheet through its pages under a flag.
 */
#include "modules/transient/acquisition/TransientTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/transient/acquisition/CDravAcqCtrlPage.h"
#include "modules/transient/acquisition/CDravAcqSchedPage.h"
#include "modules/transient/acquisition/CLLTAcqCtrlPage.h"
#include "modules/transient/acquisition/CLLTAcqSchedPage.h"
#include "modules/transient/selecttest/CNT_DRAVTests_Page.h"
#include "modules/transient/selecttest/CNT_LLTTests_Page.h"
#include "modules/transient/selecttest/CRM_DRAVTests_Page.h"
#include "modules/transient/selecttest/CRM_LLTTests_Page.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace transienttemplates {

namespace {

using K = DialogItemKind;

// Appends to the items, so it must be called after the page has assigned t.items; the assignment
// would throw the buttons away. Only y varies: the three buttons end at x = 400 + 38 = 438, inside
// the 442 or 443 units of the pages that use them. With a height of 15, y = 292 ends at 307 on a
// page 308 high, which leaves a single unit.
void AddNavButtons(DialogTemplate& t, int y)
{
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 339, y, 15, 15});
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 358, y, 38, 15});
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, 400, y, 38, 15});
}

} // namespace

// The linear and logarithmic choices form one radio group: WS_GROUP on the first opens it, and no
// later item carries that style. Giving WS_GROUP to an item between the two would split them, and
// both could then be chosen at once. Positions and sizes are dialog units, so they scale with the
// font set here; a change of font moves the whole layout.
DialogTemplate DravSchedulePage()
{
    using P = CDravAcqSchedPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Schedule";
    t.cx = 442;
    t.cy = 306;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {2729, K::GroupBox, "Shot Schedule", 0, 5, 5, 413, 153},
        {P::IDC_LINEAR, K::RadioButton, "[Alt &1]  Linear", WS_GROUP, 25, 27, 62, 10},
        {P::IDC_LINEAR_RATE, K::Edit, "", 0, 113, 25, 40, 14},
        {P::IDC_LINEAR_RATE_LABEL, K::Static, "measurements / hr", 0, 156, 28, 66, 8},
        {3069, K::Static, "Minumum Time Between Measurements to Allow System to Recover", SS_RIGHT, 14, 47, 135, 17},
        {P::IDC_RECOVER, K::Edit, "", 0, 157, 48, 40, 14},
        {P::IDC_RECOVER_UNIT, K::Static, "min", 0, 201, 51, 66, 8},
        {P::IDC_SPACING, K::Static, "", 0, 226, 24, 188, 26},
        {P::IDC_LOG, K::RadioButton, "[Alt &2]  Logarithmic", 0, 25, 78, 86, 10},
        {P::IDC_LOG_RATE, K::Edit, "", 0, 113, 76, 40, 14},
        {P::IDC_LOG_RATE_LABEL, K::Static, "measurements / cycle", 0, 156, 79, 70, 8},
        {P::IDC_MINMAX_LABEL, K::Static, "Min and max time between shots", 0, 45, 101, 112, 8},
        {P::IDC_MIN_LABEL, K::Static, "Min", 0, 65, 121, 18, 8},
        {P::IDC_MIN, K::Edit, "", 0, 88, 118, 40, 14},
        {P::IDC_MIN_UNIT, K::Static, "units", 0, 133, 121, 46, 8},
        {P::IDC_MAX_LABEL, K::Static, "Max", 0, 65, 140, 18, 8},
        {P::IDC_MAX, K::Edit, "", 0, 88, 137, 40, 14},
        {P::IDC_MAX_UNIT, K::Static, "units", 0, 133, 140, 44, 8},
        {2761, K::GroupBox, "Options", 0, 5, 166, 413, 82},
        {3064, K::Static, "Save acoustic trace to file every", 0, 25, 183, 102, 8},
        {P::IDC_SAVE_INTERVAL, K::Edit, "", 0, 134, 181, 40, 14},
        {2758, K::Static, "shots", 0, 182, 183, 26, 8},
        {-1, K::Static, P::kSaveExample, 0, 37, 199, 274, 19},
        {P::IDC_FLOATER, K::CheckBox, "&Show floating status window", 0, 25, 230, 118, 10, true},
    };
    AddNavButtons(t, 286);
    return t;
}

// The end button is created disabled and the start button enabled, the same state that
// ShowStartStop sets for a series that is not running. The list takes nearly the full width and
// ends at y = 70 + 179 = 249, just above the battery line at 256. Items with the id -1 are fixed
// labels; they share that id, so none of them can be looked up by it.
DialogTemplate DravProgressPage()
{
    using P = CDravAcqCtrlPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Progress";
    t.cx = 443;
    t.cy = 308;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {P::IDC_START, K::PushButton, "&START: Transient Test", 0, 215, 3, 97, 16},
        {P::IDC_STOP, K::PushButton, "&END: Transient Test", WS_DISABLED, 215, 28, 97, 16},
        {P::IDC_MANUAL, K::PushButton, "[Alt &1]  Acquire Manual Meas.", 0, 328, 3, 112, 16},
        {P::IDC_IGNORE_SET_POINT, K::CheckBox, "Take Fluid &Level in Measurement (Ignore Pressure Set Point)", 0, 215, 54,
         221, 10},
        {P::IDC_LIST, K::ListView, "List1", 0, 1, 70, 441, 179},
        {P::IDC_AUTO_SELECT, K::CheckBox, "A&uto-Select Most Recent Measurement", 0, 1, 278, 142, 10},
        {3039, K::Static, "Current date/time", 0, 14, 5, 56, 8},
        {P::IDC_NOW, K::Edit, "", ES_READONLY, 75, 3, 96, 12},
        {3040, K::Static, "Time Until Next Measurement", 0, 11, 20, 94, 8},
        {P::IDC_TO_NEXT, K::Edit, "", ES_READONLY, 110, 18, 61, 12},
        {3042, K::Static, "D-H:M:S", 0, 176, 20, 32, 8},
        {3045, K::Static, "Number of Measurements", SS_RIGHT, 193, 278, 87, 11},
        {P::IDC_COUNT, K::Edit, "", ES_READONLY, 287, 277, 40, 12},
        {-1, K::Static, "Elapsed Time Since Start of Test", 0, 2, 37, 104, 8},
        {P::IDC_ELAPSED, K::Edit, "", ES_READONLY, 110, 35, 61, 12},
        {3041, K::Static, "D-H:M:S", 0, 176, 37, 32, 8},
        {3043, K::Static, "Battery voltage", 0, 55, 54, 52, 8},
        {P::IDC_BATTERY, K::Edit, "", ES_READONLY, 109, 52, 40, 12},
        {-1, K::Static, "volts", 0, 154, 54, 29, 8},
        {P::IDC_BATTERY_LINE, K::Static, "", SS_CENTER, 3, 256, 434, 12},
    };
    AddNavButtons(t, 290);
    return t;
}

// The display count is created disabled; CLLTAcqSchedPage::OnLimitShownEntries enables it when the
// limit box is checked, so the two start out in agreement with an unchecked box. The rate has a
// plain text label for its unit because the page binds no units control to it, while the "min"
// beside the recover time has its own id and is bound to the same data object as the edit. The
// three group boxes span y = 5 to 75, 82 to 144 and 152 to 208.
DialogTemplate LltSchedulePage()
{
    using P = CLLTAcqSchedPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Schedule";
    t.cx = 443;
    t.cy = 308;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {2729, K::GroupBox, "Shot Schedule", 0, 5, 5, 413, 70},
        {3260, K::Static, "Shot Frequency", SS_RIGHT, 14, 25, 135, 8},
        {P::IDC_RATE, K::Edit, "", 0, 157, 22, 40, 14},
        {2735, K::Static, "measurements / hr", 0, 201, 25, 66, 8},
        {3069, K::Static, "Minumum Time Between Measurements to Allow System to Recover", SS_RIGHT, 14, 44, 135, 17},
        {P::IDC_RECOVER, K::Edit, "", 0, 157, 45, 40, 14},
        {P::IDC_RECOVER_UNIT, K::Static, "min", 0, 201, 48, 66, 8},
        {3388, K::GroupBox, "Acquisition Parameters", 0, 5, 82, 413, 62},
        {3389, K::Static,
         "Liquid Level Tracking will use the Formation Depth (from Wellbore Data) to calculate the acquisition time "
         "for a shot if the following field is left blank.",
         0, 14, 94, 395, 18},
        {3261, K::Static, "Acquisition Time", SS_RIGHT, 14, 121, 135, 8},
        {P::IDC_ACQ_TIME, K::Edit, "", 0, 157, 118, 40, 14},
        {P::IDC_ACQ_TIME_UNIT, K::Static, "sec", 0, 201, 121, 40, 8},
        {3390, K::GroupBox, "Shot Entry Graph Parameters", 0, 5, 152, 413, 56},
        {P::IDC_LIMIT, K::CheckBox, "Limit Number of Shot Entries Shown On Depth vs. Time Graph", 0, 14, 166, 260, 10},
        {3263, K::Static, "Number of Shots to Display", SS_RIGHT, 14, 186, 135, 8},
        {P::IDC_DISPLAY_COUNT, K::Edit, "", WS_DISABLED, 157, 183, 40, 14},
    };
    AddNavButtons(t, 290);
    return t;
}

// The list and the two graph frames are laid out as one block. The list covers y = 50 to 284;
// beside it the depth frame runs from 50 to 210 and the trace frame from 210 to 284, both from x =
// 138 to 441. A change to one height must be carried over to the others to keep the edges level.
// The count and battery fields sit below the block, and the count field ends at x = 327, clear of
// the help button at 339.
DialogTemplate LltProgressPage()
{
    using P = CLLTAcqCtrlPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Progress";
    t.cx = 443;
    t.cy = 308;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {P::IDC_START, K::PushButton, "&START", 0, 215, 3, 48, 16},
        {P::IDC_STOP, K::PushButton, "S&USPEND", WS_DISABLED, 215, 28, 48, 16},
        {P::IDC_MANUAL, K::PushButton, "[Alt &1]  Acquire Manual Meas.", 0, 278, 3, 112, 16},
        {P::IDC_LIST, K::ListView, "List1", 0, 0, 50, 136, 234},
        {3039, K::Static, "Current date/time", 0, 14, 5, 56, 8},
        {P::IDC_NOW, K::Edit, "", ES_READONLY, 75, 3, 96, 12},
        {3040, K::Static, "Time Until Next Measurement", 0, 11, 19, 94, 8},
        {P::IDC_TO_NEXT, K::Edit, "", ES_READONLY, 110, 17, 61, 12},
        {3042, K::Static, "D-H:M:S", 0, 176, 19, 32, 8},
        {-1, K::Static, "Elapsed Time Since Start of Test", 0, 2, 36, 104, 8},
        {P::IDC_ELAPSED, K::Edit, "", ES_READONLY, 110, 34, 61, 12},
        {3041, K::Static, "D-H:M:S", 0, 176, 36, 32, 8},
        {3045, K::Static, "Number of Measurements", SS_RIGHT, 193, 294, 87, 11},
        {P::IDC_COUNT, K::Edit, "", ES_READONLY, 287, 293, 40, 12},
        {3043, K::Static, "Battery voltage", 0, 5, 295, 50, 8},
        {P::IDC_BATTERY, K::Edit, "", ES_READONLY, 57, 293, 40, 12},
        {-1, K::Static, "volts", 0, 102, 295, 20, 8},
        {P::IDC_DEPTH_GRAPH, K::Static, "", 0, 138, 50, 303, 160},
        {P::IDC_TRACE_GRAPH, K::Static, "", 0, 138, 210, 303, 74},
        {-1, K::GroupBox, "Alarm Settings", 0, 281, 19, 147, 29},
        {P::IDC_ALARM, K::PushButton, "ALARM...", 0, 295, 29, 46, 16},
        {P::IDC_DISARM, K::CheckBox, "Disarm", 0, 384, 29, 42, 16, true},
        {P::IDC_LOG, K::PushButton, "Log...", 0, 351, 29, 25, 16},
    };
    AddNavButtons(t, 292);
    return t;
}

// The flag is the caller's own variable, passed by reference, because the pages ask the sheet for
// it while the loop runs. With it set, the tracking setup-shot page neither starts the instrument
// when shown nor refuses to be left, so the walk can pass through it. A sheet with one page or
// none is not walked at all.
void VisitAllPages(CBasePropertySheet& sheet, int& visiting)
{
    visiting = 1;
    const int count = sheet.GetPageCount();
    if (count > 1) {
        const int active = sheet.GetActiveIndex();
        // Going from the last page to the first makes the walk end on page 0. With five pages and
        // page 3 active the order is 4, 3, 2, 1, 0 and then 3 again; with page 0 active no further
        // step is needed.
        for (int i = count - 1; i >= 0; --i)
            sheet.SetActivePage(i);
        if (active != 0)
            sheet.SetActivePage(active);
    }
    visiting = 0;
}

namespace {

// One row at a time can be selected, and the row stays highlighted when the focus moves on to the
// buttons below, so the user still sees which test is chosen.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;

// The test buttons and navigation of the select-test pages (the list page's layout).
void AddTestButtons(DialogTemplate& t)
{
    using P = CBase_SelectTests_Page;
    // The two button rows have fixed places, at y = 182 and 200, and end at 214 on pages 218 high.
    // A page must therefore keep its own items above 182 and add these after assigning t.items.
    t.items.push_back({P::IDC_EDIT_DESC, K::PushButton, "&Edit Test Description... ", 0, 7, 182, 100, 14});
    t.items.push_back({P::IDC_DELETE, K::PushButton, "&Delete Test", 0, 112, 182, 70, 14});
    t.items.push_back({P::IDC_ACQ_INFO, K::PushButton, "Acquisition Info...", 0, 187, 182, 80, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_UP, K::PushButton, "< Pg Up", 0, 7, 200, 50, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_HELP, K::PushButton, "?", 0, 200, 200, 20, 14});
    t.items.push_back({CBase_Page::IDC_PAGE_DOWN, K::PushButton, "Pg Dwn >", 0, 363, 200, 50, 14});
}

// The recall pages' list and note, then the buttons.
void AddRecallItems(DialogTemplate& t, const char* note, int listY, int listHeight)
{
    // The note is placed from the list's lower edge. For the pressure-transient page that is 91 +
    // 56 + 3 = 150, ending at 159, just above its data-set button at 160; for the tracking page it
    // is 7 + 158 + 3 = 168, ending at 177, above the buttons at 182. A taller list needs the same
    // check.
    t.items.push_back({CBase_SelectTests_Page::IDC_TEST_LIST, K::ListView, "", kListStyle, 7, listY, 406, listHeight});
    t.items.push_back({-1, K::Static, note, 0, 7, listY + listHeight + 3, 300, 9});
    AddTestButtons(t);
}

} // namespace

// The information box takes y = 3 to 87, which is why the list starts at 91 and is only 56 high.
// In the box the captions and the values are separate items, and the values have ids of their own
// in the page class so that they can be set singly.
DialogTemplate DravRecallPage()
{
    using P = CRM_DRAVTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Pressure Transient";
    t.cx = 420;
    t.cy = 218;
    t.items = {
        {3170, K::GroupBox, "Pressure Transient Test Information", 0, 7, 3, 406, 84},
        {3168, K::Static, "Test Type:", 0, 14, 15, 70, 9},
        {P::IDC_TYPE, K::Static, " ", 0, 88, 15, 300, 9},
        {3164, K::Static, "Shot Schedule:", 0, 14, 27, 70, 9},
        {P::IDC_SCHEDULE, K::Static, " ", 0, 88, 27, 120, 9},
        {3165, K::Static, "Shot Interval:", 0, 210, 27, 60, 9},
        {P::IDC_INTERVAL, K::Static, " ", 0, 272, 27, 130, 9},
        {3171, K::Static, "Save Interval:", 0, 14, 39, 70, 9},
        {P::IDC_SAVE_INTERVAL, K::Static, " ", 0, 88, 39, 300, 9},
        {3175, K::Static, "Data Set Status:", 0, 14, 51, 70, 9},
        {P::IDC_DATA_SET_STATUS, K::Static, " ", 0, 88, 51, 300, 9},
        {1175, K::Static, "Status:", 0, 14, 63, 70, 9},
        {P::IDC_STATUS, K::Static, " ", 0, 88, 63, 300, 9},
        {P::IDC_MERGE, K::PushButton, "&Select Data Set...", 0, 313, 160, 100, 14},
    };
    AddRecallItems(t, P::kNote, 91, 56);
    return t;
}

// There is no information box here, so the list starts at the top and is 158 high. Nothing is
// assigned to t.items beforehand; the helper fills the empty list alone.
DialogTemplate LltRecallPage()
{
    using P = CRM_LLTTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Liq. Level Tracking";
    t.cx = 420;
    t.cy = 218;
    AddRecallItems(t, P::kNote, 7, 158);
    return t;
}

// WS_GROUP on the first radio button joins it with the second, and no later item opens another
// group. The set-point edit and its unit stand on the line of the automatic-start box, whose text
// area ends at x = 305, just before the edit at 310. The append box ends at y = 176, which leaves
// six units above the shared buttons.
DialogTemplate DravNewTestPage()
{
    using P = CNT_DRAVTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "Base Page";
    t.cx = 420;
    t.cy = 218;
    t.items = {
        {-1, K::Static, "Select Test Type for New Acquisition", 0, 7, 4, 200, 9},
        {P::IDC_BUILD_UP, K::RadioButton, "[Alt &1]  Build Up/Draw Down", WS_GROUP, 15, 15, 130, 10},
        {P::IDC_FALL_OFF, K::RadioButton, "[Alt &2]  Fall Off", 0, 150, 15, 80, 10},
        {P::IDC_GAS_CORRECTION, K::CheckBox, "Apply Gaseous &Liquid Column Correction Factor", 0, 15, 28, 250, 10},
        {P::IDC_DRY_WELLBORE, K::CheckBox, "Dry &Wellbore (No Fluid Measurements)", 0, 15, 40, 250, 10},
        {P::IDC_AUTO_START, K::CheckBox,
         "Automatically &Start Recording Fluid Measurements at or Below Pressure Set Point", 0, 15, 52, 290, 10},
        {P::IDC_SET_POINT, K::Edit, "", 0, 310, 50, 50, 13},
        {P::IDC_SET_POINT_UNIT, K::Static, "", 0, 364, 52, 40, 9},
        {CBase_SelectTests_Page::IDC_TEST_LIST, K::ListView, "", kListStyle, 7, 66, 406, 44},
        {3086, K::Static, P::kNote, 0, 7, 113, 300, 9},
        {P::IDC_BACKUP, K::CheckBox, "Create a Backup Data Set", 0, 7, 124, 120, 10},
        {3119, K::GroupBox, "Append Transient Test to an Existing Data Set", 0, 7, 136, 406, 40},
        {P::IDC_APPEND, K::PushButton, "[Alt &3]  Select Data Set...", 0, 15, 152, 110, 14},
        {3114, K::Static, "", SS_RIGHT, 130, 155, 270, 9},
    };
    AddTestButtons(t);
    return t;
}

// Without the test-type choices of the pressure-transient page the list can start at y = 7 and be
// 100 high instead of 44. The list style, the append button and the shared buttons follow the same
// pattern as there.
DialogTemplate LltNewTestPage()
{
    using P = CNT_LLTTests_Page;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.caption = "LLT";
    t.cx = 420;
    t.cy = 218;
    t.items = {
        {CBase_SelectTests_Page::IDC_TEST_LIST, K::ListView, "", kListStyle, 7, 7, 406, 100},
        {3349, K::Static, P::kNote, 0, 7, 112, 300, 9},
        {3119, K::GroupBox, "Append Transient Test to an Existing Data Set", 0, 7, 130, 406, 40},
        {P::IDC_APPEND, K::PushButton, "[Alt &3]  Select Data Set...", 0, 15, 146, 110, 14},
    };
    AddTestButtons(t);
    return t;
}

// Returning the id unchanged lets a caller register the templates inside an argument, for example
// in a base-class initialiser, so that they are there before the called function receives the id.
int Registered(int templateId)
{
    Register();
    return templateId;
}

// May be called from every place that needs the templates, as the sheet's constructor does: the
// first call does the work, later ones return at once, and a call from another thread in the
// meantime waits for it to finish. Should the work throw, call_once leaves the flag unset and the
// next call starts again from the top. A new page function takes effect only when its template is
// added to this list.
void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(DravSchedulePage());
        DialogResources::Add(DravProgressPage());
        DialogResources::Add(LltSchedulePage());
        DialogResources::Add(LltProgressPage());
        DialogResources::Add(DravRecallPage());
        DialogResources::Add(LltRecallPage());
        DialogResources::Add(DravNewTestPage());
        DialogResources::Add(LltNewTestPage());
        // The pages pass these ids to their base as captions, separately from the caption text in
        // each template, so a renamed tab has to be changed in both places.
        StringTable::AddMissing({
            {kScheduleCaption, "Schedule"},
            {kSetupShotCaption, "Setup Shot"},
            {kProgressCaption, "Progress"},
        });
    });
}

} // namespace transienttemplates
