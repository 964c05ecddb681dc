/*
 * Builds the two dialog templates with their strings and holds the steps that both pages share.
 * Register puts the templates into DialogResources and the texts into StringTable; SetHelpTexts
 * and GroupText read the strings back by id, so registration belongs before them. A click passes
 * through RunButton to a handler supplied by the page, and RebuildSheet posts its request so that
 * the sheet is not replaced while such a handler is still running. No page state is kept here: the
 * managers are looked up on each call and may be null.
 */
#include "selection/filemgmt/FileMgmtTexts.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/sheets/CBase_Page.h"
#include "instrument/CDA_Mgr.h"
#include "platform/ui/resources/DialogResources.h"
#include "platform/ui/resources/StringTable.h"

#include <QLabel>

#include <algorithm>
#include <mutex>

namespace filemgmt {

namespace {

using K = DialogItemKind;
constexpr int kWidth = 400;
constexpr int kHeight = 218;
constexpr int kButtonX = 7;
constexpr int kButtonWidth = 64;
// The help column starts at 7 + 64 + 8 = 79 and is 400 - 79 - 7 = 314 units wide, which leaves the
// same margin of 7 on both sides.
constexpr int kHelpX = kButtonX + kButtonWidth + 8;
constexpr int kHelpWidth = kWidth - kHelpX - 7;

// One button and the help label to its right. The label is created empty and gets its text later
// from SetHelpTexts.
struct Row {
    int button;
    const char* caption;
    int help;
    int height;   // of the help text, in dialog units
};

// Appends to the template's items, so a caller must assign its own list of items first; assigning
// afterwards would drop the rows.
void AddRows(DialogTemplate& t, int top, const std::vector<Row>& rows)
{
    int y = top;
    for (const Row& row : rows) {
        t.items.push_back({row.button, K::PushButton, row.caption, 0, kButtonX, y, kButtonWidth, 14});
        t.items.push_back({row.help, K::Static, "", 0, kHelpX, y + 2, kHelpWidth, row.height});
        // A row is at least as tall as its button, 14 units, plus a gap of 6. A help height of 26
        // moves the next row down by 32, while a height of 10 still moves it by 20.
        y += std::max(row.height, 14) + 6;
    }
}

} // namespace

DialogTemplate WellFileTemplate()
{
    DialogTemplate t;
    t.id = 161;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {1744, K::Static, "Current Group:", 0, 7, 7, 150, 10},
        {IDC_GROUP, K::Static, "", 0, 7, 18, kWidth - 14, 11},
        {1804, K::Static, "Current Well File:", 0, 7, 33, 150, 10},
        {IDC_WELL, K::Static, "", 0, 7, 44, kWidth - 14, 11},
    };
    // The rows start at 64, 96, 120, 144 and 164, and the last help text ends at 166 + 18 = 184,
    // above the navigation buttons at 200. Check this sum when adding a row or raising a height.
    AddRows(t, 64, {{1733, "&New...", IDC_HELP_NEW, 26},
                    {1739, "&Open...", IDC_HELP_OPEN, 18},
                    {1738, "&Save", IDC_HELP_SAVE, 18},
                    {1740, "&Close", IDC_HELP_CLOSE, 10},
                    {1734, "&Delete...", IDC_HELP_DELETE, 18}});
    CBase_Page::AddNavButtons(t, 200);
    return t;
}

DialogTemplate DataSetTemplate()
{
    DialogTemplate t;
    t.id = 167;
    t.cx = kWidth;
    t.cy = kHeight;
    t.items = {
        {1744, K::Static, "Group:", 0, 7, 9, 50, 10},
        {IDC_GROUP, K::Static, "", 0, 60, 7, kWidth - 67, 11},
        {1810, K::Static, "Well:", 0, 7, 25, 50, 10},
        {IDC_WELL, K::Static, "", 0, 60, 23, kWidth - 67, 11},
        {1806, K::Static, "Created On:", 0, 7, 41, 50, 10},
        {IDC_CREATED, K::Static, "", 0, 60, 39, kWidth - 67, 11},
    };
    AddRows(t, 64, {{2000, "&Open...", IDC_HELP_OPEN, 26},
                    {2001, "&Save", IDC_HELP_SAVE, 18},
                    {2422, "&Close", IDC_HELP_CLOSE, 10},
                    {1757, "&Delete...", IDC_HELP_DELETE, 18}});
    CBase_Page::AddNavButtons(t, 200);
    return t;
}

