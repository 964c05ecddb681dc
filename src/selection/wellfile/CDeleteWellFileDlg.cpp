/*
 * Deletes single base well files or whole group folders through the tree of the base dialog. Each
 * deletion takes its names from the selected tree item, refuses protected names, asks the
 * operator, then works on the disk. Afterwards FillTree, SelectTreeItem and OnSelectionChanged run
 * in that order, so that the tree and the group button match the folders again. A new group goes
 * through the same refresh. The workspace, the current group and the open well file are read from
 * the session's managers at each use.
 */
#include "selection/wellfile/CDeleteWellFileDlg.h"

#include "selection/wellfile/CNewGroupDlg.h"
#include "selection/wellfile/WellFileTexts.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"

#include <filesystem>
#include <system_error>

namespace {

CSession_Mgr& Session()
{
    return *CSession_Mgr::GetSession_Mgr();
}

} // namespace

CDeleteWellFileDlg::CDeleteWellFileDlg(CWnd* parent) : CBaseWellFileDlg(IDD_DELETE, parent)
{
    wellfiletexts::Register();
    // The placeholders must keep the order and type of the arguments passed to text::Format: well
    // then group for the well question, the group alone for the group question, group then an int
    // for the files question.
    StringTable::AddMissing({
        {IDS_DELETE_WELL_QUESTION, "Are you sure you want to Delete '%s' from Group: <%s> ?"},
        {IDS_DELETE_GROUP_QUESTION, "Are you sure you want to Delete '%s' ?"},
        {IDS_GROUP_FILES_QUESTION,
         "%s contains  %d files.  These are Data Sets and Base Well Files.\n\nAre you sure you want to continue?"},
        {IDS_ACTIVE_WELL_FILE, "Can not delete currently active Well File."},
        {IDS_ACTIVE_GROUP, "Can not delete currently active group."},
    });
}

BOOL CDeleteWellFileDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DELETE_GROUP) {
        OnDeleteGroup();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_NEW_GROUP) {
        OnNewGroup();
        return TRUE;
    }
    return CBaseWellFileDlg::OnCommand(wParam, lParam);
}

void CDeleteWellFileDlg::OnSelectionChanged()
{
    CBaseWellFileDlg::OnSelectionChanged();
    CTreeCtrl& tree = GetTree();
    HTREEITEM item = tree.GetSelectedItem();
    bool deletable = false;
    // A group is a top-level item, so an item with a parent is a well and leaves the button
    // disabled, as does an empty selection.
    if (item && !tree.GetParentItem(item)) {
        const std::string group = tree.GetItemText(item);
        deletable = group != Session().GetWS_Mgr()->GetGroup() && group != kDefaultGroup;
    }
    if (CWnd* button = GetDlgItem(IDC_DELETE_GROUP))
        button->EnableWindow(deletable);
}

void CDeleteWellFileDlg::DoAction()
{
    CTreeCtrl& tree = GetTree();
    HTREEITEM item = tree.GetSelectedItem();
    // A null parent means that nothing or a group is selected; the action deletes wells only, so
    // both cases end here without a message.
    HTREEITEM parent = item ? tree.GetParentItem(item) : nullptr;
    if (!parent)
        return;
    const std::string well = tree.GetItemText(item);
    const std::string group = tree.GetItemText(parent);
    // The open well file's name is refused in every group.
    if (well == Session().GetBWF_Mgr()->GetFileName()) {
        AfxMessageBox(IDS_ACTIVE_WELL_FILE, MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string question =
        text::Format(StringTable::Load(IDS_DELETE_WELL_QUESTION).c_str(), well.c_str(), group.c_str());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // The path is tested before use, so an empty one skips the deletion and only the tree is
    // refreshed.
    const std::string file = CBWF_Mgr::WellFilePath(Session().GetWS_Mgr()->GetWorkSpace(), group, well);
    if (!file.empty())
        (void)files::Delete(file);
    FillTree();
    SelectTreeItem(Session().GetWS_Mgr()->GetGroup(), "DUMMY", false);
    // Called directly so that the group button is worked out from the selection left after the
    // refill.
    OnSelectionChanged();
}

int CDeleteWellFileDlg::ProcessGroupFiles(const std::string& group, bool remove) const
{
    const std::string folder = path::Join(Session().GetWS_Mgr()->GetWorkSpace(), group);
    int count = 0;
    // The count is of files listed, not of files deleted: a file that resists deletion still
    // counts. Callers pass remove as false first to get the number for the question.
    for (const std::string& name : files::ListFiles(folder, "*")) {
        ++count;
        if (remove)
            (void)files::Delete(path::Join(folder, name));
    }
    return count;
}

void CDeleteWellFileDlg::OnDeleteGroup()
{
    CTreeCtrl& tree = GetTree();
    HTREEITEM item = tree.GetSelectedItem();
    if (!item)
        return;
    HTREEITEM parent = tree.GetParentItem(item);
    // A selected well stands for its group here, so the checks below hold even if the handler runs
    // while the button should be disabled.
    const std::string group = tree.GetItemText(parent ? parent : item);
    if (group == Session().GetWS_Mgr()->GetGroup()) {
        AfxMessageBox(IDS_ACTIVE_GROUP, MB_OK | MB_ICONWARNING);
        return;
    }
    // The default group is never deleted, whichever way the button was reached.
    if (group == kDefaultGroup || !path::IsSafeName(group))
        return;
    int answer = AfxMessageBox(text::Format(StringTable::Load(IDS_DELETE_GROUP_QUESTION).c_str(), group.c_str()),
                               MB_YESNO | MB_ICONWARNING);
    const int count = ProcessGroupFiles(group, false);
    // The second question needs a yes to the first, the extra warnings switched on and at least
    // one file. With 3 files in the group the operator answers twice; with 0 files, once.
    if (answer == IDYES && wellfiletexts::ExtraWarnings() && count != 0)
        answer = AfxMessageBox(
            text::Format(StringTable::Load(IDS_GROUP_FILES_QUESTION).c_str(), group.c_str(), count),
            MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES)
        return;
    (void)ProcessGroupFiles(group, true);
    std::error_code ec;
    // This removes an empty folder only. A subfolder, which ProcessGroupFiles leaves alone, or a
    // file that could not be deleted keeps the folder in place, and the system's message is shown.
    std::filesystem::remove(path::Join(Session().GetWS_Mgr()->GetWorkSpace(), group), ec);
    if (ec)
        AfxMessageBox(ec.message(), MB_OK);
    FillTree();
    SelectTreeItem(m_strGroup, m_strWell, true);
    OnSelectionChanged();
}

void CDeleteWellFileDlg::OnNewGroup()
{
    const std::string workspace = Session().GetWS_Mgr()->GetWorkSpace();
    CNewGroupDlg dlg(workspace, this);
    if (dlg.DoModal() != IDOK)
        return;
    (void)wellfiletexts::CreateGroupFolder(workspace, dlg.GetGroupName());
    m_strGroup = dlg.GetGroupName();
    // With the well name empty, SelectTreeItem picks the new group's own item.
    m_strWell.clear();
    FillTree();
    SelectTreeItem(m_strGroup, m_strWell, true);
    OnSelectionChanged();
}
