#pragma once
// "Batch File Export": the wizard that chooses a date range, groups and their data sets, and
// a folder or a zip archive, then copies the chosen files there (CBatchExportMgr) on Finish
// and says what it did.
#include "io/batchexport/CBatchExportDatasetsPage.h"
#include "io/batchexport/CBatchExportDateRangePage.h"
#include "io/batchexport/CBatchExportFilePage.h"
#include "io/batchexport/CBatchExportGroupsPage.h"
#include "io/batchexport/CBatchExportMgr.h"
#include "platform/core/datetime/CTime.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <string>
#include <vector>

class CDataSet_Mgr;

class CBatchExportSheet : public CPropertySheet {
public:
    // One data set of a chosen group, listed on the data-set page.
    struct Item {
        std::string fileName;
        std::string dateText;
        bool selected = false;
    };
    struct Group {
        std::string name;
        std::vector<Item> items;
        Item* FindItem(const std::string& fileName);
    };

    CBatchExportSheet(std::string workspace, CDataSet_Mgr* dataSets, CTime now, CWnd* parent = nullptr);
    ~CBatchExportSheet() override;

    // A group is added once, at the end.
    void AddGroup(const std::string& name);
    int FindGroup(const std::string& name) const;
    void RemoveGroupsNotIn(const std::vector<std::string>& names);
    std::vector<Group>& GetGroups() { return m_Groups; }

    // Hands every chosen data set to the export manager, runs it and shows what it did.
    void RunExport();

    const std::string& GetWorkspace() const { return m_strWorkspace; }
    CDataSet_Mgr* GetDataSets() const { return m_pDataSets; }
    CTime GetNow() const { return m_now; }
    CBatchExportMgr& GetExportMgr() { return m_ExportMgr; }

    // With the filter on, a data set is listed when created after the start, up to and
    // including the end.
    CTime m_StartTime;
    CTime m_EndTime;
    int m_bDateFilter = 1;

    CBatchExportDateRangePage m_DatePage;
    CBatchExportGroupsPage m_GroupsPage;
    CBatchExportDatasetsPage m_DataSetsPage;
    CBatchExportFilePage m_FilePage;

private:
    std::string m_strWorkspace;
    CDataSet_Mgr* m_pDataSets;
    CTime m_now;
    std::vector<Group> m_Groups;
    CBatchExportMgr m_ExportMgr;
};
