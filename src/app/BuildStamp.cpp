#include "app/BuildStamp.h"

#include "platform/core/TextUtil.h"

std::string GetBuildText()
{
    // __DATE__ is "Mmm dd yyyy" (day padded with a blank), __TIME__ "hh:mm:ss".
    return text::Format("KOV (Build : %s -- %s )", __DATE__, __TIME__) + " RELEASE";
}
