/*
 * Describes the three general-acquisition pages as dialog templates built in code, and adds them
 * with their strings to the program's tables. Each page function returns a fresh template that
 * ends with the navigation buttons from CBase_Page, and Register calls the three once. TakePlace
 * is for a page that is already open: it hides a placeholder item and reports the rectangle it
 * filled, so that another control can go there.
 */
#include "modules/gda/GdaTemplates.h"

#include "app/sheets/CBase_Page.h"
#include "modules/gda/sheet/CGDAModuleAnalSheet.h"
#include "modules/gda/sheet/CGDAPlotsPage.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/sheet/CGdaAnalPage.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <QWidget>

#include <mutex>

namespace gdatemplates {

namespace {

using K = DialogItemKind;
// Shared by the three pages. Graphs 420 wide starting at 5 leave the same margin of 5 on the
// right.
constexpr int kWidth = 430;

} // namespace

// The two lower graphs are 207 wide at 5 and 218, so they end at 212 and at 425, flush with the
// record graph above. The four buttons form two columns at 276 and 353, the second also ending at
// 425. An ampersand marks the letter used with Alt, so "R&eset" answers to Alt+E.
DialogTemplate AcqQCPage()
{
    using P = CGdaAcqQCPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    t.items = {
        {P::IDC_RECORD_GRAPH, K::Static, "", 0, 5, 5, 420, 116},
        {P::IDC_SNAPSHOT_GRAPH, K::Static, "", 0, 5, 124, 207, 116},
        {P::IDC_REALTIME_GRAPH, K::Static, "", 0, 218, 124, 207, 116},
        {P::IDC_STATUS, K::Edit, "", ES_READONLY, 5, 246, 265, 12},
        {P::IDC_START, K::PushButton, "[Alt-&S]   START", 0, 276, 244, 72, 14},
        {P::IDC_STOP, K::PushButton, "[Alt-&Q]  STOP", 0, 276, 262, 72, 14},
        {P::IDC_RESET, K::PushButton, "R&eset", 0, 353, 244, 72, 14},
        {P::IDC_RESCALE, K::PushButton, "Rescale &Graph", 0, 353, 262, 72, 14},
    };
    // The lower buttons end at 262 + 14 = 276, which leaves 6 units above the navigation row at
    // 282.
    CBase_Page::AddNavButtons(t, 282, 5);
    return t;
}

// Items with id 0 are fixed texts that the page has no need to find again. They sit 2 units below
// the top of the box beside them, 238 against 236, so that the wording lines up.
DialogTemplate AnalPage()
{
    using P = CGdaAnalPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    // The graph ends at 219 and the scroll placeholder fills 221 to 231; making the graph taller
    // means moving everything under it.
    t.items = {
        {P::IDC_GRAPH, K::Static, "", 0, 5, 5, 420, 214},
        {P::IDC_SCROLL_PLACE, K::Static, "", 0, 5, 221, 420, 10},
        {0, K::Static, "X-Axis Range", 0, 5, 238, 50, 8},
        {P::IDC_RANGE, K::Edit, "", 0, 56, 236, 50, 12},
        {0, K::Static, "seconds", 0, 109, 238, 30, 8},
        {P::IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 145, 235, 55, 14},
        {P::IDC_COEFFICIENTS, K::PushButton, "Coefficients", 0, 205, 235, 55, 14},
        {P::IDC_ENG_UNITS, K::CheckBox, "Show data in Engineering Units (e.g., lbs, in, etc...)", 0, 5, 256, 240, 10},
    };
    CBase_Page::AddNavButtons(t, 282, 5);
    return t;
}

// The readouts for the left and right plots share the columns 5, 128 and 191, with their rows 15
// units apart. Their name and unit texts have ids, unlike the fixed labels, so the page can
// replace them to suit the chosen channels.
DialogTemplate PlotsPage()
{
    using P = CGDAPlotsPage;
    DialogTemplate t;
    t.id = P::kTemplate;
    t.cx = kWidth;
    t.cy = 300;
    // As in Windows dialogs, the 80 given for a drop-down list's height includes the opened list,
    // which is why the next row can start at 226 although the combo boxes start at 210.
    t.items = {
        {P::IDC_GRAPH, K::Static, "", 0, 5, 5, 420, 190},
        {P::IDC_SCROLL_PLACE, K::Static, "", 0, 5, 197, 420, 10},
        {0, K::Static, "Left Axies:", 0, 5, 212, 40, 8},
        {P::IDC_LEFT, K::ComboBox, "", CBS_DROPDOWNLIST, 46, 210, 150, 80},
        {0, K::Static, "Right Axies:", 0, 205, 212, 42, 8},
        {P::IDC_RIGHT, K::ComboBox, "", CBS_DROPDOWNLIST, 248, 210, 150, 80},
        {0, K::Static, "X-Axis Range", 0, 5, 229, 50, 8},
        {P::IDC_RANGE, K::Edit, "", 0, 56, 227, 50, 12},
        {P::IDC_FULL_TRACE, K::PushButton, "Full Trace", 0, 112, 226, 50, 14},
        {P::IDC_SAVE_TEXT, K::PushButton, "Save As Text", 0, 166, 226, 56, 14},
        {P::IDC_CURSOR_LEFT, K::PushButton, "<", 0, 230, 226, 16, 14},
        {P::IDC_CURSOR_RIGHT, K::PushButton, ">", 0, 250, 226, 16, 14},
        {P::IDC_STEP, K::Static, "", 0, 270, 224, 70, 18},
        {P::IDC_LEFT_NAME, K::Static, "Left Plot Y Value", 0, 5, 247, 120, 8},
        {P::IDC_LEFT_VALUE, K::Edit, "", ES_READONLY, 128, 245, 60, 12},
        {P::IDC_LEFT_UNIT, K::Static, "", 0, 191, 247, 30, 8},
        {P::IDC_RIGHT_NAME, K::Static, "Right Plot Y Value", 0, 5, 262, 120, 8},
        {P::IDC_RIGHT_VALUE, K::Edit, "", ES_READONLY, 128, 260, 60, 12},
        {P::IDC_RIGHT_UNIT, K::Static, "", 0, 191, 262, 30, 8},
        {P::IDC_ELAPSED_NAME, K::Static, "Elapsed Time", 0, 230, 247, 50, 8},
        {P::IDC_ELAPSED_VALUE, K::Edit, "", ES_READONLY, 282, 245, 50, 12},
        {P::IDC_ELAPSED_UNIT, K::Static, "secs", 0, 335, 247, 20, 8},
    };
    CBase_Page::AddNavButtons(t, 282, 5);
    return t;
}

// Returns an empty rectangle and hides nothing when the item, its widget or the page's widget is
// absent, so callers should expect a zero size.
CRect TakePlace(CWnd& page, int placeholderId)
{
    CWnd* place = page.GetDlgItem(placeholderId);
    QWidget* widget = place ? place->GetWidget() : nullptr;
    if (!widget || !page.GetWidget())
        return CRect{};
    // Hiding a widget does not change its geometry, so position and size can still be read
    // afterwards.
    widget->hide();
    // mapTo needs the page's widget to be an ancestor of the placeholder. A placeholder of 840 by
    // 20 pixels at (10, 400) gives the rectangle 10, 400, 850, 420.
    const QPoint at = widget->mapTo(page.GetWidget(), QPoint(0, 0));
    return CRect{at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height()};
}

void Register()
{
    static std::once_flag done;
    std::call_once(done, [] {
        // The dynamometer's Register makes this call too, so it has to cope with being run more
        // than once.
        CBase_Page::RegisterTemplates();
        DialogResources::Add(AcqQCPage());
        DialogResources::Add(AnalPage());
        DialogResources::Add(PlotsPage());
        // Each page's kCaption is a string id, and its wording is supplied here next to the status
        // and message texts.
        StringTable::AddMissing({
            {CGdaAcqQCPage::kCaption, "GDA"},
            {kMessageCaption, "Message"},
            {CGDAModuleAnalSheet::kNoDataSetString, "NOTE!\nData Set Unavailable\nReload File."},
            {CGDAModuleAnalSheet::kIncompleteCaption, "Incomplete"},
            {CGDAPlotsPage::kCaption, "All Channels"},
            {CGdaAcqQCPage::kStatusNoLink, "ERROR: *** Tarnivo connection failed!\""},
            {CGdaAcqQCPage::kStatusNotRunning, "Press RESET button to start DISPLAYING Data again."},
            {CGdaAcqQCPage::kStatusRecording, "RECORDING Data, Press STOP button to stop recording."},
            {CGdaAcqQCPage::kStatusDisplaying, "DISPLAYING Data, Press START button to start recording."},
            {1522, "NOTE:\r\n\r\nUnable to establish connection with Tarnivo!\r\n\r\nReturn to 'F2 - SETUP', "
                   "Equipment Check and select Trouble Shoot Wizard."},
        });
    });
}

} // namespace gdatemplates
