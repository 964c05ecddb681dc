#pragma once
// Creates a base well file in a group, empty or as a draft copied from an existing one, and
// opens it. IDOK means the dialog has finished (the file created and opened unless an error
// was shown); IDCANCEL changes nothing.
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"

#include <string>

class CNewWellFileDlg : public CDialog {
public:
    enum : int {
        IDD = 131,
        IDC_NEW_GROUP = 1735,
        IDC_NAME_PROMPT = 1753,
        IDC_GROUP_PROMPT = 1754,
        IDC_NAME = 1755,
        IDC_GROUP = 2224,
        IDC_DRAFT = 2615,
        IDC_SEARCH = 2617,
        IDC_DRAFT_SOURCE = 2618,
    };
    static constexpr const char* kNoDraftSource =
        "NOTE:\nUnable to create a new Well File from existing.\n\nPlease select an existing Well File to use as Draft.";

    explicit CNewWellFileDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The well file the draft copies; label 2618 names it.
    void SetDraftSource(const std::string& group, const std::string& well);
    const std::string& GetTargetGroup() const { return m_strTargetGroup; }
    const std::string& GetWellName() const { return m_strWellName; }
    CEdit& GetNameEdit() { return m_Name; }
    CComboBox& GetGroupCombo() { return m_Group; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CComboBox m_Group;
    CEdit m_Name;
    std::string m_strTargetGroup;
    std::string m_strWellName;
    std::string m_strDraftGroup;
    std::string m_strDraftWell;
};
