#pragma once
// The plunger-lift module's place in the program: the acquisition sheet in the view's registry,
// the main window's close of a recording, the question another module's start asks of a
// running recording, and the manager's reset when the session closes everything.
struct FrameServices;

namespace plungerlift {

void RegisterModule(FrameServices& services);

} // namespace plungerlift
