/*
 * Lists the workspace's groups on the left and, on Next, makes the sheet's groups match the
 * right-hand list. Moving entries is left to CDataExportListPage; this page only fills the lists
 * and passes on the result. Next first adds what is chosen and then deletes what is not.
 */
#include "io/CDataExportGroupsPage.h"

#include "io/CDataExportSheet.h"
#include "io/CWorkspaceScan.h"

#include <algorithm>

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = CDataExportGroupsPage::IDD;
    t.caption = "Select Groups";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {0, K::Static, "Available Groups", 0, 8, 8, 120, 10},
        {CDataExportGroupsPage::IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 20, 124, 172},
        {0, K::Static, "Groups To Report", 0, 188, 8, 120, 10},
        {CDataExportGroupsPage::IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 188, 20, 124, 172},
    };
    CDataExportListPage::AddMoveButtons(t, 140, 50);
    return t;
}

} // namespace

CDataExportGroupsPage::CDataExportGroupsPage() : CDataExportListPage(MakeTemplate(), IDC_AVAILABLE, IDC_CHOSEN) {}

BOOL CDataExportGroupsPage::OnInitDialog()
{
    // The base class binds m_Left and m_Right to their controls, so it has to run before they are
    // cleared and filled.
    CDataExportListPage::OnInitDialog();
    m_Left.ResetContent();
    m_Right.ResetContent();
    if (CDataExportSheet* sheet = Sheet())
        for (const std::string& group : CWorkspaceScan::ListGroups(sheet->GetWorkspace()))
            m_Left.AddString(group);
    return TRUE;
}

BOOL CDataExportGroupsPage::OnSetActive()
{
    const BOOL result = CDataExportListPage::OnSetActive();
    UpdateButtons();
    return result;
}

LRESULT CDataExportGroupsPage::OnWizardNext()
{
    if (CDataExportSheet* sheet = Sheet()) {
        const std::vector<std::string> chosen = Texts(m_Right);
        // Goes from the last entry to the first. Move also adds entries last first, so A, B, C
        // moved together into an unsorted list stand there as C, B, A and reach the sheet as A, B,
        // C.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            sheet->AddGroup(*it);
        // Counting down keeps the indexes still to be checked valid after a deletion: with A, B, C
        // and B not chosen, deleting index 1 leaves A at 0.
        for (int i = sheet->GetGroupCount() - 1; i >= 0; --i)
            if (std::find(chosen.begin(), chosen.end(), sheet->GetGroup(i)->GetName()) == chosen.end())
                sheet->DeleteGroup(i);
    }
    return CDataExportListPage::OnWizardNext();
}
