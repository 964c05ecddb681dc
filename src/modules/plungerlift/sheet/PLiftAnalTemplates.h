#pragma once
// The dialog templates and texts of the plunger-lift analysis pages (392 Select Cycle, 393
// Cycle Limits, 394 Cycle Analysis, 396 Gas Properties), added to the program's resources once.
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/WinDefs.h"

#include <string>
#include <vector>

class CWnd;

namespace pliftanaltemplates {

DialogTemplate SelectCyclePage();
DialogTemplate CycleLimitsPage();
DialogTemplate CycleAnalysisPage();
DialogTemplate GasPropertiesPage();
void Register();
// The template id, once the templates are registered (a page's base looks its template up).
int Registered(int templateId);
// The rectangle of a placeholder frame in its parent's client coordinates; the frame is hidden,
// for the control made in its place (scroll bars and sliders have no template item).
CRect TakePlaceOf(CWnd& parent, int placeholderId);
// The texts of a combo box item's rows.
std::vector<std::string> ComboRows(const CWnd* combo);

} // namespace pliftanaltemplates
