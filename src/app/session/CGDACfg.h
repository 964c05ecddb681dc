#pragma once
// The general-acquisition configuration: which hardware channels the general data
// acquisition module records in its eight slots, at which rate, with which names, units and
// conversion to engineering units, and whether a running recording is saved automatically.
// The session owns the one instance and loads it from "gda.cfg" of the work area once the
// workspace is known; the instrument set-up page edits and writes it.
//
// A slot is the channel at the same index of the inherited channel array. Once loaded the
// configuration always holds exactly eight slots, whatever the file held.
#include "model/test/CAcqSet.h"

#include <array>
#include <cstdint>
#include <string>

class CChannel;

// How a configuration file was read.
enum class GdaCfgLoad {
    Loaded,    // read as written
    Missing,   // no file (or none that opens): defaults, eight unassigned slots
    Repaired,  // read, but the slot count was not eight: slots added or dropped
    Damaged,   // unreadable or cut short: defaults, eight unassigned slots
};

class CGDACfg : public CAcqSet {
    DECLARE_SERIAL(CGDACfg)

public:
    static constexpr int kSlots = 8;
    static constexpr const char* kFileName = "gda.cfg";
    static constexpr const char* kCopyFilter = "GDA Configuration (*.GDA)|*.GDA||";
    static constexpr const char* kNoChannel = "-- NONE --";
    // The hardware-channel texts a slot's label may hold, channel -1 first, then 0 to 15.
    static const std::array<const char*, 17> kChannelTexts;

    CGDACfg();
    ~CGDACfg() override = default;

    // The field defaults; the slots are untouched.
    void SetDefaults();
    // "Reset All": the field defaults and every slot back to the channel defaults, unassigned,
    // without name or unit text.
    void Reset();
    // Reads "gda.cfg" of the given work-area folder (see LoadFile).
    GdaCfgLoad Load(const std::string& workspaceFolder);
    // Reads a configuration file. A missing or damaged file gives the defaults with eight
    // unassigned slots in volts; a damaged one and a repaired slot count are logged. Never
    // throws.
    GdaCfgLoad LoadFile(const std::string& path);
    // Writes the configuration whole or not at all; false (the old file kept) on failure.
    [[nodiscard]] bool SaveFile(const std::string& path);

    void Serialize(CArchive& ar) override;

    int GetSampleRate() const { return m_nSampleRate; }
    void SetSampleRate(int rate) { m_nSampleRate = rate; }
    int GetDeltaTimeAxis() const { return m_nDeltaTimeAxis; }
    void SetDeltaTimeAxis(int seconds) { m_nDeltaTimeAxis = seconds; }
    int GetSpecialChnlType() const { return m_nSpecialChnlType; }
    void SetSpecialChnlType(int type) { m_nSpecialChnlType = type; }
    int GetAutoSave() const { return m_bAutoSave; }
    void SetAutoSave(int on) { m_bAutoSave = on; }
    int GetSaveMinutes() const { return m_nSaveMinutes; }
    void SetSaveMinutes(int minutes) { m_nSaveMinutes = minutes; }

    // Per slot, index 0 to 7; an index outside gives 0, an empty text or -1.
    int IsSlotEnabled(int slot) const;
    int GetNormalizeKind(int slot) const;
    int HasCoefficients(int slot) const;
    void SetSlotEnabled(int slot, int on);
    void SetNormalizeKind(int slot, int kind);
    void SetHasCoefficients(int slot, int on);

    std::string GetSlotChannelText(int slot) const;
    // The hardware channel of the slot's text (exact comparison), -1 for any other text.
    int GetSlotChannelId(int slot) const;
    std::string GetSlotName(int slot) const;
    std::string GetSlotUnits(int slot) const;
    double GetSlotCoefficient(int slot, int k) const;
    double GetSlotOffset(int slot) const;
    double GetSlotScale(int slot) const;
    // The slot's channel for editing; null outside 0 to 7.
    CChannel* GetSlot(int slot) const;

    // The hardware channel a text stands for, -1 when it is none of the texts.
    static int ChannelIdOfText(const std::string& text);

private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }
    // The configuration of a missing file: defaults and eight unassigned slots in volts.
    void MakeMissingFileSlots();
    // Exactly eight slots after a read; false when it had to add or drop some.
    bool RepairSlotCount();

    int32_t m_bAutoSave = 0;
    int32_t m_nSaveMinutes = 10;
    int32_t m_nSampleRate = 30;
    int32_t m_nDeltaTimeAxis = 5;
    int32_t m_nSpecialChnlType = 0;
    std::array<int32_t, kSlots> m_bDataStream{};
    std::array<int32_t, kSlots> m_nNormalize{};
    std::array<int32_t, kSlots> m_bEngUnits{};
};
