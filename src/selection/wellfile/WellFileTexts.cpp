/*
 * Shared steps behind the dialogs that create groups and well files: message texts, the group
 * combo, folder creation and name checks. A group is a folder directly under the workspace, so the
 * combo is filled from disk and nothing is cached here. AskNewGroup joins the steps: ask for a
 * name, create the folder, then refill the combo. The checks show their messages by id, which is
 * why Register puts the texts in the string table.
 */
#include "selection/wellfile/WellFileTexts.h"

#include "selection/wellfile/CNewGroupDlg.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/session/WorkAreaNames.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <filesystem>
#include <system_error>

namespace wellfiletexts {

void Register()
{
    // The two "already exists" texts carry a %s, so whoever shows them has to format the name in
    // first.
    StringTable::AddMissing({
        {IDS_NO_EXTENSION, "NOTE:\nDO NOT include an extension in name.\n'.bwf' is automatically appended."},
        {IDS_NO_GROUP_NAME, "ERROR:\nMust provide Group name to\nCreate new Group."},
        {IDS_GROUP_EXISTS, "ERROR:\nGroup Name '%s' already exists.\nPlease, use another name."},
        {IDS_NO_WELL_NAME, "NOTE:\nMust provide Well File name to\nCreate new well file."},
        {IDS_NO_TARGET_GROUP, "NOTE:\nMust select Group Name that\nNew Well File will be assigned to."},
        {IDS_WELL_FILE_EXISTS, "NOTE:\nWell File Name '%s' already exists.\nPlease, use another name."},
        {IDS_CREATE_FAILED, "CNewWellFileDlg::OnOK: Unable to create BWF."},
        {IDS_OPEN_FAILED, "COpenWellFileDlg::OnOK: Unable to Open Well File."},
        {IDS_FORBIDDEN_CHARS, "A name may not have the following characters\n/ \\ : * ? \\\" < > |"},
    });
}

void FillGroupCombo(CComboBox& combo, const std::string& workspace, const std::string& group)
{
    combo.ResetContent();
    std::error_code ec;
    // A workspace that can't be read gives an end iterator and leaves the combo empty. An entry
    // whose type can't be read is only skipped, because increment resets ec before the loop tests
    // it again.
    for (std::filesystem::directory_iterator it(workspace, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            combo.AddString(it->path().filename().string());
    }
    if (!group.empty()) {
        // Starting at -1 searches the whole list; a group without a folder leaves nothing
        // selected.
        const int at = combo.FindStringExact(-1, group);
        if (at >= 0)
            combo.SetCurSel(at);
    }
}

bool CreateGroupFolder(const std::string& workspace, const std::string& group)
{
    std::error_code ec;
    // The first group of a fresh workspace makes the workspace folder too.
    if (!std::filesystem::exists(workspace, ec))
        std::filesystem::create_directories(workspace, ec);
    if (!ec && std::filesystem::create_directory(path::Join(workspace, group), ec) && !ec)
        return true;
    // create_directory returns false without an error when the folder is already there, so an
    // error is supplied to give the box a text.
    if (!ec)
        ec = std::make_error_code(std::errc::file_exists);
    ShowMessageBox(nullptr, ec.message(), "Error", MB_OK | MB_ICONINFORMATION);
    return false;
}

void CutExtension(CEdit& edit)
{
    const std::string typed = text::Trim(edit.GetWindowText());
    if (typed.empty() || typed.find('.') == std::string::npos)
        return;
    // Typing "Well1." leaves "Well1" with the caret at position 5, so typing goes on where it
    // stopped.
    const std::string cut = workarea::WellNameFromText(typed);
    edit.SetWindowText(cut);  // changes the text again: that pass finds no '.'
    edit.SetSel(static_cast<int>(cut.size()), static_cast<int>(cut.size()));
    if (ExtraWarnings())
        AfxMessageBox(IDS_NO_EXTENSION, MB_OK);
}

std::string CheckNewWellName(const std::string& typed, const std::string& group)
{
    // Each failure shows one message and returns at once, so the operator sees only the first
    // problem. The forbidden characters are looked for in the whole trimmed text, before the part
    // after the '.' is dropped.
    const std::string trimmed = text::Trim(typed);
    if (trimmed.empty()) {
        AfxMessageBox(IDS_NO_WELL_NAME, MB_OK);
        return {};
    }
    if (workarea::HasForbiddenNameChar(trimmed)) {
        AfxMessageBox(IDS_FORBIDDEN_CHARS, MB_OK);
        return {};
    }
    if (group.empty()) {
        AfxMessageBox(IDS_NO_TARGET_GROUP, MB_OK);
        return {};
    }
    const std::string name = workarea::WellNameFromText(trimmed);
    // A name that cannot be one file of the group folder gets the forbidden-character answer.
    if (!workarea::IsWellName(name) ||
        CBWF_Mgr::WellFilePath(CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace(), group, name).empty()) {
        AfxMessageBox(IDS_FORBIDDEN_CHARS, MB_OK);
        return {};
    }
    return name;
}

bool AskNewGroup(CWnd* parent, CComboBox& combo, std::string& group)
{
    const std::string workspace = CSession_Mgr::GetSession_Mgr()->GetWS_Mgr()->GetWorkSpace();
    CNewGroupDlg dlg(workspace, parent);
    // Cancelling or a failed creation leaves both group and the combo as they were.
    if (dlg.DoModal() != IDOK || !CreateGroupFolder(workspace, dlg.GetGroupName()))
        return false;
    group = dlg.GetGroupName();
    FillGroupCombo(combo, workspace, group);
    return true;
}

bool ExtraWarnings()
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    return profile && profile->GetExtraWarnings() != 0;
}

} // namespace wellfiletexts
