/*
 * Fills the two well lists from the selection tree, and turns a listed label back into the group
 * and well it names to set that well's choice.
 */
#include "io/report/CReportPage2.h"

#include "io/report/CReportData.h"

CReportPage2::CReportPage2()
    : CReportListPage(MakeListTemplate(IDD, "Select Well Files", "Select which well files to use:",
                                       "Available Group : Well Files", "Group : Well Files to Print"))
{
}

void CReportPage2::Collect(std::vector<std::string>& available, std::vector<std::string>& chosen)
{
    CReportData& data = Data();
    // Comes before the walk, because both lists are read from the tree that this call adds to.
    data.AddWellsOfChosenGroups();
    for (const CBaseRptEntry* group : data.m_Root.GetChildren(true)) {
        for (const CBaseRptEntry* well : group->GetChildren(false))
            available.push_back(well->m_strLabel);
        for (const CBaseRptEntry* well : group->GetChildren(true))
            chosen.push_back(well->m_strLabel);
    }
}

void CReportPage2::Choose(const std::string& label, bool chosen)
{
    const size_t at = label.find(CReportData::kLabelSeparator);
    if (at == std::string::npos)
        return;
    CBaseRptEntry* group = Data().m_Root.FindChild(label.substr(0, at));
    // The separator's full length is skipped, so only the well's part of the label is handed to
    // the group.
    if (group)
        group->SetChildSelected(chosen, label.substr(at + std::char_traits<char>::length(CReportData::kLabelSeparator)));
}
