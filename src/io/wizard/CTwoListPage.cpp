#include "io/wizard/CTwoListPage.h"

#include "app/controls/ListBoxHelpers.h"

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
    const bool list = id == m_Ids.available || id == m_Ids.chosen;
    if (const auto move = twolists::MoveFor(m_Ids, m_Available, m_Chosen, id, code))
        Move(*move->from, *move->to, move->all);
    else if (!(list && code == LBN_SELCHANGE))  // a new selection only changes the buttons
        return CPropertyPage::OnCommand(wParam, lParam);
    UpdateButtons();
    return TRUE;
}
