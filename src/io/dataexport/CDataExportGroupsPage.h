#pragma once
// "Select Groups": the workspace's group folders, under their whole names, moved to the
// list of groups to report. Next makes the sheet's chosen groups match that list.
#include "io/dataexport/CDataExportListPage.h"

class CDataExportGroupsPage : public CDataExportListPage {
public:
    enum : int { IDD = 322, IDC_AVAILABLE = 3274, IDC_CHOSEN = 3283 };

    CDataExportGroupsPage();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};
