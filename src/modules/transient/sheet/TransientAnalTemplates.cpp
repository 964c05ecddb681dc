/*
 * Lays out the analysis sheets' pages in code and carries out the steps the sheets share. Each
 * page function starts from the common PageTemplate, fills in its items and lets CBase_Page add
 * the navigation buttons last; Register then enters the finished templates and the caption texts
 * into the program-wide tables. The remaining functions work on a live sheet and meet in the
 * session object, which supplies the open data set, the test and the request to analyse again. A
 * sheet that cannot get its test receives an "Incomplete" page in place of its normal ones.
 */
#include "modules/transient/sheet/TransientAnalTemplates.h"

#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "app/sheets/CMessagePage.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "modules/transient/sheet/CLLTShotHistoryPage.h"
#include "modules/transient/sheet/CDravLogLogPage.h"
#include "modules/transient/sheet/CDravRawDataDispPage.h"
#include "modules/transient/sheet/CDravSemiLogPage.h"
#include "modules/transient/sheet/CDravVelAnalysisPage.h"
#include "modules/transient/sheet/CShotEntryTablePage.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <memory>
#include <mutex>

namespace transientanaltemplates {

namespace {

using K = DialogItemKind;

// A page template of the analysis sheets' size and font.
DialogTemplate PageTemplate(int id, const char* caption)
{
    // The page functions place their items by hand against this size. A full-width item runs from
    // x 4 to 440 (4 + 436), which leaves a margin of 4 on both sides, so a change of width or
    // height means going through every item list. The font belongs to the layout too, because
    // dialog template units scale with it.
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 444;
    t.cy = 308;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    return t;
}

} // namespace

// Each item reads: id, kind, text, style, x, y, width, height and an optional hidden flag. The
// progress text at the end is the one item here that sets the flag, so it stays out of sight until
// page code shows it. It shares the lower left corner with nothing else: the options group above
// it ends at 208 + 52 = 260 and the text starts at 266.
DialogTemplate ShotEntryTablePage()
{
    using P = CShotEntryTablePage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Shot Entries");
    // Assigning the list replaces whatever items the template held, so the navigation buttons have
    // to be added after this statement, not before it.
    t.items = {
        {P::IDC_LIST, K::ListView, "List1", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 4, 4, 436, 186},
        {P::IDC_OMIT, K::CheckBox, "Omit Selected Entry From Analysis Calculations", 0, 8, 194, 180, 10},
        {P::IDC_OPTIONS, K::PushButton, "Options...", 0, 192, 192, 50, 14},
        {P::IDC_CALC_OPTIONS_GROUP, K::GroupBox, "Calculation Options", 0, 4, 208, 238, 52},
        {P::IDC_GAS_CORRECTION, K::CheckBox, "Apply Gaseous &Liquid Column Correction Factor", 0, 10, 220, 226, 10},
        {P::IDC_INCREMENTAL, K::CheckBox, "Use Incremental Results As Initial Conditions For Next Shot ", 0, 10, 233,
         226, 10},
        {P::IDC_DRY_WELLBORE, K::CheckBox, "Dry Well Bore", 0, 10, 246, 120, 10},
        {P::IDC_CALCULATIONS_GROUP, K::GroupBox, "Calculations", 0, 248, 194, 192, 34},
        {P::IDC_RECALCULATE, K::PushButton, "Recalculate BHP", 0, 254, 207, 88, 15},
        {P::IDC_INTERPOLATE, K::PushButton, "Interpolate Soft Shots", 0, 346, 207, 88, 15},
        {P::IDC_ADVANCED_GROUP, K::GroupBox, "Advanced Options", 0, 248, 230, 192, 52},
        {P::IDC_REPROCESS, K::PushButton, "Reprocess Shot Traces", 0, 254, 242, 88, 15},
        {P::IDC_EDIT_ENTRY, K::PushButton, "Edit Selected Entry...", 0, 346, 242, 88, 15},
        {P::IDC_EXPORT, K::PushButton, "Export BHP Data...", 0, 254, 261, 88, 15},
        {P::IDC_WORKSHEET, K::PushButton, "Pressure Worksheet...", 0, 346, 261, 88, 15},
        {P::IDC_PROGRESS, K::Static, "Progress1", 0, 4, 266, 238, 10, true},
    };
    CBase_Page::AddNavButtons(t, 288);
    return t;
}

DialogTemplate SemiLogPage()
{
    using P = CDravSemiLogPage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Semilog Plot");
    // Adds one result row: a right-aligned label, an edit field and, if wanted, a unit text. Label
    // and unit sit 2 units lower than the field so that their 8-unit text lines up with the text
    // inside the 13-unit box. The hidden flag goes to all parts of the row alike, so a row appears
    // or disappears as a whole.
    auto result = [&t](int labelId, const char* label, int editId, int unitId, const char* unit, int y,
                       bool hidden = false, DWORD editStyle = ES_READONLY) {
        t.items.push_back({labelId, K::Static, label, SS_RIGHT, 322, y + 2, 40, 8, hidden});
        t.items.push_back({editId, K::Edit, "", editStyle, 364, y, 46, 13, hidden});
        // Only 0 means that the row has no unit. An id of -1 still creates the text but gives it
        // no id to be found by, which suits a fixed unit such as "md / cp".
        if (unitId)
            t.items.push_back({unitId, K::Static, unit, 0, 412, y + 2, 30, 8, hidden});
    };
    // The frame ends at x 318 (4 + 314), and the result column begins at 322, so a wider frame
    // would run under the labels.
    t.items.push_back({P::IDC_FRAME, K::Static, "", 0, 4, 4, 314, 276});
    // The rows follow each other at a pitch of 16 (6, 22, 38 and so on to 134). Hidden rows keep
    // their slot, so showing one moves nothing else.
    result(-1, "Slope", P::IDC_SLOPE, P::IDC_SLOPE_UNIT, "psi/cyc", 6);
    result(-1, "Pres. 1 Hr", P::IDC_PRES1HR, P::IDC_PRES1HR_UNIT, "psia", 22);
    result(-1, "K / u", P::IDC_LAMBDA, -1, "md / cp", 38);
    result(-1, "Skin", P::IDC_SKIN, 0, "", 54);
    // This row starts hidden. Its label has a real id, unlike the -1 of the rows that stay
    // visible, because page code must reach label, field and unit to show them together.
    result(P::IDC_PSTAR_LABEL, "P *", P::IDC_PSTAR, P::IDC_PSTAR_UNIT, "psia", 70, true);
    result(-1, "Ko", P::IDC_KO, P::IDC_KO_UNIT, "md", 86);
    result(-1, "Kw", P::IDC_KW, P::IDC_KW_UNIT, "md", 102);
    result(-1, "Kg", P::IDC_KG, P::IDC_KG_UNIT, "md", 118);
    // Passing 0 as the style drops ES_READONLY, which makes this the one field in the column that
    // the user can type into. The unit id of 0 leaves the unit text out.
    result(P::IDC_TP_LABEL, "Tp", P::IDC_TP, 0, "", 134, true, 0);
    // Inserted at the end rather than assigned, since an assignment would drop the frame and the
    // result rows already added. WS_GROUP on "Upper Left" begins a new group, so the two radio
    // buttons switch each other off.
    t.items.insert(t.items.end(), {
        {-1, K::GroupBox, "Fit Window", 0, 322, 152, 118, 96},
        {P::IDC_SHOW_FIT, K::CheckBox, "Show Fit Rect", 0, 328, 163, 70, 10},
        {P::IDC_UPPER_LEFT, K::RadioButton, "Upper Left", WS_GROUP, 328, 177, 52, 10},
        {P::IDC_LOWER_RIGHT, K::RadioButton, "Lower Right", 0, 384, 177, 54, 10},
        {P::IDC_UP, K::PushButton, "Up", 0, 364, 191, 34, 14},
        {P::IDC_LEFT, K::PushButton, "<Left", 0, 328, 208, 34, 14},
        {P::IDC_RIGHT, K::PushButton, "Right>", 0, 400, 208, 34, 14},
        {P::IDC_DOWN, K::PushButton, "Down", 0, 364, 225, 34, 14},
        {P::IDC_LIST_ERRORS, K::PushButton, "List Errors...", 0, 340, 256, 80, 15},
    });
    CBase_Page::AddNavButtons(t, 288);
    return t;
}

// The two empty statics only mark out space: 436 by 250 for the picture and a strip 10 high below
// it. TakePlaceOf can turn such an item into the rectangle for a control made at run time. The
// caption is the same "Shot Entries" that the table page uses; the two templates differ by id.
DialogTemplate ShotHistoryPage()
{
    using P = CLLTShotHistoryPage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Shot Entries");
    t.items = {
        {P::IDC_FRAME, K::Static, "", 0, 4, 4, 436, 250},
        {P::IDC_SCROLL_PLACE, K::Static, "", 0, 4, 258, 436, 10},
        {P::IDC_ALARM_LOG, K::PushButton, "Alarm Log...", 0, 4, 273, 60, 15},
    };
    CBase_Page::AddNavButtons(t, 288);
    return t;
}

// The height of 60 given to the drop-down list covers its opened list as well as the closed box,
// so the "UP" button at y 72 can lie inside that range without a clash. The empty smoothing static
// keeps a strip of 106 by 14 free between the group's caption and the "Min" and "Max" texts.
DialogTemplate LogLogPage()
{
    using P = CDravLogLogPage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Log-Log Plot");
    t.items = {
        {P::IDC_FRAME, K::Static, "", 0, 4, 4, 314, 276},
        {-1, K::Static, "Cs", SS_RIGHT, 322, 8, 40, 8},
        {P::IDC_CS, K::Edit, "", ES_READONLY, 364, 6, 60, 13},
        {-1, K::Static, "Csd", SS_RIGHT, 322, 24, 40, 8},
        {P::IDC_CSD, K::Edit, "", ES_READONLY, 364, 22, 60, 13},
        {-1, K::GroupBox, "Slope Line", 0, 322, 42, 118, 88},
        {P::IDC_SLOPE_LINE, K::ComboBox, "", CBS_DROPDOWNLIST, 330, 54, 100, 60},
        {P::IDC_UP, K::PushButton, "UP", 0, 364, 72, 34, 14},
        {P::IDC_LEFT, K::PushButton, "LEFT", 0, 328, 90, 34, 14},
        {P::IDC_RIGHT, K::PushButton, "RIGHT", 0, 400, 90, 34, 14},
        {P::IDC_DOWN, K::PushButton, "DOWN", 0, 364, 108, 34, 14},
        {P::IDC_SHOW_DERIVATIVE, K::CheckBox, "Show Derivative", 0, 330, 138, 100, 10},
        {P::IDC_SMOOTHING_GROUP, K::GroupBox, "Derivative Smoothing", 0, 322, 152, 118, 44},
        {P::IDC_SMOOTHING, K::Static, "", 0, 328, 164, 106, 14},
        {P::IDC_MIN, K::Static, "Min", 0, 330, 182, 20, 8},
        {P::IDC_MAX, K::Static, "Max", SS_RIGHT, 410, 182, 20, 8},
        {P::IDC_LIST_ERRORS, K::PushButton, "List Errors...", 0, 340, 256, 80, 15},
    };
    CBase_Page::AddNavButtons(t, 288);
    return t;
}

DialogTemplate VelocityPage()
{
    using P = CDravVelAnalysisPage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Velocity Analysis");
    // Adds one readout row, with a label of 50 units instead of the semilog page's 40. The unit
    // text is created empty and shows nothing until page code fills it in; a unit id of 0 leaves
    // it out.
    auto readout = [&t](int labelId, const char* label, int edit, int unit, int y) {
        t.items.push_back({labelId, K::Static, label, SS_RIGHT, 322, y + 2, 50, 8});
        t.items.push_back({edit, K::Edit, "", ES_READONLY, 374, y, 44, 13});
        if (unit)
            t.items.push_back({unit, K::Static, "", 0, 420, y + 2, 22, 8});
    };
    t.items.push_back({P::IDC_FRAME, K::Static, "", 0, 4, 4, 314, 250});
    readout(-1, "Shot #", P::IDC_SHOT, 0, 6);
    readout(-1, "Elapsed Time", P::IDC_TIME, P::IDC_TIME_UNIT, 22);
    readout(-1, "Velocity", P::IDC_VELOCITY, P::IDC_VELOCITY_UNIT, 38);
    readout(-1, "Joints/Sec", P::IDC_JOINTS, 0, 54);
    // Label and unit both have ids here, so that the whole collar row can be reached at run time,
    // while the other rows' labels are fixed.
    readout(P::IDC_COLLARS_LABEL, "Collar Count", P::IDC_COLLARS, P::IDC_COLLARS_PERCENT, 70);
    t.items.insert(t.items.end(), {
        {-1, K::Static, "Select Fit Type", 0, 322, 92, 100, 8},
        {P::IDC_FIT_TYPE, K::ComboBox, "", CBS_DROPDOWNLIST, 322, 102, 118, 60},
        {P::IDC_SHOW_COLLARS, K::CheckBox, "Show % &Collars Counted ", 0, 322, 122, 118, 10},
        {P::IDC_FIT_POINT, K::PushButton, "[Alt-&X]  Add Point To Fit Line", 0, 322, 140, 118, 15},
        {P::IDC_INCREASE, K::PushButton, "&Increase", 0, 322, 160, 56, 15},
        {P::IDC_DECREASE, K::PushButton, "&Decrease", 0, 384, 160, 56, 15},
        {P::IDC_RESET, K::PushButton, "Reset Analysis", 0, 322, 200, 118, 15},
        {P::IDC_FIRST, K::PushButton, "<<", 0, 40, 260, 40, 15},
        {P::IDC_PREV, K::PushButton, "&< Prev", 0, 86, 260, 50, 15},
        {P::IDC_NEXT, K::PushButton, "Next &>", 0, 186, 260, 50, 15},
        {P::IDC_LAST, K::PushButton, ">>", 0, 242, 260, 40, 15},
    });
    CBase_Page::AddNavButtons(t, 288);
    return t;
}

// The values under the two axis choices come in matching sets of name, value and units for the
// left and right axis. The names and units are empty in the template because they depend on the
// quantity chosen for each axis.
DialogTemplate TimePlotsPage()
{
    using P = CDravRawDataDispPage;
    DialogTemplate t = PageTemplate(P::kTemplate, "Time Plots");
    t.items = {
        {P::IDC_FRAME, K::Static, "", 0, 4, 4, 314, 236},
        {-1, K::Static, "Select Left Axis:", 0, 322, 4, 118, 8},
        {P::IDC_LEFT_AXIS, K::ComboBox, "", CBS_DROPDOWNLIST, 322, 14, 118, 120},
        {P::IDC_LEFT_SYMBOL, K::Static, "(Symbol: Circle)", 0, 322, 30, 118, 8},
        {-1, K::Static, "Select Right Axis:", 0, 322, 44, 118, 8},
        {P::IDC_RIGHT_AXIS, K::ComboBox, "", CBS_DROPDOWNLIST, 322, 54, 118, 120},
        {P::IDC_RIGHT_SYMBOL, K::Static, "(Symbol: Triangle)", 0, 322, 70, 118, 8},
        {P::IDC_SHOT_LABEL, K::Static, "Shot #", SS_RIGHT, 322, 88, 40, 8},
        {P::IDC_SHOT, K::Edit, "", ES_READONLY, 364, 86, 64, 13},
        {P::IDC_TIME, K::Edit, "", ES_READONLY, 364, 102, 64, 13},
        {P::IDC_TIME_UNIT, K::Static, "min", 0, 430, 104, 12, 8},
        {P::IDC_LEFT_NAME, K::Static, "", SS_RIGHT, 322, 120, 118, 8},
        {P::IDC_LEFT_VALUE, K::Edit, "", ES_READONLY, 364, 130, 50, 13},
        {P::IDC_LEFT_UNITS, K::Static, "", 0, 416, 132, 26, 8},
        {P::IDC_RIGHT_NAME, K::Static, "", SS_RIGHT, 322, 148, 118, 8},
        {P::IDC_RIGHT_VALUE, K::Edit, "", ES_READONLY, 364, 158, 50, 13},
        {P::IDC_RIGHT_UNITS, K::Static, "", 0, 416, 160, 26, 8},
        {P::IDC_OMIT, K::CheckBox, "Omit Selected Shot Entry From Analysis Calculations", 0, 8, 243, 300, 10},
        {P::IDC_SET_RANGE, K::PushButton, "Set Shot Range...", 0, 322, 202, 118, 15},
        {P::IDC_SHOW_ALL, K::PushButton, "Show All Shots", 0, 322, 220, 118, 15},
        {P::IDC_STEP_GROUP, K::GroupBox, "Indicator Movement Control", 0, 4, 256, 314, 30},
        {P::IDC_MOVE_LEFT, K::PushButton, "&< --- Left", 0, 10, 267, 50, 14},
        {P::IDC_STEP, K::Static, "", 0, 66, 267, 190, 14},
        {P::IDC_MOVE_RIGHT, K::PushButton, "Right --- &>", 0, 262, 267, 50, 14},
    };
    // The indicator group ends at 256 + 30 = 286, and this page passes 290 where the others pass
    // 288.
    CBase_Page::AddNavButtons(t, 290);
    return t;
}

void AddIncompletePage(CBasePropertySheet& sheet)
{
    auto page = std::make_unique<CBase_Page>(CMessagePage::kTemplate, kIncompleteCaption);
    // The sheet takes over the page only if it accepts it. Releasing after that prevents a second
    // delete; when the page is refused, the unique_ptr still owns it and destroys it.
    if (sheet.AddPage(page.get()))
        page.release();
}

CTest* FindSessionTest(CBasePropertySheet& sheet, const char* module, const char* subType, CDataSet*& dataSet)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Set before any return, so the caller's pointer is never left uninitialised. It can be
    // non-null although the function returns null, namely when the data set is open but the test
    // is missing or of another sub-type.
    dataSet = session ? session->GetDataSet() : nullptr;
    if (!dataSet) {
        AfxMessageBox(kDataSetUnavailable, MB_OK);
        AddIncompletePage(sheet);
        return nullptr;
    }
    // The session needs no check here: a non-null data set can only have come from an existing
    // session.
    CTest* test = session->GetTest(module);
    if (!test || test->GetSubType() != subType) {
        AddIncompletePage(sheet);
        return nullptr;
    }
    return test;
}

