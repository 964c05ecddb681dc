/*
 * Supports creating groups and well files: it registers the message texts, lists the workspace's
 * folders as groups in a combo box, creates a group folder and tells whether extra warnings are
 * on.
 */
#include "selection/WellFileTexts.h"

#include "app/session/CProfileMgr.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/StringTable.h"

#include <filesystem>
#include <system_error>

namespace wellfiletexts {

void Register()
{
    StringTable::AddMissing({
        {IDS_NO_EXTENSION, "NOTE:\nDO NOT include an extension in name.\n'.bwf' is automatically appended."},
        {IDS_NO_GROUP_NAME, "ERROR:\nMust provide Group name to\nCreate new Group."},
        {IDS_GROUP_EXISTS, "ERROR:\nGroup Name '%s' already exists.\nPlease, use another name."},
        {IDS_NO_WELL_NAME, "NOTE:\nMust provide Well File name to\nCreate new well file."},
        {IDS_NO_TARGET_GROUP, "NOTE:\nMust select Group Name that\nNew Well File will be assigned to."},
        {IDS_FORBIDDEN_CHARS, "A name may not have the following characters\n/ \\ : * ? \\\" < > |"},
    });
}

void FillGroupCombo(CComboBox& combo, const std::string& workspace, const std::string& group)
{
    combo.ResetContent();
    std::error_code ec;
    // An unreadable workspace leaves the combo box empty rather than throwing, and a failed step
    // ends the loop.
    for (std::filesystem::directory_iterator it(workspace, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            combo.AddString(it->path().filename().string());
    }
    if (!group.empty()) {
        const int at = combo.FindStringExact(-1, group);
        if (at >= 0)
            combo.SetCurSel(at);
    }
}

bool CreateGroupFolder(const std::string& workspace, const std::string& group)
{
    std::error_code ec;
    if (std::filesystem::create_directory(path::Join(workspace, group), ec) && !ec)
        return true;
    // create_directory returns false without an error when the folder is already there, so that
    // case gets file_exists and the message box has a reason to show.
    if (!ec)
        ec = std::make_error_code(std::errc::file_exists);
    ShowMessageBox(nullptr, ec.message(), "Error", MB_OK | MB_ICONINFORMATION);
    return false;
}

bool ExtraWarnings()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    // Without a profile manager the extra warnings count as off.
    return profile && profile->GetExtraWarnings() != 0;
}

} // namespace wellfiletexts
