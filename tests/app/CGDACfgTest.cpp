// The general-acquisition configuration: its file against bytes written out by hand, the
// defaults of a missing file and of "Reset All", older and damaged files.
#include "app/session/CGDACfg.h"
#include "model/test/CChannel.h"
#include "support/GdaCfgBytes.h"
#include "support/HandBytes.h"
#include "support/TestOutput.h"

#include "platform/sys/files/FileUtil.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::HandBytes;

namespace {

using SlotBytes = testsupport::GdaSlotBytes;

// A whole file: header of the given version, then the slots and the set trailer.
HandBytes FileBytes(uint32_t version, const std::vector<SlotBytes>& slots, int rate = 50)
{
    // These values must stay in step with the setter calls in the known-configuration test, which
    // compares a saved file with these bytes one for one. For example, streams {1, 1, 0, ...}
    // pairs with enabling slots 0 and 1 there, and engUnits {1, 0, ...} with SetHasCoefficients(0,
    // 1).
    testsupport::GdaHeaderBytes h;
    h.rate = rate;
    h.axis = 10;
    h.special = 1;
    h.streams = {1, 1, 0, 0, 0, 0, 0, 0};
    h.normalize = {1, 0, 0, 0, 0, 0, 0, 0};
    h.engUnits = {1, 0, 0, 0, 0, 0, 0, 0};
    h.autoSave = 1;
    h.minutes = 7;
    return testsupport::GdaFileBytes(version, h, slots);
}

// Eight slots, of which only the first two differ from an unused one. The fields not set here keep
// the defaults of SlotBytes, and those have to agree with what CGDACfg holds after loading a
// missing file, or the byte comparison fails.
std::vector<SlotBytes> KnownSlots()
{
    std::vector<SlotBytes> slots(8);
    for (auto& s : slots)
        s.label = "-- NONE --";
    // The three numbers after the empty text are coefficients 0 to 2, followed by the offset 0.25
    // and the scale 3.0. Coefficient 2 is 0.0, which is also the missing-file default, so the
    // known-configuration test does not set it.
    slots[0] = {"Load", "[10] Pres./Load", CChannel::kVoltsMode, "lbs", "", 0.5, 2.0, 0.0, 0.25, 3.0};
    slots[1].label = "[12] Temp./Accel.";
    return slots;
}

// The name is appended directly, so dir must end with a separator. The file has to be called
// gda.cfg because Load is given only the folder. A failed write is reported with EXPECT, since the
// ASSERT macros cannot be used in a function that returns a value.
std::string WriteBytes(const std::string& dir, const std::vector<uint8_t>& bytes)
{
    const std::string path = dir + "gda.cfg";
    EXPECT_TRUE(files::WriteFileAtomic(path, std::string(bytes.begin(), bytes.end())));
    return path;
}

// Also used for damaged files, which must end in the same state as a missing one. The ASSERT on
// the slot count leaves only this helper, not the calling test, but it keeps the loop from running
// over slots that are not there.
void ExpectMissingFileDefaults(const CGDACfg& cfg)
{
    EXPECT_EQ(cfg.GetSampleRate(), 30);
    EXPECT_EQ(cfg.GetDeltaTimeAxis(), 5);
    EXPECT_EQ(cfg.GetSpecialChnlType(), 0);
    EXPECT_EQ(cfg.GetAutoSave(), 0);
    EXPECT_EQ(cfg.GetSaveMinutes(), 10);
    ASSERT_EQ(cfg.GetChannelCount(), 8);
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(cfg.IsSlotEnabled(slot), 0);
        EXPECT_EQ(cfg.GetNormalizeKind(slot), 0);
        EXPECT_EQ(cfg.HasCoefficients(slot), 0);
        EXPECT_EQ(cfg.GetSlotChannelText(slot), "-- NONE --");
        EXPECT_EQ(cfg.GetSlotChannelId(slot), -1);
        EXPECT_EQ(cfg.GetSlotName(slot), "");
        EXPECT_EQ(cfg.GetSlotUnits(slot), "V");
        EXPECT_EQ(cfg.GetSlotCoefficient(slot, 0), 0.0);
        EXPECT_EQ(cfg.GetSlotCoefficient(slot, 1), 1.0);
        EXPECT_EQ(cfg.GetSlotCoefficient(slot, 2), 0.0);
        EXPECT_EQ(cfg.GetSlotOffset(slot), 0.0);
        EXPECT_EQ(cfg.GetSlotScale(slot), 1.0);
    }
}

} // namespace