int PrepareAndCalculate(CTestAnalysis& analysis)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Results are built first, then the data prepared, then the calculation run. What PrepareData
    // returns does not stop the sequence; the outcome rests on Calculate alone.
    analysis.BuildResults();
    (void)analysis.PrepareData(1);
    const int calculated = analysis.Calculate(session ? session->GetReanalyze() : 0);
    // The request is cleared only after a non-zero result, so a failed calculation leaves it
    // standing and the next call is forced again.
    if (calculated && session)
        session->ClearReanalyze();
    return calculated;
}

void AddErrorsPage(CBasePropertySheet& sheet, const std::string& text)
{
    auto page = std::make_unique<CMessagePage>(CMessagePage::kTemplate, kErrorsCaption);
    // The caption is passed as a string id, but the heading is loaded as text here, so its entry
    // must be in the string table before this runs.
    page->m_strMessage = text;
    page->m_strHeading = StringTable::Load(kErrorsHeading);
    if (sheet.AddPage(page.get()))
        page.release();
}

void SaveIfStillOpen(const CDataSet* dataSet)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The data set pointer is only compared, never followed, so it may point to one that the
    // session has closed in the meantime. In that case nothing is saved.
    if (session && dataSet && session->GetDataSet() == dataSet)
        (void)session->SaveDataSet(0, 0);
}

