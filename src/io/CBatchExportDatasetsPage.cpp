/*
 * Runs the wizard page that picks data-set files for a batch export, one group at a time.
 * Activating the page fills the group box, and FillLists then loads each file of the shown group
 * and places it in the left or right list by its item's selected flag. Those items belong to the
 * parent sheet, so choices survive a change of group while the lists are rebuilt. Move shifts
 * entries between the lists and flips the flags to match, and both paths end by updating the
 * wizard buttons.
 */
#include "io/CBatchExportDatasetsPage.h"

#include "app/session/CDataSet_Mgr.h"
#include "io/CBatchExportSheet.h"
#include "io/CWorkAreaSelection.h"
#include "model/CDataSet.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CWaitCursor.h"

#include <algorithm>

CBatchExportDatasetsPage::CBatchExportDatasetsPage() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CBatchExportDatasetsPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select Data Sets";
    t.cx = 320;
    t.cy = 200;
    // The lists and buttons form three columns in the 320-unit width: the left list spans 8 to
    // 138, the buttons 144 to 176 and the right list 182 to 312. Both lists allow extended
    // selection, which Move relies on to shift several entries at once. Items with id 0 are labels
    // the code never looks up.
    t.items = {
        {IDC_STEP, K::Static,
         "Step 3:  Select the desired datasets to export.  Multiple sets may be selected at once by using the given "
         "controls.  ",
         0, 8, 6, 304, 20},
        {0, K::Static, "Group:", 0, 8, 30, 30, 10},
        {IDC_GROUP, K::ComboBox, "", CBS_DROPDOWNLIST, 40, 28, 140, 100},
        {0, K::Static, "Available DataSets", 0, 8, 46, 130, 10},
        {IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 58, 130, 118},
        {IDC_ADD, K::PushButton, "-->", 0, 144, 70, 32, 14},
        {IDC_REMOVE, K::PushButton, "<--", 0, 144, 90, 32, 14},
        {IDC_ADD_ALL, K::PushButton, "---->>", 0, 144, 120, 32, 14},
        {IDC_REMOVE_ALL, K::PushButton, "<<----", 0, 144, 140, 32, 14},
        {0, K::Static, "DataSets To Report", 0, 182, 46, 130, 10},
        {IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 182, 58, 130, 118},
        {IDC_WELL_FILES, K::CheckBox, "Export Base Well Files", 0, 8, 182, 160, 12},
    };
    return t;
}

BOOL CBatchExportDatasetsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The list members are attached after the base call and before anything fills them; FillLists
    // and Move work through these members and not through the control ids.
    m_Available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_Chosen.SubclassDlgItem(IDC_CHOSEN, this);
    return TRUE;
}

std::string CBatchExportDatasetsPage::ShownGroup() const
{
    const auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP));
    // The index is negative when nothing is selected, as when there are no groups, and the name is
    // then empty.
    const int at = groups->GetCurSel();
    return at >= 0 ? groups->GetLBText(at) : std::string();
}

BOOL CBatchExportDatasetsPage::OnSetActive()
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_GROUP));
    groups->ResetContent();
    // Sorts a copy of the names, leaving the sheet's own group order alone. Box positions
    // therefore do not match the sheet's indexes, which is why groups are looked up by name.
    std::vector<std::string> names;
    for (const CBatchExportSheet::Group& g : sheet->GetGroups())
        names.push_back(g.name);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        groups->AddString(name);
    if (!names.empty())
        groups->SetCurSel(0);
    // Setting the selection from code sends no CBN_SELCHANGE, so the lists have to be filled
    // explicitly.
    FillLists();
    return CPropertyPage::OnSetActive();
}

void CBatchExportDatasetsPage::FillLists()
{
    // Every file of the group is loaded in full below, which can take a while.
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
            if (!dataSet)
                continue;
            const CTime created = dataSet->GetCreationTime();
            // Both bounds are exclusive: a data set created exactly at the start or end time is
            // left out.
            if (sheet->m_bDateFilter && !(sheet->m_StartTime < created && created < sheet->m_EndTime))
                continue;
            // An item met before keeps its selected flag, and a new one starts unselected. The
            // pointer to a new item is taken only after push_back, once the element is in place.
            CBatchExportSheet::Item* item = group.FindItem(name);
            if (!item) {
                group.items.push_back({name, {}, false});
                item = &group.items.back();
            }
            // Move later cuts this entry at the separator to recover the file name, so the name
            // must stay first and the same separator must be used.
            item->dateText = dataSet->FormatTime();
            (item->selected ? m_Chosen : m_Available).AddString(name + kEntrySeparator + item->dateText);
        }
    }
    UpdateButtons();
}

void CBatchExportDatasetsPage::UpdateButtons()
{
    // Next is offered only while the right-hand list on screen has an entry.
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_Chosen.GetCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// Positions are collected before anything is changed, and the group is looked up once because the
// box does not change during the move.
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
    // Works from the last position to the first, because deleting an entry shifts those after it:
    // with 1 and 3 picked, removing 1 first would move the other to 2.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        const std::string entry = from.GetText(*it);
        to.AddString(entry);
        from.DeleteString(*it);
        // Takes the text before the first separator, so "a ; date" gives "a".
        const std::string fileName = entry.substr(0, entry.find(kEntrySeparator));
        if (index >= 0)
            if (CBatchExportSheet::Item* item = sheet->GetGroups()[static_cast<size_t>(index)].FindItem(fileName))
                item->selected = !item->selected;
    }
    UpdateButtons();
}

BOOL CBatchExportDatasetsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_ADD: Move(m_Available, m_Chosen, false); return TRUE;
    case IDC_REMOVE: Move(m_Chosen, m_Available, false); return TRUE;
    case IDC_ADD_ALL: Move(m_Available, m_Chosen, true); return TRUE;
    case IDC_REMOVE_ALL: Move(m_Chosen, m_Available, true); return TRUE;
    // Only a real change of selection reloads the lists; other notices from the box go on to the
    // base class.
    case IDC_GROUP:
        if (code == CBN_SELCHANGE) {
            FillLists();
            return TRUE;
        }
        break;
    case IDC_AVAILABLE:
    case IDC_CHOSEN:
        if (code == LBN_DBLCLK) {
            // Uses the same path as the arrow buttons, so it moves the whole current selection of
            // that list.
            id == IDC_AVAILABLE ? Move(m_Available, m_Chosen, false) : Move(m_Chosen, m_Available, false);
            return TRUE;
        }
        break;
    case IDC_WELL_FILES:
        if (code == BN_CLICKED) {
            // The check box state goes straight to the sheet's export manager; this page keeps no
            // copy.
            static_cast<CBatchExportSheet*>(GetParentSheet())
                ->GetExportMgr()
                .SetExportWellFiles(IsDlgButtonChecked(IDC_WELL_FILES) != 0);
            return TRUE;
        }
        break;
    default: break;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
