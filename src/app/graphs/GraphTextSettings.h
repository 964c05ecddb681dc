#pragma once
// The graph text settings (profile section "GRFX"). The program's are held by the profile
// manager (CProfileMgr::GetGraphTextSettings): loaded at start-up, saved at shut-down, edited
// by the text-attributes dialog. Each graph copies them when it is initialised, so a graph
// keeps the settings that were current then.
#include <cstdint>
#include <string>

class CProfileFile;

struct GraphTextSettings {
    static constexpr size_t kFaceChars = 80; // the face name holds at most 79 characters

    int32_t axisTextColor = 0;
    std::string axisTextFont = "Arial";
    int32_t axisTextSize = 8;
    int32_t axisTextStyle = 0;
    int32_t prnTextSize = 16;
};

// A face name longer than the settings hold is cut.
void LoadGraphTextSettings(const CProfileFile& profile, GraphTextSettings& settings);
// False when a value could not be written.
[[nodiscard]] bool SaveGraphTextSettings(CProfileFile& profile, const GraphTextSettings& settings);
