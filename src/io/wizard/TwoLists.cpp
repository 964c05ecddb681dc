#include "io/wizard/TwoLists.h"

namespace twolists {

void AddLists(DialogTemplate& t, const Ids& ids, const Layout& layout)
{
    using K = DialogItemKind;
    const int listY = layout.captionY + 12;
    const DWORD style = LBS_EXTENDEDSEL | (layout.sorted ? LBS_SORT : 0);
    t.items.push_back({0, K::Static, layout.availableCaption, 0, 8, layout.captionY, 130, 10});
    t.items.push_back({ids.available, K::ListBox, "", style, 8, listY, 130, layout.listHeight});
    const int buttons[] = {ids.add, ids.remove, ids.addAll, ids.removeAll};
    const int offsets[] = {0, 20, 50, 70};
    for (size_t i = 0; i < 4; ++i)
        t.items.push_back({buttons[i], K::PushButton, layout.labels[i], 0, 144, layout.buttonY + offsets[i], 32, 14});
    t.items.push_back({0, K::Static, layout.chosenCaption, 0, 182, layout.captionY, 130, 10});
    t.items.push_back({ids.chosen, K::ListBox, "", style, 182, listY, 130, layout.listHeight});
}

std::optional<Move> MoveFor(const Ids& ids, CListBox& available, CListBox& chosen, int id, int code)
{
    if (id == ids.add || id == ids.addAll)
        return Move{&available, &chosen, id == ids.addAll};
    if (id == ids.remove || id == ids.removeAll)
        return Move{&chosen, &available, id == ids.removeAll};
    if ((id == ids.available || id == ids.chosen) && code == LBN_DBLCLK) {
        CListBox& from = id == ids.available ? available : chosen;
        const int caret = from.GetCurSel();
        for (int i = 0; i < from.GetCount(); ++i)
            from.SetSel(i, i == caret);
        return Move{&from, id == ids.available ? &chosen : &available, false};
    }
    return std::nullopt;
}

} // namespace twolists
