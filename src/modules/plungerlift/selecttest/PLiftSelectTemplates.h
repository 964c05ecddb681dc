#pragma once
// The plunger-lift pages of the two Select Test sheets: their dialog templates (386 recall,
// 387 new test), added to the program's resources once, and their makers in the sheets' page
// table.
#include "platform/ui/dialogs/DialogTemplate.h"

namespace pliftselecttemplates {

DialogTemplate RecallPage();
DialogTemplate NewTestPage();

void Register();
// Registers the templates; the id given back (for a page's base constructor).
int Registered(int templateId);
// Enters the pages in the page table of the select-test sheets.
void AddPages();

} // namespace pliftselecttemplates
