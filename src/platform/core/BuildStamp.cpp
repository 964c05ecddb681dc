#include "platform/core/BuildStamp.h"

#include "platform/core/TextUtil.h"

std::string GetBuildText()
{
    return text::Format("KOV (Build : %s -- %s )", __DATE__, __TIME__) + " RELEASE";
}

COleDateTime GetBuildDateTime()
{
    return buildstamp::ParseCompilerStamp(__DATE__, __TIME__);
}

namespace buildstamp {

COleDateTime ParseCompilerStamp(const char* date, const char* time)
{
    // "Dec  1 2026 17:22:09": the padding blank of a one-digit day is dropped, so the
    // parser sees the "Mmm d yyyy hh:mm:ss" form whatever the day.
    std::string joined = text::Format("%s %s", date, time);
    std::string squeezed;
    for (char c : joined) {
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
            squeezed += c;
    }
    COleDateTime stamp;
    stamp.ParseDateTime(squeezed);
    return stamp;
}

} // namespace buildstamp
