/*
 * Shows the workspace's groups and their base well files as a tree of two levels and keeps the
 * item the user acts on. OnInitDialog fills the tree and selects the session's current group and
 * well; after that, the tree's notifications reach WindowProc, which keeps the action button in
 * step with the selection and supplies the folder images. The button, or a double click on a well,
 * runs DoAction, which stores the names and ends the dialog with IDOK. Depth tells the levels
 * apart: a well has a parent item, a group has none.
 */
#include "selection/wellfile/CBaseWellFileDlg.h"

#include "selection/datasets/DataSetImages.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

CBaseWellFileDlg::CBaseWellFileDlg(int templateId, CWnd* parent) : CDialog(MakeTemplate(templateId), parent)
{
}

// An id other than IDD_DELETE gets the Open layout. Both layouts contain IDC_TREE and IDC_ACTION,
// so the rest of the class works on either.
DialogTemplate CBaseWellFileDlg::MakeTemplate(int templateId)
{
    DialogTemplate t;
    t.id = templateId;
    t.cx = 200;
    t.cy = 200;
    if (templateId == IDD_DELETE) {
        t.caption = "Delete Base Well File";
        t.cx = 270;
        // The default button is the one that sends IDCANCEL, so Enter does not delete anything by
        // default.
        t.items = {
            {IDC_DELETE_BOX, DialogItemKind::GroupBox, "[Alt- &1]  Select Well File or Group to Delete", 0, 7, 7, 180,
             186},
            {IDC_TREE, DialogItemKind::TreeView, "", 0, 14, 20, 166, 166},
            {IDCANCEL, DialogItemKind::PushButton, "Do&ne", BS_DEFPUSHBUTTON, 194, 12, 70, 15},
            {IDC_ACTION, DialogItemKind::PushButton, "&Delete Well File", 0, 194, 40, 70, 15},
            {IDC_DELETE_GROUP, DialogItemKind::PushButton, "Delete &Group", 0, 194, 60, 70, 15},
            {IDC_NEW_GROUP, DialogItemKind::PushButton, "&New Group...", 0, 194, 80, 70, 15},
        };
        return t;
    }
    t.caption = "Open Base Well File";
    t.items = {
        {IDC_TREE_LABEL, DialogItemKind::Static, "&Groups And Associated Well Files:", 0, 7, 7, 186, 10},
        {IDC_TREE, DialogItemKind::TreeView, "", 0, 7, 19, 186, 152},
        {IDC_ACTION, DialogItemKind::PushButton, "&Open", BS_DEFPUSHBUTTON, 40, 178, 56, 15},
        {IDCANCEL, DialogItemKind::PushButton, "Cancel", 0, 104, 178, 56, 15},
    };
    return t;
}

BOOL CBaseWellFileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tree has to be attached to its control before images and items are set through it.
    m_Tree.SubclassDlgItem(IDC_TREE, this);
    m_Images.Create(datasetimages::TreeStrip(), datasetimages::kImageSize, 1, datasetimages::kMask);
    m_Tree.SetImageList(&m_Images, TVSIL_NORMAL);
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
        m_strGroup = session->GetWS_Mgr()->GetGroup();
        m_strWell = session->GetBWF_Mgr()->GetFileName();
    }
    FillTree();
    SelectTreeItem(m_strGroup, m_strWell, true);
    // SelectTreeItem may find nothing to select, and then no change is notified, so the button's
    // state is set here directly.
    OnSelectionChanged();
    // Until now the two names only carried the starting selection. They are cleared so that it
    // cannot be taken for a choice when the dialog is cancelled.
    m_strGroup.clear();
    m_strWell.clear();
    return TRUE;
}

