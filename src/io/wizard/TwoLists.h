#pragma once
// What the wizard pages of two lists share whatever base they are built on: what is available
// on the left, what is chosen on the right, and four buttons between them that move the
// selected entries, or all of them; a double click in either list moves the entry under the
// caret. The page owns the lists and says what a moved entry means.
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <array>
#include <optional>
#include <string>

namespace twolists {

// The two lists and the buttons that move the selected entries, or all of them.
struct Ids {
    int available, chosen, add, remove, addAll, removeAll;
};
// The ids a page names IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_ADD_ALL and
// IDC_REMOVE_ALL.
template <class Page>
constexpr Ids IdsOf()
{
    return {Page::IDC_AVAILABLE, Page::IDC_CHOSEN, Page::IDC_ADD, Page::IDC_REMOVE, Page::IDC_ADD_ALL,
            Page::IDC_REMOVE_ALL};
}

// Where the lists stand: their captions at captionY, the lists below them listHeight high,
// the buttons between them from buttonY down, labelled add, remove, add all and remove all;
// sorted lists keep their entries in order, a moved one too.
struct Layout {
    std::string availableCaption, chosenCaption;
    int captionY, listHeight, buttonY;
    std::array<const char*, 4> labels;
    bool sorted = false;
};
void AddLists(DialogTemplate& t, const Ids& ids, const Layout& layout);

// A move one of the page's commands asks for: from which list to which, and whether every
// entry goes or the selected ones.
struct Move {
    CListBox* from;
    CListBox* to;
    bool all;
};
// The move the command (control id, notification code) asks for, or none for any other
// command. For a double click the list's selection is first narrowed to the entry under the
// caret (none without one).
std::optional<Move> MoveFor(const Ids& ids, CListBox& available, CListBox& chosen, int id, int code);

} // namespace twolists
