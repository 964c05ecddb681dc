/*
 * Builds the dialog templates of four analysis pages in code and registers them together with
 * their captions. A builder starts from the common page size, adds the blocks shared between pages
 * through the helpers, then appends its own controls. A page constructor passes its template
 * number through Registered, which makes sure registration has happened before the number is used.
 * Once a dialog exists, TakePlaceOf turns a placeholder item into the rectangle for a control
 * created at run time.
 */
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <mutex>

namespace pliftanaltemplates {

namespace {

using K = DialogItemKind;
using B = CPLiftAnalysisPage;
// The layouts count on this size: items 420 wide start at 5 and end at 425, leaving a margin of 5
// on both sides.
constexpr int kWidth = 430;
constexpr int kHeight = 300;

DialogTemplate Page(int id)
{
    DialogTemplate t;
    t.id = id;
    t.cx = kWidth;
    t.cy = kHeight;
    return t;
}

// The graph, its scroll bar and the row of the window width under it.
void AddGraphRows(DialogTemplate& t, int graphHeight, int rangeUnitId, int optionsId)
{
    // The lower edge of the graph, from which the rows below are placed. A height of 150 gives
    // 155, so the scroll bar goes to 157, the button to 168, the edit to 169 and the labels to
    // 171. The small differences line up the text of items of unequal height.
    const int y = 5 + graphHeight;
    t.items.push_back({B::IDC_GRAPH_FRAME, K::Static, "", 0, 5, 5, 420, graphHeight});
    t.items.push_back({B::IDC_SCROLL_PLACE, K::Static, "", 0, 5, y + 2, 420, 10});
    t.items.push_back({B::IDC_RANGE_LABEL, K::Static, "X-Axis Range:", 0, 5, y + 16, 50, 8});
    t.items.push_back({B::IDC_RANGE, K::Edit, "", 0, 56, y + 14, 50, 12});
    // The unit and the options button have numbers of their own on each page, so the caller passes
    // them in.
    t.items.push_back({rangeUnitId, K::Static, "h:m:s", 0, 108, y + 16, 26, 8});
    t.items.push_back({B::IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 138, y + 13, 50, 14});
    t.items.push_back({optionsId, K::PushButton, "Options...", 0, 192, y + 13, 50, 14});
}

// The values at the selected marker, 130 wide.
void AddValues(DialogTemplate& t, int x, int y)
{
    t.items.push_back({B::IDC_VALUES_GROUP, K::GroupBox, "Current Marker Values", 0, x, y, 130, 52});
    const struct {
        int label, edit, unit;
        const char* text;
    } rows[] = {{B::IDC_TUBING_LABEL, B::IDC_TUBING, B::IDC_TUBING_UNIT, "Tubing"},
                {B::IDC_CASING_LABEL, B::IDC_CASING, B::IDC_CASING_UNIT, "Casing"},
                {B::IDC_ACOUSTIC_LABEL, B::IDC_ACOUSTIC, 0, "Acoustic"}};
    // Rows start 11 below the top of the group and follow at 13. For y = 186 they are at 197, 210
    // and 223, and the last edit ends at 235, inside the group's lower edge at 238.
    int row = y + 11;
    for (const auto& r : rows) {
        t.items.push_back({r.label, K::Static, r.text, 0, x + 5, row + 2, 36, 8});
        t.items.push_back({r.edit, K::Edit, "", ES_READONLY, x + 42, row, 50, 12});
        // The acoustic row has 0 as its unit number, which means that no unit text is made.
        if (r.unit)
            t.items.push_back({r.unit, K::Static, "psig", 0, x + 95, row + 2, 30, 8});
        row += 13;
    }
}

// Where the step buttons, the annotation group and the reset button go.
struct StepRows {
    // Callers fill this by position, so the order of the fields must not change without changing
    // both calls.
    int stepX, stepY, groupX, groupY, resetX, resetY;
};

// The step buttons and slider, the annotation group and the reset button.
void AddStepAndAnnotations(DialogTemplate& t, const StepRows& at, int groupId, int showId, const char* resetText)
{
    const int gx = at.groupX, gy = at.groupY;
    t.items.push_back({B::IDC_STEP_BACK, K::PushButton, "<", 0, at.stepX, at.stepY, 16, 14});
    // An empty static that reserves the slider's area between the two buttons. With stepX = 5 the
    // buttons cover 5 to 21 and 85 to 101, and this item 22 to 84.
    t.items.push_back({B::IDC_SLIDER_PLACE, K::Static, "", 0, at.stepX + 17, at.stepY, 62, 14});
    t.items.push_back({B::IDC_STEP_FORWARD, K::PushButton, ">", 0, at.stepX + 80, at.stepY, 16, 14});
    t.items.push_back({groupId, K::GroupBox, "Annotations", 0, gx, gy, 236, 36});
    t.items.push_back({showId, K::CheckBox, "Show Annotations In Graph", 0, gx + 5, gy + 9, 110, 10});
    // In a dialog template the height of a drop-down combo box includes its opened list, hence 80
    // for a control that shows as one line.
    t.items.push_back({B::IDC_ANNOTATION_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, gx + 5, gy + 20, 122, 80});
    t.items.push_back({B::IDC_APPLY, K::PushButton, "Apply To Marker", 0, gx + 130, gy + 19, 60, 14});
    t.items.push_back({B::IDC_ANNOTATION_OPTIONS, K::PushButton, "Options...", 0, gx + 192, gy + 19, 40, 14});
    t.items.push_back({B::IDC_RESET, K::PushButton, resetText, 0, at.resetX, at.resetY, 80, 14});
}

} // namespace

// Lays out the page with the three cycle markers. The marker rows and the value rows both begin at
// 197 and step by 13, so they line up across the page; a change to one pitch needs the same change
// in the other.
DialogTemplate SelectCyclePage()
{
    using P = CPLiftSelectCyclePage;
    DialogTemplate t = Page(P::kTemplate);
    AddGraphRows(t, 150, P::IDC_UNIT_RANGE, P::IDC_OPTIONS);
    // The pattern list is wide enough for its longest item ("Valve Opens (Unloading Begins)"),
    // the times and their units after it, the values beside the group up to the graph's right edge.
    constexpr int kPatternX = 90, kPatternWidth = 128, kTimeX = kPatternX + kPatternWidth + 3;
    t.items.push_back({P::IDC_MARKERS_GROUP, K::GroupBox, "Define Plunger Lift Cycle Using Folllowing Markers", 0, 5,
                       186, 287, 52});
    const struct {
        int arrow, radio, time, unit;
    } rows[] = {{P::IDC_ARROW_A, P::IDC_MARKER_A, P::IDC_TIME_A, P::IDC_UNIT_A},
                {P::IDC_ARROW_B, P::IDC_MARKER_B, P::IDC_TIME_B, P::IDC_UNIT_B},
                {P::IDC_ARROW_C, P::IDC_MARKER_C, P::IDC_TIME_C, P::IDC_UNIT_C}};
    int y = 197;
    for (const auto& r : rows) {
        t.items.push_back({r.arrow, K::Static, "----->", 0, 9, y + 1, 22, 8});
        // The first radio stops at 89 because the pattern list begins at 90 in the same row. The
        // other two run to 218, the list's right edge, which leaves room for the marker
        // descriptions. Only the first carries WS_GROUP, so the three form one exclusive choice.
        const bool first = r.radio == P::IDC_MARKER_A;
        t.items.push_back({r.radio, K::RadioButton, "Marker", first ? WS_GROUP : 0u, 32, y,
                           first ? kPatternX - 33 : kPatternX + kPatternWidth - 32, 10});
        t.items.push_back({r.time, K::Edit, "", ES_READONLY, kTimeX, y - 1, 42, 12});
        t.items.push_back({r.unit, K::Static, "h:m:s", 0, kTimeX + 44, y + 1, 26, 8});
        y += 13;
    }
    t.items.push_back({P::IDC_PATTERN, K::ComboBox, "", CBS_DROPDOWNLIST, kPatternX, 195, kPatternWidth, 60});
    AddValues(t, 295, 186);
    // The values are given in the order of StepRows. The annotation group runs from 105 to 341,
    // and the reset button fills 345 to 425 beside it.
    AddStepAndAnnotations(t, {5, 245, 105, 241, 345, 245}, P::IDC_ANNOTATIONS_GROUP, P::IDC_SHOW_ANNOTATIONS,
                          "Reset Current Cycle");
    // Lies over the graph area and starts hidden; the page shows it when the record has no
    // samples.
    DialogItem note{B::IDC_NOTE, K::Static, P::kNoChannelText, 0, 20, 60, 390, 20};
    note.hidden = true;
    t.items.push_back(note);
    CBase_Page::AddNavButtons(t, 283, 5);
    return t;
}

// Lays out the page with two marker intervals. The graph is 100 high here, so its button row ends
// at 132 and the first group can start at 134; the second ends at 228, just above the annotation
// group at 232.
DialogTemplate CycleLimitsPage()
{
    using P = CPLiftCycleLimitsPage;
    DialogTemplate t = Page(P::kTemplate);
    AddGraphRows(t, 100, P::IDC_UNIT_RANGE, P::IDC_OPTIONS);
    // The two intervals one above the other, wide enough for their long titles ("Interval [A]
    // to [B]: ...") and marker names; the values, steps and reset on their right.
    constexpr int kGroupWidth = 256;
    const struct {
        int group, check, y;
    } groups[] = {{P::IDC_FIRST_GROUP, P::IDC_FIRST_SHOWN, 134}, {P::IDC_SECOND_GROUP, P::IDC_SECOND_SHOWN, 182}};
    for (const auto& g : groups) {
        t.items.push_back({g.group, K::GroupBox, "Interval", 0, 5, g.y, kGroupWidth, 46});
        t.items.push_back({g.check, K::CheckBox, "Show this Interval", 0, 5 + 170, g.y + 9, 82, 10});
    }
    // Markers 1 and 2 fall inside the first group and 3 and 4 inside the second, 20 and 32 below
    // the group's top: 134 + 20 = 154 and 182 + 20 = 202. These positions are written out, so
    // moving a group means moving its rows too.
    const struct {
        int arrow, radio, time, unit, y;
    } rows[] = {{P::IDC_ARROW_1, P::IDC_MARKER_1, P::IDC_TIME_1, P::IDC_UNIT_1, 154},
                {P::IDC_ARROW_2, P::IDC_MARKER_2, P::IDC_TIME_2, P::IDC_UNIT_2, 166},
                {P::IDC_ARROW_3, P::IDC_MARKER_3, P::IDC_TIME_3, P::IDC_UNIT_3, 202},
                {P::IDC_ARROW_4, P::IDC_MARKER_4, P::IDC_TIME_4, P::IDC_UNIT_4, 214}};
    for (const auto& r : rows) {
        t.items.push_back({r.arrow, K::Static, "----->", 0, 9, r.y + 1, 22, 8});
        // WS_GROUP is set on the first marker alone, which makes the four radios one choice across
        // both intervals.
        t.items.push_back({r.radio, K::RadioButton, "Marker", r.radio == P::IDC_MARKER_1 ? WS_GROUP : 0u, 32, r.y, 126,
                           10});
        t.items.push_back({r.time, K::Edit, "", ES_READONLY, 160, r.y - 1, 50, 12});
        t.items.push_back({r.unit, K::Static, "h:m:s", 0, 213, r.y + 1, 26, 8});
    }
    // The right-hand column starts at 5 + 256 + 6 = 267. The values there are 130 wide and end at
    // 397.
    constexpr int kRight = 5 + kGroupWidth + 6;
    AddValues(t, kRight, 134);
    const struct {
        int id;
        const char* text;
    } hidden[] = {{P::IDC_PRESSURE, "Pressure"}, {P::IDC_ACOUSTIC_RADIO, "Acoustic"},
                  {P::IDC_FOREGROUND, "Bring to Foreground:"}};
    int x = 160;
    // These items are part of the dialog but start hidden, side by side at 160, 222 and 284.
    for (const auto& h : hidden) {
        DialogItem item{h.id, K::Static, h.text, 0, x, 270, 60, 8};
        item.hidden = true;
        t.items.push_back(item);
        x += 62;
    }
    AddStepAndAnnotations(t, {kRight, 192, 5, 232, 345, 210}, P::IDC_ANNOTATIONS_GROUP, P::IDC_SHOW_ANNOTATIONS,
                          "Reset Cycle Limits");
    DialogItem note{B::IDC_NOTE, K::Static, P::kNotDefinedText, 0, 20, 60, 390, 20};
    note.hidden = true;
    t.items.push_back(note);
    CBase_Page::AddNavButtons(t, 283, 5);
    return t;
}

// Lays out the analysis page from the page's own field table, so a new field needs no new
// coordinates here, as long as its column still has room.
DialogTemplate CycleAnalysisPage()
{
    using P = CPLiftCycleAnalPage;
    DialogTemplate t = Page(P::kTemplate);
    // Two columns of fields, each wide enough for its longest label, unit and value; the
    // wellbore drawing on the right, the cycle's phases and the step bar below.
    const auto& fields = P::Fields();
    // The first 19 fields go to the left column and the rest to the right. At 12 per row the
    // nineteenth ends at 5 + 18 * 12 + 11 = 232, just above the phase bar at 236, so a twentieth
    // row would run into it.
    const size_t secondColumn = 19;
    struct Column {
        int x, label, unit;
    };
    // On the left the edit covers 95 to 135 and the unit 137 to 173, ahead of the second column at
    // 175. On the right the unit ends at 363, ahead of the drawing at 368.
    constexpr Column kColumns[] = {{5, 88, 36}, {175, 114, 30}};
    constexpr int kEdit = 40, kPitch = 12;
    int y = 5;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The second column starts again at the top.
        if (i == secondColumn)
            y = 5;
        const Column& c = kColumns[i < secondColumn ? 0 : 1];
        const P::Field& f = fields[i];
        int label = 0, unit = f.unit;
        // These four rates get numbered labels and units, so that they can be found in the dialog.
        // Other fields keep label 0 and the unit number from the table, where 0 means no unit
        // item.
        switch (f.edit) {
        case P::IDC_FORMATION_RATE: label = P::IDC_FORMATION_LABEL; unit = P::IDC_FORMATION_UNIT; break;
        case P::IDC_CASING_RATE: label = P::IDC_CASING_LABEL; unit = P::IDC_CASING_UNIT; break;
        case P::IDC_TUBING_RATE: label = P::IDC_TUBING_LABEL; unit = P::IDC_TUBING_UNIT; break;
        case P::IDC_FLOW_LINE_RATE: label = P::IDC_FLOW_LINE_LABEL; unit = P::IDC_FLOW_LINE_UNIT; break;
        default: break;
        }
        // Two edits accept input; the others show results and are read-only.
        const bool editable = f.edit == P::IDC_STEP_INCREMENT || f.edit == 1292;
        t.items.push_back({label, K::Static, f.label, 0, c.x, y + 2, c.label, 8});
        t.items.push_back({f.edit, K::Edit, "", editable ? 0u : static_cast<DWORD>(ES_READONLY), c.x + c.label + 2, y,
                           kEdit, 11});
        if (unit)
            t.items.push_back({unit, K::Static, "", 0, c.x + c.label + kEdit + 4, y + 2, c.unit, 8});
        y += kPitch;
    }
    // After the loop y is the row below the last field, so the method list follows the right
    // column when fields are added to it. This depends on the table having more than 19 fields.
    const Column& last = kColumns[1];
    t.items.push_back({0, K::Static, "IPR Method", 0, last.x, y + 2, 50, 8});
    // The list right after its label, wide enough for "Productivity Index".
    t.items.push_back({P::IDC_IPR, K::ComboBox, "", CBS_DROPDOWNLIST, last.x + 52, y, 84, 60});
    t.items.push_back({P::IDC_DIAGRAM, K::Static, "", 0, 368, 5, 57, 250});
    t.items.push_back({P::IDC_PHASE_BAR, K::Static, "", 0, 5, 236, 360, 8});
    const int phases[] = {P::IDC_PHASE1, P::IDC_PHASE2, P::IDC_PHASE3};
    const int starts[] = {P::IDC_START1, P::IDC_START2, P::IDC_START3};
    // The columns are 110 apart: durations at 40, 150 and 260, start times at 5, 115 and 225, with
    // the end of the cycle at 300.
    for (int k = 0; k < 3; ++k) {
        t.items.push_back({phases[k], K::Static, "m:s", 0, 40 + 110 * k, 245, 60, 8});
        t.items.push_back({starts[k], K::Static, "h:m:s", 0, 5 + 110 * k, 254, 60, 8});
    }
    t.items.push_back({P::IDC_CYCLE_END, K::Static, "h:m:s", 0, 300, 254, 40, 8});
    // Covers 236 to 262, the same area as the phase bar and both rows of times, so it can only be
    // read in place of them.
    t.items.push_back({P::IDC_INPUTS_NOTE, K::Static, "", 0, 5, 236, 360, 26, true});
    t.items.push_back({P::IDC_SCROLL_PLACE, K::Static, "", 0, 5, 266, 360, 10});
    t.items.push_back({P::IDC_AUTO_STEP, K::PushButton, "Auto-Step", 0, 368, 262, 57, 14});
    CBase_Page::AddNavButtons(t, 283, 5);
    return t;
}

