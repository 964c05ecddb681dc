/*
 * Holds a general-acquisition configuration: a few settings, three per-slot number arrays, and a
 * fixed set of channel slots kept as the channels of the base class CAcqSet. Loading ends with
 * exactly kSlots channels whether the file was good, missing, damaged or of another slot count,
 * and the returned GdaCfgLoad tells which case it was. The slot getters rely on that count. A
 * slot's choice of channel is stored as its label text, and the numeric id is worked out from the
 * text table when asked for.
 */
#include "app/session/CGDACfg.h"

#include "framework/CLogFile.h"
#include "model/test/CChannel.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CException.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/PathUtil.h"

#include <cerrno>
#include <cstdio>
#include <memory>

// The 1 here is the class schema; the layout number that Serialize writes itself is kVersion, and
// the two are independent.
IMPLEMENT_SERIAL(CGDACfg, CAcqSet, 1)

const std::array<const char*, 17> CGDACfg::kChannelTexts = {
    "-- NONE --",         "[0]  Power",         "[1]  Battery Volt", "[2]  Battery Temp",
    "[3]  Supply (15V)",  "[4]  AUX 1 (?)",     "[5]  AUX 2 (?)",    "[6]  AUX 3 (?)",
    "[7]  Supply (-15V)", "[8]  T Ref (?)",     "[9]  Current",      "[10] Pres./Load",
    "[11] Excitation",    "[12] Temp./Accel.",  "[13] Aux. (?)",     "[14] Analog Gnd (?)",
    "[15] Acoustic",
};

namespace {
// Written at the head of the data. Version 2 added the auto-save flag and minutes; a further field
// needs a higher number and a matching test on reading.
constexpr uint32_t kVersion = 2;
constexpr int kDefaultRate = 30;
} // namespace

CGDACfg::CGDACfg()
{
    // Sets the plain settings only and adds no slots; Load, LoadFile or Reset brings the slot
    // count to kSlots.
    SetDefaults();
}

void CGDACfg::SetDefaults()
{
    m_nSampleRate = kDefaultRate;
    m_nDeltaTimeAxis = 5;
    m_nSpecialChnlType = 0;
    m_bAutoSave = 0;
    m_nSaveMinutes = 10;
    m_bDataStream.fill(0);
    m_nNormalize.fill(0);
    m_bEngUnits.fill(0);
}

void CGDACfg::Reset()
{
    SetDefaults();
    // Must come before the loop, which uses each GetChannel result without a null test.
    RepairSlotCount();
    for (int slot = 0; slot < kSlots; ++slot) {
        CChannel* channel = GetChannel(slot);
        channel->Init();
        channel->SetSignalUnits("");
        channel->SetLabel(kNoChannel);
        channel->SetName("");
    }
}

void CGDACfg::MakeMissingFileSlots()
{
    SetDefaults();
    // Slots are rebuilt from nothing here, unlike in Reset, because a failed read can leave any
    // number of half-read channels behind.
    DeleteAllChannels();
    for (int slot = 0; slot < kSlots; ++slot) {
        CChannel* channel = AddChannel(0, "", kDefaultRate, 1.0, 1.0, 1.0);
        channel->SetCoefficient(1, 1.0);
        channel->SetLabel(kNoChannel);
    }
}

bool CGDACfg::RepairSlotCount()
{
    const int count = GetChannelCount();
    if (count == kSlots)
        return true;
    // Surplus slots are taken from the end, so the first kSlots keep their contents and positions.
    while (GetChannelCount() > kSlots)
        DeleteChannel(GetChannel(GetChannelCount() - 1));
    // Missing slots are appended as unassigned ones. A file with 6 channels keeps slots 0 to 5
    // and, with kSlots at 8, gains 6 and 7.
    while (GetChannelCount() < kSlots) {
        CChannel* channel = AddChannel(0, "", kDefaultRate, 1.0, 1.0, 1.0);
        channel->SetCoefficient(1, 1.0);
        channel->SetLabel(kNoChannel);
    }
    // False means the count was wrong and has been put right, not that the repair failed.
    return false;
}

GdaCfgLoad CGDACfg::Load(const std::string& workspaceFolder)
{
    return LoadFile(path::Join(workspaceFolder, kFileName));
}

GdaCfgLoad CGDACfg::LoadFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        MakeMissingFileSlots();
        return GdaCfgLoad::Missing;
    }
    // Declared before the archive, so the archive is destroyed first and the file is closed on
    // every way out, including an exception that the handler below does not catch.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    try {
        CArchive ar(file, CArchive::load, 4096, path);
        Serialize(ar);
    } catch (const CException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Error,
                                     "General-acquisition configuration %s is damaged (%s); "
                                     "using the defaults",
                                     path.c_str(), e.what());
        // Serialize reads straight into the members, so some may already hold values from the
        // damaged file; this sets settings and slots back to defaults.
        MakeMissingFileSlots();
        return GdaCfgLoad::Damaged;
    }
    // Taken before the repair changes it, for the log message.
    const int read = GetChannelCount();
    if (!RepairSlotCount()) {
        CLogFile::GetLogFile().Print(LogLevel::Warning,
                                     "General-acquisition configuration %s held %d slots; "
                                     "using eight",
                                     path.c_str(), read);
        return GdaCfgLoad::Repaired;
    }
    return GdaCfgLoad::Loaded;
}

