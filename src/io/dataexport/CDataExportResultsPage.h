#pragma once
// "Select Results": module by module, the columns the summary reports and their order;
// saved to and recalled from batch configuration files (".bcf"). Leaving the page stores the
// choice in "export.cfg".
#include "io/dataexport/CDataExportPageBase.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/lists/CListBox.h"

#include <string>
#include <vector>

class CDataExportDataDesc;

class CDataExportResultsPage : public CDataExportPageBase {
public:
    enum : int {
        IDD = 324,
        IDC_MODULE = 3332,
        IDC_AVAILABLE = 3295,
        IDC_CHOSEN = 3297,
        IDC_CHOOSE = 3275,
        IDC_RETURN = 3279,
        IDC_CHOOSE_ALL = 3277,
        IDC_RESET = 3281,
        IDC_RESET_MODULES = 3496,
        IDC_SAVE = 3439,
        IDC_RECALL = 3440,
        IDC_RECALL_LABEL = 3441,
        IDC_EXPORT_ALL = 3449,
    };

    CDataExportResultsPage();

    CComboBox& GetModuleList() { return m_Module; }
    CListBox& GetAvailable() { return m_Available; }
    CListBox& GetChosen() { return m_Chosen; }
    void RefreshLists();
    void UpdateButtons();
    void SaveBatchConfig();
    void LoadBatchConfig();
    void ShowExportAllTests();
    // The module shown changed: it becomes current and the sheet's chosen class.
    void OnModuleChanged();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Choose(bool all);
    void Return(bool all);
    std::vector<CDataExportDataDesc*> m_AvailableColumns;
    std::vector<CDataExportDataDesc*> m_ChosenColumns;
    CComboBox m_Module;
    CListBox m_Available;
    CListBox m_Chosen;
};