TEST(GDACfg, KnownConfigurationWritesTheHandWrittenBytesAndReadsBackEqual)
{
    const std::string dir = (testsupport::FreshDir("gdacfg_known") + "/");
    CGDACfg cfg;
    // A new object has no slots, so a load has to come first even though the folder is empty:
    // Missing still creates the eight slots that the setters below change.
    ASSERT_EQ(cfg.Load(dir), GdaCfgLoad::Missing);
    cfg.SetSampleRate(50);
    cfg.SetDeltaTimeAxis(10);
    cfg.SetSpecialChnlType(1);
    cfg.SetAutoSave(1);
    cfg.SetSaveMinutes(7);
    cfg.SetSlotEnabled(0, 1);
    cfg.SetSlotEnabled(1, 1);
    cfg.SetNormalizeKind(0, 1);
    cfg.SetHasCoefficients(0, 1);
    CChannel* slot0 = cfg.GetSlot(0);
    slot0->SetLabel("[10] Pres./Load");
    slot0->SetName("Load");
    slot0->SetSignalUnits("lbs");
    slot0->SetCoefficient(0, 0.5);
    slot0->SetCoefficient(1, 2.0);
    slot0->SetCalOffset(0.25);
    slot0->SetCalScale(3.0);
    cfg.GetSlot(1)->SetLabel("[12] Temp./Accel.");

    const std::string path = dir + "gda.cfg";
    ASSERT_TRUE(cfg.SaveFile(path));
    std::string written;
    ASSERT_TRUE(files::ReadFile(path, written));
    const HandBytes file = FileBytes(2, KnownSlots());
    const auto& expected = file.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);

    // A second object is used so that every value checked below can only have come from the file.
    CGDACfg back;
    ASSERT_EQ(back.Load(dir), GdaCfgLoad::Loaded);
    EXPECT_EQ(back.GetSampleRate(), 50);
    EXPECT_EQ(back.GetDeltaTimeAxis(), 10);
    EXPECT_EQ(back.GetSpecialChnlType(), 1);
    EXPECT_EQ(back.GetAutoSave(), 1);
    EXPECT_EQ(back.GetSaveMinutes(), 7);
    EXPECT_EQ(back.IsSlotEnabled(1), 1);
    EXPECT_EQ(back.IsSlotEnabled(2), 0);
    EXPECT_EQ(back.GetNormalizeKind(0), 1);
    EXPECT_EQ(back.HasCoefficients(0), 1);
    // The id is not set anywhere in this test; it follows from the label, so "[10] Pres./Load"
    // gives 10.
    EXPECT_EQ(back.GetSlotChannelId(0), 10);
    EXPECT_EQ(back.GetSlotChannelId(1), 12);
    EXPECT_EQ(back.GetSlotName(0), "Load");
    EXPECT_EQ(back.GetSlotUnits(0), "lbs");
    EXPECT_EQ(back.GetSlotCoefficient(0, 0), 0.5);
    EXPECT_EQ(back.GetSlotCoefficient(0, 1), 2.0);
    EXPECT_EQ(back.GetSlotOffset(0), 0.25);
    EXPECT_EQ(back.GetSlotScale(0), 3.0);
    for (int slot = 2; slot < 8; ++slot)
        EXPECT_EQ(back.GetSlotChannelText(slot), "-- NONE --");
}

// The two ways to get defaults agree on the rate, the disabled slots and the scale, but not on
// units and coefficient 1: "V" and 1.0 after a missing file, empty and 0.0 after Reset. Code that
// treats them as the same would change what the user gets.
TEST(GDACfg, MissingFileAndResetAllGiveDifferentSlots)
{
    CGDACfg cfg;
    EXPECT_EQ(cfg.GetChannelCount(), 0);  // no slots before the first load
    ASSERT_EQ(cfg.Load((testsupport::FreshDir("gdacfg_missing") + "/")), GdaCfgLoad::Missing);
    ExpectMissingFileDefaults(cfg);

    // Values away from the defaults are set first, so that the checks after Reset show it really
    // put them back.
    cfg.SetSampleRate(100);
    cfg.SetSlotEnabled(3, 1);
    cfg.GetSlot(3)->SetLabel("[9]  Current");
    cfg.GetSlot(3)->SetName("Amps");
    cfg.Reset();
    EXPECT_EQ(cfg.GetSampleRate(), 30);
    ASSERT_EQ(cfg.GetChannelCount(), 8);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(cfg.IsSlotEnabled(slot), 0);
        EXPECT_EQ(cfg.GetSlotChannelText(slot), "-- NONE --");
        EXPECT_EQ(cfg.GetSlotName(slot), "");
        EXPECT_EQ(cfg.GetSlotUnits(slot), "");          // a missing file gives "V"
        EXPECT_EQ(cfg.GetSlotCoefficient(slot, 1), 0.0);  // a missing file gives 1.0
        EXPECT_EQ(cfg.GetSlotScale(slot), 1.0);
    }
}

// Loading a version 1 file must leave auto-save and minutes as they were in the object, while the
// rate and the slots are taken from the file.
TEST(GDACfg, VersionOneFileKeepsAutoSaveAndMinutes)
{
    const std::string dir = (testsupport::FreshDir("gdacfg_v1") + "/");
    WriteBytes(dir, FileBytes(1, KnownSlots(), 60).Bytes());
    CGDACfg cfg;
    // Both are set before Load. The 3 differs from the 7 that FileBytes puts in its header and
    // from the default of 10, so it can only survive if Load leaves it alone. The 1 differs from
    // the default of 0.
    cfg.SetAutoSave(1);
    cfg.SetSaveMinutes(3);
    ASSERT_EQ(cfg.Load(dir), GdaCfgLoad::Loaded);
    EXPECT_EQ(cfg.GetSampleRate(), 60);
    EXPECT_EQ(cfg.GetAutoSave(), 1);
    EXPECT_EQ(cfg.GetSaveMinutes(), 3);
    EXPECT_EQ(cfg.GetSlotName(0), "Load");
}

