/*
 * Moves the graph text settings between a GraphTextSettings and the "GRFX" section of a profile.
 * Each load reads with a fallback for every key, so a profile without the section still fills the
 * whole structure.
 */
#include "app/graphs/GraphTextSettings.h"

#include "platform/sys/files/CProfileFile.h"

namespace {
constexpr const char* kSection = "GRFX";
}

void LoadGraphTextSettings(const CProfileFile& profile, GraphTextSettings& s)
{
    s.axisTextColor = profile.GetProfileInt(kSection, "AxisTextColor", 0);
    s.axisTextFont = profile.GetProfileString(kSection, "AxisTextFont", "Arial");
    // kFaceChars counts a terminator, so an 80-character name is cut to 79.
    if (s.axisTextFont.size() > GraphTextSettings::kFaceChars - 1)
        s.axisTextFont.resize(GraphTextSettings::kFaceChars - 1);
    s.axisTextSize = profile.GetProfileInt(kSection, "AxisTextSize", 8);
    s.axisTextStyle = profile.GetProfileInt(kSection, "AxisTextStyle", 0);
    s.prnTextSize = profile.GetProfileInt(kSection, "PrnTextSize", 20);
}

bool SaveGraphTextSettings(CProfileFile& profile, const GraphTextSettings& s)
{
    bool ok = profile.WriteProfileInt(kSection, "AxisTextColor", s.axisTextColor);
    // The write stands left of && so it runs even after an earlier one failed; ok stays false once
    // any write fails.
    ok = profile.WriteProfileString(kSection, "AxisTextFont", s.axisTextFont) && ok;
    ok = profile.WriteProfileInt(kSection, "AxisTextSize", s.axisTextSize) && ok;
    ok = profile.WriteProfileInt(kSection, "AxisTextStyle", s.axisTextStyle) && ok;
    ok = profile.WriteProfileInt(kSection, "PrnTextSize", s.prnTextSize) && ok;
    return ok;
}
