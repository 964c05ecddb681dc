/*
 * Fills the left-hand list from the work area's groups, lets entries be moved across and back, and
 * on Next hands the right-hand list to the parent sheet. Until then the choice lives only in the
 * two lists; the sheet is not told of single moves. Moves made in OnCommand end in UpdateButtons,
 * which offers Next only while the right-hand list holds an entry.
 */
#include "io/CBatchExportGroupsPage.h"

#include "app/controls/ListBoxHelpers.h"
#include "io/CBatchExportSheet.h"
#include "io/CWorkAreaSelection.h"
#include "platform/ui/CWaitCursor.h"

namespace {

// Marks the whole list so that MoveSelectedListItems, which works on the selection, takes every
// entry. An empty list stays as it is.
void SelectAll(CListBox& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, TRUE);
}

} // namespace

CBatchExportGroupsPage::CBatchExportGroupsPage() : CPropertyPage(MakeTemplate()) {}

DialogTemplate CBatchExportGroupsPage::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Select Groups";
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {IDC_STEP, K::Static,
         "Step 2:  Select the desired groups to export.  Multiple groups may be selected at once by using the given "
         "controls.  ",
         0, 8, 6, 304, 20},
        {0, K::Static, "Available Groups", 0, 8, 30, 130, 10},
        {IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 42, 130, 150},
        {IDC_ADD, K::PushButton, "-->", 0, 144, 60, 32, 14},
        {IDC_REMOVE, K::PushButton, "<--", 0, 144, 80, 32, 14},
        {IDC_ADD_ALL, K::PushButton, "---->>", 0, 144, 110, 32, 14},
        {IDC_REMOVE_ALL, K::PushButton, "<<----", 0, 144, 130, 32, 14},
        {0, K::Static, "Groups To Report", 0, 182, 30, 130, 10},
        {IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 182, 42, 130, 150},
    };
    return t;
}

BOOL CBatchExportGroupsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The list members must be bound to their controls before AddString below can fill one.
    m_Available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_Chosen.SubclassDlgItem(IDC_CHOSEN, this);
    CWaitCursor wait;
    // Listed by folder name: a group is found again by the name it is listed under.
    for (const CWorkAreaSelection::Group& g :
         CWorkAreaSelection::Groups(static_cast<CBatchExportSheet*>(GetParentSheet())->GetWorkspace()))
        m_Available.AddString(g.folder);
    return TRUE;
}

BOOL CBatchExportGroupsPage::OnSetActive()
{
    // Done at each activation, so Next matches the chosen list again when the user returns from
    // another page.
    UpdateButtons();
    return CPropertyPage::OnSetActive();
}

void CBatchExportGroupsPage::UpdateButtons()
{
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(m_Chosen.GetCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

LRESULT CBatchExportGroupsPage::OnWizardNext()
{
    auto* sheet = static_cast<CBatchExportSheet*>(GetParentSheet());
    std::vector<std::string> names;
    // Runs from the bottom entry up: with A, B, C in the list the sheet gets C, B, A.
    for (int i = m_Chosen.GetCount() - 1; i >= 0; --i) {
        names.push_back(m_Chosen.GetText(i));
        sheet->AddGroup(names.back());
    }
    // Needs the finished list of names, so it has to follow the loop.
    sheet->RemoveGroupsNotIn(names);
    return CPropertyPage::OnWizardNext();
}

BOOL CBatchExportGroupsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_ADD: MoveSelectedListItems(m_Available, m_Chosen); break;
    case IDC_REMOVE: MoveSelectedListItems(m_Chosen, m_Available); break;
    case IDC_ADD_ALL: SelectAll(m_Available); MoveSelectedListItems(m_Available, m_Chosen); break;
    case IDC_REMOVE_ALL: SelectAll(m_Chosen); MoveSelectedListItems(m_Chosen, m_Available); break;
    case IDC_AVAILABLE:
    case IDC_CHOSEN:
        // A mere selection change goes to the base class: it alters neither list's count, so Next
        // cannot change.
        if (code != LBN_DBLCLK)
            return CPropertyPage::OnCommand(wParam, lParam);
        id == IDC_AVAILABLE ? MoveSelectedListItems(m_Available, m_Chosen) : MoveSelectedListItems(m_Chosen, m_Available);
        break;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
    UpdateButtons();
    return TRUE;
}
