/*
 * Lists the data sets of one group at a time and records which of them are to be reported. The
 * choice lives in the sheet's group items, not in the list boxes: filling the lists reads each
 * item's state to pick the side, and moving an entry toggles it. Changing the group therefore
 * rebuilds both lists without losing choices. Each entry holds a plain pointer to its item, so an
 * item must outlive the entry that shows it.
 */
#include "io/dataexport/CDataExportDataSetsPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "io/dataexport/CDataExportSheet.h"
#include "io/exportconfig/CWorkspaceScan.h"
#include "io/wizard/WizardPage.h"
#include "model/test/CDataSet.h"
#include "platform/ui/windows/CWaitCursor.h"

#include <algorithm>

namespace {

DialogTemplate MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(CDataExportDataSetsPage::IDD, "Select Data Sets");
    t.items = {
        {0, K::Static, "Group:", 0, 8, 8, 30, 10},
        {CDataExportDataSetsPage::IDC_GROUP, K::ComboBox, "", CBS_DROPDOWNLIST, 40, 6, 150, 120},
    };
    CDataExportListPage::AddLists(t, CDataExportDataSetsPage::IDC_AVAILABLE, CDataExportDataSetsPage::IDC_CHOSEN,
                                  "Available DataSets", "DataSets To Report", 26, 154, 60);
    return t;
}

} // namespace

CDataExportDataSetsPage::CDataExportDataSetsPage() : CDataExportListPage(MakeTemplate(), IDC_AVAILABLE, IDC_CHOSEN) {}

BOOL CDataExportDataSetsPage::OnInitDialog()
{
    CDataExportListPage::OnInitDialog();
    m_Group.SubclassDlgItem(IDC_GROUP, this);
    return TRUE;
}

// Null when the page has no sheet or no group is selected. The lookup goes by name because the
// combo box is sorted and its positions differ from the sheet's indexes.
CSelectedGroupInfo* CDataExportDataSetsPage::ShownGroup() const
{
    CDataExportSheet* sheet = Sheet();
    const int sel = m_Group.GetCurSel();
    if (!sheet || sel < 0)
        return nullptr;
    return sheet->GetGroup(sheet->FindGroup(m_Group.GetLBText(sel)));
}

BOOL CDataExportDataSetsPage::OnSetActive()
{
    const BOOL result = CDataExportListPage::OnSetActive();
    m_Left.ResetContent();
    m_Right.ResetContent();
    {
        CWaitCursor wait;
        m_Group.ResetContent();
        std::vector<std::string> names;
        if (CDataExportSheet* sheet = Sheet())
            for (int i = 0; i < sheet->GetGroupCount(); ++i)
                names.push_back(sheet->GetGroup(i)->GetName());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            m_Group.AddString(name);
        // Selecting a row from code sends no CBN_SELCHANGE, so FillLists has to be called directly
        // below.
        if (m_Group.GetCount() > 0)
            m_Group.SetCurSel(0);
        FillLists();
    }
    UpdateButtons();
    return result;
}

void CDataExportDataSetsPage::FillLists()
{
    m_Left.ResetContent();
    m_Right.ResetContent();
    CSelectedGroupInfo* group = ShownGroup();
    CDataExportSheet* sheet = Sheet();
    if (!group || !sheet)
        return;
    // Each well is kept once, in order of first appearance: files of wells A, B, A give A, B.
    // Without this, A's data sets would be listed twice.
    std::vector<std::string> wells;
    for (const DataSetFile& file : CWorkspaceScan::ListDataSets(sheet->GetWorkspace(), group->GetName()))
        if (std::find(wells.begin(), wells.end(), file.well) == wells.end())
            wells.push_back(file.well);
    for (const std::string& well : wells)
        AddDataSetsOfWell(*group, well);
}

// Called only from FillLists, which has already checked that the sheet exists.
void CDataExportDataSetsPage::AddDataSetsOfWell(CSelectedGroupInfo& group, const std::string& well)
{
    CDataExportSheet* sheet = Sheet();
    const std::string workspace = sheet->GetWorkspace();
    for (const DataSetFile& file : CWorkspaceScan::ListDataSetsOfWell(workspace, group.GetName(), well)) {
        // The data set's own time decides; a file that cannot be read is not listed.
        CDataSet_Mgr reader;
        // The data set is loaded just for its time and is freed at the end of each pass; only the
        // formatted date stays, in the item.
        const std::unique_ptr<CDataSet> ds = reader.LoadDataSet(workspace, group.GetName(), file.fileName);
        if (!ds || !sheet->PassesDateFilter(ds->GetCreationTime()))
            continue;
        const std::string key = CSelectedTestInfo::MakeKey(file.well, file.extension);
        // An item from an earlier fill is used again, which is what keeps its choice; a new one is
        // added only when the key is unknown.
        int index = group.FindItem(key);
        CSelectedTestInfo* item = index >= 0 ? group.GetItem(index) : group.AddItem(key);
        item->SetDate(ds->FormatTime());
        item->SetExtension(file.extension);
        item->SetGroup(group.GetName());
        CListBox& list = item->IsSelected() ? m_Right : m_Left;
        const int at = list.AddString(file.fileName + " ; " + item->GetDate());
        list.SetItemData(at, reinterpret_cast<DWORD_PTR>(item));
    }
}

void CDataExportDataSetsPage::Moved(CListBox& to, int index)
{
    // The entry carries its item: a well title with dots still finds it.
    if (auto* item = reinterpret_cast<CSelectedTestInfo*>(to.GetItemData(index)))
        item->Toggle();
}

BOOL CDataExportDataSetsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The inner block ends the wait cursor before the buttons are updated.
    if (LOWORD(wParam) == IDC_GROUP && HIWORD(wParam) == CBN_SELCHANGE) {
        {
            CWaitCursor wait;
            FillLists();
        }
        UpdateButtons();
        return TRUE;
    }
    return CDataExportListPage::OnCommand(wParam, lParam);
}
