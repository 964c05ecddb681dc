#pragma once
// The "File Mgmt" page of the acquire-mode Base Wellfile sheet: creates, opens, saves, closes
// and deletes base well files of the current group, and shows the group and the well file
// open now. A new, opened or closed file has the view build the sheet again, on "General"
// (the new record's pages) or on this page alone.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/controls/CStatic.h"

class CWellFileMgmtPage : public CWFBasePropertyPage {
public:
    enum : int {
        IDD = 161,
        IDC_NEW = 1733, IDC_DELETE = 1734, IDC_SAVE = 1738, IDC_OPEN = 1739, IDC_CLOSE = 1740,
        IDC_GROUP = 1737, IDC_WELL = 1741,
    };
    static constexpr int kHelpContext = 14;

    CWellFileMgmtPage();

    // The labels from the managers, the title, and Save and Close enabled while a base well
    // file's record is loaded.
    void UpdateLabels();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnClose();
    void OnDelete();
    // After a new or opened file: the sheet comes back on "General" with its pages.
    void ShowNewRecord();

    CStatic m_Group;
    CStatic m_Well;
};
