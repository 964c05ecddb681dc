/*
 * Lets the user choose which of the work area's group folders take part in the export. The
 * available list is filled once, when the dialog is created, so moves between the lists last while
 * the user goes back and forth in the wizard. On Next the chosen names are merged into the sheet's
 * groups, which the data-set page then offers.
 */
#include "io/batchexport/CBatchExportGroupsPage.h"

#include "io/batchexport/CBatchExportSheet.h"
#include "io/wizard/CWorkAreaSelection.h"
#include "platform/ui/windows/CWaitCursor.h"

namespace {

constexpr twolists::Ids kIds = twolists::IdsOf<CBatchExportGroupsPage>();

} // namespace

CBatchExportGroupsPage::CBatchExportGroupsPage() : CTwoListPage(MakeTemplate(), kIds) {}

DialogTemplate CBatchExportGroupsPage::MakeTemplate()
{
    DialogTemplate t = wizardpage::Template(IDD, "Select Groups");
    t.items = {
        {IDC_STEP, DialogItemKind::Static,
         "Step 2:  Select the desired groups to export.  Multiple groups may be selected at once by using the given "
         "controls.  ",
         0, 8, 6, 304, 20},
    };
    twolists::AddLists(t, kIds, {"Available Groups", "Groups To Report", 30, 150, 60, {"-->", "<--", "---->>", "<<----"}, true});
    return t;
}

BOOL CBatchExportGroupsPage::OnInitDialog()
{
    CTwoListPage::OnInitDialog();
    CWaitCursor wait;
    // Listed by folder name: a group is found again by the name it is listed under.
    for (const CWorkAreaSelection::Group& g :
         CWorkAreaSelection::Groups(static_cast<CBatchExportSheet*>(GetParentSheet())->GetWorkspace()))
        m_Available.AddString(g.folder);
    return TRUE;
}

BOOL CBatchExportGroupsPage::OnSetActive()
{
    UpdateButtons();
    return CTwoListPage::OnSetActive();
}

// Merges instead of rebuilding, so a group that stays chosen keeps its items and their selections.
// With A and B in the sheet and B and C chosen, C is added, B is found already there and A is then
// dropped, leaving B and C. An empty chosen list removes every group.
LRESULT CBatchExportGroupsPage::OnWizardNext()
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    std::vector<std::string> names;
    for (int i = m_Chosen.GetCount() - 1; i >= 0; --i) {
        names.push_back(m_Chosen.GetText(i));
        sheet->AddGroup(names.back());
    }
    sheet->RemoveGroupsNotIn(names);
    return CTwoListPage::OnWizardNext();
}
