#pragma once
// The choice of a well's files for a tree transfer: one row per listed data-set or shot file
// of the well, ticked by a second click, and "Include Base Well File" when the well has one.
// OK gives the chosen names relative to the well's group folder.
#include "selection/transfer/CXFerSelectList.h"

#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/lists/CImageList.h"

#include <string>
#include <vector>

class CFileAttribArray;

class CXFerSelectDlg : public CDialog {
public:
    enum : int {
        IDD = 374, IDC_LIST = 3490, IDC_SELECT_ALL = 3492, IDC_CLEAR_ALL = 3493, IDC_INCLUDE_BWF = 3495,
    };
    static constexpr char kNothingChosen[] = "No files selected!";

    explicit CXFerSelectDlg(CWnd* parent = nullptr);
    ~CXFerSelectDlg() override;
    static DialogTemplate MakeTemplate();

    // Before DoModal: the chooser's records (not owned; they outlive the dialog), the well's
    // group folder and the well.
    void Init(const CFileAttribArray* files, const std::string& folder, const std::string& well);
    // After IDOK: the chosen names, in row order, the base well file last.
    void GetFiles(std::vector<std::string>& names) const { names = m_Chosen; }
    const std::string& GetFolder() const { return m_strFolder; }
    CXFerSelectList& GetList() { return m_List; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void CheckAll(BOOL check);
    std::string BaseWellFileName() const { return m_strWell + ".bwf"; }
    // A record's name relative to the folder.
    std::string RelativeName(int index) const;

    const CFileAttribArray* m_pFiles = nullptr;
    std::string m_strFolder;
    std::string m_strWell;
    std::vector<std::string> m_Chosen;
    CImageList m_Images;
    CXFerSelectList m_List;
};
