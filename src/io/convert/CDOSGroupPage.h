#pragma once
// The conversion wizards' page that picks the group (a folder of the work area) the new base
// well files and data sets go to, with "&Create a New Group..."; the single-well wizard also
// takes the new data set's description here.
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/dialogs/CPropertyPage.h"

#include <string>

class CConvert_Mgr;

class CDOSGroupPage : public CPropertyPage {
public:
    enum : int {
        IDC_TEXT = 1828,
        IDC_GROUPS = 1808,
        IDC_TARGET_LABEL = 1829,
        IDC_TARGET = 1836,
        IDC_NEW_GROUP = 1735,
        IDC_DESCRIPTION = 1246,
    };

    static DialogTemplate MakeTemplate(int id, const std::string& caption, const std::string& text,
                                       const std::string& targetLabel, bool withDescription);

    CListBox& GetGroupList() { return m_Groups; }

protected:
    CDOSGroupPage(DialogTemplate dialogTemplate, CConvert_Mgr& converter, bool withDescription, DWORD forwardButton);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillGroups();
    void ShowGroup();
    void OnNewGroup();

    CConvert_Mgr& m_converter;
    bool m_bDescription;
    DWORD m_forward;
    CListBox m_Groups;
    CEdit m_Description;
};
