// The channel: identity and modes, count conversions (with the fall-back to the fixed
// excitation), calibration, clone, filter and the channel's record with its buffers.
#include "model/test/CChannel.h"

#include "framework/CLogFile.h"
#include "model/test/CIirFilter.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"
#include "support/TestOutput.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian pieces of a record, written out field by field.
struct ByteWriter {
    Bytes bytes;
    // The low byte goes first: 1 becomes 01 00 00 00. Returning the writer lets a record be
    // written as one chain in field order.
    ByteWriter& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& F64(double v)
    {
        uint64_t u;
        // Copies the bit pattern of the double unchanged; a cast would convert the value to an
        // integer instead.
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // No terminator is written: "LOAD" becomes 04 4C 4F 41 44. The cast keeps only the low byte of
    // the length, so longer texts can't be written with it.
    ByteWriter& Str(const std::string& s) // short texts: one length byte
    {
        bytes.push_back(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

Bytes Store(CObject& object) { return testsupport::StoreBody(object); }

void Load(CObject& object, const Bytes& bytes) { EXPECT_EQ(testsupport::LoadBody(object, bytes), 0u); }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sample heap exists for the length of one test. A test's local channels are destroyed before
// TearDown runs, so they and their buffers are gone by the time the heap is.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override { DestroySampleHeap(); }
};

// The fields of the channel record up to its scale: "LOAD" on channel 3 at gain 2, 30 Hz,
// "K Lbs", c0 = 1, c1 = 2, offset 0.5, scale 1.
ByteWriter LoadChannelHead(uint32_t flags)
{
    ByteWriter w;
    w.U32(1).Str("LOAD").Str("Load").U32(flags).I32(3).F64(2.0).F64(4.770701e-6).Str("V").F64(30.0).Str("K Lbs");
    w.F64(1.0).F64(2.0);
    // The record holds twenty coefficients whether they are used or not: the two above and these
    // eighteen zeros.
    for (int i = 2; i < 20; ++i)
        w.F64(0.0);
    w.F64(0.5).F64(1.0);
    return w;
}

// Sets the values that LoadChannelHead writes as bytes, so the two must be changed together. Volts
// per count, signal units and scale aren't set here, because the record expects their defaults.
void MakeLoadChannel(CChannel& ch)
{
    ch.SetName("LOAD");
    ch.SetId(3);
    ch.SetLabel("Load");
    ch.SetGain(2.0);
    ch.SetSampleRate(30.0);
    ch.SetEngUnits("K Lbs");
    ch.SetCoefficient(0, 1.0);
    ch.SetCoefficient(1, 2.0);
    ch.SetCalOffset(0.5);
}

TEST_F(ChannelTest, NewChannelHasTheDefaultsAndRefusesNumbersOutsideTheHardware)
{
    // Channel numbers run from 0 to 15. The constructor is given 16 and the channel ends up with
    // -1, the mark for no number.
    CChannel ch(16, "LOAD");
    EXPECT_EQ(ch.GetId(), -1);
    // A refused number returns 0 and leaves the old one in place.
    EXPECT_EQ(ch.SetId(16), 0);
    EXPECT_EQ(ch.SetId(-1), 0);
    EXPECT_EQ(ch.GetId(), -1);
    EXPECT_EQ(ch.SetId(15), 1);
    EXPECT_EQ(ch.GetId(), 15);
    EXPECT_EQ(ch.GetFlags(), CChannel::kVoltsMode);
    EXPECT_EQ(ch.GetSignalUnits(), "V");
    EXPECT_DOUBLE_EQ(ch.GetVoltsPerCount(), 4.770701e-6);
    EXPECT_DOUBLE_EQ(ch.GetRatioFactor(), 4.770701e-6);
    EXPECT_DOUBLE_EQ(ch.GetExcitation(), 8.5);
    EXPECT_DOUBLE_EQ(ch.GetCalScale(), 1.0);
    EXPECT_EQ(ch.GetPreferEngineering(), 1);
    EXPECT_EQ(ch.GetSignalData(), nullptr);
    EXPECT_EQ(ch.GetSignalAvailable(), 0);
    // With no signal there is nothing to copy, so the null destination does no harm here.
    EXPECT_EQ(ch.ReadSignal(nullptr, 5), 0);
    EXPECT_EQ(ch.GetSignalBuffer(), nullptr);
    // Coefficient indices run from 0 to 19. Reading past them gives 0.0, and writing past them is
    // refused with 0.
    EXPECT_EQ(ch.GetCoefficient(20), 0.0);
    EXPECT_EQ(ch.SetCoefficient(20, 1.0), 0);
}

TEST_F(ChannelTest, ModesSetTheirFlagsAndUnits)
{
    CChannel ch(4, "PRESSURE");
    ch.SetMeasuredExcitation(11);
    EXPECT_EQ(ch.GetFlags(), CChannel::kRatioMode);
    EXPECT_EQ(ch.GetExcitationChannelNumber(), 11);
    EXPECT_EQ(ch.GetSignalUnits(), "mV/V");
    EXPECT_TRUE(ch.IsRatioMode());
    EXPECT_FALSE(ch.IsFixedExcitation());

    // 20 is no channel number, so the channel goes back to volts mode and its excitation channel
    // number to 0.
    ch.SetMeasuredExcitation(20);
    EXPECT_EQ(ch.GetFlags(), CChannel::kVoltsMode);
    EXPECT_EQ(ch.GetExcitationChannelNumber(), 0);
    EXPECT_EQ(ch.GetSignalUnits(), "V");

    // A fixed excitation is still a ratio mode, so both flags are set and the units stay mV/V.
    ch.SetExcitation(2.5);
    EXPECT_EQ(ch.GetFlags(), CChannel::kRatioMode | CChannel::kFixedExcitation);
    EXPECT_DOUBLE_EQ(ch.GetExcitation(), 2.5);
    EXPECT_EQ(ch.GetSignalUnits(), "mV/V");

    // Difference and counter exclude each other: setting one clears the other. The mask 0x18
    // covers both bits, so the comparisons would also catch the two being set together.
    ch.SetDifferenceChannel(true);
    ch.SetCounterChannel(true);
    EXPECT_EQ(ch.GetFlags() & 0x18u, CChannel::kCounterChannel);
    ch.SetDifferenceChannel(true);
    EXPECT_EQ(ch.GetFlags() & 0x18u, CChannel::kDifferenceChannel);
    ch.SetDifferenceChannel(false);
    EXPECT_EQ(ch.GetFlags() & 0x18u, 0u);
    ch.SetUseEngUnits(true);
    EXPECT_TRUE(ch.IsUseEngUnits());
    ch.SetUseEngUnits(false);
    EXPECT_FALSE(ch.IsUseEngUnits());
}

TEST_F(ChannelTest, CountsBecomeVoltsAndMillivoltsPerVolt)
{
    CChannel ch(0, "LOAD");
    const int32_t counts[1] = {1000};
    double out[1] = {};
    ch.CountsToVolts(counts, 1, out);
    // 1000 counts times 4.770701e-6 V are 0.004770701 V. The gain divides this, so gain 2 halves
    // it.
    EXPECT_NEAR(out[0], 0.004770701, 1e-15);

    ch.SetGain(2.0);
    ch.CountsToVolts(counts, 1, out);
    EXPECT_NEAR(out[0], 0.004770701 / 2, 1e-15);

    ch.SetGain(1.0);
    ch.SetExcitation(8.5);
    // With a fixed excitation the samples passed in aren't used: 4.770701 mV / 8.5 V = 0.56126
    // mV/V, while 5 V would have given 0.954.
    const double ignored[1] = {5.0};
    ch.CountsToRatio(ignored, 1, counts, 1, out);
    EXPECT_NEAR(out[0], 0.56126, 5e-6);
}

TEST_F(ChannelTest, MeasuredExcitationIsPerSampleOnlyWhenEverySampleHasOne)
{
    CChannel ch(0, "LOAD");
    ch.SetMeasuredExcitation(11);
    std::vector<int32_t> counts(1000, 1000);
    std::vector<double> out(1000);

    // Two excitation values can't be matched to 1000 samples, so the first one, 5 V, serves for
    // them all and the 10 is never used.
    const double two[2] = {5.0, 10.0};
    ch.CountsToRatio(two, 2, counts.data(), 1000, out.data());
    for (double v : out)
        ASSERT_NEAR(v, 4.770701 / 5.0, 1e-12);

    // One value per sample, from 1 to 1000 V, so each count is divided by its own value and the
    // last one by 1000.
    std::vector<double> each(1000);
    for (size_t i = 0; i < each.size(); ++i)
        each[i] = 1.0 + static_cast<double>(i);
    ch.CountsToRatio(each.data(), 1000, counts.data(), 1000, out.data());
    EXPECT_NEAR(out[0], 4.770701, 1e-12);
    EXPECT_NEAR(out[999], 4.770701 / 1000.0, 1e-12);
}

TEST_F(ChannelTest, MissingOrZeroExcitationFallsBackToTheFixedValueAndIsLogged)
{
    const std::string path = testsupport::FreshDir("channel_fallback") + "/trace.log";
    CLogFile& log = CLogFile::GetLogFile();
    // The log has to be open before the first conversion, or the message looked for at the end
    // would not reach the file.
    log.Enable();
    ASSERT_EQ(log.Open(path.c_str(), 0, 0), 0);

    CChannel ch(0, "PRESSURE");
    ch.SetMeasuredExcitation(11);
    const int32_t counts[3] = {1000, 1000, 1000};
    const double expected = 4.770701 / 8.5;
    const double zero[1] = {0.0};
    const double someZero[3] = {5.0, 0.0, 5.0};
    struct Case {
        const char* what;
        const double* excitation;
        int32_t count;
    };
    // Three ways to have no usable excitation: no array, an array with a count of 0, and a single
    // sample of 0 V. Each must end at the fixed 8.5 V and not in a division by zero.
    for (const Case& c : {Case{"none", nullptr, 0}, Case{"empty", zero, 0}, Case{"zero", zero, 1}}) {
        double out[3] = {};
        ch.CountsToRatio(c.excitation, c.count, counts, 3, out);
        for (double v : out)
            EXPECT_NEAR(v, expected, 1e-12) << c.what;
    }
    // With one value per sample the fall-back also works per sample: only the middle one changes
    // to 8.5 V, and its neighbours keep their 5 V.
    double out[3] = {};
    ch.CountsToRatio(someZero, 3, counts, 3, out);
    EXPECT_NEAR(out[0], 4.770701 / 5.0, 1e-12);
    EXPECT_NEAR(out[1], expected, 1e-12);

    // A measured-excitation conversion with no excitation channel at all.
    auto raw = std::make_unique<CXData>(3, CXData::kLong, CXData::kFixedMode);
    raw->SetLongs(counts, 0, 3);
    // Channel 11 is named as the excitation, but no channel object was attached, so the conversion
    // has nowhere to take samples from. SetRawData takes over ownership of the buffer.
    ch.SetRawData(std::move(raw));
    ch.ConvertRawToSignal();
    ASSERT_EQ(ch.GetSignalCount(), 3);
    EXPECT_NEAR(static_cast<const double*>(ch.GetSignalBuffer())[2], expected, 1e-12);

    // Closing comes before reading, so that the whole text is in the file.
    log.Close();
    log.Disable();
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("PRESSURE: no excitation samples, using the fixed excitation 8.5 V"), std::string::npos)
        << text;
}

TEST_F(ChannelTest, RawCountsConvertToTheSignalInEachMode)
{
    const int32_t counts[4] = {1000, 2000, -1000, 0};

    CChannel volts(0, "LOAD");
    auto raw = std::make_unique<CXData>(4, CXData::kLong, CXData::kFixedMode);
    raw->SetLongs(counts, 0, 4);
    volts.SetRawData(std::move(raw));
    volts.ConvertRawToSignal();
    ASSERT_NE(volts.GetSignalData(), nullptr);
    EXPECT_TRUE(volts.GetFlags() & CChannel::kHasSignal);
    // The persistent flag decides whether the values go into the channel's record, so a converted
    // signal is stored with its channel.
    EXPECT_TRUE(volts.GetSignalData()->GetFlags() & CXData::kPersistent);
    ASSERT_EQ(volts.GetSignalCount(), 4);
    const auto* v = static_cast<const double*>(volts.GetSignalBuffer());
    EXPECT_NEAR(v[1], 0.009541402, 1e-15);
    EXPECT_NEAR(v[2], -0.004770701, 1e-15);

    // Ratio from a measured excitation channel that already holds volts.
    CChannel excitation(11, "EXCITATION");
    // The channel owns the buffer it creates and hands back a plain pointer for filling it. The
    // values are already in volts, so this channel needs no conversion.
    CXData* e = excitation.CreateSignalData(4, CXData::kDouble, CXData::kFixedMode);
    const double ev[4] = {5.0, 5.0, 10.0, 10.0};
    e->SetDoubles(ev, 0, 4);
    CChannel load(1, "LOAD");
    load.SetMeasuredExcitation(11);
    // Only the address of the other channel is handed over, so it must still exist at the
    // conversion. Being declared first, it is also destroyed last.
    load.SetExcitationChannel(&excitation);
    raw = std::make_unique<CXData>(4, CXData::kLong, CXData::kFixedMode);
    raw->SetLongs(counts, 0, 4);
    load.SetRawData(std::move(raw));
    load.ConvertRawToSignal();
    const auto* r = static_cast<const double*>(load.GetSignalBuffer());
    EXPECT_NEAR(r[0], 4.770701 / 5.0, 1e-12);
    // The third count is paired with the third excitation: -4.770701 mV / 10 V.
    EXPECT_NEAR(r[2], -4.770701 / 10.0, 1e-12);
}

// The result is (c0 + c1 x + c2 x^2 - offset) * scale. With the first settings 3 gives (1 + 6 - 1)
// * 0.5 = 3 and -2 gives (1 - 4 - 1) * 0.5 = -2.
TEST_F(ChannelTest, CalibrationIsQuadraticLessOffsetTimesScale)
{
    CChannel ch(0, "LOAD");
    ch.SetCoefficient(0, 1.0);
    ch.SetCoefficient(1, 2.0);
    ch.SetCoefficient(2, 0.0);
    ch.SetCalOffset(1.0);
    ch.SetCalScale(0.5);
    const double in[2] = {3.0, -2.0};
    double out[2] = {};
    ch.ApplyCalibration(in, out, 2);
    EXPECT_DOUBLE_EQ(out[0], 3.0);
    EXPECT_DOUBLE_EQ(out[1], -2.0);

    // The square term now adds 9 and 4, so the results become 7.5 and 0.
    ch.SetCoefficient(2, 1.0);
    CXData* s = ch.CreateSignalData(2, CXData::kDouble, CXData::kFixedMode);
    s->SetDoubles(in, 0, 2);
    s->SetCount(2);
    ch.ConvertSignalToEngineering();
    ASSERT_EQ(ch.GetEngineeringCount(), 2);
    EXPECT_TRUE(ch.GetFlags() & CChannel::kHasEngineering);
    // Engineering values aren't marked persistent, unlike a signal; they can be computed again
    // from the signal and the calibration.
    EXPECT_FALSE(ch.GetEngineeringData()->GetFlags() & CXData::kPersistent);
    const auto* eng = static_cast<const double*>(ch.GetEngineeringBuffer());
    EXPECT_DOUBLE_EQ(eng[0], (1 + 6 + 9 - 1) * 0.5);
    EXPECT_DOUBLE_EQ(eng[1], (1 - 4 + 4 - 1) * 0.5);

    ch.ResetCalibration();
    EXPECT_EQ(ch.GetCoefficient(1), 0.0);
    EXPECT_EQ(ch.GetCalOffset(), 0.0);
    EXPECT_EQ(ch.GetCalScale(), 1.0);
}

TEST_F(ChannelTest, CloneCopiesSettingsAndBuffersButNotExcitationOrFilter)
{
    CChannel ch;
    MakeLoadChannel(ch);
    // The ratio factor and the excitation are set away from their defaults so that the checks
    // below can tell a copied value from a default one.
    ch.SetRatioFactor(1e-6);
    ch.SetExcitation(2.5);
    ch.SetFilter("HP", 1, 250, 0.8, 0);
    CXData* s = ch.CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode);
    const double in[2] = {1.0, 2.0};
    s->UpdateDoubles(in, 2);

    const auto copy = ch.Clone();
    EXPECT_EQ(copy->GetName(), "LOAD");
    EXPECT_EQ(copy->GetId(), 3);
    EXPECT_EQ(copy->GetLabel(), "Load");
    // The flags are copied but the excitation isn't, so the copy is still in fixed-excitation mode
    // and works with 8.5 V until someone sets 2.5 V again.
    EXPECT_EQ(copy->GetFlags(), ch.GetFlags());
    EXPECT_EQ(copy->GetSignalUnits(), "mV/V");
    EXPECT_EQ(copy->GetEngUnits(), "K Lbs");
    EXPECT_EQ(copy->GetGain(), 2.0);
    EXPECT_EQ(copy->GetSampleRate(), 30.0);
    EXPECT_EQ(copy->GetCoefficient(1), 2.0);
    EXPECT_EQ(copy->GetCalOffset(), 0.5);
    EXPECT_EQ(copy->GetRatioFactor(), CChannel::kDefaultVoltsPerCount);
    EXPECT_EQ(copy->GetExcitation(), CChannel::kDefaultExcitation);
    EXPECT_EQ(copy->GetFilter(), nullptr);
    EXPECT_EQ(copy->IsFilterActive(), 0);
    ASSERT_NE(copy->GetSignalData(), nullptr);
    // The copy has a buffer of its own, so changing or deleting one channel's samples leaves the
    // other's alone.
    EXPECT_NE(copy->GetSignalData(), ch.GetSignalData());
    double out[2] = {};
    EXPECT_EQ(copy->GetSignalSection(out, 0, 2, true), 2);
    EXPECT_EQ(out[1], 2.0);
    EXPECT_EQ(copy->GetEngineeringData(), nullptr);
}

TEST_F(ChannelTest, FilterRunsTheChannelsOwnDesignAcrossBlocks)
{
    CChannel ch(0, "ACOUSTIC");
    EXPECT_EQ(ch.SetFilter("HP", 1, 250, 0.8, 0), 1);
    EXPECT_EQ(ch.IsFilterActive(), 1);
    // The reference has the same design but gets all ten samples in one call, so the two halves
    // only match if the channel keeps its histories from one call to the next.
    CIirFilter reference;
    reference.Setup("HP", 1, 250, 0.8, 0);

    std::vector<double> in(10);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<double>(i % 3);
    std::vector<double> expected(10);
    reference.Filter(in.data(), 10, expected.data());
    std::vector<double> out(10);
    ch.Filter(in.data(), 5, out.data());
    ch.Filter(in.data() + 5, 5, out.data() + 5);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;

    // A design the filter refuses leaves the channel unfiltered.
    EXPECT_EQ(ch.SetFilter("LP", 20, 250, 10, 0), 0);
    // The high-pass set before was active until now, so a refused design also drops the one in
    // use.
    EXPECT_EQ(ch.IsFilterActive(), 0);
    CChannel none(0, "LOAD");
    double pass[2] = {1.0, 2.0};
    // Without a filter the call returns 0, and the samples, filtered in place here, keep their
    // values.
    EXPECT_EQ(none.Filter(pass, 2, pass), 0);
    EXPECT_EQ(pass[1], 2.0);
}

TEST_F(ChannelTest, RecordWithoutBuffersHasTheHandWrittenBytesAndEndsAfterTheScale)
{
    CChannel ch;
    MakeLoadChannel(ch);
    const Bytes expected = LoadChannelHead(CChannel::kVoltsMode).bytes;
    // Neither buffer flag is set in the head, so no buffer record follows and the scale is the
    // last field.
    EXPECT_EQ(Store(ch), expected);

    CChannel loaded;
    loaded.CreateSignalData(1, CXData::kDouble, CXData::kFixedMode); // replaced by the load
    Load(loaded, expected);
    EXPECT_EQ(loaded.GetName(), "LOAD");
    EXPECT_EQ(loaded.GetLabel(), "Load");
    EXPECT_EQ(loaded.GetId(), 3);
    EXPECT_EQ(loaded.GetGain(), 2.0);
    EXPECT_EQ(loaded.GetSampleRate(), 30.0);
    EXPECT_EQ(loaded.GetEngUnits(), "K Lbs");
    EXPECT_EQ(loaded.GetCoefficient(1), 2.0);
    EXPECT_EQ(loaded.GetCalOffset(), 0.5);
    EXPECT_EQ(loaded.GetFlags(), CChannel::kVoltsMode);
    EXPECT_EQ(loaded.GetSignalData(), nullptr);
    EXPECT_EQ(loaded.GetEngineeringData(), nullptr);
}

TEST_F(ChannelTest, RecordCarriesItsBufferRecordsUntagged)
{
    CChannel ch;
    MakeLoadChannel(ch);
    CXData* s = ch.CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode);
    const double in[1] = {1.5};
    s->UpdateDoubles(in, 1);
    ch.CreateEngineeringData(0, CXData::kDouble, CXData::kGrowingMode);

