#pragma once
// The plunger-lift module's place in the program: the acquisition sheet in the view's registry,
// the main window's close of a recording, the question another module's start asks of a
// running recording, the manager's reset when the session closes everything, and the dialogs
// the acquisition pages open.
struct FrameServices;

namespace plungerlift {

void RegisterModule(FrameServices& services);
// The dialogs of the analysis screens behind the acquisition pages' hooks.
void InstallDialogs();
// The analysis pages of the Analyze Test sheet, entered in the page registry by class name.
void InstallPages();

} // namespace plungerlift