void CBaseWellFileDlg::FillTree()
{
    m_Tree.DeleteAllItems();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    if (!session)
        return;
    const std::string workspace = session->GetWS_Mgr()->GetWorkSpace();
    for (const std::string& group : files::ListFolders(workspace, "*")) {
        // I_IMAGECALLBACK makes the tree ask for the image through TVN_GETDISPINFO, so a folder
        // can follow its expanded state. Wells have fixed images instead.
        HTREEITEM item = m_Tree.InsertItem(group, I_IMAGECALLBACK, I_IMAGECALLBACK, TVI_ROOT, TVI_SORT);
        // The item data tells the image callback which level it has: 0 for a group, 1 for a well.
        m_Tree.SetItemData(item, 0);
        for (const std::string& file : files::ListFiles(path::Join(workspace, group), std::string("*") +
                                                                                     CBWF_Mgr::kExtension)) {
            // The item shows the name without its extension, so W12.bwf appears as W12; DoAction
            // later returns this text as the well.
            const std::string well = file.substr(0, file.find('.'));
            HTREEITEM child = m_Tree.InsertItem(well, kImageWell, kImageWellSelected, item, TVI_SORT);
            m_Tree.SetItemData(child, 1);
        }
    }
}

// Searches one level only, from the given item through the siblings after it: start at the root
// item for groups, or at a group's first child for wells. Case is ignored, the first match wins,
// and a null start gives null.
HTREEITEM CBaseWellFileDlg::FindSiblingItem(HTREEITEM first, const std::string& text) const
{
    for (HTREEITEM item = first; item; item = m_Tree.GetNextSiblingItem(item))
        if (text::EqualsNoCase(m_Tree.GetItemText(item), text))
            return item;
    return nullptr;
}

// A group that is found is always expanded. With an empty well the group itself is selected,
// whatever select says; with a well that is not found, or with select false, the selection stays
// as it was.
void CBaseWellFileDlg::SelectTreeItem(const std::string& group, const std::string& well, bool select)
{
    if (group.empty())
        return;
    HTREEITEM groupItem = FindSiblingItem(m_Tree.GetRootItem(), group);
    if (!groupItem)
        return;
    m_Tree.Expand(groupItem, TVE_EXPAND);
    if (well.empty()) {
        m_Tree.SelectItem(groupItem);
        return;
    }
    HTREEITEM wellItem = FindSiblingItem(m_Tree.GetChildItem(groupItem), well);
    if (wellItem && select) {
        m_Tree.SelectItem(wellItem);
        m_Tree.EnsureVisible(wellItem);
    }
}

bool CBaseWellFileDlg::IsWellSelected() const
{
    HTREEITEM item = m_Tree.GetSelectedItem();
    return item && m_Tree.GetParentItem(item);
}

void CBaseWellFileDlg::OnSelectionChanged()
{
    // The action applies to a well, so the button is disabled for a group or when nothing is
    // selected.
    if (CWnd* action = GetDlgItem(IDC_ACTION))
        action->EnableWindow(IsWellSelected());
}

// The button and the double click both require a selected well, so the group branch serves other
// callers: it stores the group's name and an empty well. Without a selection the dialog stays
// open.
void CBaseWellFileDlg::DoAction()
{
    HTREEITEM item = m_Tree.GetSelectedItem();
    if (!item)
        return;
    if (HTREEITEM parent = m_Tree.GetParentItem(item)) {
        m_strGroup = m_Tree.GetItemText(parent);
        m_strWell = m_Tree.GetItemText(item);
    } else {
        m_strGroup = m_Tree.GetItemText(item);
        m_strWell.clear();
    }
    EndDialog(IDOK);
}

BOOL CBaseWellFileDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ACTION && HIWORD(wParam) == BN_CLICKED) {
        DoAction();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CBaseWellFileDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Notifications end in this method: those from other controls are answered with 0 and do not
    // reach the base class.
    if (message != WM_NOTIFY)
        return CDialog::WindowProc(message, wParam, lParam);
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != IDC_TREE)
        return 0;
    switch (header.code) {
    case TVN_SELCHANGED:
        OnSelectionChanged();
        break;
    case NM_DBLCLK:
        // A double click on a group is left to the tree, which expands or collapses it.
        if (IsWellSelected())
            DoAction();
        break;
    case TVN_GETDISPINFO: {
        // The tree reads the answer from the notification structure itself, so the const added
        // above has to be cast away to write the images.
        auto& info = const_cast<NMTVDISPINFO&>(reinterpret_cast<const NMTVDISPINFO&>(header));
        if (m_Tree.GetItemData(info.item.hItem) == 0) {
            const int image = (info.item.state & TVIS_EXPANDED) ? kImageFolderOpen : kImageFolderClosed;
            info.item.iImage = image;
            // Both images are the same, so selecting a closed folder does not make it look open.
            info.item.iSelectedImage = image;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}
