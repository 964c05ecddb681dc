#pragma once
// "Export BWF From Data Set": asks the well name and the group of the base well file that the
// open data set's well record is written to. The dialog checks the name and can create a
// group; the caller writes the file (ExportWellFile).
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"

#include <string>

class CExportDataSetBWFDlg : public CDialog {
public:
    enum : int {
        IDD = 368,
        IDC_NEW_GROUP = 1735,
        IDC_NAME_PROMPT = 1753,
        IDC_NAME = 1755,
        IDC_GROUP_PROMPT = 2091,
        IDC_GROUP = 2224,
    };
    static constexpr const char* kWriteFailedFormat = "Unable to write %s: %s.";
    static constexpr const char* kOverwriteQuestion = "%s already exists.\n\nDo you want to overwrite this file?";

    explicit CExportDataSetBWFDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The proposed name before DoModal; the chosen name after IDOK.
    void SetWellName(const std::string& name) { m_strWellName = name; }
    const std::string& GetWellName() const { return m_strWellName; }
    const std::string& GetTargetGroup() const { return m_strTargetGroup; }

    CEdit& GetNameEdit() { return m_Name; }
    CComboBox& GetGroupCombo() { return m_Group; }

    // The main frame's "Well File..." command: runs the dialog on the open data set and
    // writes its well record; a failed write names the file and the cause. Recall mode, a
    // current group and an open data set only.
    static bool CanExport();
    static void ExportWellFile(CWnd* parent = nullptr);
    // Enters the command in the frame's command registry.
    static void RegisterCommand();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnNameChanged();
    void OnNewGroup();

    CComboBox m_Group;
    CEdit m_Name;
    std::string m_strTargetGroup;
    std::string m_strWellName;
};
