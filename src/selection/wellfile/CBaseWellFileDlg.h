#pragma once
// The tree of the workspace's groups and their base well files. Used as it is to pick a well
// file (template 164, the draft source of a new well file); the open and delete dialogs build
// on it. Group items have data 0 and show an open or closed folder; well items data 1.
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/CTreeCtrl.h"

#include <string>

class CBaseWellFileDlg : public CDialog {
public:
    enum : int {
        IDD_OPEN = 164,
        IDC_TREE = 1746,
        IDC_TREE_LABEL = 2421,
        IDD_DELETE = 166,
        IDC_ACTION = 2225,
        IDC_NEW_GROUP = 1735,
        IDC_DELETE_GROUP = 1736,
        IDC_DELETE_BOX = 2447,
    };
    static constexpr int kImageFolderOpen = 2;
    static constexpr int kImageFolderClosed = 3;
    static constexpr int kImageWellSelected = 4;
    static constexpr int kImageWell = 5;

    CBaseWellFileDlg(int templateId, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate(int templateId);

    // After IDOK: the group and the well chosen (the well empty when a group was chosen).
    const std::string& GetGroup() const { return m_strGroup; }
    const std::string& GetWell() const { return m_strWell; }
    CTreeCtrl& GetTree() { return m_Tree; }

    // Expands the group's item (case ignored) and selects it, or its well's item.
    void SelectTreeItem(const std::string& group, const std::string& well, bool select);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnSelectionChanged();
    // Stores the selection and closes with IDOK.
    virtual void DoAction();
    void FillTree();
    bool IsWellSelected() const;

    std::string m_strGroup;
    std::string m_strWell;

private:
    HTREEITEM FindSiblingItem(HTREEITEM first, const std::string& text) const;

    CTreeCtrl m_Tree;
    CImageList m_Images;
};
