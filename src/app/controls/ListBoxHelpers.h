#pragma once
// Helpers the dialogs share for moving, removing and checking list-box items and for filling a
// combo's choices from the string table. Texts are compared as list boxes search them: the
// whole text, without case.
#include "platform/ui/lists/CListBox.h"

class CExCombo;

#include <string>
#include <vector>

// Adds the selected texts of the source to the target (those it does not hold yet), in order,
// then deletes them from the source.
void MoveSelectedListItems(CListBox& source, CListBox& target);
// Adds every text of the source that the target does not hold, then empties the source.
void MoveAllListItems(CListBox& source, CListBox& target);
void RemoveSelectedListItems(CListBox& list);
// Enables the button while the list has a selected item.
void EnableIfListSelection(CListBox& list, CWnd& button);
// Enables the button(s) while the list has items.
void EnableIfListNotEmpty(CListBox& list, CWnd& button, CWnd* second = nullptr);

// The string with that number cut at each line feed; the piece after the last one counts too.
std::vector<std::string> LoadStringLines(UINT stringId);

// Gives a bound combo the lines of the string as its choice list.
void FillComboFromStringResource(CExCombo& combo, UINT stringId);
