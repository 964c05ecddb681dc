#pragma once
// What the general data acquisition module adds to the program at start-up: its templates
// and the makers of its sheets.
namespace gda {

void RegisterModule();

} // namespace gda
