/*
 * Moves entries between two list boxes for the pages derived from it. OnCommand has
 * twolists::MoveFor turn a button or list notification into a source, a target and an all flag,
 * Move carries it out, and the hooks Moved and UpdateButtons let a derived page react.
 */
#include "io/dataexport/CDataExportListPage.h"

namespace {

// The constructor and AddLists both take their ids from here, so the controls created and the
// commands recognised stay matched.
twolists::Ids IdsOf(int leftId, int rightId)
{
    return {leftId,
            rightId,
            CDataExportListPage::IDC_RIGHT,
            CDataExportListPage::IDC_LEFT,
            CDataExportListPage::IDC_ALL_RIGHT,
            CDataExportListPage::IDC_ALL_LEFT};
}

} // namespace

CDataExportListPage::CDataExportListPage(DialogTemplate t, int leftId, int rightId)
    : CDataExportPageBase(std::move(t)), m_Ids(IdsOf(leftId, rightId))
{
}

std::vector<std::string> CDataExportListPage::Texts(const CListBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetText(i));
    return texts;
}

void CDataExportListPage::AddLists(DialogTemplate& t, int leftId, int rightId, const char* leftCaption,
                                   const char* rightCaption, int captionY, int listHeight, int buttonY)
{
    twolists::AddLists(t, IdsOf(leftId, rightId),
                       {leftCaption, rightCaption, captionY, listHeight, buttonY, {"-->", "<--", "---->>", "<<----"}, true});
}

BOOL CDataExportListPage::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    m_Left.SubclassDlgItem(m_Ids.available, this);
    m_Right.SubclassDlgItem(m_Ids.chosen, this);
    return TRUE;
}

void CDataExportListPage::Move(CListBox& from, CListBox& to, bool all)
{
    // Moving all is done by selecting every row, so both kinds of move share the loop below.
    if (all)
        for (int i = 0; i < from.GetCount(); ++i)
            from.SetSel(i, TRUE);
    std::vector<int> picked = from.GetSelItems();
    // From the last to the first, so the indexes still to take stay where they were.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        const std::string text = from.GetText(*it);
        // Text and item data are read before the row is deleted, since afterwards the index
        // belongs to another row or to none.
        const DWORD_PTR data = from.GetItemData(*it);
        from.DeleteString(*it);
        // The data goes to the index AddString returns, which need not be the last row if the
        // target list sorts.
        const int at = to.AddString(text);
        to.SetItemData(at, data);
        Moved(to, at);
    }
    UpdateButtons();
}

BOOL CDataExportListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (const auto move = twolists::MoveFor(m_Ids, m_Left, m_Right, LOWORD(wParam), HIWORD(wParam))) {
        Move(*move->from, *move->to, move->all);
        return TRUE;
    }
    // A command that is no move goes on to the base class.
    return CDataExportPageBase::OnCommand(wParam, lParam);
}