bool CGDACfg::SaveFile(const std::string& path)
{
    try {
        CAtomicFile out(path);
        CArchive ar(out.GetFile(), CArchive::store, 4096, path);
        Serialize(ar);
        // Closing writes out what the archive still buffers, so it has to precede Commit; an
        // exception here skips the replacement of the file.
        ar.Close();
        out.Commit();
        return true;
    } catch (const CException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Error,
                                     "General-acquisition configuration %s not written (%s)",
                                     path.c_str(), e.what());
        return false;
    }
}

void CGDACfg::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order of writing is the file format: version, three settings, the three slot arrays,
        // the auto-save pair, then the base class data. The reading half below must follow it step
        // by step.
        ar << kVersion << m_nSampleRate << m_nDeltaTimeAxis << m_nSpecialChnlType;
        for (const auto* slots : {&m_bDataStream, &m_nNormalize, &m_bEngUnits})
            ar.WriteNumbers(slots->data(), slots->size());
        ar << m_bAutoSave << m_nSaveMinutes;
        CAcqSet::Serialize(ar);
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_nSampleRate >> m_nDeltaTimeAxis >> m_nSpecialChnlType;
    for (auto* slots : {&m_bDataStream, &m_nNormalize, &m_bEngUnits})
        ar.ReadNumbers(slots->data(), slots->size());
    // A version 1 file has no such fields, and reading them would take bytes of the base class
    // data. The members then keep what they held, which is 0 and 10 minutes after SetDefaults.
    if (version > 1)
        ar >> m_bAutoSave >> m_nSaveMinutes;
    CAcqSet::Serialize(ar);  // replaces the slots
}

int CGDACfg::IsSlotEnabled(int slot) const
{
    return ValidSlot(slot) ? m_bDataStream[static_cast<size_t>(slot)] : 0;
}

int CGDACfg::GetNormalizeKind(int slot) const
{
    return ValidSlot(slot) ? m_nNormalize[static_cast<size_t>(slot)] : 0;
}

int CGDACfg::HasCoefficients(int slot) const
{
    return ValidSlot(slot) ? m_bEngUnits[static_cast<size_t>(slot)] : 0;
}

void CGDACfg::SetSlotEnabled(int slot, int on)
{
    if (ValidSlot(slot))
        m_bDataStream[static_cast<size_t>(slot)] = on;
}

void CGDACfg::SetNormalizeKind(int slot, int kind)
{
    if (ValidSlot(slot))
        m_nNormalize[static_cast<size_t>(slot)] = kind;
}

void CGDACfg::SetHasCoefficients(int slot, int on)
{
    if (ValidSlot(slot))
        m_bEngUnits[static_cast<size_t>(slot)] = on;
}

CChannel* CGDACfg::GetSlot(int slot) const
{
    // The range test lets the getters below accept any slot number; they answer null with an empty
    // text, -1 or a neutral number.
    return ValidSlot(slot) ? GetChannel(slot) : nullptr;
}

std::string CGDACfg::GetSlotChannelText(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    return channel ? channel->GetLabel() : std::string();
}

int CGDACfg::ChannelIdOfText(const std::string& text)
{
    // The table starts with the "none" entry, so the id is the position less one: "[0]  Power" at
    // 1 gives 0 and "[15] Acoustic" at 16 gives 15. The comparison is exact, spaces included, so
    // changing a table text makes labels saved with the old text unknown.
    for (size_t i = 0; i < kChannelTexts.size(); ++i) {
        if (text == kChannelTexts[i])
            return static_cast<int>(i) - 1;
    }
    // An unknown text gives the same -1 as "-- NONE --", so callers cannot tell the two apart.
    return -1;
}

int CGDACfg::GetSlotChannelId(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    return channel ? ChannelIdOfText(channel->GetLabel()) : -1;
}

std::string CGDACfg::GetSlotName(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    return channel ? channel->GetName() : std::string();
}

std::string CGDACfg::GetSlotUnits(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    return channel ? channel->GetSignalUnits() : std::string();
}

double CGDACfg::GetSlotCoefficient(int slot, int k) const
{
    const CChannel* channel = GetSlot(slot);
    // The conditional takes the whole && chain as its test, so a bad slot or a k outside 0 to 2
    // gives 0.0.
    return channel && k >= 0 && k <= 2 ? channel->GetCoefficient(k) : 0.0;
}

double CGDACfg::GetSlotOffset(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    return channel ? channel->GetCalOffset() : 0.0;
}

double CGDACfg::GetSlotScale(int slot) const
{
    const CChannel* channel = GetSlot(slot);
    // The fallback is 1.0 rather than 0.0, so that scaling by it leaves a value unchanged.
    return channel ? channel->GetCalScale() : 1.0;
}