    // The two flags in the head announce which buffer records follow. The signal comes first and
    // the engineering values second.
    ByteWriter w = LoadChannelHead(CChannel::kVoltsMode | CChannel::kHasSignal | CChannel::kHasEngineering);
    // The data flags go into the record along with the type, and the single sample 1.5 closes it.
    w.U32(3).U32(CXData::kPersistent | CXData::kGrowingMode).U32(CXData::kDouble).U32(8).I32(0).F64(1.5);
    w.U32(3).U32(0); // the engineering values: not persistent, an empty record
    EXPECT_EQ(Store(ch), w.bytes);

    CChannel loaded;
    Load(loaded, w.bytes);
    ASSERT_NE(loaded.GetSignalData(), nullptr);
    ASSERT_NE(loaded.GetEngineeringData(), nullptr);
    double out[1] = {};
    EXPECT_EQ(loaded.GetSignalSection(out, 0, 1, true), 1);
    EXPECT_EQ(out[0], 1.5);
    // The empty record still gives the channel a buffer object, only with no values in it.
    EXPECT_EQ(loaded.GetEngineeringCount(), 0);

    // A flag whose buffer was taken away still gets a record, so the file stays readable.
    CChannel bare;
    MakeLoadChannel(bare);
    // Setting a null signal still sets the signal flag, which is what puts this channel into the
    // state under test.
    bare.SetSignalData(nullptr);
    ByteWriter b = LoadChannelHead(CChannel::kVoltsMode | CChannel::kHasSignal);
    b.U32(3).U32(0);
    EXPECT_EQ(Store(bare), b.bytes);
}

TEST_F(ChannelTest, DamagedRecordsRaiseTheArchiveException)
{
    Bytes wrongVersion = LoadChannelHead(CChannel::kVoltsMode).bytes;
    // The record begins with its version, low byte first, so this changes version 1 to 2.
    wrongVersion[0] = 2;
    // The flag announces a signal record, but the bytes stop after the scale, so the load runs out
    // of data there.
    Bytes truncated = LoadChannelHead(CChannel::kVoltsMode | CChannel::kHasSignal).bytes;
    // The cut at 20 bytes falls inside the channel number: 4 for the version, 5 for each text and
    // 4 for the flags make 18, which leaves only two of its four bytes.
    for (const Bytes& bytes : {wrongVersion, truncated, Bytes(truncated.begin(), truncated.begin() + 20)}) {
        CChannel ch;
        CArchive ar(bytes.data(), bytes.size());
        EXPECT_THROW(ch.Serialize(ar), CArchiveException);
    }
}

} // namespace