DialogTemplate GasPropertiesPage()
{
    using P = CPLiftGasGravityPage;
    DialogTemplate t = Page(P::kTemplate);
    // The assignment replaces the whole item list, so anything added with push_back has to come
    // after it. Three method radios, at 5, 36 and 80, share the WS_GROUP of the first. Texts with
    // number 0 are fixed labels that are not looked up. The three velocity fields are read-only,
    // whereas the result field can be typed into.
    t.items = {
        {P::IDC_METHOD_ENTER, K::RadioButton, "Enter Gas Specific Gravity, Compositional Analysis, or Acoustic Velocity",
         WS_GROUP, 5, 5, 280, 10},
        {P::IDC_GAS_DIALOG, K::PushButton, "Gas Gravity Determination Dialog...", 0, 15, 17, 128, 14},
        {0, K::Static, "Acoustic Velocity", 0, 145, 20, 60, 8},
        {P::IDC_AV_ENTERED, K::Edit, "", ES_READONLY, 205, 18, 50, 12},
        {P::IDC_AV_ENTERED_UNIT, K::Static, "ft/sec", 0, 258, 20, 26, 8},
        {P::IDC_METHOD_RETRIEVE, K::RadioButton, "Retrieve Gas Gravity from Previous Acoustic Set", 0, 5, 36, 280, 10},
        {P::IDC_FILE, K::Edit, "", ES_READONLY, 15, 48, 185, 12},
        {P::IDC_RETRIEVE, K::PushButton, "Retrieve Data Set...", 0, 205, 47, 78, 14},
        {0, K::Static, "Acoustic Velocity", 0, 145, 65, 60, 8},
        {P::IDC_AV_RETRIEVED, K::Edit, "", ES_READONLY, 205, 63, 50, 12},
        {P::IDC_AV_RETRIEVED_UNIT, K::Static, "ft/sec", 0, 258, 65, 26, 8},
        {P::IDC_METHOD_ECHOES, K::RadioButton, "Determine Gas Specific Gravity by Selecting Echo Repeats", 0, 5, 80,
         280, 10},
        {0, K::Static, "Acoustic Velocity", 0, 145, 94, 60, 8},
        {P::IDC_AV_ECHOES, K::Edit, "", ES_READONLY, 205, 92, 50, 12},
        {P::IDC_AV_ECHOES_UNIT, K::Static, "ft/sec", 0, 258, 94, 26, 8},
        {P::IDC_RESULT_GROUP, K::GroupBox, "Result", 0, 295, 5, 130, 40},
        {P::IDC_RESULT_LABEL, K::Static, "Gas Specific Gravity", 0, 300, 16, 80, 8},
        {P::IDC_RESULT, K::Edit, "", 0, 300, 27, 50, 12},
        {0, K::Static, "Air = 1", 0, 353, 29, 30, 8},
        {P::IDC_GRAPH_FRAME, K::Static, "", 0, 5, 110, 420, 110},
        {P::IDC_VIEW_START, K::PushButton, "|<---", 0, 5, 224, 28, 14},
        {P::IDC_VIEW_LEFT, K::PushButton, "<<<", 0, 35, 224, 28, 14},
        {P::IDC_VIEW_RIGHT, K::PushButton, ">>>", 0, 65, 224, 28, 14},
        {P::IDC_VIEW_END, K::PushButton, "--->|", 0, 95, 224, 28, 14},
        {P::IDC_ECHO_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 128, 225, 90, 80},
        {P::IDC_BACK, K::PushButton, "<-", 0, 222, 224, 20, 14},
        {P::IDC_SLIDER_PLACE, K::Static, "", 0, 244, 224, 62, 14},
        {P::IDC_FORWARD, K::PushButton, "->", 0, 308, 224, 20, 14},
        {P::IDC_ADD, K::PushButton, "Add", 0, 333, 224, 28, 14},
        {P::IDC_DELETE, K::PushButton, "Delete", 0, 363, 224, 31, 14},
        {P::IDC_CURSOR, K::PushButton, "Cursor", 0, 396, 224, 29, 14},
        {P::IDC_RESET, K::PushButton, "Reset Gas Gravity", 0, 345, 246, 80, 14},
    };
    // Placed at 150, over the graph frame that spans 110 to 220, and hidden at first.
    DialogItem note{P::IDC_NOTE, K::Static, P::kIncompleteText, 0, 20, 150, 390, 20};
    note.hidden = true;
    t.items.push_back(note);
    CBase_Page::AddNavButtons(t, 283, 5);
    return t;
}

