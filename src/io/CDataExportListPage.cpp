/*
 * Carries the shared working of pages with two lists: binding them, moving entries by button or
 * double click, and reading their texts. OnCommand turns each action into a call of Move, which
 * transfers text and item data, calls Moved for each entry and finally UpdateButtons.
 */
#include "io/CDataExportListPage.h"

CDataExportListPage::CDataExportListPage(DialogTemplate t, int leftId, int rightId)
    : CDataExportPageBase(std::move(t)), m_nLeftId(leftId), m_nRightId(rightId)
{
}

std::vector<std::string> CDataExportListPage::Texts(const CListBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetText(i));
    return texts;
}

// Stacks the buttons downwards from y, with a wider gap before the pair that moves everything: y =
// 50 gives 50, 70, 98 and 118. The ids are those OnCommand tests for.
void CDataExportListPage::AddMoveButtons(DialogTemplate& t, int x, int y)
{
    using K = DialogItemKind;
    t.items.push_back({IDC_RIGHT, K::PushButton, "-->", 0, x, y, 40, 14});
    t.items.push_back({IDC_LEFT, K::PushButton, "<--", 0, x, y + 20, 40, 14});
    t.items.push_back({IDC_ALL_RIGHT, K::PushButton, "---->>", 0, x, y + 48, 40, 14});
    t.items.push_back({IDC_ALL_LEFT, K::PushButton, "<<----", 0, x, y + 68, 40, 14});
}

BOOL CDataExportListPage::OnInitDialog()
{
    CDataExportPageBase::OnInitDialog();
    m_Left.SubclassDlgItem(m_nLeftId, this);
    m_Right.SubclassDlgItem(m_nRightId, this);
    return TRUE;
}

void CDataExportListPage::Move(CListBox& from, CListBox& to, bool all)
{
    // Moving everything is done by selecting everything first, so both cases share the code below.
    if (all)
        for (int i = 0; i < from.GetCount(); ++i)
            from.SetSel(i, TRUE);
    std::vector<int> picked = from.GetSelItems();
    // From the last to the first, so the indexes still to take stay where they were.
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        // Text and data must be read before DeleteString, after which the index stands for another
        // entry or none.
        const std::string text = from.GetText(*it);
        const DWORD_PTR data = from.GetItemData(*it);
        from.DeleteString(*it);
        const int at = to.AddString(text);
        to.SetItemData(at, data);
        // Called once the entry is in place with its data, so Moved can read both from the target
        // list.
        Moved(to, at);
    }
    UpdateButtons();
}

BOOL CDataExportListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_RIGHT || id == IDC_ALL_RIGHT) {
        Move(m_Left, m_Right, id == IDC_ALL_RIGHT);
        return TRUE;
    }
    if (id == IDC_LEFT || id == IDC_ALL_LEFT) {
        Move(m_Right, m_Left, id == IDC_ALL_LEFT);
        return TRUE;
    }
    if ((id == m_nLeftId || id == m_nRightId) && code == LBN_DBLCLK) {
        CListBox& from = id == m_nLeftId ? m_Left : m_Right;
        // The entry under the caret alone.
        const int caret = from.GetCurSel();
        if (caret >= 0) {
            // Other entries may be selected in a list with extended selection; they are deselected
            // so that Move takes only the caret's.
            for (int i = 0; i < from.GetCount(); ++i)
                from.SetSel(i, i == caret);
            Move(from, id == m_nLeftId ? m_Right : m_Left, false);
        }
        return TRUE;
    }
    return CDataExportPageBase::OnCommand(wParam, lParam);
}