void MakeCurrent(CDataSet* dataSet, CTest* test)
{
    // A test that the data set does not contain is ignored and the current one stays as it was.
    if (dataSet && test && dataSet->FindTestIndex(test) >= 0)
        dataSet->SetCurrentTest(test);
}

CRect TakePlaceOf(CWnd& parent, int placeholderId)
{
    CWnd* place = parent.GetDlgItem(placeholderId);
    if (!place)
        return CRect{};
    const CRect r = place->GetWindowRect();
    // The item's rectangle is in screen coordinates, so the screen position of the parent's client
    // origin is taken off all four edges. With the origin at (100, 200), an item from (130, 250)
    // to (330, 350) becomes (30, 50) to (230, 150), its size unchanged.
    const CPoint origin = parent.ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    return CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

void Register()
{
    static std::once_flag done;
    // Every caller may call this without checking. The first call does the work, and calls from
    // other threads wait until it is finished. Should the body throw, the flag stays unset and the
    // next call runs it again from the start.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(ShotEntryTablePage());
        DialogResources::Add(SemiLogPage());
        DialogResources::Add(ShotHistoryPage());
        DialogResources::Add(LogLogPage());
        DialogResources::Add(VelocityPage());
        DialogResources::Add(TimePlotsPage());
        // Pages are given their captions by these ids, as in AddIncompletePage, so the texts have
        // to be entered before a page is built. MDH and Horner have separate captions although
        // there is a single semilog template.
        StringTable::AddMissing({
            {kShotEntriesCaption, "Shot Entries"},
            {kMDHCaption, "MDH Plot"},
            {kHornerCaption, "Horner Plot"},
            {kLogLogCaption, "Log-Log Plot"},
            {kTimePlotsCaption, "Time Plots"},
            {kVelocityCaption, "Velocity Analysis"},
            {kErrorsCaption, "Errors/Warnings"},
            {kIncompleteCaption, "Incomplete"},
            {kErrorsHeading, "ERRORS and WARNINGS"},
        });
    });
}

} // namespace transientanaltemplates
