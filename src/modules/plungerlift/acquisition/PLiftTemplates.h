#pragma once
// The dialog templates and texts of the plunger-lift acquisition pages (384, the channel pages;
// 3691, "Raw Data"), added to the program's resources once.
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/windows/WinDefs.h"

namespace plifttemplates {

constexpr UINT kIncompleteCaption = 21446;

DialogTemplate ChannelPage();
DialogTemplate AllChannelsPage();
void Register();

} // namespace plifttemplates
