/*
 * Holds the state the four wizard pages share: dates, groups with their items, and the export
 * manager. The pages reach it through their parent sheet and change it as the user moves along. On
 * Finish, RunExport passes the selected items to the manager and reports the result.
 */
#include "io/batchexport/CBatchExportSheet.h"

#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>

// The pointer leads into the items vector and is good only until an item is added or removed.
CBatchExportSheet::Item* CBatchExportSheet::Group::FindItem(const std::string& fileName)
{
    for (Item& item : items)
        if (item.fileName == fileName)
            return &item;
    return nullptr;
}

// The export manager is built from the member, as the parameter has been moved from by then. This
// relies on m_strWorkspace being declared before m_ExportMgr.
CBatchExportSheet::CBatchExportSheet(std::string workspace, CDataSet_Mgr* dataSets, CTime now, CWnd* parent)
    : CPropertySheet("Batch File Export", parent), m_strWorkspace(std::move(workspace)), m_pDataSets(dataSets),
      m_now(now), m_ExportMgr(m_strWorkspace)
{
    SetWizardMode();
    // The order here is the order of the wizard's steps 1 to 4.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_DatePage, &m_GroupsPage, &m_DataSetsPage,
                                                                      &m_FilePage})
        AddPage(page);
}

CBatchExportSheet::~CBatchExportSheet()
{
    // The pages are members and are destroyed before the base class, so they are taken out of the
    // sheet while they still exist.
    while (GetPageCount() > 0)
        RemovePage(0);
}

void CBatchExportSheet::AddGroup(const std::string& name)
{
    if (FindGroup(name) < 0)
        m_Groups.push_back({name, {}});
}

int CBatchExportSheet::FindGroup(const std::string& name) const
{
    for (size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void CBatchExportSheet::RemoveGroupsNotIn(const std::vector<std::string>& names)
{
    // A dropped group loses its items and selections; the remaining groups keep their order.
    std::erase_if(m_Groups, [&](const Group& g) { return std::find(names.begin(), names.end(), g.name) == names.end(); });
}

void CBatchExportSheet::RunExport()
{
    for (const Group& group : m_Groups)
        for (const Item& item : group.items)
            if (item.selected)
                m_ExportMgr.AddFile(group.name, item.fileName);
    const CBatchExportMgr::Result result = m_ExportMgr.Run();
    AfxMessageBox(m_ExportMgr.ResultMessage(result), MB_OK | (result.ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}
