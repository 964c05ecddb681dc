#pragma once
// The dialog templates and texts of the Setup step's sheet and pages; Register adds them to
// the program's resources once.
namespace setuptemplates {

void Register();

} // namespace setuptemplates
