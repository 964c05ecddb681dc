/*
 * Builds the selection tree from the work area in steps and turns it into a print list. AddGroups
 * comes first, then the user's choice of groups, then AddWellsOfChosenGroups, which looks only
 * into chosen groups; FillPrintList reads the result.
 */
#include "io/report/CReportData.h"

#include "io/batchprint/CBatchPrintList.h"
#include "io/wizard/CWorkAreaSelection.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

CReportData::CReportData(std::string workspace, CTime now) : m_strWorkspace(std::move(workspace))
{
    m_dtFrom = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    m_dtTo = now;
}

void CReportData::AddGroups()
{
    // The folder name serves as both key and label, so a group can be found again by the label a
    // list shows.
    for (const CWorkAreaSelection::Group& group : CWorkAreaSelection::Groups(m_strWorkspace))
        m_Root.AddChild(group.folder, group.folder, false);
}

void CReportData::AddWellsOfChosenGroups()
{
    for (CBaseRptEntry* group : m_Root.GetChildren(true)) {
        const std::string folder = path::Join(m_strWorkspace, group->m_strKey);
        for (const std::string& name : CWorkAreaSelection::DataSetFiles(folder)) {
            std::string well;
            (void)CWorkAreaSelection::IsDataSetName(name, &well);
            const CTime written(files::ModifiedTime(path::Join(folder, name)));
            // Tested before the well is added, so a file out of range creates no well entry.
            if (!IsInRange(written))
                continue;
            // A new well starts unchosen but its new files start chosen, so choosing the well is
            // enough to print them.
            CBaseRptEntry* wellEntry = group->AddChild(well, group->m_strLabel + kLabelSeparator + well, false);
            wellEntry->AddChild(name, written.Format(kTimeFormat), true);
        }
    }
}

int CReportData::FillPrintList(CBatchPrintList& list) const
{
    list.RemoveAll();
    // A data set counts only if its well and its group are chosen as well.
    for (const CBaseRptEntry* group : m_Root.GetChildren(true))
        for (const CBaseRptEntry* well : group->GetChildren(true))
            for (const CBaseRptEntry* dataSet : well->GetChildren(true))
                list.Add(group->m_strKey, dataSet->m_strKey, 0);
    return list.GetCount();
}
