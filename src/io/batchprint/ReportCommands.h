#pragma once
// The printing and batch commands the io layer brings at start-up: the frame's "&Report
// Preferences..." and "Batch File Export...", and, for the view's "&Batch Print...", the report wizard, the batch
// printer that takes over the view's print operations and the squares it hands the analyses.
struct FrameServices;

namespace reportcommands {

void Register(FrameServices& services);

} // namespace reportcommands
