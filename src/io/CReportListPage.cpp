/*
 * Drives a page of two lists whose contents come from Collect and whose result goes out through
 * Choose. Each activation refills both lists, and moves stay in the lists until Next reports every
 * entry as chosen or not chosen. OnCommand refreshes the buttons after each move and each
 * selection change, since some of them depend on the selection.
 */
#include "io/CReportListPage.h"

#include "app/controls/ListBoxHelpers.h"

// Only the dialog id and the texts vary between pages. The control ids are fixed, because
// OnInitDialog and OnCommand look for exactly these.
DialogTemplate CReportListPage::MakeListTemplate(int id, const char* caption, const char* prompt,
                                                 const char* available, const char* chosen)
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = 320;
    t.cy = 200;
    t.items = {
        {IDC_PROMPT, K::Static, prompt, 0, 8, 6, 304, 12},
        {0, K::Static, available, 0, 8, 24, 130, 10},
        {IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 36, 130, 156},
        {IDC_ADD, K::PushButton, " >", 0, 144, 60, 32, 14},
        {IDC_REMOVE, K::PushButton, "< ", 0, 144, 80, 32, 14},
        {IDC_ADD_ALL, K::PushButton, ">>", 0, 144, 110, 32, 14},
        {IDC_REMOVE_ALL, K::PushButton, "<<", 0, 144, 130, 32, 14},
        {0, K::Static, chosen, 0, 182, 24, 130, 10},
        {IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 182, 36, 130, 156},
    };
    return t;
}

BOOL CReportListPage::OnInitDialog()
{
    CReportPageBase::OnInitDialog();
    m_Available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_Chosen.SubclassDlgItem(IDC_CHOSEN, this);
    return TRUE;
}

BOOL CReportListPage::OnSetActive()
{
    std::vector<std::string> available, chosen;
    // Collects into local vectors first, then clears the lists, so they are filled from fresh data
    // and not added to.
    Collect(available, chosen);
    m_Available.ResetContent();
    m_Chosen.ResetContent();
    for (const std::string& label : available)
        if (m_Available.FindStringExact(-1, label) == LB_ERR)
            m_Available.AddString(label);
    for (const std::string& label : chosen)
        if (m_Chosen.FindStringExact(-1, label) == LB_ERR)
            m_Chosen.AddString(label);
    UpdateButtons();
    return CReportPageBase::OnSetActive();
}

LRESULT CReportListPage::OnWizardNext()
{
    // Both lists are reported, not just the chosen one, so that an entry taken back is passed on
    // as false.
    for (int i = 0; i < m_Chosen.GetCount(); ++i)
        Choose(m_Chosen.GetText(i), true);
    for (int i = 0; i < m_Available.GetCount(); ++i)
        Choose(m_Available.GetText(i), false);
    return CReportPageBase::OnWizardNext();
}

void CReportListPage::UpdateButtons()
{
    // Moving the selection needs a selected entry, moving all needs just an entry. With three
    // available, none selected and none chosen, only the add-all button is enabled and the wizard
    // offers Back alone.
    Enable(IDC_ADD, m_Available.GetSelCount() > 0);
    Enable(IDC_ADD_ALL, m_Available.GetCount() > 0);
    Enable(IDC_REMOVE, m_Chosen.GetSelCount() > 0);
    Enable(IDC_REMOVE_ALL, m_Chosen.GetCount() > 0);
    SetButtons(m_Chosen.GetCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

BOOL CReportListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_ADD: MoveSelectedListItems(m_Available, m_Chosen); break;
    case IDC_ADD_ALL: MoveAllListItems(m_Available, m_Chosen); break;
    case IDC_REMOVE: MoveSelectedListItems(m_Chosen, m_Available); break;
    case IDC_REMOVE_ALL: MoveAllListItems(m_Chosen, m_Available); break;
    case IDC_AVAILABLE:
    case IDC_CHOSEN:
        if (code == LBN_DBLCLK)
            id == IDC_AVAILABLE ? MoveSelectedListItems(m_Available, m_Chosen)
                                : MoveSelectedListItems(m_Chosen, m_Available);
        else if (code != LBN_SELCHANGE)
            return CReportPageBase::OnCommand(wParam, lParam);
        break;
    default: return CReportPageBase::OnCommand(wParam, lParam);
    }
    UpdateButtons();
    return TRUE;
}
