#pragma once
// "Select Data Sets": for the group shown in "Group:", its data-set files that pass the
// date filter, listed by well (wells with a base well file first, then each well without one
// once) as "<well>.<number> ; <date>"; moving an entry toggles its item's choice. Next is
// offered while the group shown has a chosen data set.
#include "io/dataexport/CDataExportListPage.h"
#include "platform/ui/lists/CComboBox.h"

#include <string>

class CSelectedGroupInfo;

class CDataExportDataSetsPage : public CDataExportListPage {
public:
    enum : int { IDD = 323, IDC_GROUP = 3334, IDC_AVAILABLE = 3287, IDC_CHOSEN = 3289 };

    CDataExportDataSetsPage();

    CComboBox& GetGroupList() { return m_Group; }
    void FillLists();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Moved(CListBox& to, int index) override;

private:
    CSelectedGroupInfo* ShownGroup() const;
    void AddDataSetsOfWell(CSelectedGroupInfo& group, const std::string& well);
    CComboBox m_Group;
};
