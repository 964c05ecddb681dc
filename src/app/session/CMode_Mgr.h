#pragma once
// The navigation state of the main window: the active mode (0 acquire, 1 recall), the steps
// and command groups that are refused, the current and the shown step of each mode, and the
// page each sheet last had in front. The main frame and the view give these values their
// meaning; this object only keeps them. The mode survives a restart in profile section
// "APPMGR", key "MODE". Used on the user-interface thread only.
#include <array>
#include <cstdint>

class CProfileFile;

class CMode_Mgr {
public:
    static constexpr const char* kSection = "APPMGR";
    static constexpr const char* kModeKey = "MODE";

    static constexpr int kAcquireMode = 0;
    static constexpr int kRecallMode = 1;
    static constexpr int kModeCount = 2;
    static constexpr int kStepCount = 20;   // remembered pages per mode
    static constexpr int kNoStep = -1;      // no sheet shown

    // Bits of the disabled-step set: step s of either mode is kStepBit << s.
    static constexpr int kModeSwitchBit = 0x01;
    static constexpr int kStepBit = 0x02;
    static constexpr int kDosImportBit = 0x40;
    static constexpr int kExportBatchBit = 0x80;
    // What an analysis child refuses: mode switching, step 0 of recall mode, DOS import,
    // export and batch commands.
    static constexpr int kAnalysisChildBits = 0xC3;

    // Not an analysis child, and the state of Reset.
    CMode_Mgr();
    virtual ~CMode_Mgr();

    // Every setter returns 1. A mode outside 0..1 or a step outside 0..19 is a caller's
    // mistake: it is not stored, and a getter answers 0 for it.
    int SetMode(int mode);
    int GetMode() const { return m_mode; }
    int SetDisabledSteps(int bits);
    int GetDisabledSteps() const { return m_disabledSteps; }
    int SetStep(int mode, int step);
    int GetStep(int mode) const;
    int SetShownStep(int mode, int step);  // -1 for none
    int GetShownStep(int mode) const;
    int SetActivePage(int mode, int step, int page);
    int GetActivePage(int mode, int step) const;
    int SetAnalysisChild(bool child);
    bool IsAnalysisChild() const { return m_analysisChild != 0; }

    // Acquire mode, nothing disabled; for both modes step 0, no shown step, every page 0.
    void Reset();
    void ClearShownSteps();

    // The mode from the program's profile or the given one; recall mode when the key is
    // missing or holds anything but 0 or 1.
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile);
    // False when the profile could not be written.
    [[nodiscard]] bool SaveSettings() const;
    [[nodiscard]] bool SaveSettings(CProfileFile& profile) const;

private:
    static bool IsMode(int mode) { return mode >= 0 && mode < kModeCount; }
    static bool IsStep(int step) { return step >= 0 && step < kStepCount; }

    int m_mode = kAcquireMode;
    int m_disabledSteps = 0;
    std::array<int, kModeCount> m_shownStep{};
    std::array<int, kModeCount> m_step{};
    std::array<std::array<int, kStepCount>, kModeCount> m_activePage{};
    uint8_t m_analysisChild = 0;
};
