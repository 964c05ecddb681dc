#pragma once
// The main window's "&Data Export..." and "&Word Report..." commands: the frame hands the
// open session over first; each then runs the data-export wizard in its mode.
namespace dataexportcommands {

void Register();

} // namespace dataexportcommands
