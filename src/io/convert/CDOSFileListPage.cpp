/*
 * Runs a wizard page on which names of DOS files move between an available and a chosen list.
 * Derived pages say which files there are through FindFiles and whether only one may be chosen
 * through SingleChoice. The lists hold the choice while the page is shown, and leaving the page
 * copies the chosen names to the converter. The converter's refresh flag tells the page on
 * activation that its lists are out of date.
 */
#include "io/convert/CDOSFileListPage.h"

#include "io/dos/CConvert_Mgr.h"

namespace {

constexpr twolists::Ids kIds = twolists::IdsOf<CDOSFileListPage>();

std::vector<std::string> Names(const CListBox& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetText(i));
    return names;
}

} // namespace

CDOSFileListPage::CDOSFileListPage(DialogTemplate dialogTemplate, CConvert_Mgr& converter)
    : CTwoListPage(std::move(dialogTemplate), kIds), m_converter(converter)
{
}

DialogTemplate CDOSFileListPage::MakeTemplate(int id, const std::string& caption, const std::string& text,
                                              const std::string& availableCaption, const std::string& chosenCaption)
{
    using K = DialogItemKind;
    DialogTemplate t = wizardpage::Template(id, caption);
    t.items = {
        {1826, K::Static, text, 0, 8, 6, 304, 34},
        {0, K::Static, availableCaption, 0, 8, 44, 120, 10},
        {IDC_AVAILABLE, K::ListBox, "", LBS_EXTENDEDSEL, 8, 56, 124, 136},
        {IDC_ADD_LABEL, K::Static, "&Add", 0, 146, 62, 28, 10},
        {IDC_ADD, K::PushButton, " >", 0, 142, 74, 36, 14},
        {IDC_ADD_ALL, K::PushButton, ">>", 0, 142, 92, 36, 14},
        {IDC_REMOVE_LABEL, K::Static, "&Remove", 0, 144, 118, 34, 10},
        {IDC_REMOVE, K::PushButton, "< ", 0, 142, 130, 36, 14},
        {IDC_REMOVE_ALL, K::PushButton, "<<", 0, 142, 148, 36, 14},
        {0, K::Static, chosenCaption, 0, 188, 44, 120, 10},
        {IDC_CHOSEN, K::ListBox, "", LBS_EXTENDEDSEL, 188, 56, 124, 136},
    };
    return t;
}

std::vector<std::string> CDOSFileListPage::GetAvailable() const
{
    return Names(m_Available);
}

std::vector<std::string> CDOSFileListPage::GetChosen() const
{
    return Names(m_Chosen);
}

BOOL CDOSFileListPage::OnInitDialog()
{
    // The base class goes first, since Refill needs the list boxes and buttons in place.
    CTwoListPage::OnInitDialog();
    Refill();
    return TRUE;
}

// Starts the choice over: both lists and the converter's files are emptied before the available
// names are read again, so no name from an earlier folder survives.
void CDOSFileListPage::Refill()
{
    m_Available.ResetContent();
    m_Chosen.ResetContent();
    m_converter.ClearFiles();
    for (const std::string& name : FindFiles())
        m_Available.AddString(name);
    // The two "all" buttons make no sense where at most one file may be chosen, so they are hidden
    // there.
    const int show = SingleChoice() ? SW_HIDE : SW_SHOW;
    for (int id : {IDC_ADD_ALL, IDC_REMOVE_ALL})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(show);
    // Lowered once the lists are current; otherwise each return to the page would refill them and
    // lose the choice.
    m_converter.SetRefreshList(0);
    UpdateButtons();
}

BOOL CDOSFileListPage::OnSetActive()
{
    if (m_converter.GetRefreshList())
        Refill();
    UpdateButtons();
    return CTwoListPage::OnSetActive();
}

BOOL CDOSFileListPage::OnKillActive()
{
    // Cleared first, because the page can be left more than once and the same names would
    // otherwise be added again.
    m_converter.ClearFiles();
    for (const std::string& name : GetChosen())
        m_converter.AddFile(name);
    return CTwoListPage::OnKillActive();
}

// Moves the selected names, or all of them, from one list to the other. An empty selection changes
// nothing, not even an earlier single choice.
void CDOSFileListPage::Move(CListBox& from, CListBox& to, bool all)
{
    std::vector<int> picked;
    if (all) {
        for (int i = 0; i < from.GetCount(); ++i)
            picked.push_back(i);
    } else {
        picked = from.GetSelItems();
    }
    if (picked.empty())
        return;
    if (SingleChoice() && &to == &m_Chosen) {
        // A file chosen before goes back: at most one is chosen.
        while (m_Chosen.GetCount() > 0) {
            // The old choice goes to the end of the available list, so the picked index still
            // fits: with a, b, c available, b picked (index 1) and x chosen, the list becomes a,
            // b, c, x and index 1 is still b.
            m_Available.AddString(m_Chosen.GetText(0));
            m_Chosen.DeleteString(0);
        }
        // Of several selected names only the first is taken; picked is not empty here, so this
        // never adds an element.
        picked.resize(1);
        // The indexes of the available list moved as the names came back at its end.
    }
    // Names are collected before anything is deleted, because each deletion shifts the later
    // indexes: with 0 and 1 picked from a, b, c, removing a puts b at 0 and c at 1.
    std::vector<std::string> names;
    for (int i : picked)
        names.push_back(from.GetText(i));
    for (const std::string& name : names) {
        // A name the target already holds is not added twice, but it still leaves the source list.
        if (to.FindStringExact(-1, name) < 0)
            to.AddString(name);
        const int at = from.FindStringExact(-1, name);
        if (at >= 0)
            from.DeleteString(at);
    }
}

void CDOSFileListPage::UpdateButtons()
{
    // The single-move buttons depend on a selection, the "all" buttons and the labels only on the
    // list having entries.
    Enable(IDC_ADD, m_Available.GetSelCount() > 0);
    Enable(IDC_ADD_ALL, m_Available.GetCount() > 0);
    Enable(IDC_ADD_LABEL, m_Available.GetCount() > 0);
    Enable(IDC_REMOVE, m_Chosen.GetSelCount() > 0);
    Enable(IDC_REMOVE_ALL, m_Chosen.GetCount() > 0);
    Enable(IDC_REMOVE_LABEL, m_Chosen.GetCount() > 0);
    // The wizard can go forward only with at least one file chosen; ForwardButton supplies the
    // button for that.
    SetButtons(m_Chosen.GetCount() > 0 ? PSWIZB_BACK | ForwardButton() : PSWIZB_BACK);
}
