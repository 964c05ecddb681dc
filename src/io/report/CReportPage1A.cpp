/*
 * Fills the two lists with the groups of the work area and stores the user's choice in the tree.
 */
#include "io/report/CReportPage1A.h"

#include "io/report/CReportData.h"

CReportPage1A::CReportPage1A()
    : CReportListPage(MakeListTemplate(IDD, "Select Groups", "Select which groups to use:", "Available Groups",
                                       "Groups to use"))
{
}

void CReportPage1A::Collect(std::vector<std::string>& available, std::vector<std::string>& chosen)
{
    CReportData& data = Data();
    // Runs on each showing: new folders join unchosen, and known groups keep their flag.
    data.AddGroups();
    for (const CBaseRptEntry* group : data.m_Root.GetChildren(false))
        available.push_back(group->m_strLabel);
    for (const CBaseRptEntry* group : data.m_Root.GetChildren(true))
        chosen.push_back(group->m_strLabel);
}

void CReportPage1A::Choose(const std::string& label, bool chosen)
{
    // The label works as the key because AddGroups uses the folder name for both. Unchoosing a
    // group also clears its wells and files.
    Data().m_Root.SetChildSelected(chosen, label);
}

LRESULT CReportPage1A::OnWizardBack()
{
    // Leaves Next as the only enabled button of the two before going back.
    SetButtons(PSWIZB_NEXT);
    return CReportListPage::OnWizardBack();
}
