/*
 * Adds tool tips to a page's controls, each group under its own preference in the user's profile.
 * Without a profile, or with the preference off, the page's tool tip control is left untouched,
 * and a control the page lacks is skipped.
 */
#include "welleditor/pagekit/PageHints.h"

#include "app/session/CProfileMgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/resources/StringTable.h"

namespace pagehints {

void AddSaveHint(CBase_Page& page, UINT stringId)
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (!profile || !profile->GetControlHints())
        return;
    if (CWnd* save = page.GetDlgItem(CWFBasePropertyPage::IDC_SAVE))
        page.GetToolTip().AddTool(save, StringTable::Load(stringId));
    // Runs even when the page has no Save button.
    page.GetToolTip().Activate(TRUE);
}

void AddDataHints(CBase_Page& page, std::initializer_list<std::pair<int, UINT>> hints)
{
    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    if (!profile || !profile->GetDataHints())
        return;
    for (const auto& [labelId, stringId] : hints)
        if (CWnd* label = page.GetDlgItem(labelId))
            page.GetToolTip().AddTool(label, StringTable::Load(stringId));
    page.GetToolTip().Activate(TRUE);
}

}  // namespace pagehints
