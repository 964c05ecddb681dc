/*
 * Builds and runs a page of two lists whose control ids are supplied by the derived page. AddLists
 * puts the controls into the template, OnInitDialog binds the lists by the same ids, and OnCommand
 * turns clicks into Move followed by UpdateButtons. Both of these are virtual, so a derived page
 * can change what a move does or when Next is offered.
 */
#include "io/CTwoListPage.h"

#include "app/controls/ListBoxHelpers.h"

void CTwoListPage::AddLists(DialogTemplate& t, const Ids& ids, const Layout& layout)
{
    using K = DialogItemKind;
    // The caption is 10 high, which leaves a gap of 2 above the list.
    const int listY = layout.captionY + 12;
    t.items.push_back({0, K::Static, layout.availableCaption, 0, 8, layout.captionY, 130, 10});
    t.items.push_back({ids.available, K::ListBox, "", LBS_EXTENDEDSEL, 8, listY, 130, layout.listHeight});
    // The order must match layout.labels, as one index picks id, offset and label. A buttonY of 60
    // puts the buttons at 60, 80, 110 and 130.
    const int buttons[] = {ids.add, ids.remove, ids.addAll, ids.removeAll};
    const int offsets[] = {0, 20, 50, 70};
    for (size_t i = 0; i < 4; ++i)
        t.items.push_back({buttons[i], K::PushButton, layout.labels[i], 0, 144, layout.buttonY + offsets[i], 32, 14});
    t.items.push_back({0, K::Static, layout.chosenCaption, 0, 182, layout.captionY, 130, 10});
    t.items.push_back({ids.chosen, K::ListBox, "", LBS_EXTENDEDSEL, 182, listY, 130, layout.listHeight});
}

CTwoListPage::CTwoListPage(DialogTemplate t, const Ids& ids) : CPropertyPage(std::move(t)), m_Ids(ids) {}

BOOL CTwoListPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_Available.SubclassDlgItem(m_Ids.available, this);
    m_Chosen.SubclassDlgItem(m_Ids.chosen, this);
    return TRUE;
}

void CTwoListPage::Move(CListBox& from, CListBox& to, bool all)
{
    all ? MoveAllListItems(from, to) : MoveSelectedListItems(from, to);
}

void CTwoListPage::UpdateButtons()
{
    SetButtons(m_Chosen.GetCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

void CTwoListPage::SetButtons(DWORD flags) const
{
    wizardpage::SetButtons(*this, flags);
}

void CTwoListPage::Enable(int id, bool on) const
{
    wizardpage::Enable(*this, id, on);
}

BOOL CTwoListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The ids are members and not constants, so they are compared one by one; a switch could not
    // use them.
    const bool list = id == m_Ids.available || id == m_Ids.chosen;
    if (id == m_Ids.add || id == m_Ids.addAll)
        Move(m_Available, m_Chosen, id == m_Ids.addAll);
    else if (id == m_Ids.remove || id == m_Ids.removeAll)
        Move(m_Chosen, m_Available, id == m_Ids.removeAll);
    else if (list && code == LBN_DBLCLK)
        id == m_Ids.available ? Move(m_Available, m_Chosen, false) : Move(m_Chosen, m_Available, false);
    else if (!(list && code == LBN_SELCHANGE))  // a new selection only changes the buttons
        return CPropertyPage::OnCommand(wParam, lParam);
    UpdateButtons();
    return TRUE;
}
