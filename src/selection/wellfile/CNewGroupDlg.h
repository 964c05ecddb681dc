#pragma once
// Asks the name of a new group (a folder of the workspace) and checks it; the caller creates
// the folder (wellfiletexts::CreateGroupFolder).
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"

#include <string>

class CNewGroupDlg : public CDialog {
public:
    enum : int {
        IDD = 128,
        IDC_NOTE = 1748,
        IDC_PROMPT = 1749,
        IDC_NAME = 1750,
        IDC_WORKSPACE_PROMPT = 1751,
        IDC_WORKSPACE = 1752,
    };

    explicit CNewGroupDlg(CWnd* parent = nullptr);
    CNewGroupDlg(const std::string& parentFolder, CWnd* parent);
    static DialogTemplate MakeTemplate();

    // The name typed (updated on every change); after IDOK the checked name.
    const std::string& GetGroupName() const { return m_strGroupName; }
    CEdit& GetNameEdit() { return m_Name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEdit m_Name;
    std::string m_strParentFolder;
    std::string m_strGroupName;
};
