/*
 * Offers the data-set files of one chosen group at a time and records in the sheet which of them
 * are to be exported. When the page is shown it refills the group box from the sheet's groups, and
 * FillLists then reads the shown group's files and puts each in the left or right list by its
 * stored flag. Move flips that flag along with each entry it carries over, so the sheet's items
 * and the two lists stay in step. The flags live in the sheet, not in the lists, so choices
 * survive a change of the shown group.
 */
#include "io/batchexport/CBatchExportDatasetsPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "io/batchexport/CBatchExportSheet.h"
#include "io/wizard/CWorkAreaSelection.h"
#include "model/test/CDataSet.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/windows/CWaitCursor.h"

#include <algorithm>

namespace {

constexpr twolists::Ids kIds = twolists::IdsOf<CBatchExportDatasetsPage>();

} // namespace

CBatchExportDatasetsPage::CBatchExportDatasetsPage() : CTwoListPage(MakeTemplate(), kIds) {}

DialogTemplate CBatchExportDatasetsPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(IDD, "Select Data Sets");
    t.items = {
        {IDC_STEP, K::Static,
         "Step 3:  Select the desired datasets to export.  Multiple sets may be selected at once by using the given "
         "controls.  ",
         0, 8, 6, 304, 20},
        {0, K::Static, "Group:", 0, 8, 30, 30, 10},
        {IDC_GROUP, K::ComboBox, "", CBS_DROPDOWNLIST, 40, 28, 140, 100},
    };
    // The same kIds goes to the base class in the constructor, so the lists and buttons laid out
    // here are those it is told to work with.
    twolists::AddLists(t, kIds, {"Available DataSets", "DataSets To Report", 46, 118, 70, {"-->", "<--", "---->>", "<<----"}, true});
    t.items.push_back({IDC_WELL_FILES, K::CheckBox, "Export Base Well Files", 0, 8, 182, 160, 12});
    return t;
}

// With nothing selected the index is negative and an empty name comes back. Callers pass the name
// to FindGroup and skip the group's items when that gives -1.
std::string CBatchExportDatasetsPage::ShownGroup() const
{
    const auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP));
    const int at = groups->GetCurSel();
    return at >= 0 ? groups->GetLBText(at) : std::string();
}

BOOL CBatchExportDatasetsPage::OnSetActive()
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP));
    // Rebuilt on each visit, as the group page may have added or dropped groups since. Only the
    // copied names are sorted; the sheet's own group order, which the export follows, is left
    // alone.
    groups->ResetContent();
    std::vector<std::string> names;
    for (const CBatchExportSheet::Group& g : sheet->GetGroups())
        names.push_back(g.name);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        groups->AddString(name);
    if (!names.empty())
        groups->SetCurSel(0);
    FillLists();
    return CTwoListPage::OnSetActive();
}

void CBatchExportDatasetsPage::FillLists()
{
    CWaitCursor wait;
    m_Available.ResetContent();
    m_Chosen.ResetContent();
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    const int index = sheet->FindGroup(ShownGroup());
    if (index >= 0) {
        CBatchExportSheet::Group& group = sheet->GetGroups()[static_cast<size_t>(index)];
        const std::string folder = path::Join(sheet->GetWorkspace(), group.name);
        for (const std::string& name : CWorkAreaSelection::DataSetFiles(folder)) {
            // Read to learn its creation time; a file that cannot be read is not listed.
            const std::unique_ptr<CDataSet> dataSet =
                sheet->GetDataSets() ? sheet->GetDataSets()->LoadDataSet(sheet->GetWorkspace(), group.name, name)
                                     : nullptr;
            // Without a data-set manager the pointer is null for each file too, so both lists stay
            // empty.
            if (!dataSet)
                continue;
            const CTime created = dataSet->GetCreationTime();
            if (sheet->m_bDateFilter && !(sheet->m_StartTime < created && created <= sheet->m_EndTime))
                continue;
            CBatchExportSheet::Item* item = group.FindItem(name);
            if (!item) {
                // The pointer is taken after push_back, which may move the items and leave older
                // pointers dangling.
                group.items.push_back({name, {}, false});
                item = &group.items.back();
            }
            item->dateText = dataSet->FormatTime();
            (item->selected ? m_Chosen : m_Available).AddString(name + kEntrySeparator + item->dateText);
        }
    }
    UpdateButtons();
}

void CBatchExportDatasetsPage::Move(CListBox& from, CListBox& to, bool all)
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    const int index = sheet->FindGroup(ShownGroup());
    std::vector<int> picked;
    if (all)
        for (int i = 0; i < from.GetCount(); ++i)
            picked.push_back(i);
    else
        picked = from.GetSelItems();
    // Runs from the last pick to the first, so with ascending indexes a deletion does not shift
    // entries still to be moved: with 1 and 3 picked, 3 goes first and 1 keeps its place.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        const std::string entry = from.GetText(*it);
        to.AddString(entry);
        from.DeleteString(*it);
        // The file name is the part before the first separator: "a.x ; noon" gives "a.x", the key
        // FindItem needs.
        const std::string fileName = entry.substr(0, entry.find(kEntrySeparator));
        if (index >= 0)
            if (CBatchExportSheet::Item* item = sheet->GetGroups()[static_cast<size_t>(index)].FindItem(fileName))
                item->selected = !item->selected;
    }
}

BOOL CBatchExportDatasetsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_GROUP && code == CBN_SELCHANGE) {
        FillLists();
        return TRUE;
    }
    if (id == IDC_WELL_FILES && code == BN_CLICKED) {
        static_cast<CBatchExportSheet*>(GetParentSheet())
            ->GetExportMgr()
            .SetExportWellFiles(IsDlgButtonChecked(IDC_WELL_FILES) != 0);
        return TRUE;
    }
    return CTwoListPage::OnCommand(wParam, lParam);
}
