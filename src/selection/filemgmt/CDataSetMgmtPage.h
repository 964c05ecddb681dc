#pragma once
// The "File Mgmt" page of the recall-mode Data File sheet: opens, saves, closes and deletes
// data sets, and shows the group, the open data set's well and when it was created. Opening
// or closing has the view build the sheet again; deleting the open data set leaves this page
// alone in the sheet.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/controls/CStatic.h"

class CDataSetMgmtPage : public CWFBasePropertyPage {
public:
    enum : int {
        IDD = 167,
        IDC_OPEN = 2000, IDC_SAVE = 2001, IDC_CLOSE = 2422, IDC_DELETE = 1757,
        IDC_GROUP = 1737, IDC_WELL = 1741, IDC_CREATED = 1742,
    };
    static constexpr int kHelpContext = 13;

    CDataSetMgmtPage();

    // The labels from the managers, the title, and Save and Close enabled while a data set is
    // open.
    void UpdateLabels();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnOpen();
    void OnSave();
    void OnClose();
    void OnDelete();

    CStatic m_Group;
    CStatic m_Well;
    CStatic m_Created;
};
