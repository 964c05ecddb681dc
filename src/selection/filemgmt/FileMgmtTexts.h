#pragma once
// The templates, texts and shared steps of the two "File Mgmt" pages: the well-file page of
// acquire mode (template 161) and the data-set page of recall mode (template 167).
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/WinDefs.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CBase_Page;
class CWnd;

namespace filemgmt {

enum : UINT {
    IDS_TAB_FILE_MGMT = 21451,
    IDS_NO_GROUP = 1308,
    IDS_NO_WELL = 1311,
    IDS_HELP_NEW_WELL_FILE = 1469,
    IDS_HELP_OPEN_WELL_FILE = 1474,
    IDS_HELP_DELETE_WELL_FILE = 1477,
    IDS_HELP_SAVE_WELL_FILE = 1479,
    IDS_HELP_OPEN_DATA_SET = 1483,
    IDS_HELP_DELETE_DATA_SET = 1487,
    IDS_HELP_SAVE_DATA_SET = 1489,
    IDS_HELP_CLOSE = 1491,
};
// The help labels beside the buttons.
enum : int { IDC_HELP_NEW = 1988, IDC_HELP_OPEN = 1989, IDC_HELP_DELETE = 1991, IDC_HELP_SAVE = 1992, IDC_HELP_CLOSE = 1994 };
enum : int { IDC_GROUP = 1737, IDC_WELL = 1741, IDC_CREATED = 1742 };

// Adds both templates and the texts (entries already there are kept).
void Register();
DialogTemplate WellFileTemplate();
DialogTemplate DataSetTemplate();

// Each help label gets its text.
void SetHelpTexts(CBase_Page& page, const std::vector<std::pair<int, UINT>>& labels);
// The current group, or "* NO GROUP SELECTED *".
std::string GroupText();
// A click on one of the page's buttons runs its handler, then the focus goes back to the
// page; false for any other command.
bool RunButton(CBase_Page& page, WPARAM wParam, std::initializer_list<std::pair<int, std::function<void()>>> handlers);
// The group label, the title, and Save and Close enabled while there is something to save.
void UpdateCommonLabels(CBase_Page& page, CWnd& groupLabel, std::initializer_list<int> saveAndClose, bool loaded);
// Enables or disables the buttons.
void EnableButtons(CBase_Page& page, std::initializer_list<int> buttons, bool enable);
// Whether a background acquisition holds the instrument and the operator chose to keep it
// running (asked here when one runs); false without an instrument manager.
bool BackgroundKeepsRunning();
// Remembers the page the sheet of (current mode, step) opens on and asks the main window to
// build the sheet again once the command has returned.
void RebuildSheet(CBase_Page& page, int step, int pageIndex);

} // namespace filemgmt