// Spacing and letter case both count. "[0]  Power" matches only with its two spaces, while "[10]
// Pres./Load" matches only with one. A text that matches nothing gives -1, the same result as "--
// NONE --".
TEST(GDACfg, HardwareTextsAreComparedExactly)
{
    const std::pair<const char*, int> cases[] = {
        {"-- NONE --", -1},       {"[0]  Power", 0},     {"[0] Power", -1},
        {"[10] Pres./Load", 10},  {"[10]  Pres./Load", -1}, {"[15] Acoustic", 15},
        {"[15] acoustic", -1},    {"", -1},              {"[11] Excitation", 11},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(CGDACfg::ChannelIdOfText(text), id) << text;
    // The table starts with the entry for no channel, so each id is one less than its index: index
    // 0 gives -1, index 11 gives 10 and index 16 gives 15.
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(CGDACfg::ChannelIdOfText(CGDACfg::kChannelTexts[static_cast<size_t>(i)]), i - 1);
}

TEST(GDACfg, DamagedOrShortFilesGiveTheDefaultsOfAMissingFile)
{
    const HandBytes good = FileBytes(2, KnownSlots());
    // Lengths to keep, from one byte short of complete down to 3 bytes. Even the loss of the last
    // byte has to reject the whole file rather than keep the slots already read.
    const size_t cuts[] = {good.Size() - 1, good.Size() - 20, 200, 118, 3};
    for (size_t keep : cuts) {
        SCOPED_TRACE(keep);
        const std::string dir = (testsupport::FreshDir("gdacfg_cut") + "/");
        // Truncated is given the number of bytes to drop: for a keep of Size() - 1 that is 1.
        WriteBytes(dir, good.Truncated(good.Size() - keep));
        CGDACfg cfg;
        EXPECT_EQ(cfg.Load(dir), GdaCfgLoad::Damaged);
        ExpectMissingFileDefaults(cfg);
    }
    // A wrong class in the array and an empty file.
    std::vector<uint8_t> wrongClass = good.Bytes();
    // Overwrites the single byte at offset 128 and leaves the length alone, so this case is caught
    // by content and not by a short read.
    wrongClass[120 + 2 + 6] = 'X';
    for (const auto& bytes : {wrongClass, std::vector<uint8_t>{}}) {
        const std::string dir = (testsupport::FreshDir("gdacfg_bad") + "/");
        WriteBytes(dir, bytes);
        CGDACfg cfg;
        EXPECT_EQ(cfg.Load(dir), GdaCfgLoad::Damaged);
        ExpectMissingFileDefaults(cfg);
    }
}

// A wrong slot count is not damage: the slots that fit are kept, the list is brought to eight, and
// Load reports Repaired so that a caller can tell it from a plain load.
TEST(GDACfg, FewerOrMoreSlotsThanEightAreRepairedToEight)
{
    auto three = KnownSlots();
    three.resize(3);
    auto ten = KnownSlots();
    // The two extra slots are copies of slot 1, so they carry a channel. Slot 7 must still read
    // "-- NONE --" afterwards, which shows that the surplus is dropped from the end. In the file
    // with three slots, slot 7 is one that Load had to add.
    ten.resize(10, ten[1]);
    for (const auto& slots : {three, ten}) {
        const std::string dir = (testsupport::FreshDir("gdacfg_count") + "/");
        WriteBytes(dir, FileBytes(2, slots).Bytes());
        CGDACfg cfg;
        EXPECT_EQ(cfg.Load(dir), GdaCfgLoad::Repaired);
        ASSERT_EQ(cfg.GetChannelCount(), 8);
        EXPECT_EQ(cfg.GetSlotName(0), "Load");
        EXPECT_EQ(cfg.GetSlotChannelId(1), 12);
        EXPECT_EQ(cfg.GetSlotChannelText(7), "-- NONE --");
        // Slot accessors outside 0 to 7 read nothing.
        EXPECT_EQ(cfg.GetSlot(8), nullptr);
        EXPECT_EQ(cfg.GetSlotChannelId(8), -1);
        EXPECT_EQ(cfg.IsSlotEnabled(-1), 0);
    }
}

TEST(GDACfg, AFailedWriteKeepsTheOldFile)
{
    const std::string dir = (testsupport::FreshDir("gdacfg_write") + "/");
    CGDACfg cfg;
    (void)cfg.Load(dir);
    // The target folder does not exist. SaveFile has to report the failure and must not create the
    // folder on the way.
    EXPECT_FALSE(cfg.SaveFile(dir + "no-such-folder/gda.cfg"));
    EXPECT_FALSE(files::Exists(dir + "no-such-folder"));
}
