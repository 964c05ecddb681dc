/*
 * Moves labels between the selection and the two list boxes, leaving to the derived page what a
 * label stands for. OnSetActive fills the boxes from Collect, and OnWizardNext gives every label
 * back through Choose. Moves between the boxes reach the selection only on Next.
 */
#include "io/report/CReportListPage.h"

#include "io/report/CReportPageBase.h"

namespace {

// The template and the constructor both use these ids, so the controls created are the ones the
// base page works with.
constexpr twolists::Ids kIds = twolists::IdsOf<CReportListPage>();

} // namespace

DialogTemplate CReportListPage::MakeListTemplate(int id, const char* caption, const char* prompt,
                                                 const char* available, const char* chosen)
{
    DialogTemplate t = wizardpage::Template(id, caption);
    t.items = {{IDC_PROMPT, DialogItemKind::Static, prompt, 0, 8, 6, 304, 12}};
    twolists::AddLists(t, kIds, {available, chosen, 24, 156, 60, {" >", "< ", ">>", "<<"}});
    return t;
}

CReportListPage::CReportListPage(DialogTemplate t) : CTwoListPage(std::move(t), kIds) {}

CReportData& CReportListPage::Data() const
{
    return CReportPageBase::DataOf(*this);
}

BOOL CReportListPage::OnSetActive()
{
    // Both boxes are emptied and filled anew each time the page is shown, so returning to it does
    // not double the entries.
    std::vector<std::string> available, chosen;
    Collect(available, chosen);
    m_Available.ResetContent();
    m_Chosen.ResetContent();
    // A label already in the box is skipped, because Choose gets only the text and could not tell
    // two equal ones apart.
    for (const std::string& label : available)
        if (m_Available.FindStringExact(-1, label) == LB_ERR)
            m_Available.AddString(label);
    for (const std::string& label : chosen)
        if (m_Chosen.FindStringExact(-1, label) == LB_ERR)
            m_Chosen.AddString(label);
    UpdateButtons();
    return CTwoListPage::OnSetActive();
}

LRESULT CReportListPage::OnWizardNext()
{
    for (int i = 0; i < m_Chosen.GetCount(); ++i)
        Choose(m_Chosen.GetText(i), true);
    for (int i = 0; i < m_Available.GetCount(); ++i)
        Choose(m_Available.GetText(i), false);
    return CTwoListPage::OnWizardNext();
}

void CReportListPage::UpdateButtons()
{
    // The single moves need a highlighted entry, the moves of all entries only a list that is not
    // empty.
    Enable(IDC_ADD, m_Available.GetSelCount() > 0);
    Enable(IDC_ADD_ALL, m_Available.GetCount() > 0);
    Enable(IDC_REMOVE, m_Chosen.GetSelCount() > 0);
    Enable(IDC_REMOVE_ALL, m_Chosen.GetCount() > 0);
    CTwoListPage::UpdateButtons();
}
