#pragma once
// This program's build stamp, shown in the about box and the opening notice and written
// into every data-set header.
#include "platform/core/datetime/COleDateTime.h"

#include <string>

// "KOV (Build : <Mmm dd yyyy> -- <hh:mm:ss> ) RELEASE"
std::string GetBuildText();
// The same date and time as a date-time value; always valid.
COleDateTime GetBuildDateTime();

namespace buildstamp {
// The compiler's build date ("Mmm dd yyyy", day padded with a blank) and time ("hh:mm:ss")
// as a date-time value; invalid when the texts do not parse.
COleDateTime ParseCompilerStamp(const char* date, const char* time);
} // namespace buildstamp
