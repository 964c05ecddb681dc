#pragma once
// "Select Groups" of the batch file export: the work area's group folders, moved to "Groups
// To Report"; Next gives the sheet the chosen groups and drops those taken back.
#include "io/wizard/CTwoListPage.h"

class CBatchExportGroupsPage : public CTwoListPage {
public:
    enum {
        IDD = 3708, IDC_STEP = 3303, IDC_AVAILABLE = 3274, IDC_CHOSEN = 3283,
        IDC_ADD = 3275, IDC_REMOVE = 3279, IDC_ADD_ALL = 3277, IDC_REMOVE_ALL = 3281,
    };

    CBatchExportGroupsPage();
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};
