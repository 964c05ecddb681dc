/*
 * Offers the workspace's groups in the left list and, on Next, brings the sheet's groups into line
 * with the right list. The lists are filled once, when the dialog is created, so the choice
 * survives moving back and forth; the moves themselves are handled by CDataExportListPage.
 */
#include "io/dataexport/CDataExportGroupsPage.h"

#include "io/dataexport/CDataExportSheet.h"
#include "io/exportconfig/CWorkspaceScan.h"
#include "io/wizard/WizardPage.h"

#include <algorithm>

namespace {

DialogTemplate MakeTemplate()
{
    DialogTemplate t = wizardpage::Template(CDataExportGroupsPage::IDD, "Select Groups");
    CDataExportListPage::AddLists(t, CDataExportGroupsPage::IDC_AVAILABLE, CDataExportGroupsPage::IDC_CHOSEN,
                                  "Available Groups", "Groups To Report", 8, 172, 50);
    return t;
}

} // namespace

CDataExportGroupsPage::CDataExportGroupsPage() : CDataExportListPage(MakeTemplate(), IDC_AVAILABLE, IDC_CHOSEN) {}

BOOL CDataExportGroupsPage::OnInitDialog()
{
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
    // Next depends on the right list, which may already hold groups on a return to the page.
    UpdateButtons();
    return result;
}

LRESULT CDataExportGroupsPage::OnWizardNext()
{
    // Chosen names are added first, then groups no longer in the list are removed.
    if (CDataExportSheet* sheet = Sheet()) {
        const std::vector<std::string> chosen = Texts(m_Right);
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            sheet->AddGroup(*it);
        // Running from the last index down keeps the indexes still to visit valid after a
        // deletion.
        for (int i = sheet->GetGroupCount() - 1; i >= 0; --i)
            if (std::find(chosen.begin(), chosen.end(), sheet->GetGroup(i)->GetName()) == chosen.end())
                sheet->DeleteGroup(i);
    }
    return CDataExportListPage::OnWizardNext();
}
