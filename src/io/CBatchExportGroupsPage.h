#pragma once
// "Select Groups" of the batch file export: the work area's group folders, moved to "Groups
// To Report"; Next gives the sheet the chosen groups and drops those taken back.
#include "platform/ui/CListBox.h"
#include "platform/ui/CPropertyPage.h"

class CBatchExportGroupsPage : public CPropertyPage {
public:
    enum {
        IDD = 3708, IDC_STEP = 3303, IDC_AVAILABLE = 3274, IDC_CHOSEN = 3283,
        IDC_ADD = 3275, IDC_REMOVE = 3279, IDC_ADD_ALL = 3277, IDC_REMOVE_ALL = 3281,
    };

    CBatchExportGroupsPage();
    static DialogTemplate MakeTemplate();
    CListBox& GetAvailableList() { return m_Available; }
    CListBox& GetChosenList() { return m_Chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateButtons();

    CListBox m_Available;
    CListBox m_Chosen;
};