void Register()
{
    static std::once_flag done;
    // The pages may call Register repeatedly, but the tables are filled once, even with concurrent
    // callers. If the lambda throws, the flag stays unset and the next call tries again.
    std::call_once(done, [] {
        CBase_Page::RegisterTemplates();
        DialogResources::Add(WellFileTemplate());
        DialogResources::Add(DataSetTemplate());
        StringTable::AddMissing({
            {IDS_TAB_FILE_MGMT, "File Mgmt"},
            {IDS_NO_GROUP, "* NO GROUP SELECTED *"},
            {IDS_NO_WELL, "* NO WELL SELECTED *"},
            {IDS_HELP_NEW_WELL_FILE,
             "Gives two options for creating a new Well File.  One option is the create a new Well File with no "
             "information.  The other is to create a new Well File using an existing.  The last option copies the "
             "contents of the existing into the newly create Well File. "},
            {IDS_HELP_OPEN_WELL_FILE,
             "Allows the user to select from previously create Well Files.  Well data for the selected Well File is "
             "loaded.  Once well data is loaded the user is free to edit and save any changes.  "},
            {IDS_HELP_DELETE_WELL_FILE,
             "Use this option to delete existing Well File(s).  This allows the user to delete one or more Well Files "
             "and, if desired, assocaited Data Sets."},
            {IDS_HELP_SAVE_WELL_FILE,
             "Saves all the current well data to disk.  Use this to make sure any changes that were made are saved."},
            {IDS_HELP_OPEN_DATA_SET,
             "Allows the user to recall a Data Set previously acquired in the field for a given Well.  In addition to "
             "test data (e.g.,  Dynamometer, Acoustic) the Data Set also contains a snap shot of well data from the "
             "Well File at the time of the acquisition."},
            {IDS_HELP_DELETE_DATA_SET,
             "Use this option to delete existing Data Set(s).  This is intended as a file management tool allowing "
             "the user to delete one or more Data Sets at a time."},
            {IDS_HELP_SAVE_DATA_SET,
             "Saves any changes the user may have made to well data or any updates to the analysis."},
            {IDS_HELP_CLOSE, "Close current Well File."},
        });
    });
}

// A label id that the page does not have is skipped, so one list can serve templates that lack
// some of the labels.
void SetHelpTexts(CBase_Page& page, const std::vector<std::pair<int, UINT>>& labels)
{
    for (const auto& [label, text] : labels) {
        CWnd* item = page.GetDlgItem(label);
        if (!item)
            continue;
        item->SetWindowText(StringTable::Load(text));
        // The longer texts run over several lines of the label.
        if (auto* shown = qobject_cast<QLabel*>(item->GetWidget())) {
            shown->setWordWrap(true);
            shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
}

std::string GroupText()
{
    const CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // A missing session, a missing manager and a manager without a group all end in the same
    // placeholder text.
    const CWS_Mgr* ws = session ? session->GetWS_Mgr() : nullptr;
    if (ws && ws->HasGroup())
        return ws->GetGroup();
    return StringTable::Load(IDS_NO_GROUP);
}

// The high word of wParam is the notification code and the low word the control id. The first pair
// with a matching id wins, and false leaves the command to the caller. The page is used again
// after the handler returns, so a handler must not destroy it.
bool RunButton(CBase_Page& page, WPARAM wParam, std::initializer_list<std::pair<int, std::function<void()>>> handlers)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    for (const auto& [id, handler] : handlers) {
        if (id == static_cast<int>(LOWORD(wParam))) {
            handler();
            page.SetFocus();
            return true;
        }
    }
    return false;
}

void UpdateCommonLabels(CBase_Page& page, CWnd& groupLabel, std::initializer_list<int> saveAndClose, bool loaded)
{
    groupLabel.SetWindowText(GroupText());
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        session->UpdateTitle();
    EnableButtons(page, saveAndClose, loaded);
}

void EnableButtons(CBase_Page& page, std::initializer_list<int> buttons, bool enable)
{
    for (int id : buttons)
        if (CWnd* button = page.GetDlgItem(id))
            button->EnableWindow(enable ? TRUE : FALSE);
}

bool BackgroundKeepsRunning()
{
    CDA_Mgr* instrument = CDA_Mgr::GetDA_Mgr();
    return instrument && instrument->IsBkgndRunning();
}

// The page to open is recorded under the current mode before the message is posted, so it is
// already in place when the main window handles the request. The value -1 takes the place of a
// step number in the message. Without a sheet nothing happens, and either part of the host may be
// unset.
void RebuildSheet(CBase_Page& page, int step, int pageIndex)
{
    CBasePropertySheet* sheet = page.GetBaseSheet();
    if (!sheet)
        return;
    const SheetHost& host = sheet->GetHost();
    if (host.setActivePage)
        host.setActivePage(sheet->CurrentMode(), step, pageIndex);
    if (host.mainWindow)
        host.mainWindow.PostMessage(CBasePropertySheet::kStepMessage, 0, -1);
}

} // namespace filemgmt
