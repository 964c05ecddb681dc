#include "app/controls/ListBoxHelpers.h"

#include "framework/controls/CExCombo.h"
#include "platform/ui/resources/StringTable.h"

namespace {
// As many selection indexes as the checks read.
constexpr int kMaxSelectionRead = 500;

bool Holds(const CListBox& list, const std::string& text)
{
    return list.FindStringExact(-1, text) != LB_ERR;
}
} // namespace

void MoveSelectedListItems(CListBox& source, CListBox& target)
{
    for (int index : source.GetSelItems()) {
        const std::string text = source.GetText(index);
        if (!Holds(target, text))
            target.AddString(text);
    }
    RemoveSelectedListItems(source);
}

void MoveAllListItems(CListBox& source, CListBox& target)
{
    for (int i = 0; i < source.GetCount(); ++i) {
        const std::string text = source.GetText(i);
        if (!Holds(target, text))
            target.AddString(text);
    }
    source.ResetContent();
}

void RemoveSelectedListItems(CListBox& list)
{
    const std::vector<int> selected = list.GetSelItems();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        list.DeleteString(*it);
}

void EnableIfListSelection(CListBox& list, CWnd& button)
{
    int indexes[kMaxSelectionRead];
    button.EnableWindow(list.GetSelItems(kMaxSelectionRead, indexes) > 0);
}

void EnableIfListNotEmpty(CListBox& list, CWnd& button, CWnd* second)
{
    const BOOL enable = list.GetCount() > 0;
    button.EnableWindow(enable);
    if (second)
        second->EnableWindow(enable);
}

std::vector<std::string> LoadStringLines(UINT stringId)
{
    const std::string text = StringTable::Load(stringId);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

void FillComboFromStringResource(CExCombo& combo, UINT stringId)
{
    combo.SetListStrings(LoadStringLines(stringId));
}