// Hides the placeholder and returns its rectangle in the parent's client coordinates, ready for
// the control that goes there. A missing placeholder gives an empty rectangle, which the caller
// has to expect.
CRect TakePlaceOf(CWnd& parent, int placeholderId)
{
    CWnd* place = parent.GetDlgItem(placeholderId);
    if (!place)
        return CRect{};
    const CRect screen = place->GetWindowRect();
    // Window rectangles are in screen coordinates, so the screen position of the client origin is
    // subtracted. With the origin at (200, 100), a left edge of 207 and a top of 357 become 7 and
    // 257.
    const CPoint origin = parent.ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    return CRect{screen.left - origin.x, screen.top - origin.y, screen.right - origin.x, screen.bottom - origin.y};
}

// Copies the texts of a combo box in list order. A null pointer or a control of another type fails
// the cast and gives an empty vector.
std::vector<std::string> ComboRows(const CWnd* combo)
{
    std::vector<std::string> rows;
    if (const auto* list = dynamic_cast<const CComboBox*>(combo))
        for (int i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetLBText(i));
    return rows;
}

void Register()
{
    static std::once_flag done;
    // Each page constructor may come through here, but the templates are added once. A second
    // thread waits until the first has finished, so on return the templates are there for both.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(SelectCyclePage());
        DialogResources::Add(CycleLimitsPage());
        DialogResources::Add(CycleAnalysisPage());
        DialogResources::Add(GasPropertiesPage());
        // The captions use the same kCaption constants as the page classes, so a page and its
        // title cannot drift apart.
        StringTable::AddMissing({
            {CPLiftSelectCyclePage::kCaption, "Select Cycle"},
            {CPLiftCycleLimitsPage::kCaption, "Cycle Limits"},
            {CPLiftCycleAnalPage::kCaption, "Cycle Analysis"},
            {CPLiftGasGravityPage::kCaption, "Gas Properties"},
        });
    });
}

// Returns its argument unchanged, which lets a constructor trigger the registration inside its
// initializer list, before the base class is built. The number is not checked against the
// registered templates.
int Registered(int templateId)
{
    Register();
    return templateId;
}

} // namespace pliftanaltemplates
