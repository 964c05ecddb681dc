#pragma once
// This program's build stamp, shown in the about box and the opening notice and written
// into every data-set header.
#include <string>

// "KOV (Build : <Mmm dd yyyy> -- <hh:mm:ss> ) RELEASE"
std::string GetBuildText();
